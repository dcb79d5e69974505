// Drawing objects: pens, brushes, fonts, bitmaps and rectangular regions.
//
// Each object is a handle that is never reused in a run; a deleted or made-up
// handle fails every call (null, 0 or FALSE). Stock objects exist for the
// whole run and DeleteObject on them succeeds without effect. Deleting an
// object that is still selected into a DC fails (FALSE) and leaves it alive,
// so a DC never draws with a dead object.
//
// Any thread may create, query and delete objects (the panels' constructors
// run wherever the host constructs them); a DC itself is used by one thread.
//
// Fonts keep their LOGFONT; what they measure is metrics.h's model (height
// |lfHeight|, single-byte advance ceil(h/2)).
#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/gdi/gdi_values.h"

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face);
// The class library's point fonts: lfHeight = -((pointTenths * LOGPIXELSY) / 720)
// (integer division: truncated, not rounded), taken through the DC's
// DPtoLP; no DC means the screen.
HFONT CreatePointFont(int pointTenths, const char* face, HDC hdc = nullptr);
// lf->lfHeight holds tenths of a point.
HFONT CreatePointFontIndirect(const LOGFONT* lf, HDC hdc = nullptr);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int GetRgnBox(HRGN rgn, RECT* rc);  // NULLREGION/SIMPLEREGION, RGN_ERROR

HGDIOBJ GetStockObject(int which);
BOOL DeleteObject(HGDIOBJ obj);
// Fills LOGFONT, LOGPEN, LOGBRUSH or BITMAP; returns bytes written, 0 on failure.
// With buf null returns the size needed.
int GetObject(HGDIOBJ obj, int size, void* buf);
UINT GetObjectType(HGDIOBJ obj);  // OBJ_*, 0 when not a live object

namespace fyx::gdi {
// The font's description, or false for a handle that is not a live font.
bool FontOf(HFONT font, LOGFONT* out);
// Live objects of each kind (stock objects excluded), for leak checks in tests.
size_t LiveObjectCount();
}  // namespace fyx::gdi
