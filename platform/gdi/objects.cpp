#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi_store.h"
#include "platform/gdi/metrics.h"
#include "platform/text/parse.h"

namespace fyx::gdi {
namespace {

LOGFONT MakeLogFont(int height, int weight, const char* face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return lf;
}

void MakeStockLocked(Store& s) {
  auto add = [&s](int which, Object o) {
    o.permanent = true;
    s.stock[which] = AddObjectLocked(std::move(o));
  };
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    return Object{OBJ_BRUSH, true, 0, BrushData{style, c, -1}};
  };
  auto pen = [](int style, COLORREF c) { return Object{OBJ_PEN, true, 0, PenData{style, 1, c}}; };
  auto font = [](const LOGFONT& lf) { return Object{OBJ_FONT, true, 0, FontData{lf}}; };
  add(WHITE_BRUSH, brush(0xFFFFFF));
  add(LTGRAY_BRUSH, brush(0xC0C0C0));
  add(GRAY_BRUSH, brush(0x808080));
  add(DKGRAY_BRUSH, brush(0x404040));
  add(BLACK_BRUSH, brush(0x000000));
  add(NULL_BRUSH, brush(0, BS_NULL));
  add(WHITE_PEN, pen(PS_SOLID, 0xFFFFFF));
  add(BLACK_PEN, pen(PS_SOLID, 0x000000));
  add(NULL_PEN, pen(PS_NULL, 0));
  add(OEM_FIXED_FONT, font(MakeLogFont(12, FW_NORMAL, "Terminal")));
  add(ANSI_FIXED_FONT, font(MakeLogFont(12, FW_NORMAL, "Courier")));
  add(ANSI_VAR_FONT, font(MakeLogFont(12, FW_NORMAL, "MS Sans Serif")));
  add(SYSTEM_FONT, font(MakeLogFont(16, FW_BOLD, "System")));
  add(DEVICE_DEFAULT_FONT, font(MakeLogFont(16, FW_BOLD, "System")));
  add(SYSTEM_FIXED_FONT, font(MakeLogFont(16, FW_NORMAL, "Fixedsys")));
  add(DEFAULT_GUI_FONT, font(MakeLogFont(-12, FW_NORMAL, "宋体")));
  Object bmp{OBJ_BITMAP, true, 0, BitmapData{1, 1, std::make_shared<Surface>(SIZE{1, 1}), nullptr}};
  s.stock_bitmap = static_cast<HBITMAP>(AddObjectLocked(std::move(bmp)));
}

HFONT AddFont(const LOGFONT& lf) {
  auto lk = LockStore();
  return static_cast<HFONT>(AddObjectLocked(Object{OBJ_FONT, false, 0, FontData{lf}}));
}

// CreatePointFont's height: the class library truncates, then maps the
// device height to logical units through the DC.
LONG PointHeight(LONG pointTenths, HDC hdc) {
  int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : ScreenDpi();
  POINT pt{0, static_cast<LONG>((static_cast<long long>(pointTenths) * dpi) / 720)};
  POINT org{0, 0};
  if (hdc) {
    DPtoLP(hdc, &pt, 1);
    DPtoLP(hdc, &org, 1);
  }
  return -std::abs(pt.y - org.y);
}

}  // namespace

Store& RawStore() {
  static Store* store = new Store;  // lives for the whole run: handles are global
  return *store;
}

Store& TheStore() {
  static const bool made = [] {
    Store& s = RawStore();
    std::lock_guard<std::mutex> lk(s.mu);
    MakeStockLocked(s);
    return true;
  }();
  (void)made;
  return RawStore();
}

std::uintptr_t NewHandleLocked() {
  Store& s = RawStore();
  s.next_handle += 0x10;
  return s.next_handle;
}

HGDIOBJ AddObjectLocked(Object o) {
  std::uintptr_t h = NewHandleLocked();
  RawStore().objects.emplace(h, std::move(o));
  return reinterpret_cast<HGDIOBJ>(h);
}

Object* FindObjectLocked(const void* h, UINT type) {
  auto& objects = RawStore().objects;
  auto it = objects.find(reinterpret_cast<std::uintptr_t>(h));
  if (it == objects.end()) return nullptr;
  if (type != 0 && it->second.type != type) return nullptr;
  return &it->second;
}

bool FontOf(HFONT font, LOGFONT* out) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(font, OBJ_FONT);
  if (!o) return false;
  if (out) *out = std::get<FontData>(o->data).lf;
  return true;
}

size_t LiveObjectCount() {
  auto lk = LockStore();
  size_t n = 0;
  for (auto& [h, o] : RawStore().objects) n += o.permanent ? 0 : 1;
  return n;
}

}  // namespace fyx::gdi

