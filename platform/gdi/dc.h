// Device contexts: a drawing state over a recording surface (surface.h).
//
// A DC is one of
// - a window DC (WindowDC below): client coordinates of a window, drawing
//   into that window's surface, clipped to the client area and, for a paint,
//   to the paint rectangle;
// - a memory DC (CreateCompatibleDC): draws into the bitmap selected into it
//   (a fresh one holds a 1x1 stock bitmap);
// - a surface DC (SurfaceDC): any surface with given device capabilities
//   (printer pages, pictures).
// A new DC has BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, black text on an opaque
// white background, MM_TEXT, origin 0, no clip, TA_LEFT|TA_TOP.
//
// Coordinates passed in are logical; they are mapped by the map mode and the
// viewport and window origins to device pixels, in which surfaces record.
// Rectangles exclude their right and bottom edges; LineTo excludes its end.
// FillSolidRect and Draw3dRect set the DC's background colour as the class
// library's versions do (they draw with an opaque text-out).
//
// Text measures by the fixed metric model (metrics.h): width = Len936 * a,
// height h, for the selected font at its device height. Lengths passed with
// text count bytes of the UTF-8 string (-1: up to the NUL).
//
// A DC belongs to the thread that made it; the calls themselves are
// thread-safe and never block beyond the short drawing lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/gdi/gdi_values.h"
#include "platform/gdi/surface.h"

// Life.
HDC CreateCompatibleDC(HDC hdc);  // hdc may be null (the screen)
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);                 // the new save level, 0 on failure
BOOL RestoreDC(HDC hdc, int saved);  // saved < 0: relative to the current level

// Objects and state.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);  // the previous object; null on failure
HPEN SelectObject(HDC hdc, HPEN obj);
HBRUSH SelectObject(HDC hdc, HBRUSH obj);
HFONT SelectObject(HDC hdc, HFONT obj);
HBITMAP SelectObject(HDC hdc, HBITMAP obj);  // memory DCs only
int SelectObject(HDC hdc, HRGN rgn);         // as SelectClipRgn
// A class-library object (CPen, CFont...) passed by value: its handle.
template <class T>
  requires requires(const T& t) { t.GetSafeHandle(); }
HGDIOBJ SelectObject(HDC hdc, const T& obj) {
  return SelectObject(hdc, static_cast<HGDIOBJ>(obj.GetSafeHandle()));
}
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
COLORREF SetTextColor(HDC hdc, COLORREF c);  // previous; CLR_INVALID on failure
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);  // previous; 0 on failure
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Coordinates.
int SetMapMode(HDC hdc, int mode);  // previous; 0 on failure
int GetMapMode(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* out);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL GetWindowExtEx(HDC hdc, SIZE* out);
BOOL GetViewportExtEx(HDC hdc, SIZE* out);
BOOL DPtoLP(HDC hdc, POINT* pts, int count);
BOOL LPtoDP(HDC hdc, POINT* pts, int count);
int GetDeviceCaps(HDC hdc, int index);  // null hdc: the screen

// Clipping (rectangles only; logical coordinates).
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC hdc, HRGN rgn);  // null: no clip; the region is in device units
int GetClipBox(HDC hdc, RECT* out);

// Drawing.
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);  // brush may be (HBRUSH)(COLOR_x + 1)
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, POINT* out);
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// The class library's CDC::FillSolidRect and CDC::Draw3dRect.
void FillSolidRect(HDC hdc, const RECT* rc, COLORREF c);
void FillSolidRect(HDC hdc, int x, int y, int cx, int cy, COLORREF c);
void Draw3dRect(HDC hdc, const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
void Draw3dRect(HDC hdc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

// Text.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int len);
// Returns the text height (with DT_VCENTER/DT_BOTTOM: from rc->top to the
// bottom of the text); with DT_CALCRECT only sets rc (right and bottom) and
// draws nothing. Prefix characters: "&&" draws "&", a single '&' is dropped,
// unless DT_NOPREFIX. Ellipsis: the longest prefix (never splitting a
// character) that fits with "..." after it; if even "..." does not fit,
// "..." alone. Centring offsets are (room - width) / 2 truncated.
// DT_WORDBREAK breaks at blanks and between double-byte characters; a word
// wider than the rectangle stays whole. Without DT_SINGLELINE, "\n" (or
// "\r\n") starts a new line. Empty text draws nothing and returns 0.
int DrawText(HDC hdc, const char* text, int len, RECT* rc, UINT format);
int DrawText(HDC hdc, std::string_view text, RECT* rc, UINT format);
BOOL GetTextExtentPoint32(HDC hdc, const char* text, int len, SIZE* out);
SIZE GetTextExtent(HDC hdc, std::string_view text);  // CDC::GetTextExtent
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* out);

namespace fyx::gdi {

// Device capabilities of a surface DC.
struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int dpi_x = 96;
  int dpi_y = 96;
  int horz_res = 0;  // pixels; 0: the surface width
  int vert_res = 0;
  int physical_width = 0;  // 0: horz_res
  int physical_height = 0;
  int offset_x = 0;
  int offset_y = 0;
};

// A DC over a window's surface, in client coordinates: clipped to the client
// area (0, 0, client.cx, client.cy) and, when given, to paint (client
// coordinates). For BeginPaint/GetDC of the window core; free with DeleteDC
// (EndPaint/ReleaseDC).
HDC WindowDC(HWND hwnd, SIZE client, const RECT* paint = nullptr);
// The window a DC draws for (null for other DCs).
HWND WindowOfDC(HDC hdc);
// A DC over any surface (printer pages, pictures).
HDC SurfaceDC(const SurfacePtr& surface, const DeviceCaps& caps);
// A printer DC (platform/print): a surface DC with TECHNOLOGY DT_RASPRINTER
// whose print job points it at each page's surface in turn. on_delete runs
// when DeleteDC frees it, after the handle is gone and outside the drawing
// lock (the job then ends as aborted).
HDC PrinterDC(const SurfacePtr& surface, const DeviceCaps& caps, std::function<void(HDC)> on_delete);
bool IsPrinterDC(HDC hdc);
// Points a surface or printer DC at another surface with new capabilities;
// its state (objects, colours, origins, clip, saved states) stays. False for
// other DCs.
bool ResetSurfaceDC(HDC hdc, const SurfacePtr& surface, const DeviceCaps& caps);
// What a DC has drawn on (for memory DCs: the selected bitmap's surface).
SurfacePtr SurfaceOf(HDC hdc);
size_t LiveDCCount();

}  // namespace fyx::gdi
