// The window side of painting: BeginPaint/EndPaint and GetDC/ReleaseDC over
// the painting layer's window DCs (platform/gdi/dc.h). BeginPaint takes the
// window's update area (client coordinates), sends WM_ERASEBKGND first when
// an erase is pending, and validates the window; the DC is clipped to the
// update area. Call on the window's thread.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi_values.h"

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC GetWindowDC(HWND hwnd);
