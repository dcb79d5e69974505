#include "services/price_lock_menu.h"

#include "platform/menus/afx_menu.h"
#include "platform/ui/afx_wnd.h"
#include "platform/ui/window.h"
#include "resources/list_menus.h"

namespace {

constexpr UINT kLevel4Pos = 5, kLevel5Pos = 6;

}  // namespace

int PriceLockLevelOf(const PriceLockCommands& commands, UINT id) {
  for (int index = 0; index < 11; ++index)
    if (commands.lock[index] != 0 && commands.lock[index] == id) return index + 1;
  return 0;
}

void ShowPriceLockMenu(CWnd* owner, HWND button, bool buy, const char* tickText, UINT checked) {
  RegisterListMenus();
  CMenu menu;  // destroyed, with the sub-menu, when this ends
  if (!menu.LoadMenu(IDR_LIST_MENUS)) return;
  CMenu* sub = menu.GetSubMenu(buy ? kBuyLockMenuPos : kSellLockMenuPos);
  if (sub == nullptr) return;
  const PriceLockCommands& cmds = buy ? kBuyLockCommands : kSellLockCommands;
  if (tickText != nullptr) {
    sub->ModifyMenu(kLevel4Pos, MF_BYPOSITION | MF_STRING, cmds.lock[3], tickText);
    sub->DeleteMenu(kLevel5Pos, MF_BYPOSITION);
  }
  if (checked != 0) sub->CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
  RECT rc{};
  if (button != nullptr) ::GetWindowRect(button, &rc);
  sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom + 2, owner);
}
