// Dialogs from templates: the dialog class, creation, the modal loop,
// EndDialog, the dialog manager and the dialog-item helpers.
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/text/cp936.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_queue.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

struct CreateBlock {
  DLGPROC proc = nullptr;
  const DialogTemplate* t = nullptr;
};

std::mutex g_templates_mu;
std::map<int, DialogTemplate>& Templates() {  // guarded by g_templates_mu
  static auto* m = new std::map<int, DialogTemplate>();
  return *m;
}

LRESULT CALLBACK_Dialog(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DialogData* d = static_cast<DialogData*>(GetControlData(h));
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
    auto* block = cs ? static_cast<const CreateBlock*>(cs->lpCreateParams) : nullptr;
    d = new DialogData();
    if (block) {
      d->proc = block->proc;
      if (block->t) {
        d->template_id = block->t->id;
        d->caption = block->t->caption;
        d->font_points = block->t->font_points;
      }
    }
    SetControlData(h, d);
    return DefWindowProc(h, msg, wp, lp);
  }
  if (d && d->proc && msg != WM_NCDESTROY) {
    const INT_PTR r = d->proc(h, msg, wp, lp);
    if (msg == WM_INITDIALOG) return r;
    if (r) return GetWindowLongPtr(h, DWLP_MSGRESULT);
  }
  return DefDlgProc(h, msg, wp, lp);
}

}  // namespace

