// DC life, state, coordinates and clipping.
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "platform/gdi/gdi_store.h"
#include "platform/gdi/metrics.h"
#include "platform/text/parse.h"

namespace fyx::gdi {
namespace {

void Select(Object* o, int delta) {
  if (o) o->selections += delta;
}

// Counts one whole state in or out. A state kept in the store, current or saved, is counted once
// for each object it names, and must be counted out again when it is dropped.
void AdjustSelections(const DcState& st, int delta) {
  Select(FindObjectLocked(st.pen, OBJ_PEN), delta);
  Select(FindObjectLocked(st.brush, OBJ_BRUSH), delta);
  Select(FindObjectLocked(st.font, OBJ_FONT), delta);
  Select(FindObjectLocked(st.bitmap, OBJ_BITMAP), delta);
}

// The stock objects a fresh DC starts with. Only a memory DC gets a bitmap, because its surface is
// found through the selected bitmap; other kinds carry their surface themselves.
DcState DefaultState(bool memory) {
  Store& s = RawStore();
  DcState st;
  st.pen = static_cast<HPEN>(s.stock[BLACK_PEN]);
  st.brush = static_cast<HBRUSH>(s.stock[WHITE_BRUSH]);
  st.font = static_cast<HFONT>(s.stock[SYSTEM_FONT]);
  st.bitmap = memory ? s.stock_bitmap : nullptr;
  return st;
}

HDC AddDcLocked(Dc dc) {
  std::uintptr_t h = NewHandleLocked();
  AdjustSelections(dc.st, +1);
  RawStore().dcs.emplace(h, std::move(dc));
  return reinterpret_cast<HDC>(h);
}

// Extents of the fixed map modes: logical units per inch, and y direction.
bool MapModeExtents(int mode, const DeviceCaps& caps, SIZE* win, SIZE* vp) {
  // One inch is per_inch logical units and dpi pixels, so MM_LOMETRIC at 96 dpi pairs 254 units
  // with 96 pixels. The viewport height is negative because y grows upwards in these modes.
  int per_inch = 0;
  switch (mode) {
    case MM_TEXT: *win = SIZE{1, 1}; *vp = SIZE{1, 1}; return true;
    case MM_LOMETRIC: per_inch = 254; break;
    case MM_HIMETRIC: per_inch = 2540; break;
    case MM_LOENGLISH: per_inch = 100; break;
    case MM_HIENGLISH: per_inch = 1000; break;
    case MM_TWIPS: per_inch = 1440; break;
    default: return false;
  }
  *win = SIZE{per_inch, per_inch};
  *vp = SIZE{caps.dpi_x, -caps.dpi_y};
  return true;
}

// Runs fn with the store lock held, or returns fail for an unknown handle. fn should keep to the
// Locked helpers, and the Dc reference must not outlive the call.
template <class T>
T WithDc(HDC hdc, T fail, auto&& fn) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return fail;
  return fn(*dc);
}

}  // namespace

// Right and bottom are exclusive, so rectangles that only touch do not overlap: {0,0,10,10} and
// {10,0,20,10} give left 10 and right 10, hence the all-zero rectangle.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Normalised(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// The pointer leads into the store's map: use it only under the lock and not after the DC is
// erased.
Dc* FindDcLocked(HDC hdc) {
  auto& dcs = RawStore().dcs;
  auto it = dcs.find(reinterpret_cast<std::uintptr_t>(hdc));
  return it == dcs.end() ? nullptr : &it->second;
}

// A memory DC draws on the bitmap selected at the moment, so its surface is looked up on each
// call; null if that handle no longer names a bitmap.
SurfacePtr DcSurfaceLocked(Dc& dc) {
  if (dc.kind != Dc::kMemory) return dc.surface;
  Object* o = FindObjectLocked(dc.st.bitmap, OBJ_BITMAP);
  return o ? std::get<BitmapData>(o->data).surface : nullptr;
}

