#include "platform/controls/combo_box.h"

#include <algorithm>
#include <string>

#include "platform/controls/combo_box_model.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/text_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/text/cp936.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

struct ComboState : ControlState {
  explicit ComboState(bool sorted) : model(sorted) {}
  ComboBoxModel model;
  HWND edit = nullptr;
  HFONT font = nullptr;
  int field_height = 0;  // 0: from the font
  int item_height = 0;   // 0: from the font
  int dropped_width = 0;
  int dropped_height = 0;
  bool dropped = false;
  int quiet = 0;  // > 0 while the box writes its own edit text
  bool resizing = false;
};

bool HasEdit(HWND hwnd) {
  return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
}

// The selection field: as set, or from the font as Windows sizes it (the
// whole closed box 13/8 of the font's height, borders included). The
// template's height is the dropped list's, never the closed box's.
int FieldHeight(const ComboState* s) {
  return s->field_height > 0 ? s->field_height : std::max(13 * FontHeight(s->font) / 8 - 6, 1);
}
int ItemHeight(const ComboState* s) { return s->item_height > 0 ? s->item_height : FontHeight(s->font) + 4; }

void SetEditQuietly(ComboState* s, const std::string& text) {
  if (!s->edit) return;
  ++s->quiet;
  SetWindowText(s->edit, text.c_str());
  --s->quiet;
}

std::string CurrentText(ComboState* s) {
  if (s->edit) return GetWindowTextString(s->edit);
  const ComboItem* it = s->model.Item(s->model.Selection());
  return it ? it->text : std::string();
}

// Keeps the window at the closed height and the edit inside the field.
void Layout(HWND hwnd, ComboState* s) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  const int closed = FieldHeight(s) + 6;
  if (rc.bottom - rc.top != closed && !s->resizing) {
    if (rc.bottom - rc.top > closed) s->dropped_height = rc.bottom - rc.top;
    s->resizing = true;
    SetWindowPos(hwnd, nullptr, 0, 0, rc.right - rc.left, closed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s->resizing = false;
  }
  if (s->edit) {
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(s->edit, 3, 3, std::max<int>(client.right - 3 - 20, 0), std::max<int>(client.bottom - 6, 0), FALSE);
  }
}

// A user's selection: change, then tell the parent.
void UserSelect(HWND hwnd, ComboState* s, int index) {
  if (index < 0 || index >= s->model.Count() || index == s->model.Selection()) return;
  s->model.Select(index);
  if (s->edit) SetEditQuietly(s, s->model.Item(index)->text);
  InvalidateRect(hwnd, nullptr, TRUE);
  SendCommandToParent(hwnd, CBN_SELCHANGE);
}

void SetDropped(HWND hwnd, ComboState* s, bool dropped) {
  if (s->dropped == dropped) return;
  if (dropped) SendCommandToParent(hwnd, CBN_DROPDOWN);
  if (s->dead) return;
  s->dropped = dropped;
  if (!dropped) SendCommandToParent(hwnd, CBN_CLOSEUP);
}

