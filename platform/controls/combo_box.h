// The combo box ("ComboBox"): a drop list (CBS_DROPDOWNLIST) or a drop-down
// with an edit part (CBS_DROPDOWN, CBS_SIMPLE). Items and selection follow
// combo_box_model.h.
//
// Rules callers rely on:
// - Programmatic changes notify nothing: CB_SETCURSEL, CB_SELECTSTRING,
//   CB_RESETCONTENT, WM_SETTEXT. CBN_SELCHANGE comes from the user only
//   (arrow keys and characters in a drop list, ChooseComboItem).
// - CB_SETCURSEL(-1) or an index out of range clears the selection and
//   returns CB_ERR; in a drop-down it also sets the edit text (the item's or
//   empty).
// - WM_GETTEXT: the selected item's text in a drop list, the edit text in a
//   drop-down. WM_SETTEXT sets the edit text (a drop list refuses: CB_ERR).
// - The edit part is the child edit with id kComboEditId (1001); typing in
//   it sends CBN_EDITUPDATE and CBN_EDITCHANGE to the parent. It reports
//   CBN_SETFOCUS/CBN_KILLFOCUS; the box passes the focus on to its edit.
// - CB_GETLBTEXTLEN counts the bytes CB_GETLBTEXT writes (UTF-8, without
//   the NUL), so a buffer sized from it always suffices.
// - Height: the window is as high as the closed box, selection field + 6
//   (field: font height + 6 until CB_SETITEMHEIGHT(-1) sets it); the height
//   a template or MoveWindow asks for is kept as the dropped height.
// - WM_CTLCOLOR* from the edit part go on to the box's parent.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterComboBoxClass();

// Driver action: the user picks item `index` from the list (drop-down edit
// text follows): CBN_SELCHANGE, and when the list was dropped,
// CBN_SELENDOK and CBN_CLOSEUP. False for a bad index.
bool ChooseComboItem(HWND combo, int index);

}  // namespace fyx::controls
