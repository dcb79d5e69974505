// The button control: push buttons, check boxes, radio buttons, group boxes
// (see controls.h).
#include <vector>

#include "platform/gdi/gdi_values.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/control_util.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_queue.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

struct ButtonData {
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
};

ButtonData* Data(HWND h) { return static_cast<ButtonData*>(GetControlData(h)); }
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
DWORD Type(HWND h) { return Style(h) & BS_TYPEMASK; }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Clears the other radio buttons of h's group (WS_GROUP to WS_GROUP in Z order).
void ClearGroup(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return;
  std::vector<HWND> siblings;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
  size_t me = 0;
  while (me < siblings.size() && siblings[me] != h) ++me;
  if (me == siblings.size()) return;
  size_t start = me;
  while (start > 0 && !(GetWindowLong(siblings[start], GWL_STYLE) & WS_GROUP)) --start;
  for (size_t i = start; i < siblings.size(); ++i) {
    if (i > start && (GetWindowLong(siblings[i], GWL_STYLE) & WS_GROUP)) break;
    if (siblings[i] == h) continue;
    if (SendMessage(siblings[i], WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      SendMessage(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

void Click(HWND h, ButtonData* d) {
  const DWORD type = Type(h);
  if (type == BS_GROUPBOX) return;
  if (type == BS_AUTOCHECKBOX) {
    d->check = d->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (type == BS_AUTO3STATE) {
    d->check = (d->check + 1) % 3;
  } else if (type == BS_AUTORADIOBUTTON) {
    d->check = BST_CHECKED;
    ClearGroup(h);
  }
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, BN_CLICKED);
}

LRESULT CALLBACK_Button(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonData* d = Data(h);
  switch (msg) {
    case WM_NCCREATE:
      SetControlData(h, new ButtonData());
      return DefWindowProc(h, msg, wp, lp);
    case WM_NCDESTROY:
      delete d;
      SetControlData(h, nullptr);
      return 0;
    case BM_GETCHECK:
      return d ? d->check : 0;
    case BM_SETCHECK:
      if (d && d->check != static_cast<int>(wp)) {
        d->check = static_cast<int>(wp);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case BM_GETSTATE:
      return d ? (d->check | (d->pushed ? 0x4 : 0) | (d->focused ? 0x8 : 0)) : 0;
    case BM_SETSTATE:
      if (d && d->pushed != (wp != 0)) {
        d->pushed = wp != 0;
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case BM_SETSTYLE:
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((Style(h) & ~0xFFFFu) | (static_cast<DWORD>(wp) & 0xFFFF)));
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      if (d && IsWindowEnabled(h)) Click(h, d);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!d || Type(h) == BS_GROUPBOX) return 0;
      d->pushed = true;
      if (GetFocus() != h) SetFocus(h);
      return 0;
    case WM_LBUTTONUP: {
      if (!d || !d->pushed) return 0;
      d->pushed = false;
      RECT rc{};
      GetClientRect(h, &rc);
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom) Click(h, d);
      return 0;
    }
    case WM_KEYDOWN:
      if (d && wp == VK_SPACE) d->pushed = true;
      return 0;
    case WM_KEYUP:
      if (d && wp == VK_SPACE && d->pushed) {
        d->pushed = false;
        Click(h, d);
      }
      return 0;
    case WM_SETFOCUS:
      if (d) d->focused = true;
      if (Style(h) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (d) d->focused = false, d->pushed = false;
      if (Style(h) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: {
      const DWORD type = Type(h);
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case WM_NCHITTEST:
      return Type(h) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ERASEBKGND:
      // A group box is drawn over the controls it frames: it must not wipe them.
      if (Type(h) == BS_GROUPBOX) return 1;
      return DefWindowProc(h, msg, wp, lp);
    case WM_PAINT: {
      const DWORD type = Type(h);
      if (type == BS_GROUPBOX) {
        PaintGroupBox(h);
        return 0;
      }
      PaintButton(h);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace

namespace fyx::ui {
void RegisterButtonClass() {
  RegisterBuiltinClass(WC_BUTTON, CALLBACK_Button, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
}
}  // namespace fyx::ui