// Subtracts the window origin, scales, then adds the viewport origin. With zero origins in
// MM_LOMETRIC at 96 dpi, logical (254,-254) gives 254*96/254 = 96 and -254*-96/254 = 96, so device
// (96,96). MM_TEXT needs no scaling, as its extents are 1 to 1.
POINT ToDevice(const Dc& dc, POINT p) {
  const DcState& s = dc.st;
  if (s.map_mode == MM_TEXT) return POINT{p.x - s.win_org.x + s.vp_org.x, p.y - s.win_org.y + s.vp_org.y};
  return POINT{MulDiv(p.x - s.win_org.x, s.vp_ext.cx, s.win_ext.cx) + s.vp_org.x,
               MulDiv(p.y - s.win_org.y, s.vp_ext.cy, s.win_ext.cy) + s.vp_org.y};
}

// The steps of ToDevice in reverse. MulDiv rounds, so a round trip can lose the value: in
// MM_HIMETRIC at 96 dpi logical 1 becomes 96/2540, which is device 0, and comes back as 0.
POINT ToLogical(const Dc& dc, POINT p) {
  const DcState& s = dc.st;
  if (s.map_mode == MM_TEXT) return POINT{p.x - s.vp_org.x + s.win_org.x, p.y - s.vp_org.y + s.win_org.y};
  return POINT{MulDiv(p.x - s.vp_org.x, s.win_ext.cx, s.vp_ext.cx) + s.win_org.x,
               MulDiv(p.y - s.vp_org.y, s.win_ext.cy, s.vp_ext.cy) + s.win_org.y};
}

// Maps two corners, which upward y can turn over: {0,0,254,254} in MM_LOMETRIC at 96 dpi gives
// (0,0) and (96,-96), put in order as {0,-96,96,0}.
RECT ToDevice(const Dc& dc, const RECT& r) {
  POINT a = ToDevice(dc, POINT{r.left, r.top});
  POINT b = ToDevice(dc, POINT{r.right, r.bottom});
  return Normalised(RECT{a.x, a.y, b.x, b.y});
}

// A length ignores the origins; abs removes the sign brought in by the negative viewport height.
// MM_TEXT returns len as given, sign included.
int LengthToDeviceY(const Dc& dc, int len) {
  if (dc.st.map_mode == MM_TEXT) return len;
  return std::abs(MulDiv(len, dc.st.vp_ext.cy, dc.st.win_ext.cy));
}

int LengthToLogicalX(const Dc& dc, int len) {
  if (dc.st.map_mode == MM_TEXT) return len;
  return std::abs(MulDiv(len, dc.st.win_ext.cx, dc.st.vp_ext.cx));
}

int LengthToLogicalY(const Dc& dc, int len) {
  if (dc.st.map_mode == MM_TEXT) return len;
  return std::abs(MulDiv(len, dc.st.win_ext.cy, dc.st.vp_ext.cy));
}

// The area drawing may touch, in device units: the surface bounds, cut by the base clip and then
// by the clip the program set. Each step can only shrink it, so a program clip cannot reach
// outside base_clip. Without a surface the result is empty.
RECT EffectiveClipLocked(Dc& dc) {
  SurfacePtr s = DcSurfaceLocked(dc);
  RECT r = s ? RECT{0, 0, s->size_.cx, s->size_.cy} : RECT{};
  if (dc.has_base_clip) r = Intersect(r, dc.base_clip);
  if (dc.st.has_clip) r = Intersect(r, dc.st.clip);
  return r;
}

PenData PenOfLocked(const Dc& dc) {
  Object* o = FindObjectLocked(dc.st.pen, OBJ_PEN);
  return o ? std::get<PenData>(o->data) : PenData{PS_NULL, 1, 0};
}

LOGFONT FontOfLocked(const Dc& dc) {
  Object* o = FindObjectLocked(dc.st.font, OBJ_FONT);
  return o ? std::get<FontData>(o->data).lf : LOGFONT{};
}