using namespace fyx::gdi;

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto lk = LockStore();
  TheStore();
  return static_cast<HPEN>(AddObjectLocked(Object{OBJ_PEN, false, 0, PenData{style, std::max(width, 1), colour}}));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto lk = LockStore();
  TheStore();
  return static_cast<HBRUSH>(AddObjectLocked(Object{OBJ_BRUSH, false, 0, BrushData{BS_SOLID, colour, -1}}));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) return nullptr;
  auto lk = LockStore();
  TheStore();
  return static_cast<HBRUSH>(
      AddObjectLocked(Object{OBJ_BRUSH, false, 0, BrushData{lb->lbStyle, lb->lbColor, -1}}));
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  LOGFONT copy = *lf;
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  TheStore();
  return AddFont(copy);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HFONT CreatePointFont(int pointTenths, const char* face, HDC hdc) {
  LOGFONT lf;
  lf.lfHeight = pointTenths;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, hdc);
}

HFONT CreatePointFontIndirect(const LOGFONT* lf, HDC hdc) {
  if (!lf) return nullptr;
  LOGFONT copy = *lf;
  copy.lfHeight = PointHeight(lf->lfHeight, hdc);
  return CreateFontIndirect(&copy);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  auto lk = LockStore();
  TheStore();
  if (hdc && !FindDcLocked(hdc)) return nullptr;
  BitmapData b{width, height, std::make_shared<Surface>(SIZE{width, height}), nullptr};
  return static_cast<HBITMAP>(AddObjectLocked(Object{OBJ_BITMAP, false, 0, std::move(b)}));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto lk = LockStore();
  TheStore();
  RECT rc = Normalised(RECT{left, top, right, bottom});
  return static_cast<HRGN>(AddObjectLocked(Object{OBJ_REGION, false, 0, RegionData{rc}}));
}

HRGN CreateRectRgnIndirect(const RECT* rc) {
  if (!rc) return nullptr;
  return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(rgn, OBJ_REGION);
  if (!o) return FALSE;
  std::get<RegionData>(o->data).rc = Normalised(RECT{left, top, right, bottom});
  return TRUE;
}

int GetRgnBox(HRGN rgn, RECT* rc) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(rgn, OBJ_REGION);
  if (!o || !rc) return RGN_ERROR;
  *rc = std::get<RegionData>(o->data).rc;
  return Empty(*rc) ? NULLREGION : SIMPLEREGION;
}

HGDIOBJ GetStockObject(int which) {
  if (which < 0 || which >= 20) return nullptr;
  auto lk = LockStore();
  return TheStore().stock[which];
}

BOOL DeleteObject(HGDIOBJ obj) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(obj, 0);
  if (!o) return FALSE;
  if (o->permanent) return TRUE;
  if (o->selections > 0) return FALSE;
  RawStore().objects.erase(reinterpret_cast<std::uintptr_t>(obj));
  return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* buf) {
  auto lk = LockStore();
  Object* o = FindObjectLocked(obj, 0);
  if (!o) return 0;
  auto put = [&](const auto& value) -> int {
    int need = static_cast<int>(sizeof(value));
    if (!buf) return need;
    if (size < need) return 0;
    std::memcpy(buf, &value, sizeof(value));
    return need;
  };
  switch (o->type) {
    case OBJ_FONT:
      return put(std::get<FontData>(o->data).lf);
    case OBJ_PEN: {
      const auto& p = std::get<PenData>(o->data);
      LOGPEN lp;
      lp.lopnStyle = static_cast<UINT>(p.style);
      lp.lopnWidth = POINT{p.width, 0};
      lp.lopnColor = p.colour;
      return put(lp);
    }
    case OBJ_BRUSH: {
      bool is_null = false;
      BrushData b = BrushOfLocked(static_cast<HBRUSH>(obj), &is_null);
      LOGBRUSH lb;
      lb.lbStyle = b.style;
      lb.lbColor = b.colour;
      return put(lb);
    }
    case OBJ_BITMAP: {
      const auto& b = std::get<BitmapData>(o->data);
      BITMAP bm;
      bm.bmWidth = b.width;
      bm.bmHeight = b.height;
      bm.bmWidthBytes = b.width * 4;
      return put(bm);
    }
    default:
      return 0;
  }
}

UINT GetObjectType(HGDIOBJ obj) {
  auto lk = LockStore();
  if (Object* o = FindObjectLocked(obj, 0)) return o->type;
  if (Dc* dc = FindDcLocked(static_cast<HDC>(obj))) return dc->kind == Dc::kMemory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}
