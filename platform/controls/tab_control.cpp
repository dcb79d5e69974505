#include "platform/controls/tab_control.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/tab_model.h"
#include "platform/controls/text_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/keys.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

struct TabState : ControlState {
  TabModel model;
  HFONT font = nullptr;
  SIZE fixed;  // TCM_SETITEMSIZE
};

int StripHeight(const TabState* s) { return s->fixed.cy > 0 ? s->fixed.cy : FontHeight(s->font) + 8; }

bool ItemRect(HWND hwnd, TabState* s, int index, RECT* rc) {
  if (!rc || index < 0 || index >= s->model.Count()) return false;
  const bool fixed = (GetWindowLong(hwnd, GWL_STYLE) & TCS_FIXEDWIDTH) && s->fixed.cx > 0;
  int x = 2;
  for (int i = 0; i <= index; ++i) {
    const int w = fixed ? s->fixed.cx : TextWidth(s->font, s->model.Item(i)->text) + 12;
    if (i == index) {
      *rc = {x, 2, x + w, 2 + StripHeight(s)};
      return true;
    }
    x += w;
  }
  return false;
}

int HitTest(HWND hwnd, TabState* s, POINT pt) {
  for (int i = 0; i < s->model.Count(); ++i) {
    RECT rc;
    ItemRect(hwnd, s, i, &rc);
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) return i;
  }
  return -1;
}

bool UserSelect(HWND hwnd, TabState* s, int index) {
  if (index < 0 || index >= s->model.Count()) return false;
  if (index == s->model.Selection()) return true;
  NMHDR hdr;
  if (SendNotify(hwnd, TCN_SELCHANGING, &hdr) || s->dead) return false;
  s->model.Select(index);
  InvalidateRect(hwnd, nullptr, TRUE);
  SendNotify(hwnd, TCN_SELCHANGE, &hdr);
  return true;
}

void Paint(HWND hwnd, TabState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolidRect(dc, &client, GetSysColor(COLOR_BTNFACE));
  if (s->font) SelectObject(dc, s->font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < s->model.Count(); ++i) {
    RECT rc;
    ItemRect(hwnd, s, i, &rc);
    if (i == s->model.Selection()) {
      // The chosen tab stands out: raised and on the window colour.
      rc.top -= 2;
      FillSolidRect(dc, &rc, GetSysColor(COLOR_WINDOW));
    }
    Draw3dRect(dc, &rc, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    DrawText(dc, s->model.Item(i)->text, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

void FillTab(const TabItem& it, TCITEM* out) {
  if (out->mask & TCIF_TEXT) CopyToBuffer(it.text, out->pszText, out->cchTextMax);
  if (out->mask & TCIF_PARAM) out->lParam = it.param;
  if (out->mask & TCIF_STATE) out->dwState = it.state & out->dwStateMask;
  if (out->mask & TCIF_IMAGE) out->iImage = it.image;
}

void ApplyTab(const TCITEM& in, TabItem* it) {
  if (in.mask & TCIF_TEXT) it->text = FromBuffer(in.pszText);
  if (in.mask & TCIF_PARAM) it->param = in.lParam;
  if (in.mask & TCIF_STATE) it->state = (it->state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
  if (in.mask & TCIF_IMAGE) it->image = in.iImage;
}

LRESULT HandleTab(HWND hwnd, TabState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_SETFONT:
      OnControlSetFont(hwnd, &s->font, wp, lp);
      return 0;
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
      if (!(GetWindowLong(hwnd, GWL_STYLE) & TCS_FOCUSNEVER)) SetFocus(hwnd);
      if (s->dead) return 0;
      UserSelect(hwnd, s, HitTest(hwnd, s, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_LEFT || wp == VK_RIGHT) {
        UserSelect(hwnd, s, s->model.Selection() + (wp == VK_LEFT ? -1 : 1));
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case TCM_INSERTITEM: {
      const TCITEM* in = reinterpret_cast<const TCITEM*>(lp);
      if (!in) return -1;
      TabItem it;
      ApplyTab(*in, &it);
      int r = s->model.Insert(static_cast<int>(wp), it);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case TCM_DELETEITEM:
      if (!s->model.Delete(static_cast<int>(wp))) return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s->model.DeleteAll();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMCOUNT:
      return s->model.Count();
    case TCM_GETITEM: {
      TCITEM* out = reinterpret_cast<TCITEM*>(lp);
      TabItem* it = s->model.Item(static_cast<int>(wp));
      if (!out || !it) return FALSE;
      FillTab(*it, out);
      return TRUE;
    }
    case TCM_SETITEM: {
      const TCITEM* in = reinterpret_cast<const TCITEM*>(lp);
      TabItem* it = s->model.Item(static_cast<int>(wp));
      if (!in || !it) return FALSE;
      ApplyTab(*in, it);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      return s->model.Selection();
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      const int index = static_cast<int>(wp);
      if (index < 0 || index >= s->model.Count()) return -1;
      int previous = s->model.Select(index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return msg == TCM_SETCURSEL ? previous : 0;
    }
    case TCM_GETITEMRECT:
      return ItemRect(hwnd, s, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case TCM_HITTEST: {
      TCHITTESTINFO* info = reinterpret_cast<TCHITTESTINFO*>(lp);
      if (!info) return -1;
      int i = HitTest(hwnd, s, info->pt);
      info->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return i;
    }
    case TCM_ADJUSTRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      if (!rc) return 0;
      const int top = StripHeight(s) + 4;
      if (wp) {
        rc->left -= 2;
        rc->top -= top;
        rc->right += 2;
        rc->bottom += 2;
      } else {
        rc->left += 2;
        rc->top += top;
        rc->right -= 2;
        rc->bottom -= 2;
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      const SIZE old = {s->fixed.cx > 0 ? s->fixed.cx : 0, StripHeight(s)};
      s->fixed = {static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))),
                  static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)))};
      InvalidateRect(hwnd, nullptr, TRUE);
      return MAKELONG(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy));
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT TabProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return GuardedControlProc<TabState, HandleTab>(hwnd, msg, wp, lp);
}

}  // namespace

bool SelectTabByUser(HWND tab, int index) {
  TabState* s = StateOf<TabState>(tab);
  if (!s) return false;
  return RunGuarded(s, [&]() -> LRESULT { return UserSelect(tab, s, index); }) != 0;
}

void RegisterTabClass() { fyx::ui::RegisterBuiltinClass(WC_TABCONTROL, TabProc, CS_DBLCLKS); }

}  // namespace fyx::controls