// Pixel height of a font, whatever the sign of lfHeight. Zero selects the default, which is not
// scaled. The floor of 1 matters for small heights: 10 units in MM_HIMETRIC at 96 dpi would round
// to 0.
int FontDeviceHeight(const Dc& dc, const LOGFONT& lf) {
  int h = std::abs(lf.lfHeight);
  if (h == 0) return kDefaultFontHeight;
  return std::max(1, LengthToDeviceY(dc, h));
}

// Copies the drawing state by value, with pen, brush and font handles already resolved to their
// data under the lock.
DrawState StateLocked(Dc& dc) {
  DrawState s;
  s.font = dc.st.font;
  s.logfont = FontOfLocked(dc);
  s.pen = dc.st.pen;
  PenData p = PenOfLocked(dc);
  s.pen_style = p.style;
  s.pen_width = p.width;
  s.pen_colour = p.colour;
  s.brush = dc.st.brush;
  bool is_null = false;
  BrushData b = BrushOfLocked(dc.st.brush, &is_null);
  s.brush_null = is_null;
  s.brush_colour = b.colour;
  s.text_colour = dc.st.text;
  s.bk_colour = dc.st.bk;
  s.bk_mode = dc.st.bk_mode;
  s.viewport_origin = dc.st.vp_org;
  s.clip = EffectiveClipLocked(dc);
  SurfacePtr surface = DcSurfaceLocked(dc);
  RECT full = surface ? RECT{0, 0, surface->size_.cx, surface->size_.cy} : RECT{};
  // False when the clip covers the whole surface, and also when there is no surface, as both
  // rectangles are then zero.
  s.clipped = !(s.clip.left == full.left && s.clip.top == full.top && s.clip.right == full.right &&
                s.clip.bottom == full.bottom);
  return s;
}

// Makes a DC over the window's surface. base_clip is the client area, cut down to paint if given;
// it lies outside DcState, so SelectClipRgn and RestoreDC cannot lift it.
HDC WindowDC(HWND hwnd, SIZE client, const RECT* paint) {
  auto lk = LockStore();
  TheStore();
  Dc dc;
  dc.kind = Dc::kWindow;
  dc.hwnd = hwnd;
  dc.surface = WindowSurfaceLocked(hwnd);
  dc.surface->size_ = client;
  dc.caps.dpi_x = dc.caps.dpi_y = 0;  // filled below without the lock order problem
  dc.has_base_clip = true;
  dc.base_clip = RECT{0, 0, client.cx, client.cy};
  if (paint) dc.base_clip = Intersect(dc.base_clip, *paint);
  dc.st = DefaultState(false);
  // ScreenDpi is called with the lock released. The DC is still a local that is not in the store,
  // so other threads cannot find it half built.
  lk.unlock();
  int dpi = ScreenDpi();
  lk.lock();
  dc.caps.dpi_x = dc.caps.dpi_y = dpi;
  return AddDcLocked(std::move(dc));
}

HWND WindowOfDC(HDC hdc) {
  return WithDc<HWND>(hdc, nullptr, [](Dc& dc) { return dc.hwnd; });
}

HDC SurfaceDC(const SurfacePtr& surface, const DeviceCaps& caps) {
  if (!surface) return nullptr;
  auto lk = LockStore();
  TheStore();
  Dc dc;
  dc.kind = Dc::kSurface;
  dc.surface = surface;
  dc.caps = caps;
  dc.st = DefaultState(false);
  return AddDcLocked(std::move(dc));
}

namespace {
// Printer DCs' deletion callbacks; guarded by the store lock.
std::unordered_map<HDC, std::function<void(HDC)>>& PrinterDeletes() {
  // Allocated once and never freed, so the map still works if a DC is deleted while static objects
  // are destroyed at exit.
  static auto* m = new std::unordered_map<HDC, std::function<void(HDC)>>();
  return *m;
}
}  // namespace

