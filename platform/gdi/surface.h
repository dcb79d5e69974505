// Recording surfaces: where device contexts draw.
//
// Nothing is rasterised. A surface keeps every drawing operation in order,
// in device pixels, with the DC state it used (font, pen, brush, colours,
// background mode, viewport origin, effective clip), so that a test can ask
// what a window painted and where. Text is stored as actually drawn (after
// prefix removal and ellipsis).
//
// Every window has one surface in client coordinates, made on first use. A
// compatible bitmap has its own; BitBlt from a memory DC appends a kBlt
// marker to the destination followed by the source operations that touch
// the copied area, moved to their new place and clipped to it (via_blt set),
// so a window's surface shows what off-screen painting put on it.
//
// Growth: an operation that its clip hides entirely is not kept, and an
// opaque fill or SRCCOPY blit drops every earlier operation that it covers
// entirely (it can no longer be seen), so a surface holds about what is
// visible, and appending costs about the same however much was painted
// before; beyond kMaxOps the oldest half is dropped.
//
// Thread-safe: all surfaces share the drawing lock; the query functions
// return copies.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/gdi_values.h"

namespace fyx::gdi {

// The DC state an operation was drawn with.
struct DrawState {
  HFONT font = nullptr;
  LOGFONT logfont;  // of `font`
  HPEN pen = nullptr;
  int pen_style = PS_SOLID;
  int pen_width = 1;
  COLORREF pen_colour = 0;
  HBRUSH brush = nullptr;
  bool brush_null = false;
  COLORREF brush_colour = 0;
  COLORREF text_colour = 0;
  COLORREF bk_colour = 0;
  int bk_mode = OPAQUE;
  POINT viewport_origin;
  bool clipped = false;  // clip holds a clip narrower than the surface
  RECT clip;             // effective clip in device pixels (surface bounds if none)
};

enum class OpKind {
  kFill,       // rect filled with colour (FillRect, FillSolidRect, Draw3dRect edges, PATCOPY)
  kRectangle,  // outline with the pen, interior with the brush (unless null)
  kLine,       // from -> to with the pen; the end point is not drawn
  kText,       // text drawn with its top-left at rect.left/top; rect = its bounds
  kBlt,        // marker: rect received a copy of source_rect from `source`
  kIcon,       // an icon handle drawn at rect
};

struct DrawOp {
  OpKind kind = OpKind::kFill;
  const char* call = "";  // the drawing call: "FillRect", "DrawText", "TextOut", ...
  RECT rect;
  POINT from;
  POINT to;
  COLORREF colour = 0;  // kFill: the fill colour; kLine: pen colour
  std::string text;     // kText
  UINT format = 0;      // kText: DrawText flags (0 for TextOut)
  RECT layout_rect;     // kText from DrawText: the rectangle passed in (device)
  HBITMAP source = nullptr;  // kBlt: the source bitmap, if any
  RECT source_rect;          // kBlt
  DWORD rop = 0;             // kBlt
  HICON icon = nullptr;      // kIcon
  bool via_blt = false;      // copied from an off-screen bitmap
  DrawState state;
};

inline constexpr size_t kMaxOps = 200000;

class Surface;
using SurfacePtr = std::shared_ptr<Surface>;

// A fresh surface of the given size (for printing or picture surfaces).
SurfacePtr NewSurface(SIZE size);

// The window's surface (made on first use) and its removal. Surfaces of
// destroyed windows stay readable (a test may look at what a closed window
// painted) until BeginPaint/GetDC sweep them, which they do whenever the
// number of surfaces has doubled since the last sweep.
SurfacePtr WindowSurface(HWND hwnd);
void DropWindowSurface(HWND hwnd);
std::vector<HWND> WindowsWithSurfaces();

// Copies of what was drawn.
std::vector<DrawOp> Ops(const SurfacePtr& s);
std::vector<DrawOp> Ops(HWND hwnd);
std::vector<DrawOp> Ops(HBITMAP bmp);
void Clear(const SurfacePtr& s);
void Clear(HWND hwnd);
SIZE SurfaceSize(const SurfacePtr& s);

// Helpers over a copy of the operations; the pointers point into `ops`, so
// keep the copy (temporaries are refused).
std::vector<const DrawOp*> Texts(const std::vector<DrawOp>& ops);
std::vector<const DrawOp*> Texts(std::vector<DrawOp>&& ops) = delete;
// The last text operation whose text equals `text`, or null.
const DrawOp* FindText(const std::vector<DrawOp>& ops, std::string_view text);
const DrawOp* FindText(std::vector<DrawOp>&& ops, std::string_view text) = delete;
// The colour last painted at p by fills, rectangles, opaque text cells and
// horizontal or vertical lines; none when nothing painted there (or a blit
// copied undrawn bitmap content over it).
std::optional<COLORREF> ColourAt(const std::vector<DrawOp>& ops, POINT p);
// One line per operation, for scenario output and test failure messages:
// call, rectangle (or line ends), colour, "text", and "clip l,t,r,b" when clipped.
std::string DescribeOps(const std::vector<DrawOp>& ops);

}  // namespace fyx::gdi
