// The tooltip control ("tooltips_class32"), headless: it keeps its tools,
// colours, delays and active switch (tooltip_model.h) and follows the mouse
// messages relayed to it (TTM_RELAYEVENT): a WM_MOUSEMOVE makes the tool
// under the point current, a button press pops the tip. Nothing is painted
// and the window is never shown; TooltipShownText says what would show.
//
// Messages: TTM_ACTIVATE, TTM_ADDTOOL (a text, or LPSTR_TEXTCALLBACK /
// a resource id, kept as no text), TTM_DELTOOL, TTM_NEWTOOLRECT,
// TTM_GETTOOLINFO, TTM_SETTOOLINFO, TTM_UPDATETIPTEXT, TTM_GETTEXT (wParam =
// buffer size, 0: 80), TTM_GETTOOLCOUNT, TTM_RELAYEVENT, TTM_POP,
// TTM_SET/GETTIPBKCOLOR, TTM_SET/GETTIPTEXTCOLOR, TTM_SET/GETDELAYTIME
// (TTDT_AUTOMATIC sets initial = d, autopop = 10 d, reshow = d / 5),
// TTM_SET/GETMAXTIPWIDTH.
#pragma once

#include <string>

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterTooltipClass();

// Test query: the text the tip would show now (empty when none or inactive).
std::string TooltipShownText(HWND tooltip);

}  // namespace fyx::controls
