#include "platform/gdi/metrics.h"

#include "platform/gdi/gdi_store.h"
#include "platform/text/cp936.h"
#include "platform/text/parse.h"

namespace fyx::gdi {
namespace {

constexpr COLORREF kDefaultSysColours[kSysColorCount] = {
    0xC8D0D4,  // COLOR_SCROLLBAR
    0xA56E3A,  // COLOR_BACKGROUND
    0x6A240A,  // COLOR_ACTIVECAPTION
    0x808080,  // COLOR_INACTIVECAPTION
    0xC8D0D4,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC8D0D4,  // COLOR_ACTIVEBORDER
    0xC8D0D4,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0x6A240A,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xC8D0D4,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0xC8D0D4,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x404040,  // COLOR_3DDKSHADOW
    0xC8D0D4,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xE1FFFF,  // COLOR_INFOBK
    0xB5B5B5,  // 25 (unnamed)
    0x800000,  // COLOR_HOTLIGHT
    0xF0CAA6,  // COLOR_GRADIENTACTIVECAPTION
    0xC0C0C0,  // COLOR_GRADIENTINACTIVECAPTION
    0x6A240A,  // COLOR_MENUHILIGHT
    0xC8D0D4,  // COLOR_MENUBAR
};

// Guarded by the store lock.
struct Display {
  COLORREF colours[kSysColorCount];
  HBRUSH brushes[kSysColorCount] = {};
  SIZE screen{1920, 1080};
  RECT work{0, 0, 1920, 1040};
  int dpi = 96;
  Display() { Reset(); }
  void Reset() {
    for (int i = 0; i < kSysColorCount; ++i) colours[i] = kDefaultSysColours[i];
    screen = SIZE{1920, 1080};
    work = RECT{0, 0, 1920, 1040};
    dpi = 96;
  }
};

Display& TheDisplay() {
  static Display* d = new Display;
  return *d;
}

// Frame sizes agree with the window core's fixed non-client model.
constexpr int kCaption = 20;
constexpr int kThickFrame = 4;
constexpr int kBorder = 1;
constexpr int kEdge = 2;
constexpr int kScroll = 17;

}  // namespace

COLORREF SysColourLocked(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  return TheDisplay().colours[index];
}

int CharAdvance(int h) {
  if (h < 0) h = -h;
  return h <= 1 ? 1 : (h + 1) / 2;
}

SIZE TextExtentForHeight(int h, std::string_view utf8) {
  if (h < 0) h = -h;
  return SIZE{static_cast<LONG>(Len936(utf8)) * CharAdvance(h), h};
}

DialogUnits DialogBaseUnits(int pointSize, int dpi) {
  if (dpi <= 0) dpi = ScreenDpi();
  int h = MulDiv(pointSize, dpi, 72);
  if (h < 0) h = -h;
  return DialogUnits{CharAdvance(h), h};
}

int DluToPixelsX(int dlu, DialogUnits u) { return MulDiv(dlu, u.bx, 4); }
int DluToPixelsY(int dlu, DialogUnits u) { return MulDiv(dlu, u.by, 8); }

RECT MapDialogRect(const RECT& dlu, DialogUnits u) {
  return RECT{DluToPixelsX(dlu.left, u), DluToPixelsY(dlu.top, u), DluToPixelsX(dlu.right, u),
              DluToPixelsY(dlu.bottom, u)};
}

void SetSysColorValue(int index, COLORREF c) {
  if (index < 0 || index >= kSysColorCount) return;
  auto lk = LockStore();
  TheDisplay().colours[index] = c;
}

void ResetSysColors() {
  auto lk = LockStore();
  for (int i = 0; i < kSysColorCount; ++i) TheDisplay().colours[i] = kDefaultSysColours[i];
}

void SetScreenSize(int cx, int cy) {
  auto lk = LockStore();
  TheDisplay().screen = SIZE{cx, cy};
  TheDisplay().work = RECT{0, 0, cx, cy > 40 ? cy - 40 : cy};
}

SIZE ScreenSize() {
  auto lk = LockStore();
  return TheDisplay().screen;
}

void SetWorkArea(const RECT& rc) {
  auto lk = LockStore();
  TheDisplay().work = rc;
}

RECT WorkArea() {
  auto lk = LockStore();
  return TheDisplay().work;
}

void SetScreenDpi(int dpi) {
  if (dpi <= 0) return;
  auto lk = LockStore();
  TheDisplay().dpi = dpi;
}

int ScreenDpi() {
  auto lk = LockStore();
  return TheDisplay().dpi;
}

void ResetDisplay() {
  auto lk = LockStore();
  TheDisplay().Reset();
}

BrushData BrushOfLocked(HBRUSH brush, bool* is_null) {
  *is_null = false;
  auto v = reinterpret_cast<std::uintptr_t>(brush);
  // FillRect accepts a system colour index + 1 in place of a brush.
  if (v > 0 && v <= static_cast<std::uintptr_t>(kSysColorCount)) {
    int index = static_cast<int>(v) - 1;
    return BrushData{BS_SOLID, SysColourLocked(index), index};
  }
  Object* o = FindObjectLocked(brush, OBJ_BRUSH);
  if (!o) {
    *is_null = true;
    return BrushData{BS_NULL, 0, -1};
  }
  BrushData b = std::get<BrushData>(o->data);
  if (b.sys_index >= 0) b.colour = SysColourLocked(b.sys_index);
  if (b.style == BS_NULL) *is_null = true;
  return b;
}

}  // namespace fyx::gdi

using namespace fyx::gdi;

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  auto lk = LockStore();
  return SysColourLocked(index);
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  auto lk = LockStore();
  HBRUSH& b = TheDisplay().brushes[index];
  if (!b) b = static_cast<HBRUSH>(AddObjectLocked(Object{OBJ_BRUSH, true, 0, BrushData{BS_SOLID, 0, index}}));
  return b;
}

int GetSystemMetrics(int index) {
  auto lk = LockStore();
  const Display& d = TheDisplay();
  switch (index) {
    case SM_CXSCREEN: return d.screen.cx;
    case SM_CYSCREEN: return d.screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScroll;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kBorder;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 16;
    case SM_CYMENU: return 20;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXFULLSCREEN: return d.work.right - d.work.left;
    case SM_CYFULLSCREEN: return d.work.bottom - d.work.top - kCaption;
    case SM_CXMAXIMIZED: return d.work.right - d.work.left + 2 * kThickFrame;
    case SM_CYMAXIMIZED: return d.work.bottom - d.work.top + 2 * kThickFrame;
    default: return 0;
  }
}
