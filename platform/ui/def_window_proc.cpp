// The default window procedure.
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/text/cp936.h"
#include "platform/text/utf8_cut.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_manager.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace fyx::ui::detail {
void SetRedrawFlag(HWND hwnd, bool on);
}

namespace {

// Copies at most n-1 bytes of UTF-8 without splitting a character; NUL-ends.
int CopyTextOut(const std::string& text, char* buf, size_t n) {
  if (!buf || n == 0) return 0;
  const size_t len = Utf8CutLength(text, n - 1);
  std::memcpy(buf, text.data(), len);
  buf[len] = '\0';
  return static_cast<int>(len);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT: {
      auto lk = LockWm();
      Window* w = Find(hwnd);
      if (!w) return FALSE;
      w->text = lp ? reinterpret_cast<const char*>(lp) : "";
      return TRUE;
    }
    case WM_GETTEXT: {
      std::string text;
      {
        auto lk = LockWm();
        const Window* w = Find(hwnd);
        if (!w) return 0;
        text = w->text;
      }
      return CopyTextOut(text, reinterpret_cast<char*>(lp), wp);
    }
    case WM_GETTEXTLENGTH: {
      auto lk = LockWm();
      const Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(Len936(w->text)) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH bg = nullptr;
      RECT rc{};
      {
        auto lk = LockWm();
        const Window* w = Find(hwnd);
        if (!w) return 0;
        bg = w->cls.background;
        rc = ClientRectOf(*w);
      }
      if (!bg) return 0;
      FillRect(reinterpret_cast<HDC>(wp), &rc, bg);
      return 1;
    }
    case WM_SETREDRAW:
      SetRedrawFlag(hwnd, wp != 0);
      return 0;
    case WM_SETFONT: {
      {
        auto lk = LockWm();
        Window* w = Find(hwnd);
        if (!w) return 0;
        w->font = reinterpret_cast<HFONT>(wp);
      }
      if (LOWORD(static_cast<std::uintptr_t>(lp))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      auto lk = LockWm();
      const Window* w = Find(hwnd);
      return w ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_SETICON: {
      auto lk = LockWm();
      Window* w = Find(hwnd);
      if (!w) return 0;
      HICON& slot = wp == ICON_BIG ? w->icon_big : w->icon_small;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lp);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SETCURSOR: {
      HWND parent = nullptr;
      HCURSOR cursor = nullptr;
      {
        auto lk = LockWm();
        const Window* w = Find(hwnd);
        if (!w) return FALSE;
        parent = (w->style & WS_CHILD) ? w->parent : nullptr;
        cursor = w->cls.cursor;
      }
      if (parent && SendMessage(parent, WM_SETCURSOR, wp, lp)) return TRUE;
      if (static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))) == HTCLIENT && cursor) {
        SetCursor(cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL: {
      HWND parent = GetParent(hwnd);
      if (parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
        return SendMessage(parent, msg, wp, lp);
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      const bool window_colour = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
      if (wp) {
        SetTextColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(window_colour ? COLOR_WINDOW : COLOR_3DFACE));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(window_colour ? COLOR_WINDOW : COLOR_3DFACE));
    }
    case WM_COPYDATA:
      return FALSE;
    default:
      return 0;
  }
}
