// The fixed measures of the headless display: the text metric model, system
// colours, system metrics, the screen and its pixels per inch, and dialog
// base units.
//
// Text metric model (the same for every face): a font of device height
// h = |lfHeight| pixels (lfHeight 0: kDefaultFontHeight) advances
// a = ceil(h / 2) for each byte of the text's code page 936 form, so a
// double-byte character takes 2a; width = Len936(text) * a, height h, no
// kerning. Column widths and layouts are computed from it.
//
// Configuration (system colours, screen size, work area, screen dpi) is set
// by tests and scenarios before the windows that read it exist; reading is
// thread-safe. A change of system colours is announced by the caller with
// WM_SYSCOLORCHANGE; system-colour brushes follow the table at once.
#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/gdi/gdi_values.h"

DWORD GetSysColor(int index);        // 0 for an unknown index
HBRUSH GetSysColorBrush(int index);  // a stock brush that follows the table; null if unknown
int GetSystemMetrics(int index);     // 0 for an unknown index

namespace fyx::gdi {

inline constexpr int kDefaultFontHeight = 12;

// Metric model for a font of device height h (pixels).
int CharAdvance(int h);  // ceil(h/2), at least 1
SIZE TextExtentForHeight(int h, std::string_view utf8);

// Dialog base units of a template font: bx = the single-byte advance, by =
// the height; x = MulDiv(dlu, bx, 4), y = MulDiv(dlu, by, 8).
struct DialogUnits {
  int bx = 0;
  int by = 0;
};
// A template font given in points (e.g. 宋体 9): h = MulDiv(points, dpi, 72).
DialogUnits DialogBaseUnits(int pointSize, int dpi = 0 /* 0: screen dpi */);
RECT MapDialogRect(const RECT& dlu, DialogUnits units);
int DluToPixelsX(int dlu, DialogUnits units);
int DluToPixelsY(int dlu, DialogUnits units);

// Configuration; Reset puts every default back (tests call it in SetUp).
void SetSysColorValue(int index, COLORREF c);
void ResetSysColors();
void SetScreenSize(int cx, int cy);  // default 1920x1080
SIZE ScreenSize();
// The screen less the task bar (default: 40 pixels at the bottom).
void SetWorkArea(const RECT& rc);
RECT WorkArea();
void SetScreenDpi(int dpi);  // LOGPIXELSX/Y of the screen and memory DCs; default 96
int ScreenDpi();
void ResetDisplay();  // screen, work area, dpi and system colours to defaults

}  // namespace fyx::gdi