namespace fyx::ui {

void RegisterDialogClass() {
  RegisterBuiltinClass(WC_DIALOG, CALLBACK_Dialog, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
}

RECT DialogUnitsToPixels(const RECT& dlu, int font_points) {
  return fyx::gdi::MapDialogRect(dlu, fyx::gdi::DialogBaseUnits(font_points));
}

void RegisterDialogTemplate(const DialogTemplate& t) {
  std::lock_guard<std::mutex> g(g_templates_mu);
  Templates()[t.id] = t;
}

const DialogTemplate* FindDialogTemplate(int id) {
  std::lock_guard<std::mutex> g(g_templates_mu);
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : &it->second;
}

HFONT DialogFont(const std::string& face, int points) {
  static std::mutex mu;
  static auto* fonts = new std::map<std::pair<std::string, int>, HFONT>();
  std::lock_guard<std::mutex> g(mu);
  auto& f = (*fonts)[{face, points}];
  if (!f) f = CreatePointFont(points * 10, face.c_str());
  return f;
}

}  // namespace fyx::ui

namespace fyx::ui::detail {

DialogData* DialogDataOf(HWND dlg) {
  if (!IsWindow(dlg) || CompareNoCase(GetClassNameString(dlg), WC_DIALOG) != 0) {
    // A dialog of its own class still keeps its data through the dialog procedure.
    WNDCLASS wc;
    if (!IsWindow(dlg) || !GetClassInfo(nullptr, GetClassNameString(dlg).c_str(), &wc) ||
        wc.lpfnWndProc != CALLBACK_Dialog) {
      return nullptr;
    }
  }
  return static_cast<DialogData*>(GetControlData(dlg));
}

HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM init) {
  const auto units = fyx::gdi::DialogBaseUnits(t.font_points);
  RECT rc{fyx::gdi::DluToPixelsX(t.x, units), fyx::gdi::DluToPixelsY(t.y, units), 0, 0};
  rc.right = rc.left + fyx::gdi::DluToPixelsX(t.cx, units);
  rc.bottom = rc.top + fyx::gdi::DluToPixelsY(t.cy, units);
  const DWORD style = t.style & ~WS_VISIBLE;
  AdjustWindowRectEx(&rc, style, FALSE, t.ex_style);
  if (!(style & WS_CHILD) && parent) {
    // A popup's template position is relative to its owner's client area.
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    rc.left += o.x, rc.right += o.x, rc.top += o.y, rc.bottom += o.y;
  }
  CreateBlock block{proc, &t};
  const char* cls = t.class_name.empty() ? WC_DIALOG : t.class_name.c_str();
  HWND dlg = CreateWindowEx(t.ex_style, cls, t.caption.c_str(), style, rc.left, rc.top,
                            rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, nullptr, &block);
  if (!dlg) return nullptr;
  HFONT font = DialogFont(t.font_face, t.font_points);
  if (DialogData* d = DialogDataOf(dlg)) d->font = font;
  SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const DialogItemTemplate& item : t.items) {
    const RECT px = fyx::gdi::MapDialogRect(item.rect, units);
    HWND c = CreateWindowEx(item.ex_style, item.class_name.c_str(), item.text.c_str(),
                            item.style | WS_CHILD, px.left, px.top, px.right - px.left,
                            px.bottom - px.top, dlg,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr,
                            nullptr);
    if (!c) {
      DestroyWindow(dlg);
      return nullptr;
    }
    SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (t.style & DS_CENTER) CenterWindowOver(dlg, nullptr);
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  const LRESULT focus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
  if (!IsWindow(dlg)) return nullptr;
  // TRUE asks for the default focus: the first tab stop as the handler left
  // the controls (it may have disabled or hidden the one passed in wParam).
  if (focus) {
    if (HWND stop = GetNextDlgTabItem(dlg, nullptr, FALSE)) GotoDlgCtrlRaw(dlg, stop);
  }
  if (t.style & WS_VISIBLE) {
    DialogData* d = DialogDataOf(dlg);
    if (!d || !d->ended) ShowWindow(dlg, SW_SHOW);
  }
  return dlg;
}

namespace {
thread_local std::vector<HWND> t_modal_loops;  // innermost last
}  // namespace

HWND InnermostModalDialog() {
  for (auto it = t_modal_loops.rbegin(); it != t_modal_loops.rend(); ++it)
    if (IsWindow(*it)) return *it;
  return nullptr;
}

INT_PTR RunModalLoop(HWND dlg, const std::function<BOOL(MSG*)>& pretranslate) {
  DialogData* d = DialogDataOf(dlg);
  if (!d) return -1;
  d->modal = true;
  t_modal_loops.push_back(dlg);
  struct Leave {
    ~Leave() { t_modal_loops.pop_back(); }
  } leave;
  bool shown = false;
  while (IsWindow(dlg) && !d->ended) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!pretranslate || !pretranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    if (!shown) {
      shown = true;
      if (!IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
      continue;
    }
    if (RunModalHook(dlg)) continue;
    if (IsWindow(dlg) && !d->ended) WaitMessage();  // the hook may have destroyed it
  }
  if (!IsWindow(dlg)) return -1;
  return d->ended ? d->result : -1;
}

}  // namespace fyx::ui::detail

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  DialogData* d = static_cast<DialogData*>(GetControlData(dlg));
  switch (msg) {
    case WM_NCDESTROY:
      delete d;
      SetControlData(dlg, nullptr);
      return 0;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      PostMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      if (d && d->def_id) return MAKELONG(static_cast<WORD>(d->def_id), DC_HASDEFID);
      for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
          return MAKELONG(static_cast<WORD>(GetDlgCtrlID(c)), DC_HASDEFID);
        }
      }
      return 0;
    }
    case DM_SETDEFID:
      if (d) d->def_id = static_cast<UINT>(wp);
      return TRUE;
    case WM_SETFOCUS: {
      // A remembered control that was hidden or disabled since takes no keys.
      const bool usable = d && IsWindow(d->last_focus) && IsChild(dlg, d->last_focus) &&
                          IsWindowVisible(d->last_focus) && IsWindowEnabled(d->last_focus);
      HWND target = usable ? d->last_focus : GetNextDlgTabItem(dlg, nullptr, FALSE);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT rc{};
      GetClientRect(dlg, &rc);
      const LRESULT brush = SendMessage(dlg, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(dlg));
      if (brush) FillRect(reinterpret_cast<HDC>(wp), &rc, reinterpret_cast<HBRUSH>(brush));
      return 1;
    }
    case WM_GETDLGCODE:
      return 0;
    default:
      return DefWindowProc(dlg, msg, wp, lp);
  }
}