// Makes a surface DC and marks it as a raster printer whatever the caller's caps say, which is
// what IsPrinterDC tests. on_delete may be empty; DeleteDC checks before calling it.
HDC PrinterDC(const SurfacePtr& surface, const DeviceCaps& caps, std::function<void(HDC)> on_delete) {
  if (!surface) return nullptr;
  auto lk = LockStore();
  TheStore();
  Dc dc;
  dc.kind = Dc::kSurface;
  dc.surface = surface;
  dc.caps = caps;
  dc.caps.technology = DT_RASPRINTER;
  dc.st = DefaultState(false);
  HDC h = AddDcLocked(std::move(dc));
  PrinterDeletes()[h] = std::move(on_delete);
  return h;
}

bool IsPrinterDC(HDC hdc) {
  return WithDc<bool>(hdc, false, [](Dc& dc) { return dc.kind == Dc::kSurface && dc.caps.technology == DT_RASPRINTER; });
}

// Swaps surface and caps under a living handle and keeps the selected objects. caps are stored as
// given, so the caller must set DT_RASPRINTER in them for IsPrinterDC to stay true.
bool ResetSurfaceDC(HDC hdc, const SurfacePtr& surface, const DeviceCaps& caps) {
  if (!surface) return false;
  return WithDc<bool>(hdc, false, [&](Dc& dc) {
    if (dc.kind != Dc::kSurface) return false;
    dc.surface = surface;
    dc.caps = caps;
    return true;
  });
}

SurfacePtr SurfaceOf(HDC hdc) {
  return WithDc<SurfacePtr>(hdc, nullptr, [](Dc& dc) { return DcSurfaceLocked(dc); });
}

size_t LiveDCCount() {
  auto lk = LockStore();
  return RawStore().dcs.size();
}

}  // namespace fyx::gdi

using namespace fyx::gdi;

