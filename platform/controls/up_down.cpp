#include "platform/controls/up_down.h"

#include <algorithm>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/up_down_model.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/keys.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

struct UpDownState : ControlState {
  UpDownModel model;
  HWND buddy = nullptr;
  std::vector<UDACCEL> accel{{0, 1}};
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool BuddyInt(HWND hwnd, const UpDownState* s) { return s->buddy && IsWindow(s->buddy) && (Style(hwnd) & UDS_SETBUDDYINT); }

void WriteBuddy(HWND hwnd, UpDownState* s) {
  if (!BuddyInt(hwnd, s)) return;
  std::string text = s->model.BuddyText(Style(hwnd) & UDS_NOTHOUSANDS);
  SetWindowText(s->buddy, text.c_str());
}

// Reads the buddy's number into the position; false if it is none.
bool ReadBuddy(HWND hwnd, UpDownState* s) {
  if (!BuddyInt(hwnd, s)) return true;
  std::optional<int> v = s->model.ParseBuddyText(GetWindowTextString(s->buddy));
  if (!v) return false;
  s->model.SetPos(*v);
  return true;
}

void Align(HWND hwnd, UpDownState* s) {
  const DWORD style = Style(hwnd);
  if (!s->buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  HWND parent = GetParent(hwnd);
  RECT b, me;
  GetWindowRect(s->buddy, &b);
  GetWindowRect(hwnd, &me);
  POINT tl = {b.left, b.top};
  ScreenToClient(parent, &tl);
  const int bw = b.right - b.left, bh = b.bottom - b.top, w = me.right - me.left;
  const int nb = bw > w ? bw - w : 0;
  if (style & UDS_ALIGNRIGHT) {
    MoveWindow(s->buddy, tl.x, tl.y, nb, bh, TRUE);
    MoveWindow(hwnd, tl.x + nb, tl.y, w, bh, TRUE);
  } else {
    MoveWindow(s->buddy, tl.x + w, tl.y, nb, bh, TRUE);
    MoveWindow(hwnd, tl.x, tl.y, w, bh, TRUE);
  }
}

void Step(HWND hwnd, UpDownState* s, bool up) {
  if (!IsWindowEnabled(hwnd)) return;
  ReadBuddy(hwnd, s);
  NMUPDOWN nm;
  nm.iPos = s->model.Pos();
  nm.iDelta = s->model.DeltaFor(up) * static_cast<int>(s->accel.empty() ? 1 : s->accel[0].nInc);
  if (SendNotify(hwnd, UDN_DELTAPOS, &nm.hdr) || s->dead) return;
  const int target = s->model.Target(nm.iDelta, Style(hwnd) & UDS_WRAP);
  const UINT scroll = (Style(hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  HWND parent = GetParent(hwnd);
  if (target != s->model.Pos()) {
    s->model.SetPos(target);
    WriteBuddy(hwnd, s);
    if (s->dead) return;
    if (parent)
      SendMessage(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(target)),
                  reinterpret_cast<LPARAM>(hwnd));
    if (s->dead) return;
  }
  if (parent) SendMessage(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hwnd));
}

using fyx::ui::detail::Arrow;
using fyx::ui::detail::ArrowWay;

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolidRect(dc, &rc, GetSysColor(COLOR_BTNFACE));
  RECT a = rc, b = rc;
  if (Style(hwnd) & UDS_HORZ) {
    a.right = b.left = (rc.left + rc.right) / 2;
  } else {
    a.bottom = b.top = (rc.top + rc.bottom) / 2;
  }
  Draw3dRect(dc, &a, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
  Draw3dRect(dc, &b, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
  // The top half steps up, the right half of a horizontal spin up too.
  const COLORREF ink = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  if (Style(hwnd) & UDS_HORZ) {
    Arrow(dc, a, ArrowWay::kLeft, ink);
    Arrow(dc, b, ArrowWay::kRight, ink);
  } else {
    Arrow(dc, a, ArrowWay::kUp, ink);
    Arrow(dc, b, ArrowWay::kDown, ink);
  }
  EndPaint(hwnd, &ps);
}

LRESULT HandleUpDown(HWND hwnd, UpDownState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      if (r == -1) return r;
      if (Style(hwnd) & UDS_AUTOBUDDY) {
        s->buddy = GetWindow(hwnd, GW_HWNDPREV);
        Align(hwnd, s);
      }
      return r;
    }
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      const bool up = (Style(hwnd) & UDS_HORZ) ? GET_X_LPARAM(lp) >= rc.right / 2 : GET_Y_LPARAM(lp) < rc.bottom / 2;
      Step(hwnd, s, up);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_UP || wp == VK_DOWN) {
        Step(hwnd, s, wp == VK_UP);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case UDM_SETRANGE:
      s->model.SetRange(static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))),
                        static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(s->model.Upper()), static_cast<WORD>(s->model.Lower()));
    case UDM_SETRANGE32:
      s->model.SetRange(static_cast<int>(static_cast<INT_PTR>(wp)), static_cast<int>(lp));
      return 0;
    case UDM_GETRANGE32:
      if (wp) *reinterpret_cast<int*>(wp) = s->model.Lower();
      if (lp) *reinterpret_cast<int*>(lp) = s->model.Upper();
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int pos = msg == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)))
                                        : static_cast<int>(lp);
      const int previous = s->model.SetPos(pos);
      WriteBuddy(hwnd, s);
      return msg == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(previous)) : previous;
    }
    case UDM_GETPOS: {
      const bool ok = ReadBuddy(hwnd, s);
      return MAKELONG(static_cast<WORD>(s->model.Pos()), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = ReadBuddy(hwnd, s);
      if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
      return s->model.Pos();
    }
    case UDM_SETBUDDY: {
      HWND old = s->buddy;
      s->buddy = reinterpret_cast<HWND>(wp);
      Align(hwnd, s);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s->buddy);
    case UDM_SETBASE: {
      return s->model.SetBase(static_cast<int>(wp));
    }
    case UDM_GETBASE:
      return s->model.Base();
    case UDM_SETACCEL: {
      const UDACCEL* a = reinterpret_cast<const UDACCEL*>(lp);
      if (!a || wp == 0) return FALSE;
      s->accel.assign(a, a + wp);
      return TRUE;
    }
    case UDM_GETACCEL: {
      UDACCEL* out = reinterpret_cast<UDACCEL*>(lp);
      const size_t n = std::min<size_t>(wp, s->accel.size());
      for (size_t i = 0; out && i < n; ++i) out[i] = s->accel[i];
      return static_cast<LRESULT>(s->accel.size());
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return GuardedControlProc<UpDownState, HandleUpDown>(hwnd, msg, wp, lp);
}

}  // namespace

bool ClickUpDown(HWND updown, bool up) {
  UpDownState* s = StateOf<UpDownState>(updown);
  if (!s || !IsWindowEnabled(updown)) return false;
  RunGuarded(s, [&]() -> LRESULT {
    Step(updown, s, up);
    return 0;
  });
  return true;
}

void RegisterUpDownClass() { fyx::ui::RegisterBuiltinClass(UPDOWN_CLASS, UpDownProc, 0); }

}  // namespace fyx::controls
