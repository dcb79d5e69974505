// The list box ("ListBox"), as far as the module uses one: a window that
// takes the focus and can be subclassed (GWLP_WNDPROC). It holds no items
// (no LB_* content messages); it paints its face in COLOR_WINDOW and answers
// WM_GETDLGCODE with DLGC_WANTARROWS | DLGC_WANTCHARS.
#pragma once

namespace fyx::controls {

void RegisterListBoxClass();

}  // namespace fyx::controls
