#include "platform/gdi/surface.h"

#include "platform/gdi/gdi_store.h"

#include <algorithm>
#include <cstdio>

namespace fyx::gdi {
namespace {

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The area an operation paints opaquely over everything below it.
bool OpaqueArea(const DrawOp& op, RECT* area) {
  switch (op.kind) {
    case OpKind::kFill:
      *area = Intersect(op.rect, op.state.clip);
      return true;
    case OpKind::kBlt:
      *area = Intersect(op.rect, op.state.clip);
      return op.rop == SRCCOPY || op.rop == PATCOPY || op.rop == BLACKNESS || op.rop == WHITENESS;
    default:
      return false;
  }
}

// Where an operation shows: its bounds within its clip, or its bounds alone
// when it was clipped away entirely (so that a later cover can drop it).
RECT Footprint(const DrawOp& op) {
  RECT bounds = op.rect;
  if (op.kind == OpKind::kLine) {
    bounds = RECT{std::min(op.from.x, op.to.x), std::min(op.from.y, op.to.y), std::max(op.from.x, op.to.x) + 1,
                  std::max(op.from.y, op.to.y) + 1};
  }
  RECT seen = Intersect(bounds, op.state.clip);
  return Empty(seen) ? bounds : seen;
}

}  // namespace

void Surface::AppendLocked(DrawOp op) {
  RECT cover;
  if (!op.via_blt && OpaqueArea(op, &cover) && !Empty(cover)) {
    // What the new operation paints over entirely can no longer be seen.
    std::erase_if(ops_, [&cover](const DrawOp& old) { return Covers(cover, Footprint(old)); });
  }
  ops_.push_back(std::move(op));
  if (ops_.size() > kMaxOps) ops_.erase(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(kMaxOps / 2));
}

SurfacePtr WindowSurfaceLocked(HWND hwnd) {
  auto& map = RawStore().window_surfaces;
  auto it = map.find(hwnd);
  if (it != map.end()) return it->second;
  auto s = std::make_shared<Surface>(SIZE{0, 0});
  map.emplace(hwnd, s);
  return s;
}

SurfacePtr NewSurface(SIZE size) { return std::make_shared<Surface>(size); }

SurfacePtr WindowSurface(HWND hwnd) {
  auto lk = LockStore();
  return WindowSurfaceLocked(hwnd);
}

void DropWindowSurface(HWND hwnd) {
  auto lk = LockStore();
  RawStore().window_surfaces.erase(hwnd);
}

std::vector<HWND> WindowsWithSurfaces() {
  auto lk = LockStore();
  std::vector<HWND> out;
  for (const auto& [h, s] : RawStore().window_surfaces) out.push_back(h);
  return out;
}

std::vector<DrawOp> Ops(const SurfacePtr& s) {
  if (!s) return {};
  auto lk = LockStore();
  return s->ops_;
}

std::vector<DrawOp> Ops(HWND hwnd) {
  auto lk = LockStore();
  auto& map = RawStore().window_surfaces;
  auto it = map.find(hwnd);
  return it == map.end() ? std::vector<DrawOp>{} : it->second->ops_;
}

std::vector<DrawOp> Ops(HBITMAP bmp) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(bmp, OBJ_BITMAP);
  if (!o) return {};
  return std::get<BitmapData>(o->data).surface->ops_;
}

void Clear(const SurfacePtr& s) {
  if (!s) return;
  auto lk = LockStore();
  s->ops_.clear();
}

void Clear(HWND hwnd) {
  auto lk = LockStore();
  auto& map = RawStore().window_surfaces;
  auto it = map.find(hwnd);
  if (it != map.end()) it->second->ops_.clear();
}

SIZE SurfaceSize(const SurfacePtr& s) {
  if (!s) return SIZE{};
  auto lk = LockStore();
  return s->size_;
}

std::vector<const DrawOp*> Texts(const std::vector<DrawOp>& ops) {
  std::vector<const DrawOp*> out;
  for (const DrawOp& op : ops)
    if (op.kind == OpKind::kText) out.push_back(&op);
  return out;
}

const DrawOp* FindText(const std::vector<DrawOp>& ops, std::string_view text) {
  for (auto it = ops.rbegin(); it != ops.rend(); ++it)
    if (it->kind == OpKind::kText && it->text == text) return &*it;
  return nullptr;
}

std::optional<COLORREF> ColourAt(const std::vector<DrawOp>& ops, POINT p) {
  for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
    const DrawOp& op = *it;
    if (!Inside(op.state.clip, p)) continue;
    switch (op.kind) {
      case OpKind::kFill:
        if (Inside(op.rect, p)) return op.colour;
        break;
      case OpKind::kRectangle: {
        if (!Inside(op.rect, p)) break;
        int w = op.state.pen_style == PS_NULL ? 0 : op.state.pen_width;
        RECT inner{op.rect.left + w, op.rect.top + w, op.rect.right - w, op.rect.bottom - w};
        if (!Inside(inner, p)) return op.state.pen_colour;
        if (!op.state.brush_null) return op.state.brush_colour;
        break;
      }
      case OpKind::kLine: {
        if (op.state.pen_style == PS_NULL) break;
        int w = op.state.pen_width;
        int lo = -(w - 1) / 2, hi = w / 2;  // pen thickness around the line
        if (op.from.y == op.to.y && p.y >= op.from.y + lo && p.y <= op.from.y + hi) {
          int a = std::min(op.from.x, op.to.x), b = std::max(op.from.x, op.to.x);
          bool hit = op.from.x <= op.to.x ? (p.x >= a && p.x < b) : (p.x > a && p.x <= b);
          if (hit) return op.colour;
        } else if (op.from.x == op.to.x && p.x >= op.from.x + lo && p.x <= op.from.x + hi) {
          int a = std::min(op.from.y, op.to.y), b = std::max(op.from.y, op.to.y);
          bool hit = op.from.y <= op.to.y ? (p.y >= a && p.y < b) : (p.y > a && p.y <= b);
          if (hit) return op.colour;
        }
        break;
      }
      case OpKind::kText:
        if (op.state.bk_mode == OPAQUE && Inside(op.rect, p)) return op.state.bk_colour;
        break;
      case OpKind::kBlt:
        // Everything the blit brought is above this marker; what is left was never drawn.
        if (Inside(op.rect, p)) return std::nullopt;
        break;
      case OpKind::kIcon:
        break;
    }
  }
  return std::nullopt;
}

std::string DescribeOps(const std::vector<DrawOp>& ops) {
  std::string out;
  char buf[160];
  auto rect = [&buf](const RECT& r) {
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return std::string(buf);
  };
  for (const DrawOp& op : ops) {
    out += op.via_blt ? "  " : "";
    out += op.call;
    out += ' ';
    if (op.kind == OpKind::kLine) {
      std::snprintf(buf, sizeof buf, "%d,%d->%d,%d", op.from.x, op.from.y, op.to.x, op.to.y);
      out += buf;
    } else {
      out += rect(op.rect);
    }
    COLORREF c = op.kind == OpKind::kText ? op.state.text_colour : op.colour;
    std::snprintf(buf, sizeof buf, " #%06X", static_cast<unsigned>(c));
    out += buf;
    if (op.kind == OpKind::kText) out += " \"" + op.text + "\"";
    if (op.state.clipped) out += " clip " + rect(op.state.clip);
    out += '\n';
  }
  return out;
}

}  // namespace fyx::gdi
