// The tab control ("SysTabControl32"): a strip of tabs along the top.
//
// - TCM_SETCURSEL changes the selection and notifies nothing (callers show
//   their page themselves); it returns the previous selection, -1 when the
//   index is out of range (nothing changes).
// - A user's choice (a click on another tab, Left/Right, SelectTabByUser)
//   sends TCN_SELCHANGING (a non-zero result keeps the old tab), changes the
//   selection, then sends TCN_SELCHANGE.
// - Geometry (the metric model, font height h): tabs from x = 2, y = 2, each
//   h + 8 high and as wide as its text + 12 (TCS_FIXEDWIDTH with
//   TCM_SETITEMSIZE: the size given). TCM_ADJUSTRECT(FALSE) turns a window
//   rectangle into the display area below the strip (strip height + 4 off the
//   top, 2 off the other sides); TRUE the other way round.
// Messages: TCM_INSERTITEM, DELETEITEM, DELETEALLITEMS, GETITEMCOUNT,
// GETITEM, SETITEM (TCIF_TEXT, TCIF_PARAM, TCIF_STATE, TCIF_IMAGE),
// GETCURSEL, SETCURSEL, GETCURFOCUS, SETCURFOCUS, GETITEMRECT, HITTEST,
// ADJUSTRECT, SETITEMSIZE, WM_SETFONT.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterTabClass();

// Driver action: the user clicks tab `index`. False if refused or invalid.
bool SelectTabByUser(HWND tab, int index);

}  // namespace fyx::controls
