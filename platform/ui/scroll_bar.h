// A window's own scroll bars (WS_HSCROLL/WS_VSCROLL): range, page, position
// and the thumb's track position, kept with the window.
//
// Rules (as in Win32): the page is clamped to the range's size, the position
// to min..max - page + 1 (max when the page is 0). A window bar is shown while
// the range is larger than the page and hidden otherwise, unless
// SIF_DISABLENOSCROLL keeps it; a shown bar narrows the client area by a fixed
// width and a change of the client area sends WM_SIZE. The track position
// equals the position except while the driver drags the thumb. Any thread may
// call; nothing here blocks. No scroll-bar controls (SB_CTL).
#pragma once

#include "platform/base/types.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Returns the new position; 0 for an invalid window or bar.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
// Fills the fields fMask asks for; FALSE for an invalid window or bar.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);

namespace fyx::ui {
// Driver: the user drags the thumb of a window bar to `track` (clamped like
// a position). The window gets WM_HSCROLL/WM_VSCROLL SB_THUMBTRACK with the
// track position (readable through SIF_TRACKPOS meanwhile), then
// SB_THUMBPOSITION and SB_ENDSCROLL; the handler sets the position itself.
void DragScrollThumb(HWND hwnd, int bar, int track);
}  // namespace fyx::ui
