// The module's menu resource 11440, shared by its windows' popup menus.
//
// Sub-menu 0 is the trade list's context menu, 3 the header's column-order
// menu, 7 and 8 the order panels' price-lock menus (buy, sell). 1, 2 and
// 4 to 6 hold nothing the module shows and stand as empty popups so that
// the positions of the others stay as their users address them.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDR_LIST_MENUS = 11440;
inline constexpr int kListMenuPos = 0;
inline constexpr int kHeaderMenuPos = 3;
inline constexpr int kBuyLockMenuPos = 7;
inline constexpr int kSellLockMenuPos = 8;
inline constexpr UINT ID_HEADER_COLUMN_ORDER = 38772;

// Registers menu 11440 with the platform once; later calls change nothing.
// Any thread.
void RegisterListMenus();
