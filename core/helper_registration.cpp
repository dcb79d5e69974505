#include "core/helper_registration.h"

#include <algorithm>
#include <vector>

#include "core/fyx_addin.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

void CFyxAddin::RegisterHelpers(BOOL bRegister) {
  IAddinPort* port = GetPort();
  if (!port) return;
  IHelper* service = port->GetHelper(host::kHelperFyx);
  IHelper* push = port->GetHelper(host::kHelperPush);
  if (!service || !push) return;
  if (bRegister)
    host::PushRegister(push, service);
  else
    host::PushWithdraw(push, service);
}

void CFyxAddin::BroadcastToPanels(ClientInfo* rec) {
  if (g_bExit || !rec) return;
  std::vector<HWND> targets;
  {
    CSingleLock lock(&PanelWindowLock, TRUE);
    const int count = PanelWindowTable.nCount < kPanelWindowSlots ? PanelWindowTable.nCount : kPanelWindowSlots;
    for (int i = 0; i < count; ++i) {
      const PanelWindowSlot& slot = PanelWindowTable.slots[i];
      if (slot.nActive) targets.push_back(slot.hWnd);
    }
  }
  // The preset views list the account's presets too.
  for (const std::atomic<HWND>* view : {&YtdPanelWnd, &QhYmdPanelWnd})
    if (const HWND window = view->load(); window && std::find(targets.begin(), targets.end(), window) == targets.end())
      targets.push_back(window);
  for (HWND window : targets) {
    if (g_bExit) return;
    if (IsWindow(window)) SendMessage(window, WM_ACCOUNT_STATE, reinterpret_cast<WPARAM>(rec), 0);
  }
}
