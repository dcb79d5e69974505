#include "services/panel_windows.h"

#include "module/globals.h"

void RegisterPanelWindow(HWND window, int active) {
  PanelWindowLock.Lock();
  PanelWindowTableData& t = PanelWindowTable;
  if (t.nCount < kPanelWindowSlots - 1) {
    t.slots[t.nCount] = PanelWindowSlot{window, active};
    ++t.nCount;
  }
  PanelWindowLock.Unlock();
}

void UnregisterPanelWindow(HWND window) {
  PanelWindowLock.Lock();
  PanelWindowTableData& t = PanelWindowTable;
  for (int i = 0; i < t.nCount; ++i) {
    if (t.slots[i].hWnd != window) continue;
    for (int j = i; j + 1 < t.nCount; ++j) t.slots[j] = t.slots[j + 1];
    --t.nCount;
    t.slots[t.nCount] = PanelWindowSlot{};
    break;
  }
  PanelWindowLock.Unlock();
}

BOOL RememberRecentId(DWORD id, int count, int index, DWORD ring[kRecentIdSlots]) {
  if (ring == nullptr) return FALSE;
  if (count > kRecentIdSlots) count = kRecentIdSlots;
  for (int i = 0; i < count; ++i) {
    if (ring[i] == id) return FALSE;
  }
  // A plain ring: the oldest id gives way, none is ever wiped.
  if (index < 0 || index >= kRecentIdSlots) index = 0;
  ring[index] = id;
  return TRUE;
}
