// The trade list's context menu and its commands.
//
// ShowListMenu loads sub-menu 0 of menu 11440, shapes it by the list's
// options (TP/SL, default account, position strategy) and its row count,
// and tracks it at the click point with the list as owner; the command
// chosen arrives later as WM_COMMAND to the list, which hands it to
// RunListCommand. The commands post the owner's messages to the list's
// parent, or run the export flow (dialog, file, preview or printer).
//
// User-interface thread only: the export dialog, the notice and the preview
// are modal.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/afx_geometry.h"

class CTradeListCtrl;

// The list menu's commands.
inline constexpr UINT ID_LIST_POSITION_STRATEGY = 1033;
inline constexpr UINT ID_LIST_DEFAULT_ACCOUNT = 1035;
inline constexpr UINT ID_LIST_ADD_TO_BLOCK = 32856;
inline constexpr UINT ID_LIST_TPSL = 1725;
inline constexpr UINT ID_LIST_OUTPUT = 32820;
inline constexpr UINT ID_LIST_SUMMARY = 32822;
inline constexpr UINT ID_LIST_REFRESH = 32824;

// clientPoint is in the list's client coordinates.
void ShowListMenu(CTradeListCtrl& list, CPoint clientPoint);

// Runs one of the list's commands; false (nothing done) for any other id.
bool RunListCommand(CTradeListCtrl& list, UINT id);