void Paint(HWND hwnd, ComboState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolidRect(dc, &rc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT button = {std::max<int>(rc.right - 17, 0), rc.top, rc.right, rc.bottom};
  FillSolidRect(dc, &button, GetSysColor(COLOR_BTNFACE));
  Draw3dRect(dc, &button, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
  fyx::ui::detail::Arrow(dc, button, fyx::ui::detail::ArrowWay::kDown,
                         GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (!s->edit) {
    const ComboItem* it = s->model.Item(s->model.Selection());
    if (it) {
      if (s->font) SelectObject(dc, s->font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      RECT text = {rc.left + 3, rc.top, button.left - 2, rc.bottom};
      DrawText(dc, it->text, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT SetCurSel(HWND hwnd, ComboState* s, int index) {
  const int sel = s->model.Select(index);
  if (s->edit) SetEditQuietly(s, sel >= 0 ? s->model.Item(sel)->text : std::string());
  InvalidateRect(hwnd, nullptr, TRUE);
  return sel >= 0 ? sel : CB_ERR;
}

LRESULT HandleCombo(HWND hwnd, ComboState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      if (r == -1) return r;
      // Scroll bars asked of a combo box are its drop-down list's; the
      // closed field has none.
      if (const LONG style = GetWindowLong(hwnd, GWL_STYLE); style & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLong(hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
      if (HasEdit(hwnd)) {
        DWORD es = WS_CHILD | WS_VISIBLE | ES_LEFT;
        if (GetWindowLong(hwnd, GWL_STYLE) & CBS_AUTOHSCROLL) es |= ES_AUTOHSCROLL;
        s->edit = CreateWindowEx(0, WC_EDIT, "", es, 0, 0, 0, 0, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kComboEditId)), nullptr,
                                 nullptr);
      }
      Layout(hwnd, s);
      return r;
    }
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_SIZE:
      Layout(hwnd, s);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      DefWindowProc(hwnd, msg, wp, lp);
      if (s->edit) SendMessage(s->edit, WM_SETFONT, wp, lp);
      Layout(hwnd, s);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT:
      if (!s->edit) return CB_ERR;
      SetEditQuietly(s, FromBuffer(reinterpret_cast<const char*>(lp)));
      return TRUE;
    case WM_GETTEXT:
      return CopyWindowText(CurrentText(s), reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH:
      return WindowTextLength(CurrentText(s));
    case WM_SETFOCUS:
      if (s->edit) {
        SetFocus(s->edit);
        SendMessage(s->edit, EM_SETSEL, 0, -1);
      } else {
        SendCommandToParent(hwnd, CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!s->edit) {
        SetDropped(hwnd, s, false);
        if (!s->dead) SendCommandToParent(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_COMMAND:
      if (s->edit && reinterpret_cast<HWND>(lp) == s->edit) {
        switch (HIWORD(wp)) {
          case EN_CHANGE:
            if (s->quiet == 0) {
              SendCommandToParent(hwnd, CBN_EDITUPDATE);
              if (!s->dead) SendCommandToParent(hwnd, CBN_EDITCHANGE);
            }
            break;
          case EN_SETFOCUS: SendCommandToParent(hwnd, CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            SetDropped(hwnd, s, false);
            if (!s->dead) SendCommandToParent(hwnd, CBN_KILLFOCUS);
            break;
          default: break;
        }
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      HWND parent = GetParent(hwnd);
      return parent ? SendMessage(parent, msg, wp, lp) : 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      if (!s->dead) SetDropped(hwnd, s, !s->dropped);
      return 0;
    case WM_KEYDOWN: {
      const int n = s->model.Count(), sel = s->model.Selection();
      switch (wp) {
        case VK_UP: UserSelect(hwnd, s, sel < 0 ? 0 : sel - 1); return 0;
        case VK_DOWN: UserSelect(hwnd, s, sel < 0 ? 0 : sel + 1); return 0;
        case VK_HOME: UserSelect(hwnd, s, 0); return 0;
        case VK_END: UserSelect(hwnd, s, n - 1); return 0;
        case VK_F4: SetDropped(hwnd, s, !s->dropped); return 0;
        default: return DefWindowProc(hwnd, msg, wp, lp);
      }
    }
    case WM_CHAR:
      if (!s->edit && wp >= 0x20) {
        std::string prefix(1, static_cast<char>(wp));
        UserSelect(hwnd, s, s->model.Find(s->model.Selection(), prefix, false));
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);

    case CB_ADDSTRING: {
      const int sel_before = s->model.Selection();
      int index = s->model.Add(FromBuffer(reinterpret_cast<const char*>(lp)));
      if (sel_before != s->model.Selection()) InvalidateRect(hwnd, nullptr, TRUE);
      return index;
    }
    case CB_INSERTSTRING: {
      int index = s->model.Insert(static_cast<int>(wp), FromBuffer(reinterpret_cast<const char*>(lp)));
      return index < 0 ? CB_ERR : index;
    }
    case CB_DELETESTRING: {
      const int index = static_cast<int>(wp);
      const bool was_selected = index == s->model.Selection();
      if (!s->model.Delete(index)) return CB_ERR;
      if (was_selected) InvalidateRect(hwnd, nullptr, TRUE);
      return s->model.Count();
    }
    case CB_RESETCONTENT:
      s->model.Reset();
      if (s->edit) SetEditQuietly(s, std::string());
      InvalidateRect(hwnd, nullptr, TRUE);
      return CB_OKAY;
    case CB_GETCOUNT:
      return s->model.Count();
    case CB_GETCURSEL:
      return s->model.Selection() >= 0 ? s->model.Selection() : CB_ERR;
    case CB_SETCURSEL:
      return SetCurSel(hwnd, s, static_cast<int>(wp));
    case CB_GETLBTEXT: {
      const ComboItem* it = s->model.Item(static_cast<int>(wp));
      if (!it) return CB_ERR;
      return CopyToUnsizedBuffer(it->text, reinterpret_cast<char*>(lp));
    }
    case CB_GETLBTEXTLEN: {
      const ComboItem* it = s->model.Item(static_cast<int>(wp));
      return it ? static_cast<LRESULT>(it->text.size()) : CB_ERR;
    }
    case CB_SETITEMDATA: {
      ComboItem* it = s->model.Item(static_cast<int>(wp));
      if (!it) return CB_ERR;
      it->data = lp;
      return CB_OKAY;
    }
    case CB_GETITEMDATA: {
      const ComboItem* it = s->model.Item(static_cast<int>(wp));
      return it ? it->data : CB_ERR;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      int i = s->model.Find(static_cast<int>(wp), FromBuffer(reinterpret_cast<const char*>(lp)),
                            msg == CB_FINDSTRINGEXACT);
      return i < 0 ? CB_ERR : i;
    }
    case CB_SELECTSTRING: {
      int i = s->model.Find(static_cast<int>(wp), FromBuffer(reinterpret_cast<const char*>(lp)), false);
      if (i < 0) return CB_ERR;
      return SetCurSel(hwnd, s, i);
    }
    case CB_SETITEMHEIGHT: {
      const int h = static_cast<int>(lp);
      if (h <= 0 || h > 255) return CB_ERR;
      if (static_cast<int>(wp) == -1) {
        s->field_height = h;
        Layout(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
      } else {
        s->item_height = h;
      }
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wp) == -1 ? FieldHeight(s) : ItemHeight(s);
    case CB_SETDROPPEDWIDTH:
      s->dropped_width = static_cast<int>(wp);
      return s->dropped_width;
    case CB_GETDROPPEDWIDTH: {
      if (s->dropped_width > 0) return s->dropped_width;
      RECT rc;
      GetWindowRect(hwnd, &rc);
      return rc.right - rc.left;
    }
    case CB_SHOWDROPDOWN:
      SetDropped(hwnd, s, wp != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      if (!rc) return CB_ERR;
      GetWindowRect(hwnd, rc);
      rc->bottom = rc->top + std::max<int>(s->dropped_height, rc->bottom - rc->top);
      return CB_OKAY;
    }
    case CB_LIMITTEXT:
      if (!s->edit) return CB_ERR;
      SendMessage(s->edit, EM_LIMITTEXT, wp, 0);
      return TRUE;
    case CB_GETEDITSEL:
      if (!s->edit) return CB_ERR;
      return SendMessage(s->edit, EM_GETSEL, wp, lp);
    case CB_SETEDITSEL:
      if (!s->edit) return CB_ERR;
      SendMessage(s->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)))),
                  static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))));
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !StateOf<ComboState>(hwnd)) {
    const CREATESTRUCT* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    const bool sorted = cs && (static_cast<DWORD>(cs->style) & CBS_SORT);
    fyx::ui::SetControlData(hwnd, new ComboState(sorted));
  }
  ComboState* s = StateOf<ComboState>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return HandleCombo(hwnd, s, msg, wp, lp); });
}

}  // namespace

bool ChooseComboItem(HWND combo, int index) {
  ComboState* s = StateOf<ComboState>(combo);
  if (!s || index < 0 || index >= s->model.Count()) return false;
  RunGuarded(s, [&]() -> LRESULT {
    const bool was_dropped = s->dropped;
    s->model.Select(index);
    if (s->edit) SetEditQuietly(s, s->model.Item(index)->text);
    InvalidateRect(combo, nullptr, TRUE);
    SendCommandToParent(combo, CBN_SELCHANGE);
    if (was_dropped && !s->dead) {
      SendCommandToParent(combo, CBN_SELENDOK);
      if (!s->dead) SetDropped(combo, s, false);
    }
    return 0;
  });
  return true;
}

void RegisterComboBoxClass() { fyx::ui::RegisterBuiltinClass(WC_COMBOBOX, ComboProc, CS_DBLCLKS); }

}  // namespace fyx::controls