HDC CreateCompatibleDC(HDC hdc) {
  int dpi = ScreenDpi();
  auto lk = LockStore();
  TheStore();
  Dc dc;
  dc.kind = Dc::kMemory;
  if (hdc) {
    Dc* ref = FindDcLocked(hdc);
    if (!ref) return nullptr;
    // Takes the resolution of the reference DC, so fixed map modes scale alike on both. The
    // technology is overwritten below, as a memory DC counts as a display even next to a printer.
    dc.caps = ref->caps;
  } else {
    dc.caps.dpi_x = dc.caps.dpi_y = dpi;
  }
  dc.caps.technology = DT_RASDISPLAY;
  dc.st = DefaultState(true);
  return AddDcLocked(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  // Counts out the current state and each saved one, since SaveDC counted them separately.
  AdjustSelections(dc->st, -1);
  for (const DcState& s : dc->saved) AdjustSelections(s, -1);
  if (Object* b = FindObjectLocked(dc->st.bitmap, OBJ_BITMAP)) {
    auto& bd = std::get<BitmapData>(b->data);
    if (bd.selected_in == hdc) bd.selected_in = nullptr;
  }
  RawStore().dcs.erase(reinterpret_cast<std::uintptr_t>(hdc));
  std::function<void(HDC)> on_delete;
  if (auto it = PrinterDeletes().find(hdc); it != PrinterDeletes().end()) {
    on_delete = std::move(it->second);
    PrinterDeletes().erase(it);
  }
  // The callback runs outside the lock, so it may use functions that take it. The DC is already
  // gone from the store, so hdc serves only as a key.
  lk.unlock();
  if (on_delete) on_delete(hdc);
  return TRUE;
}

int SaveDC(HDC hdc) {
  return WithDc<int>(hdc, 0, [](Dc& dc) {
    // The saved copy names the same objects as the current state, so they are counted a second
    // time. The result is the new depth, 1 for the first save.
    AdjustSelections(dc.st, +1);
    dc.saved.push_back(dc.st);
    return static_cast<int>(dc.saved.size());
  });
}

BOOL RestoreDC(HDC hdc, int saved) {
  return WithDc<BOOL>(hdc, FALSE, [saved, hdc](Dc& dc) -> BOOL {
    int level = static_cast<int>(dc.saved.size());
    // With three saved states, -1 gives target 3, the newest, and -3 gives target 1. Zero and
    // numbers beyond the depth fail the check below.
    int target = saved < 0 ? level + saved + 1 : saved;  // the state saved as number `target`
    if (target < 1 || target > level) return FALSE;
    // Remembered because the assignment below replaces dc.st, bitmap included, and the selected_in
    // marks are then settled by comparing the two.
    HBITMAP bitmap = dc.st.bitmap;  // the selected bitmap is not part of the saved state's restore
    // Only dropped states are counted out. The restored one keeps its count from SaveDC and just
    // moves into dc.st: target 2 of 3 restores saved[1], counts out saved[2] and leaves one entry.
    AdjustSelections(dc.st, -1);
    dc.st = dc.saved[target - 1];
    for (int i = target; i < level; ++i) AdjustSelections(dc.saved[i], -1);
    dc.saved.resize(target - 1);
    if (dc.kind == Dc::kMemory && dc.st.bitmap != bitmap) {
      // Keep bitmap bookkeeping consistent with what is now selected.
      if (Object* b = FindObjectLocked(bitmap, OBJ_BITMAP)) {
        auto& bd = std::get<BitmapData>(b->data);
        if (bd.selected_in == hdc && b->selections == 0) bd.selected_in = nullptr;
      }
      if (Object* b = FindObjectLocked(dc.st.bitmap, OBJ_BITMAP)) std::get<BitmapData>(b->data).selected_in = hdc;
    }
    return TRUE;
  });
}

// Common path of the typed overloads for pens, brushes, fonts and bitmaps: puts obj in the slot
// for its type and returns the handle it replaced. Null means an unknown DC or object, or a
// refused bitmap, with nothing changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  Object* o = FindObjectLocked(obj, 0);
  if (!dc || !o) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN: slot = reinterpret_cast<HGDIOBJ*>(&dc->st.pen); break;
    case OBJ_BRUSH: slot = reinterpret_cast<HGDIOBJ*>(&dc->st.brush); break;
    case OBJ_FONT: slot = reinterpret_cast<HGDIOBJ*>(&dc->st.font); break;
    case OBJ_BITMAP: {
      if (dc->kind != Dc::kMemory) return nullptr;
      auto& bd = std::get<BitmapData>(o->data);
      // A bitmap can be selected into one memory DC at a time (the stock one anywhere).
      if (bd.selected_in && bd.selected_in != hdc && !o->permanent) return nullptr;
      // The old mark is cleared before the new one is set, so selecting the same bitmap again
      // leaves selected_in in place.
      if (Object* prev = FindObjectLocked(dc->st.bitmap, OBJ_BITMAP)) {
        auto& pd = std::get<BitmapData>(prev->data);
        if (pd.selected_in == hdc) pd.selected_in = nullptr;
      }
      if (!o->permanent) bd.selected_in = hdc;
      slot = reinterpret_cast<HGDIOBJ*>(&dc->st.bitmap);
      break;
    }
    case OBJ_REGION: {
      // SelectClipRgn takes the store lock itself, so it is released first. The value returned is
      // a region code cast to a handle type, not an object to select back.
      lk.unlock();
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(obj))));
    }
    default: return nullptr;
  }
  HGDIOBJ prev = *slot;
  if (prev == obj) return prev;
  Select(FindObjectLocked(prev, 0), -1);
  o->selections += 1;
  *slot = obj;
  return prev;
}

