// The basic controls of the window core: edit ("Edit"), button ("Button":
// push, default push, check box, radio button, group box) and static
// ("Static"). Their messages and notifications are Win32's; the points
// below are the ones callers rely on.
//
// Edit:
//  - WM_SETTEXT on a single-line edit sends EN_CHANGE to the parent
//    synchronously, also when the text is unchanged; a multi-line edit sends
//    none. WM_SETTEXT leaves the caret at 0 with no selection.
//  - The limit (EM_LIMITTEXT, default 32767, counted in 936 bytes; 0 = the
//    default) binds typing and EM_REPLACESEL only, never WM_SETTEXT.
//  - Typing (WM_CHAR) inserts at the selection, refuses a character that
//    would pass the limit, handles backspace, and sends EN_CHANGE; a
//    read-only edit refuses typing. Characters below 0x20 other than
//    backspace are ignored.
//  - EM_SETSEL(start, end): end -1 = to the end; start -1 = no selection
//    (caret kept). Positions count bytes of the 936 form and never split a
//    character. EM_GETSEL returns MAKELONG(start, end).
//  - ES_PASSWORD sets the password character '*'; EM_SETPASSWORDCHAR 0
//    shows the text. WM_GETTEXT always returns the real text.
//  - EN_SETFOCUS/EN_KILLFOCUS to the parent on WM_SETFOCUS/WM_KILLFOCUS.
//  - WM_GETDLGCODE: DLGC_WANTCHARS|DLGC_HASSETSEL|DLGC_WANTARROWS (a
//    multi-line edit with ES_WANTRETURN also DLGC_WANTALLKEYS).
//
// Button:
//  - BM_CLICK and a left click (down + up inside) send BN_CLICKED; an auto
//    check box toggles first; an auto radio checks itself and clears the
//    other auto radios of its group (WS_GROUP to WS_GROUP in Z order) first.
//  - BM_SETCHECK/BM_GETCHECK; BM_SETCHECK sends nothing. Space on a focused
//    button clicks it.
//  - WM_GETDLGCODE: DLGC_BUTTON plus DLGC_RADIOBUTTON for radios,
//    DLGC_DEFPUSHBUTTON/DLGC_UNDEFPUSHBUTTON for push buttons, DLGC_STATIC for
//    group boxes.
//  - A group box answers WM_NCHITTEST with HTTRANSPARENT.
//
// Static: text, icon (STM_SETICON); answers WM_NCHITTEST with HTTRANSPARENT
// unless SS_NOTIFY (then a click sends STN_CLICKED); WM_GETDLGCODE
// DLGC_STATIC.
//
// Painting of buttons (faces, frames, boxes, circles, states): see
// button_paint.h.
//
// Colour: at paint time each control sends its parent WM_CTLCOLOREDIT /
// WM_CTLCOLORBTN / WM_CTLCOLORSTATIC (wParam = HDC, lParam = the control);
// a read-only or disabled edit asks with WM_CTLCOLORSTATIC.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

inline constexpr UINT kDefaultEditLimit = 32767;
