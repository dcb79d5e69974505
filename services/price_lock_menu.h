// The order panels' price-lock menus: sub-menu 7 (buy) or 8 (sell) of the
// module's menu 11440, "不锁定", a separator, the side's levels 1 to 7 and
// "锁定现价". The commands by level index (level - 1) are one table per
// side; levels 8 to 10 have no item. Edition 36 puts one-tick-inside wording
// in place of level 4 and drops level 5.
//
// Threads: the panels' user-interface thread.
#pragma once

#include "platform/base/types.h"

class CWnd;

struct PriceLockCommands {
  UINT unlock;
  UINT lock[11];  // 0: no item offers the index
};
inline constexpr PriceLockCommands kBuyLockCommands = {
    32858, {32859, 32860, 32861, 32862, 32863, 32872, 32873, 0, 0, 0, 38774}};
inline constexpr PriceLockCommands kSellLockCommands = {
    32864, {32865, 32866, 32867, 32868, 32869, 32874, 32875, 0, 0, 0, 38775}};

// The level 1..11 that command id locks, 0 when it is none of the side's.
int PriceLockLevelOf(const PriceLockCommands& commands, UINT id);

// Shows the side's menu below button, owned by owner; the chosen command
// arrives at owner. tickText: the edition-36 text of level 4 (0: the menu
// as it stands). checked: the command to check (0: none).
void ShowPriceLockMenu(CWnd* owner, HWND button, bool buy, const char* tickText, UINT checked);
