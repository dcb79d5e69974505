// How a button shows itself: the push button's face and frame (a heavier
// frame for the default button, sunk while pressed), the check box's box
// with its mark (a grey square when indeterminate), the radio button's
// circle with its dot, and greyed text and marks when disabled. The state
// comes from the button's own messages (BM_GETCHECK, BM_GETSTATE), so a
// class that runs the button procedure underneath paints the same way.
//
// Geometry in client pixels: a box or circle of kButtonMarkSize at the left,
// centred in height, the caption kButtonTextIndent from the left edge; the
// caption of a push button is centred, kPushTextMargin from each side.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/ui/window.h"

namespace fyx::ui::detail {

inline constexpr int kButtonMarkSize = 13;
inline constexpr int kButtonTextIndent = kButtonMarkSize + 3;
inline constexpr int kPushTextMargin = 3;

// Paints `hwnd` (a button of any type but the group box) in WM_PAINT.
// text_colour, when given, is the caption's colour while enabled.
void PaintButton(HWND hwnd, COLORREF text_colour = CLR_INVALID);

// The caption's room across a button of `type` (BS_*) `width` pixels wide.
int ButtonTextRoom(DWORD type, int width);

// A solid triangle centred in `box`, its tip pointing `way` (spin and
// drop-down buttons): rows (or columns) of 1, 3, 5 ... pixels, as many as
// the box allows, at most four.
enum class ArrowWay { kUp, kDown, kLeft, kRight };
void Arrow(HDC dc, const RECT& box, ArrowWay way, COLORREF ink);

}  // namespace fyx::ui::detail
