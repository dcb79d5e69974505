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

RECT Bounds(const DrawOp& op) {
  if (op.kind != OpKind::kLine) return op.rect;
  return RECT{std::min(op.from.x, op.to.x), std::min(op.from.y, op.to.y), std::max(op.from.x, op.to.x) + 1,
              std::max(op.from.y, op.to.y) + 1};
}

// Where an operation shows: its bounds within its clip (an operation of no
// size: its bounds).
RECT Footprint(const DrawOp& op) {
  const RECT bounds = Bounds(op);
  const RECT seen = Intersect(bounds, op.state.clip);
  return Empty(seen) ? bounds : seen;
}

// An operation with a size that its clip hides entirely draws nothing.
bool ClippedAway(const DrawOp& op) {
  const RECT bounds = Bounds(op);
  return !Empty(bounds) && Empty(Intersect(bounds, op.state.clip));
}

constexpr int kTileShift = 6;
// Far-off coordinates share the edge tiles, which keeps the grid small.
constexpr int kMinTile = -32;
constexpr int kMaxTile = 255;
int Tile(int v) { return std::clamp(v >> kTileShift, kMinTile, kMaxTile); }

constexpr std::size_t kCompactAfter = 256;

}  // namespace

void Surface::Kill(std::size_t i) {
  if (dead_[i]) return;
  dead_[i] = 1;
  ++dead_count_;
}

void Surface::File(std::size_t i) {
  const int tx = Tile(feet_[i].left), ty = Tile(feet_[i].top);
  if (grid_.width == 0 || tx < grid_.x0 || ty < grid_.y0 || tx >= grid_.x0 + grid_.width ||
      ty >= grid_.y0 + grid_.height) {
    const int x0 = grid_.width == 0 ? tx : std::min(tx, grid_.x0);
    const int y0 = grid_.width == 0 ? ty : std::min(ty, grid_.y0);
    const int x1 = grid_.width == 0 ? tx + 1 : std::max(tx + 1, grid_.x0 + grid_.width);
    const int y1 = grid_.width == 0 ? ty + 1 : std::max(ty + 1, grid_.y0 + grid_.height);
    Refile(x0, y0, x1, y1);  // files op i too
    return;
  }
  grid_.tiles[static_cast<std::size_t>((ty - grid_.y0) * grid_.width + (tx - grid_.x0))].push_back(
      static_cast<std::uint32_t>(i));
}

// A grid over tiles [x0, x1) x [y0, y1) with every live operation filed again.
void Surface::Refile(int x0, int y0, int x1, int y1) {
  grid_.x0 = x0;
  grid_.y0 = y0;
  grid_.width = x1 - x0;
  grid_.height = y1 - y0;
  grid_.tiles.assign(static_cast<std::size_t>(grid_.width * grid_.height), {});
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (dead_[i]) continue;
    const int tx = Tile(feet_[i].left), ty = Tile(feet_[i].top);
    grid_.tiles[static_cast<std::size_t>((ty - y0) * grid_.width + (tx - x0))].push_back(static_cast<std::uint32_t>(i));
  }
}

void Surface::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (dead_[i]) continue;
    if (out != i) {
      ops_[out] = std::move(ops_[i]);
      feet_[out] = feet_[i];
    }
    ++out;
  }
  ops_.resize(out);
  feet_.resize(out);
  dead_.assign(out, 0);
  dead_count_ = 0;
  if (grid_.width > 0) Refile(grid_.x0, grid_.y0, grid_.x0 + grid_.width, grid_.y0 + grid_.height);
}

// What the cover paints over entirely can no longer be seen. An operation
// inside the cover has its footprint's corner in one of the cover's tiles.
void Surface::HideCoveredBy(const RECT& cover) {
  if (grid_.width == 0) return;
  const int tx0 = std::max(Tile(cover.left), grid_.x0), tx1 = std::min(Tile(cover.right), grid_.x0 + grid_.width - 1);
  const int ty0 = std::max(Tile(cover.top), grid_.y0), ty1 = std::min(Tile(cover.bottom), grid_.y0 + grid_.height - 1);
  if (tx0 > tx1 || ty0 > ty1) return;
  const auto tiles = static_cast<std::size_t>(tx1 - tx0 + 1) * static_cast<std::size_t>(ty1 - ty0 + 1);
  if (tiles >= ops_.size() - dead_count_) {
    for (std::size_t i = 0; i < ops_.size(); ++i)
      if (!dead_[i] && Covers(cover, feet_[i])) Kill(i);
    return;
  }
  for (int ty = ty0; ty <= ty1; ++ty) {
    for (int tx = tx0; tx <= tx1; ++tx) {
      for (std::uint32_t i : grid_.tiles[static_cast<std::size_t>((ty - grid_.y0) * grid_.width + (tx - grid_.x0))])
        if (!dead_[i] && Covers(cover, feet_[i])) Kill(i);
    }
  }
}

void Surface::AppendLocked(DrawOp op) {
  if (ClippedAway(op)) return;
  RECT cover;
  if (!op.via_blt && OpaqueArea(op, &cover) && !Empty(cover)) HideCoveredBy(cover);
  feet_.push_back(Footprint(op));
  ops_.push_back(std::move(op));
  dead_.push_back(0);
  File(ops_.size() - 1);
  if (ops_.size() - dead_count_ > kMaxOps) {
    // The oldest half goes.
    std::size_t drop = kMaxOps / 2;
    for (std::size_t i = 0; i < ops_.size() && drop > 0; ++i) {
      if (dead_[i]) continue;
      Kill(i);
      --drop;
    }
  }
  if (dead_count_ >= kCompactAfter && dead_count_ * 2 >= ops_.size()) Compact();
}

const std::vector<DrawOp>& Surface::OpsLocked() {
  if (dead_count_ > 0) Compact();
  return ops_;
}

void Surface::ClearLocked() {
  ops_.clear();
  feet_.clear();
  dead_.clear();
  dead_count_ = 0;
  grid_ = Grid{};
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
  return s->OpsLocked();
}

std::vector<DrawOp> Ops(HWND hwnd) {
  auto lk = LockStore();
  auto& map = RawStore().window_surfaces;
  auto it = map.find(hwnd);
  return it == map.end() ? std::vector<DrawOp>{} : it->second->OpsLocked();
}

std::vector<DrawOp> Ops(HBITMAP bmp) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(bmp, OBJ_BITMAP);
  if (!o) return {};
  return std::get<BitmapData>(o->data).surface->OpsLocked();
}

void Clear(const SurfacePtr& s) {
  if (!s) return;
  auto lk = LockStore();
  s->ClearLocked();
}

void Clear(HWND hwnd) {
  auto lk = LockStore();
  auto& map = RawStore().window_surfaces;
  auto it = map.find(hwnd);
  if (it != map.end()) it->second->ClearLocked();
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
