// Helpers shared by the window core's built-in controls.
#pragma once

#include <string>

#include "platform/gdi/dc.h"
#include "platform/ui/window.h"

namespace fyx::ui::detail {

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the control's parent.
void NotifyParent(HWND hwnd, UINT code);
// Paints a control: asks the parent for colours with ctlcolor_msg, fills the
// client area with the returned brush and draws text with format (DT_*).
// A group box: its frame and caption, nothing inside.
void PaintGroupBox(HWND hwnd);
// text_colour, when given, wins over the colour the parent chose.
void PaintControlText(HWND hwnd, UINT ctlcolor_msg, const std::string& text, UINT format,
                      COLORREF text_colour = CLR_INVALID);

}  // namespace fyx::ui::detail