HPEN SelectObject(HDC hdc, HPEN obj) {
  return static_cast<HPEN>(SelectObject(hdc, static_cast<HGDIOBJ>(obj)));
}
HBRUSH SelectObject(HDC hdc, HBRUSH obj) {
  return static_cast<HBRUSH>(SelectObject(hdc, static_cast<HGDIOBJ>(obj)));
}
HFONT SelectObject(HDC hdc, HFONT obj) {
  return static_cast<HFONT>(SelectObject(hdc, static_cast<HGDIOBJ>(obj)));
}
HBITMAP SelectObject(HDC hdc, HBITMAP obj) {
  return static_cast<HBITMAP>(SelectObject(hdc, static_cast<HGDIOBJ>(obj)));
}
int SelectObject(HDC hdc, HRGN rgn) { return SelectClipRgn(hdc, rgn); }

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  return WithDc<HGDIOBJ>(hdc, nullptr, [type](Dc& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return dc.st.pen;
      case OBJ_BRUSH: return dc.st.brush;
      case OBJ_FONT: return dc.st.font;
      case OBJ_BITMAP: return dc.st.bitmap;
      default: return nullptr;
    }
  });
}

COLORREF SetTextColor(HDC hdc, COLORREF c) {
  return WithDc<COLORREF>(hdc, CLR_INVALID, [c](Dc& dc) { return std::exchange(dc.st.text, c); });
}
COLORREF GetTextColor(HDC hdc) {
  return WithDc<COLORREF>(hdc, CLR_INVALID, [](Dc& dc) { return dc.st.text; });
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return WithDc<COLORREF>(hdc, CLR_INVALID, [c](Dc& dc) { return std::exchange(dc.st.bk, c); });
}
COLORREF GetBkColor(HDC hdc) {
  return WithDc<COLORREF>(hdc, CLR_INVALID, [](Dc& dc) { return dc.st.bk; });
}
int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return WithDc<int>(hdc, 0, [mode](Dc& dc) { return std::exchange(dc.st.bk_mode, mode); });
}
int GetBkMode(HDC hdc) {
  return WithDc<int>(hdc, 0, [](Dc& dc) { return dc.st.bk_mode; });
}
UINT SetTextAlign(HDC hdc, UINT align) {
  return WithDc<UINT>(hdc, 0xFFFFFFFF, [align](Dc& dc) { return std::exchange(dc.st.align, align); });
}
UINT GetTextAlign(HDC hdc) {
  return WithDc<UINT>(hdc, 0xFFFFFFFF, [](Dc& dc) { return dc.st.align; });
}

int SetMapMode(HDC hdc, int mode) {
  return WithDc<int>(hdc, 0, [mode](Dc& dc) {
    SIZE win, vp;
    // An unsupported mode returns 0 and leaves the DC as it was. Otherwise both extents are
    // rewritten from the mode and the DC's dpi, while the origins stay.
    if (!MapModeExtents(mode, dc.caps, &win, &vp)) return 0;
    int prev = dc.st.map_mode;
    dc.st.map_mode = mode;
    dc.st.win_ext = win;
    dc.st.vp_ext = vp;
    return prev;
  });
}
int GetMapMode(HDC hdc) {
  return WithDc<int>(hdc, 0, [](Dc& dc) { return dc.st.map_mode; });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (old) *old = dc.st.vp_org;
    dc.st.vp_org = POINT{x, y};
    return TRUE;
  });
}
BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.st.vp_org;
    return TRUE;
  });
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (old) *old = dc.st.vp_org;
    dc.st.vp_org.x += dx;
    dc.st.vp_org.y += dy;
    return TRUE;
  });
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (old) *old = dc.st.win_org;
    dc.st.win_org = POINT{x, y};
    return TRUE;
  });
}

BOOL GetWindowExtEx(HDC hdc, SIZE* out) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.st.win_ext;
    return TRUE;
  });
}
BOOL GetViewportExtEx(HDC hdc, SIZE* out) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.st.vp_ext;
    return TRUE;
  });
}

