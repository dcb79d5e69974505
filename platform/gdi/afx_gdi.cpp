#include "platform/gdi/afx_gdi.h"

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/text/parse.h"

namespace {

// Temporary wrappers of the calling thread, one map per wrapper type. A
// wrapper never owns its handle; entries whose handle has died are dropped
// whenever the map has doubled since the last sweep.
template <class T>
struct TempMap {
  struct Release {
    void operator()(T* t) const {
      t->Detach();
      delete t;
    }
  };
  std::unordered_map<void*, std::unique_ptr<T, Release>> map;
  size_t sweep_at = 64;

  T* Get(void* h) {
    if (!h) return nullptr;
    auto it = map.find(h);
    if (it != map.end()) return it->second.get();
    if (map.size() >= sweep_at) {
      std::erase_if(map, [](const auto& e) { return GetObjectType(e.first) == 0; });
      sweep_at = std::max<size_t>(64, 2 * map.size());
    }
    auto* t = new T;
    if constexpr (std::is_base_of_v<CDC, T>) {
      t->m_hDC = static_cast<HDC>(h);
      t->m_bPrinting = fyx::gdi::IsPrinterDC(t->m_hDC) ? TRUE : FALSE;
    } else {
      t->m_hObject = h;
    }
    map.emplace(h, std::unique_ptr<T, Release>(t));
    return t;
  }
};

template <class T>
T* Temp(void* h) {
  thread_local TempMap<T> temps;
  return temps.Get(h);
}

constexpr int kHimetricInch = 2540;

}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return Temp<CGdiObject>(h); }
CPen* CPen::FromHandle(HPEN h) { return Temp<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return Temp<CBrush>(h); }
CFont* CFont::FromHandle(HFONT h) { return Temp<CFont>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return Temp<CBitmap>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return Temp<CRgn>(h); }
CDC* CDC::FromHandle(HDC h) { return Temp<CDC>(h); }

BOOL CFont::CreatePointFont(int pointTenths, const char* face, CDC* dc) {
  return Attach(::CreatePointFont(pointTenths, face, dc ? dc->m_hDC : nullptr));
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* dc) {
  return Attach(::CreatePointFontIndirect(lf, dc ? dc->m_hDC : nullptr));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(::SelectObject(m_hDC, pen ? static_cast<HPEN>(*pen) : nullptr));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(::SelectObject(m_hDC, brush ? static_cast<HBRUSH>(*brush) : nullptr));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(::SelectObject(m_hDC, font ? static_cast<HFONT>(*font) : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(::SelectObject(m_hDC, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr));
}
CGdiObject* CDC::SelectObject(CGdiObject* obj) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, obj ? obj->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int which) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(which)));
}

void CDC::DPtoLP(SIZE* size) const {
  SIZE win{1, 1}, vp{1, 1};
  ::GetWindowExtEx(m_hDC, &win);
  ::GetViewportExtEx(m_hDC, &vp);
  size->cx = MulDiv(size->cx, std::abs(win.cx), std::abs(vp.cx));
  size->cy = MulDiv(size->cy, std::abs(win.cy), std::abs(vp.cy));
}

void CDC::LPtoDP(SIZE* size) const {
  SIZE win{1, 1}, vp{1, 1};
  ::GetWindowExtEx(m_hDC, &win);
  ::GetViewportExtEx(m_hDC, &vp);
  size->cx = MulDiv(size->cx, std::abs(vp.cx), std::abs(win.cx));
  size->cy = MulDiv(size->cy, std::abs(vp.cy), std::abs(win.cy));
}

void CDC::HIMETRICtoDP(SIZE* size) const {
  int mode = GetMapMode();
  if (mode != MM_TEXT && mode >= MM_LOMETRIC && mode <= MM_TWIPS) {
    ::SetMapMode(m_hDC, MM_HIMETRIC);
    LPtoDP(size);
    ::SetMapMode(m_hDC, mode);
    return;
  }
  size->cx = MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), kHimetricInch);
  size->cy = MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), kHimetricInch);
}

void CDC::DPtoHIMETRIC(SIZE* size) const {
  int mode = GetMapMode();
  if (mode != MM_TEXT && mode >= MM_LOMETRIC && mode <= MM_TWIPS) {
    ::SetMapMode(m_hDC, MM_HIMETRIC);
    DPtoLP(size);
    ::SetMapMode(m_hDC, mode);
    return;
  }
  size->cx = MulDiv(size->cx, kHimetricInch, GetDeviceCaps(LOGPIXELSX));
  size->cy = MulDiv(size->cy, kHimetricInch, GetDeviceCaps(LOGPIXELSY));
}
