// Window scroll bars: the state lives in the window record.
#include "platform/ui/scroll_bar.h"

#include <algorithm>

#include "platform/ui/messages.h"
#include "platform/ui/window_manager.h"

using namespace fyx::ui::detail;

namespace {

// WM_HSCROLL/WM_VSCROLL codes of a thumb drag.
constexpr WORD kThumbPosition = 4;
constexpr WORD kThumbTrack = 5;
constexpr WORD kEndScroll = 8;

DWORD BarStyle(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

int ClampPos(const ScrollBarState& s, int pos) {
  const long long top = static_cast<long long>(s.max) - std::max<long long>(static_cast<long long>(s.page) - 1, 0);
  return static_cast<int>(std::clamp<long long>(pos, s.min, std::max<long long>(top, s.min)));
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  RECT before{}, after{};
  int pos = 0;
  bool size_changed = false;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return 0;
    ScrollBarState& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) s.min = info->nMin, s.max = std::max(info->nMax, info->nMin);
    const long long span = static_cast<long long>(s.max) - s.min + 1;
    if (info->fMask & SIF_PAGE) s.page = info->nPage;
    s.page = static_cast<UINT>(std::min<long long>(s.page, span));
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    s.pos = ClampPos(s, s.pos);
    if (!s.tracking) s.track = s.pos;
    pos = s.pos;
    before = ClientRectOf(*w);
    if (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
      const bool needed = span > static_cast<long long>(s.page) && s.max > s.min;
      if (needed || (info->fMask & SIF_DISABLENOSCROLL)) {
        w->style |= BarStyle(bar);
      } else {
        w->style &= ~BarStyle(bar);
      }
    }
    after = ClientRectOf(*w);
    size_changed = before.right != after.right || before.bottom != after.bottom;
  }
  if (size_changed) {
    SendMessage(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(after.right), static_cast<WORD>(after.bottom)));
  }
  if (size_changed && redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w) return FALSE;
  const ScrollBarState& s = w->scroll[bar];
  if (info->fMask & SIF_RANGE) info->nMin = s.min, info->nMax = s.max;
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.track : s.pos;
  return TRUE;
}

namespace fyx::ui {

void DragScrollThumb(HWND hwnd, int bar, int track) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return;
    ScrollBarState& s = w->scroll[bar];
    s.track = ClampPos(s, track);
    s.tracking = true;
    track = s.track;
  }
  const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  const WORD at = static_cast<WORD>(track);
  SendMessage(hwnd, msg, MAKEWPARAM(kThumbTrack, at), 0);
  SendMessage(hwnd, msg, MAKEWPARAM(kThumbPosition, at), 0);
  {
    auto lk = LockWm();
    if (Window* w = Find(hwnd)) w->scroll[bar].tracking = false;
  }
  SendMessage(hwnd, msg, MAKEWPARAM(kEndScroll, 0), 0);
}

}  // namespace fyx::ui
