// The trade list family's private window messages (WM_USER + offset).
//
// The header sends WM_LIST_SORT to its list (lParam: 0 a program request,
// 1 a double-click, 2 a click) and WM_LIST_COLORDER to the list's notify
// window. The list sends WM_LIST_NOTIFY4 (row, 0) to its notify window when
// a check box flips, posts WM_LIST_SORTED to its parent after a sort that a
// double-click asked for; the menu commands post the WM_OPEN_* messages and
// the refresh message to the parent.
#pragma once

#include "host/host_codes.h"
#include "platform/base/types.h"

inline constexpr UINT WM_LIST_SORT = 0x4400;
inline constexpr UINT WM_LIST_NOTIFY4 = 0x4404;
inline constexpr UINT WM_LIST_SORTED = 0x4405;
inline constexpr UINT WM_LIST_COLORDER = 0x4409;
inline constexpr UINT WM_OPEN_ZYZS = 0x5610;
inline constexpr UINT WM_OPEN_DEFZH = 0x5625;
inline constexpr UINT WM_OPEN_CWCL = 0x5631;
// The host's view refresh (0x178A), the list's default refresh message.
using host::WM_VIEW_REFRESH;
static_assert(WM_VIEW_REFRESH == 0x178A);
