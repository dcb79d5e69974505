// Shapes, fills and block transfers.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_store.h"

namespace fyx::gdi {
namespace {

// Runs fn(dc, surface) under the store lock for a DC that has somewhere to draw.
template <class F>
BOOL Draw(HDC hdc, F&& fn) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  SurfacePtr s = DcSurfaceLocked(*dc);
  if (!s) return FALSE;
  fn(*dc, *s);
  return TRUE;
}

DrawOp NewOp(Dc& dc, OpKind kind, const char* call) {
  DrawOp op;
  op.kind = kind;
  op.call = call;
  op.state = StateLocked(dc);
  return op;
}

void FillLocked(Dc& dc, Surface& s, const RECT& device, COLORREF c, const char* call) {
  DrawOp op = NewOp(dc, OpKind::kFill, call);
  op.rect = Normalised(device);
  op.colour = c;
  s.AppendLocked(std::move(op));
}

void SolidRectLocked(Dc& dc, Surface& s, int x, int y, int cx, int cy, COLORREF c, const char* call) {
  // The class library fills with an opaque text-out, so the background colour stays set.
  dc.st.bk = c;
  FillLocked(dc, s, ToDevice(dc, RECT{x, y, x + cx, y + cy}), c, call);
}

}  // namespace
}  // namespace fyx::gdi

using namespace fyx::gdi;

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  if (!rc) return 0;
  return Draw(hdc, [&](Dc& dc, Surface& s) {
    bool is_null = false;
    BrushData b = BrushOfLocked(brush, &is_null);
    if (is_null) return;
    FillLocked(dc, s, ToDevice(dc, *rc), b.colour, "FillRect");
  });
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  if (!rc) return 0;
  return Draw(hdc, [&](Dc& dc, Surface& s) {
    bool is_null = false;
    BrushData b = BrushOfLocked(brush, &is_null);
    if (is_null) return;
    RECT r = *rc;
    FillLocked(dc, s, ToDevice(dc, RECT{r.left, r.top, r.right, r.top + 1}), b.colour, "FrameRect");
    FillLocked(dc, s, ToDevice(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}), b.colour, "FrameRect");
    FillLocked(dc, s, ToDevice(dc, RECT{r.left, r.top, r.left + 1, r.bottom}), b.colour, "FrameRect");
    FillLocked(dc, s, ToDevice(dc, RECT{r.right - 1, r.top, r.right, r.bottom}), b.colour, "FrameRect");
  });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return Draw(hdc, [&](Dc& dc, Surface& s) {
    DrawOp op = NewOp(dc, OpKind::kRectangle, "Rectangle");
    op.rect = ToDevice(dc, RECT{left, top, right, bottom});
    op.colour = op.state.pen_colour;
    s.AppendLocked(std::move(op));
  });
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.pos;
  dc->st.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* out) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  if (out) *out = dc->st.pos;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  return Draw(hdc, [&](Dc& dc, Surface& s) {
    DrawOp op = NewOp(dc, OpKind::kLine, "LineTo");
    op.from = ToDevice(dc, dc.st.pos);
    op.to = ToDevice(dc, POINT{x, y});
    op.colour = op.state.pen_colour;
    op.rect = Normalised(RECT{op.from.x, op.from.y, op.to.x, op.to.y});
    dc.st.pos = POINT{x, y};
    if (op.state.pen_style != PS_NULL) s.AppendLocked(std::move(op));
  });
}

void FillSolidRect(HDC hdc, const RECT* rc, COLORREF c) {
  if (!rc) return;
  Draw(hdc, [&](Dc& dc, Surface& s) {
    SolidRectLocked(dc, s, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, c, "FillSolidRect");
  });
}

void FillSolidRect(HDC hdc, int x, int y, int cx, int cy, COLORREF c) {
  Draw(hdc, [&](Dc& dc, Surface& s) { SolidRectLocked(dc, s, x, y, cx, cy, c, "FillSolidRect"); });
}

void Draw3dRect(HDC hdc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  Draw(hdc, [&](Dc& dc, Surface& s) {
    // The class library's four edges: top and left in the first colour, right and bottom in the second.
    SolidRectLocked(dc, s, x, y, cx - 1, 1, topLeft, "Draw3dRect");
    SolidRectLocked(dc, s, x, y, 1, cy - 1, topLeft, "Draw3dRect");
    SolidRectLocked(dc, s, x + cx, y, -1, cy, bottomRight, "Draw3dRect");
    SolidRectLocked(dc, s, x, y + cy, cx, -1, bottomRight, "Draw3dRect");
  });
}

void Draw3dRect(HDC hdc, const RECT* rc, COLORREF topLeft, COLORREF bottomRight) {
  if (!rc) return;
  Draw3dRect(hdc, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, topLeft, bottomRight);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  if (!icon) return FALSE;
  return Draw(hdc, [&](Dc& dc, Surface& s) {
    DrawOp op = NewOp(dc, OpKind::kIcon, "DrawIcon");
    op.rect = ToDevice(dc, RECT{x, y, x + 32, y + 32});
    op.icon = icon;
    s.AppendLocked(std::move(op));
  });
}

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
  auto lk = LockStore();
  Dc* d = FindDcLocked(dst);
  if (!d) return FALSE;
  SurfacePtr ds = DcSurfaceLocked(*d);
  if (!ds) return FALSE;
  RECT dest = ToDevice(*d, RECT{x, y, x + cx, y + cy});
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
    COLORREF c = rop == BLACKNESS ? 0x000000 : 0xFFFFFF;
    if (rop == PATCOPY) {
      bool is_null = false;
      BrushData b = BrushOfLocked(d->st.brush, &is_null);
      if (is_null) return TRUE;
      c = b.colour;
    }
    FillLocked(*d, *ds, dest, c, "BitBlt");
    return TRUE;
  }
  Dc* sdc = FindDcLocked(src);
  if (!sdc) return FALSE;
  SurfacePtr ss = DcSurfaceLocked(*sdc);
  if (!ss) return FALSE;
  RECT source = ToDevice(*sdc, RECT{sx, sy, sx + cx, sy + cy});
  DrawOp marker = NewOp(*d, OpKind::kBlt, "BitBlt");
  marker.rect = dest;
  marker.source = sdc->kind == Dc::kMemory ? sdc->st.bitmap : nullptr;
  marker.source_rect = source;
  marker.rop = rop;
  RECT window = Intersect(dest, marker.state.clip);
  // Copy first: the source may be the destination itself.
  std::vector<DrawOp> copied;
  int dx = dest.left - source.left, dy = dest.top - source.top;
  for (const DrawOp& op : ss->OpsLocked()) {
    RECT seen = Intersect(Normalised(op.kind == OpKind::kLine ? RECT{op.rect.left, op.rect.top,
                                                                     op.rect.right + 1, op.rect.bottom + 1}
                                                               : op.rect),
                          Intersect(op.state.clip, source));
    if (Empty(seen)) continue;
    DrawOp c = op;
    auto move = [dx, dy](RECT& r) { r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    move(c.rect);
    move(c.layout_rect);
    c.from = POINT{c.from.x + dx, c.from.y + dy};
    c.to = POINT{c.to.x + dx, c.to.y + dy};
    RECT clip = Intersect(op.state.clip, source);
    move(clip);
    c.state.clip = Intersect(clip, window);
    c.state.clipped = true;
    c.via_blt = true;
    copied.push_back(std::move(c));
  }
  ds->AppendLocked(std::move(marker));
  for (DrawOp& c : copied) ds->AppendLocked(std::move(c));
  return TRUE;
}