BOOL DPtoLP(HDC hdc, POINT* pts, int count) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    // Converts in place. A null pts is no error: the loop is skipped and TRUE returned.
    for (int i = 0; pts && i < count; ++i) pts[i] = ToLogical(dc, pts[i]);
    return TRUE;
  });
}
BOOL LPtoDP(HDC hdc, POINT* pts, int count) {
  return WithDc<BOOL>(hdc, FALSE, [&](Dc& dc) {
    for (int i = 0; pts && i < count; ++i) pts[i] = ToDevice(dc, pts[i]);
    return TRUE;
  });
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceCaps caps;
  SIZE size{0, 0};
  if (hdc) {
    // The lock ends with this block, before ScreenSize is called.
    auto lk = LockStore();
    Dc* dc = FindDcLocked(hdc);
    if (!dc) return 0;
    caps = dc->caps;
    if (SurfacePtr s = DcSurfaceLocked(*dc)) size = s->size_;
    // A window or memory DC does not report its own surface size; clearing it lets the screen size
    // take over below when the technology is a display.
    if (dc->kind == Dc::kWindow || dc->kind == Dc::kMemory) size = SIZE{0, 0};
  } else {
    caps.dpi_x = caps.dpi_y = ScreenDpi();
  }
  if (size.cx == 0 && size.cy == 0 && caps.technology == DT_RASDISPLAY) size = ScreenSize();
  int hres = caps.horz_res ? caps.horz_res : size.cx;
  int vres = caps.vert_res ? caps.vert_res : size.cy;
  switch (index) {
    case TECHNOLOGY: return caps.technology;
    case LOGPIXELSX: return caps.dpi_x;
    case LOGPIXELSY: return caps.dpi_y;
    case HORZRES: return hres;
    case VERTRES: return vres;
    // Millimetres, at 25.4 per inch written as 254/10: 960 pixels at 96 dpi give 960*254/960 =
    // 254. A dpi of zero yields 0 and avoids dividing by it.
    case HORZSIZE: return caps.dpi_x ? MulDiv(hres, 254, caps.dpi_x * 10) : 0;
    case VERTSIZE: return caps.dpi_y ? MulDiv(vres, 254, caps.dpi_y * 10) : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;
    case PHYSICALWIDTH: return caps.physical_width ? caps.physical_width : hres;
    case PHYSICALHEIGHT: return caps.physical_height ? caps.physical_height : vres;
    case PHYSICALOFFSETX: return caps.offset_x;
    case PHYSICALOFFSETY: return caps.offset_y;
    default: return 0;
  }
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc<int>(hdc, RGN_ERROR, [&](Dc& dc) {
    // The clip is stored in device units, so later changes of map mode or origin do not move it.
    // The first call sets it; further calls can only shrink it.
    RECT r = ToDevice(dc, RECT{left, top, right, bottom});
    dc.st.clip = dc.st.has_clip ? Intersect(dc.st.clip, r) : r;
    dc.st.has_clip = true;
    return Empty(EffectiveClipLocked(dc)) ? NULLREGION : SIMPLEREGION;
  });
}

int SelectClipRgn(HDC hdc, HRGN rgn) {
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return RGN_ERROR;
  if (!rgn) {
    // Drops only the clip the program set; the base clip of a window DC still applies.
    dc->st.has_clip = false;
    return SIMPLEREGION;
  }
  Object* o = FindObjectLocked(rgn, OBJ_REGION);
  if (!o) return RGN_ERROR;
  // The region is in device units and is copied; the caller keeps its region.
  dc->st.clip = std::get<RegionData>(o->data).rc;
  dc->st.has_clip = true;
  return Empty(EffectiveClipLocked(*dc)) ? NULLREGION : SIMPLEREGION;
}

// The box is handed out in logical units, while the region code comes from the device rectangle,
// before any rounding.
int GetClipBox(HDC hdc, RECT* out) {
  return WithDc<int>(hdc, RGN_ERROR, [&](Dc& dc) {
    RECT r = EffectiveClipLocked(dc);
    if (out) {
      POINT a = ToLogical(dc, POINT{r.left, r.top});
      POINT b = ToLogical(dc, POINT{r.right, r.bottom});
      *out = Normalised(RECT{a.x, a.y, b.x, b.y});
    }
    return Empty(r) ? NULLREGION : SIMPLEREGION;
  });
}