HWND CreateDialogIndirectParam(HINSTANCE, const DialogTemplate* t, HWND parent, DLGPROC proc,
                               LPARAM init_param) {
  if (!t) return nullptr;
  return CreateDialogFromTemplate(*t, parent, proc, init_param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, const DialogTemplate* t, HWND parent, DLGPROC proc,
                               LPARAM init_param) {
  if (!t) return -1;
  HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
  HWND previous_focus = GetFocus();
  const bool disabled_owner = owner && IsWindowEnabled(owner);
  if (disabled_owner) EnableWindow(owner, FALSE);
  HWND dlg = CreateDialogFromTemplate(*t, owner, proc, init_param);
  INT_PTR result = -1;
  if (dlg) {
    result = RunModalLoop(dlg, [dlg](MSG* m) { return IsDialogMessage(dlg, m); });
  }
  // The owner is enabled again before the dialog hides, so that the
  // activation the hiding passes on can go back to it.
  if (disabled_owner) EnableWindow(owner, TRUE);
  if (dlg && IsWindow(dlg)) {
    SetWindowPos(dlg, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (owner && dlg) SetActiveWindow(owner);
  if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
  if (previous_focus && IsWindow(previous_focus) && !GetFocus()) SetFocus(previous_focus);
  return result;
}

BOOL EndDialog(HWND dlg, INT_PTR result) {
  DialogData* d = DialogDataOf(dlg);
  if (!d) return FALSE;
  d->result = result;
  d->ended = true;
  if (d->modal) {
    PostMessage(dlg, WM_NULL, 0, 0);  // wakes a waiting loop
  } else {
    ShowWindow(dlg, SW_HIDE);
  }
  return TRUE;
}

void GotoDlgCtrlRaw(HWND dlg, HWND ctl) {
  if (!ctl) return;
  if (DialogData* d = DialogDataOf(dlg)) d->last_focus = ctl;
  SetFocus(ctl);
  if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessage(ctl, EM_SETSEL, 0, -1);
  }
}

static void SendCommand(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessage(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

BOOL IsDialogMessage(HWND dlg, MSG* msg) {
  if (!msg || !IsWindow(dlg)) return FALSE;
  if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    HWND focus = GetFocus();
    switch (msg->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        if (HWND next = GetNextDlgTabItem(dlg, focus, GetKeyState(static_cast<int>(VK_SHIFT)) < 0)) {
          GotoDlgCtrlRaw(dlg, next);
        }
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
        if (!focus || !IsChild(dlg, focus)) return TRUE;
        const bool prev = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dlg, focus, prev);
        if (next && next != focus) {
          SetFocus(next);
          if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      }
      case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) break;
        int id = IDOK;
        if (focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
          id = GetDlgCtrlID(focus);
        } else {
          const LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
          if (HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID) id = LOWORD(static_cast<std::uintptr_t>(def));
        }
        SendCommand(dlg, id);
        return TRUE;
      }
      case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) break;
        SendCommand(dlg, IDCANCEL);
        return TRUE;
      default:
        break;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

BOOL SetDlgItemText(HWND dlg, int id, const char* text) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowText(c, text) : FALSE;
}

UINT GetDlgItemText(HWND dlg, int id, char* buf, int n) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    if (buf && n > 0) buf[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(c, buf, n));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed) {
  const std::string s = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dlg, id, s.c_str());
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL is_signed) {
  if (ok) *ok = FALSE;
  HWND c = GetDlgItem(dlg, id);
  if (!c) return 0;
  std::string s = GetWindowTextString(c);
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (is_signed && i < s.size() && s[i] == '-') neg = true, ++i;
  if (i >= s.size()) return 0;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + static_cast<unsigned>(s[i] - '0');
    if (v > 0xFFFFFFFFull) return 0;
  }
  if (is_signed && v > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (ok) *ok = TRUE;
  return neg ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    if (HWND c = GetDlgItem(dlg, id)) SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

BOOL MapDialogRect(HWND dlg, RECT* rc) {
  DialogData* d = DialogDataOf(dlg);
  if (!d || !rc) return FALSE;
  *rc = fyx::gdi::MapDialogRect(*rc, fyx::gdi::DialogBaseUnits(d->font_points));
  return TRUE;
}
