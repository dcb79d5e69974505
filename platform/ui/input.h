// Keyboard and mouse state of the user-interface thread: key state, keyboard
// layouts, cursors, the cursor position, hit testing. Input itself arrives
// through the driver (platform/ui/driver.h), queued and pumped like real
// input.
#pragma once

#include "platform/base/types.h"

// High bit set (negative) while the key is down; low bit toggles (VK_NUMLOCK
// starts on). The driver keeps it for VK_SHIFT/VK_CONTROL/VK_MENU and the keys
// it presses.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
// The longest time between the two clicks of a double click, in ms (the
// system's default, 500).
UINT GetDoubleClickTime();

// Keyboard layouts. The installed list is configurable (fyx::ui below) and
// its order is kept. GetKeyboardLayoutList(0, nullptr) returns the count.
int GetKeyboardLayoutList(int n, HKL* list);
HKL GetKeyboardLayout(DWORD thread_id);  // the current one
HKL ActivateKeyboardLayout(HKL hkl, UINT flags);  // previous layout, 0 if not installed
// name is 8 hex digits ("08040804"); adds the layout when missing; with
// KLF_ACTIVATE it becomes current.
HKL LoadKeyboardLayout(const char* name, UINT flags);

// Cursors. Stock cursors by id; module cursors by resource id (any other id
// gives a distinct handle per id). SetCursor returns the previous cursor.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(32513);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(32515);
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(32644);
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(32645);
inline const char* const IDC_HAND = reinterpret_cast<const char*>(32649);
inline const char* MAKEINTRESOURCE(int id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const char* p) {
  return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}
HCURSOR LoadCursor(HINSTANCE inst, const char* name);
// Icons are handles without pixels: stock ones by id (inst 0), module ones by
// resource id; the same id gives the same handle.
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);
HICON LoadIcon(HINSTANCE inst, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
// The deepest visible, enabled window under a screen point that does not
// answer WM_NCHITTEST with HTTRANSPARENT.
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT client_pt);

inline constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
BOOL SystemParametersInfo(UINT action, UINT param, void* out, UINT flags);

// GetSystemMetrics and the screen size are in platform/gdi/metrics.h.

namespace fyx::ui {
// Configuration for tests and scenarios (call on the UI thread before use).
void SetInstalledKeyboardLayouts(const HKL* list, int n);
void SetWheelScrollLines(UINT lines);  // default 3
}  // namespace fyx::ui
