// The up-down control ("msctls_updown32"). Range, position and step rules
// are up_down_model.h's (default range 100..0: the up arrow proposes
// iDelta -1).
//
// - An arrow press (a click on the upper/right half is "up"; Up/Down keys on
//   the control; ClickUpDown) sends UDN_DELTAPOS {iPos, iDelta} to the
//   parent, also at a limit; a non-zero result cancels the step. Otherwise
//   the position moves (stopping at a limit, or wrapping with UDS_WRAP);
//   when it changed, a UDS_SETBUDDYINT buddy gets the new text by
//   WM_SETTEXT and the parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ)
//   SB_THUMBPOSITION with the position; SB_ENDSCROLL follows the press.
// - UDM_SETPOS/UDM_SETPOS32 send no UDN_DELTAPOS, but a UDS_SETBUDDYINT
//   buddy still gets WM_SETTEXT (so a buddy edit reports EN_CHANGE).
// - The buddy text has thousands separators unless UDS_NOTHOUSANDS.
//   UDM_GETPOS with a UDS_SETBUDDYINT buddy reads the buddy's text first
//   (high word 1 when it is no number; the position is kept).
// - UDS_AUTOBUDDY takes the previous sibling in Z order as the buddy;
//   UDS_ALIGNRIGHT/UDS_ALIGNLEFT narrow the buddy by the control's width
//   and put the control at its right/left edge, as high as the buddy.
// - UDM_SETRANGE takes MAKELONG(upper, lower); UDM_GETRANGE returns it so.
// - Painted as two raised halves, each with a solid arrow (up and down, or
//   left and right with UDS_HORZ), greyed while disabled.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterUpDownClass();

// Driver action: one press of the up (or down) arrow. False if the control
// is disabled or missing.
bool ClickUpDown(HWND updown, bool up);

}  // namespace fyx::controls
