// The header control ("SysHeader32"): a strip of items (title, width,
// format, order) above a list's columns. Class style CS_DBLCLKS.
//
// Messages: HDM_GETITEMCOUNT, HDM_INSERTITEM, HDM_DELETEITEM, HDM_GETITEM,
// HDM_SETITEM, HDM_GETITEMRECT, HDM_HITTEST, HDM_LAYOUT, HDM_ORDERTOINDEX,
// HDM_GETORDERARRAY, HDM_SETORDERARRAY, HDM_SETIMAGELIST/HDM_GETIMAGELIST
// (the list is only kept), WM_SETFONT/WM_GETFONT.
//
// Notifications to the parent (NMHEADER; the A forms):
// - HDM_SETITEM sends HDN_ITEMCHANGING (non-zero result refuses the change)
//   and, after the change, HDN_ITEMCHANGED.
// - A press and release on an item (HDS_BUTTONS) sends HDN_ITEMCLICK; a
//   double click HDN_ITEMDBLCLICK, or HDN_DIVIDERDBLCLICK on a divider.
// - Dragging a divider (a press on it, moves, release; or DragDivider below)
//   sends HDN_BEGINTRACK (non-zero refuses the drag), then for the new width
//   HDN_TRACK, HDN_ITEMCHANGING, the change, HDN_ITEMCHANGED, and last
//   HDN_ENDTRACK with the final width (full-drag order, so that an end-track
//   handler already sees the new width).
//
// Geometry: the strip's height is the font height + 8 (HDM_LAYOUT gives it);
// items are laid out as header_model.h says. Painting: the face in
// COLOR_BTNFACE, each title on one line, vertically centred, aligned by its
// format and cut with an ellipsis, a 3D edge around each item; owner-drawn
// items are left blank.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterHeaderClass();

// The strip height for a font (the layer's metric model).
int HeaderHeightForFont(HFONT font);

// Driver action: the user drags item's divider until the item is `width`
// pixels wide. Returns false if the header refused (or no such item).
bool DragHeaderDivider(HWND header, int item, int width);

}  // namespace fyx::controls
