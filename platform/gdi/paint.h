// Painting a window: BeginPaint/EndPaint for WM_PAINT, GetDC/ReleaseDC for
// drawing outside it. A window's DC draws into the window's recording
// surface (surface.h) in client coordinates.
//
// BeginPaint takes the window's update area from the window core (and
// validates it), clips the DC to it, and sends WM_ERASEBKGND (wParam = the
// DC) when an erase was requested; fErase is TRUE when that message was not
// handled (returned 0). EndPaint and ReleaseDC free the DC. GetDC(0) gives a
// DC over the screen's surface (ScreenSurface).
//
// Call these on the window's owner thread (the user-interface thread).
#pragma once

#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_values.h"
// Declares BeginPaint, EndPaint, GetDC, ReleaseDC and GetWindowDC (the same
// as GetDC: non-client areas are not painted); defined in paint.cpp here.
#include "platform/ui/paint.h"

namespace fyx::gdi {
SurfacePtr ScreenSurface();

// For tests and scenarios: changes system colours (index, colour) and then
// sends WM_SYSCOLORCHANGE to every top-level window and to all their
// descendants. Call on the user-interface thread.
void ChangeSysColors(const std::vector<std::pair<int, COLORREF>>& colours);
}  // namespace fyx::gdi
