// Private to platform/gdi: the object and DC tables behind the handles.
//
// One mutex (Store::mu) guards every table, every DC and every surface. It is
// held only for the duration of one drawing call and never across a send or
// a wait, so it cannot take part in a deadlock with the window manager.
// Functions named *Locked expect it held.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

namespace fyx::gdi {

// The recorded operations of one surface, guarded by Store::mu. An opaque
// cover finds what it hides through a grid of 64-pixel tiles: each
// operation is filed under the tile of its footprint's top-left corner, so
// a cover looks only at the tiles it spans. Hidden operations are marked
// dead and squeezed out once they outnumber the live ones (or when read).
class Surface {
 public:
  explicit Surface(SIZE size) : size_(size) {}
  SIZE size_;
  void AppendLocked(DrawOp op);
  // The live operations in drawing order.
  const std::vector<DrawOp>& OpsLocked();
  void ClearLocked();

 private:
  struct Grid {
    int x0 = 0, y0 = 0, width = 0, height = 0;  // in tiles
    std::vector<std::vector<std::uint32_t>> tiles;
  };
  void HideCoveredBy(const RECT& cover);
  void Kill(std::size_t i);
  void File(std::size_t i);
  void Compact();
  void Refile(int x0, int y0, int x1, int y1);

  std::vector<DrawOp> ops_;
  std::vector<RECT> feet_;             // where each operation shows
  std::vector<std::uint8_t> dead_;
  std::size_t dead_count_ = 0;
  Grid grid_;
};

struct PenData {
  int style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};
struct BrushData {
  UINT style = BS_SOLID;
  COLORREF colour = 0;
  int sys_index = -1;  // follows the system colour table when >= 0
};
struct FontData {
  LOGFONT lf;
};
struct BitmapData {
  int width = 0;
  int height = 0;
  SurfacePtr surface;
  HDC selected_in = nullptr;
};
struct RegionData {
  RECT rc;
};

struct Object {
  UINT type = 0;            // OBJ_*
  bool permanent = false;   // stock and shared fonts: DeleteObject is a no-op
  int selections = 0;       // DCs that have it selected
  std::variant<PenData, BrushData, FontData, BitmapData, RegionData> data;
};

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // memory DCs
  COLORREF text = 0;
  COLORREF bk = 0xFFFFFF;
  int bk_mode = OPAQUE;
  UINT align = 0;
  POINT pos;
  int map_mode = MM_TEXT;
  POINT vp_org;
  POINT win_org;
  SIZE vp_ext{1, 1};
  SIZE win_ext{1, 1};
  bool has_clip = false;
  RECT clip;  // device pixels
};

struct Dc {
  enum Kind { kWindow, kMemory, kSurface } kind = kSurface;
  HWND hwnd = nullptr;
  SurfacePtr surface;  // window/surface DCs; memory DCs use the bitmap's
  RECT base_clip;      // window DCs: client area ∩ paint rectangle
  bool has_base_clip = false;
  DeviceCaps caps;
  DcState st;
  std::vector<DcState> saved;
};

struct Store {
  std::mutex mu;
  std::uintptr_t next_handle = 0x10000;
  std::unordered_map<std::uintptr_t, Object> objects;
  std::unordered_map<std::uintptr_t, Dc> dcs;
  std::unordered_map<HWND, SurfacePtr> window_surfaces;
  HGDIOBJ stock[20] = {};
  HBITMAP stock_bitmap = nullptr;
};

// The store, with the stock objects made on first use. RawStore skips that
// step (for the code that makes them).
Store& RawStore();
Store& TheStore();
inline std::unique_lock<std::mutex> LockStore() { return std::unique_lock<std::mutex>(TheStore().mu); }

std::uintptr_t NewHandleLocked();
Object* FindObjectLocked(const void* h, UINT type);
HGDIOBJ AddObjectLocked(Object o);
Dc* FindDcLocked(HDC hdc);
SurfacePtr DcSurfaceLocked(Dc& dc);
SurfacePtr WindowSurfaceLocked(HWND hwnd);

// Resolved drawing attributes.
PenData PenOfLocked(const Dc& dc);
BrushData BrushOfLocked(HBRUSH brush, bool* is_null);
LOGFONT FontOfLocked(const Dc& dc);
COLORREF SysColourLocked(int index);

// Coordinates.
POINT ToDevice(const Dc& dc, POINT p);
POINT ToLogical(const Dc& dc, POINT p);
RECT ToDevice(const Dc& dc, const RECT& r);  // normalised
int LengthToDeviceY(const Dc& dc, int len);
int LengthToLogicalX(const Dc& dc, int len);
int LengthToLogicalY(const Dc& dc, int len);

// The clip a drawing call is limited to (device pixels), and the state record.
RECT EffectiveClipLocked(Dc& dc);
DrawState StateLocked(Dc& dc);
// Font device height under the metric model.
int FontDeviceHeight(const Dc& dc, const LOGFONT& lf);

RECT Intersect(const RECT& a, const RECT& b);
bool Empty(const RECT& r);
RECT Normalised(RECT r);

}  // namespace fyx::gdi
