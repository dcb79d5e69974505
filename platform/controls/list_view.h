// The list view control ("SysListView32") in report mode: columns, items,
// sub-items, item data, states, selection and focus, check boxes, sorting by
// a comparison callback, geometry queries, custom draw. The state and
// geometry rules are list_view_model.h's; this is the window around them.
//
// Children: a header control (header.h) with id 0, placed at the top of the
// client area (x = -horizontal scroll); the list mirrors its columns into it
// and learns the user's divider drags from its notifications, which it also
// forwards to its own parent (so HDN_ENDTRACK reaches the list's owner with
// idFrom 0).
//
// Metrics (the layer's metric model, font height h, default 12): row height
// h + 4, header height h + 8 (0 with LVS_NOCOLUMNHEADER); with
// LVS_EX_CHECKBOXES the first 16 pixels of column 0 are the state icon.
//
// Messages handled: LVM_INSERTCOLUMN, DELETECOLUMN, GETCOLUMN, SETCOLUMN,
// SETCOLUMNWIDTH (the width is the low 16 bits of lParam, signed;
// LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER measure the texts),
// GETCOLUMNWIDTH, SET/GETCOLUMNORDERARRAY, INSERTITEM (-1 on failure),
// DELETEITEM, DELETEALLITEMS, GETITEMCOUNT, SETITEM, GETITEM, SETITEMTEXT,
// GETITEMTEXT, SETITEMSTATE (item -1: all), GETITEMSTATE, GETNEXTITEM,
// GETSELECTEDCOUNT, GET/SETSELECTIONMARK, FINDITEM (LVFI_PARAM,
// LVFI_STRING, LVFI_PARTIAL), GETITEMRECT, GETSUBITEMRECT (sub-item 0: the
// whole row), HITTEST, SUBITEMHITTEST, ENSUREVISIBLE, SCROLL, GETTOPINDEX,
// GETCOUNTPERPAGE, SORTITEMS, SORTITEMSEX (the comparison gets the items'
// indexes before the sort), GETCOLUMNSNAPSHOT (this platform's own: every
// item's data and one sub-item's texts in one message), SET/GETBKCOLOR, SET/GETTEXTCOLOR,
// SET/GETTEXTBKCOLOR, SET/GETEXTENDEDLISTVIEWSTYLE (mask 0: every bit),
// GETHEADER, GETSTRINGWIDTH, REDRAWITEMS, UPDATE, SETITEMCOUNT; WM_SETFONT
// (rows follow the font), WM_SETREDRAW, WM_PAINT, WM_ERASEBKGND (fills with
// the background colour), mouse, keys, WM_VSCROLL, WM_HSCROLL, WM_MOUSEWHEEL.
//
// Scroll bars (unless LVS_NOSCROLL): before each paint and after each scroll
// the window's horizontal bar covers the columns' total width with a page of
// the client width and the vertical bar the rows with a page of the fully
// visible rows; each shows only while its content does not fit.
//
// Notifications to the parent (WM_NOTIFY):
// - LVN_ITEMCHANGING (non-zero refuses) and LVN_ITEMCHANGED for every item
//   whose state changes, also from clicks and keys; LVN_INSERTITEM;
//   LVN_DELETEITEM; LVN_DELETEALLITEMS (non-zero: no LVN_DELETEITEM per
//   item); LVN_COLUMNCLICK on a header click; LVN_KEYDOWN before a key is
//   handled. Nothing is sent while the window is being destroyed.
// - A left press selects the row under the point (any column with
//   LVS_EX_FULLROWSELECT, else only column 0; Ctrl toggles in a multiple-
//   selection list; a press off the rows clears the selection), moves the
//   focus there and to the list, and then sends NM_CLICK (NMITEMACTIVATE).
//   A press on the state icon of a check-box list toggles the check first.
//   A double click sends NM_DBLCLK (iItem -1 off the rows); the right button
//   selects like the left and sends NM_RCLICK.
// - Up/Down/Home/End/PageUp/PageDown move the focused and selected row and
//   scroll it into view; Space toggles the focused row's check box.
// - Custom draw (NM_CUSTOMDRAW with NMLVCUSTOMDRAW) while painting:
//   CDDS_PREPAINT (rc = client area); if its result has
//   CDRF_NOTIFYITEMDRAW, CDDS_ITEMPREPAINT for each row that meets the paint
//   area (rc = the row's bounds, uItemState CDIS_SELECTED/CDIS_FOCUS,
//   lItemlParam, clrText/clrTextBk preset to the list's colours, or the
//   highlight colours for a selected row); if that result has
//   CDRF_NOTIFYSUBITEMDRAW, CDDS_ITEMPREPAINT|CDDS_SUBITEM for each column in
//   display order whose span meets the paint area (iSubItem, rc = the LVM_GETSUBITEMRECT bounds, so the
//   whole row for column 0). CDRF_SKIPDEFAULT skips the default painting at
//   that level (at prepaint: everything); CDRF_NEWFONT keeps the font the
//   handler selected for that row or cell; CDRF_NOTIFYPOSTPAINT asks for
//   the matching post-paint stage. clrText/clrTextBk are read back after
//   each stage. Default painting of a cell: fill with clrTextBk (unless
//   CLR_NONE), the text in clrText on one line, vertically centred, with an
//   end ellipsis, aligned by the column's format (column 0 always left),
//   inset 2 pixels (6 for other columns).
// - While redraw is off (WM_SETREDRAW FALSE) nothing is painted and no
//   custom-draw notification is sent; switching it on invalidates the list.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterListViewClass();

// Row and header heights for a font (the metric model above).
int ListRowHeightForFont(HFONT font);

}  // namespace fyx::controls
