// Helpers shared by the window core's built-in controls.
#pragma once

#include <string>

#include "platform/ui/window.h"

namespace fyx::ui::detail {

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the control's parent.
void NotifyParent(HWND hwnd, UINT code);
// Paints a control: asks the parent for colours with ctlcolor_msg, fills the
// client area with the returned brush and draws text with format (DT_*).
void PaintControlText(HWND hwnd, UINT ctlcolor_msg, const std::string& text, UINT format);

}  // namespace fyx::ui::detail
