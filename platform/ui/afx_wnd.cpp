// CCmdTarget and CWnd: binding, dispatch through message maps, reflection,
// the notification lockout.
#include "platform/ui/afx_wnd.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/ui/afx_app.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_manager.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

using fyx::afx::MapKind;
using fyx::afx::MessageMap;
using fyx::afx::MessageMapEntry;

namespace {

struct Binding {
  CWnd* wnd = nullptr;
  AFX_MODULE_STATE* state = nullptr;
};

std::mutex g_bind_mu;
std::map<HWND, Binding>& Bindings() {  // guarded by g_bind_mu
  static auto* m = new std::map<HWND, Binding>();
  return *m;
}

Binding BindingOf(HWND h) {
  std::lock_guard<std::mutex> g(g_bind_mu);
  auto it = Bindings().find(h);
  return it == Bindings().end() ? Binding{} : it->second;
}

struct FrameworkMsg {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
thread_local std::vector<FrameworkMsg> t_msgs;
thread_local MSG t_current_msg;
thread_local HWND t_lockout = nullptr;
thread_local std::map<HWND, std::unique_ptr<CWnd>>* t_temps = nullptr;

}  // namespace

// ---- message maps ----

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{MapKind::End, 0, 0, 0, 0, nullptr, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}
const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace fyx::afx {

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT msg) {
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapKind::End; ++e) {
      if (e->kind == MapKind::Message && e->message == msg) return e;
      if (e->kind == MapKind::RegisteredMessage && e->message_ref && *e->message_ref == msg && msg) return e;
    }
  }
  return nullptr;
}

const MessageMapEntry* FindCommandEntry(const MessageMap* map, MapKind kind, UINT code, UINT id) {
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapKind::End; ++e) {
      if (e->kind == kind && e->code == code && id >= e->id && id <= e->last_id) return e;
    }
  }
  return nullptr;
}

void BindOnCreate(HWND hwnd, void* ctx) {
  CWnd* w = static_cast<CWnd*>(ctx);
  w->Attach(hwnd);
  w->m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_WndProc)));
}

HWND LockoutWindow() { return t_lockout; }
ScopedNotifyLockout::ScopedNotifyLockout(HWND hwnd) : previous_(t_lockout) { t_lockout = hwnd; }
ScopedNotifyLockout::~ScopedNotifyLockout() { t_lockout = previous_; }

LRESULT CALLBACK_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const Binding b = BindingOf(hwnd);
  if (!b.wnd) return DefWindowProc(hwnd, msg, wp, lp);
  AFX_MAINTAIN_STATE state(b.state);
  CWnd* w = b.wnd;
  t_msgs.push_back(FrameworkMsg{hwnd, msg, wp, lp});
  LRESULT r = 0;
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
    CTLCOLOR c{reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp), msg - WM_CTLCOLORMSGBOX};
    r = w->WindowProc(WM_CTLCOLOR, wp, reinterpret_cast<LPARAM>(&c));
  } else {
    r = w->WindowProc(msg, wp, lp);
  }
  t_msgs.pop_back();
  if (msg == WM_NCDESTROY && BindingOf(hwnd).wnd == w) {
    if (GetWindowLongPtr(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CALLBACK_WndProc) && w->m_pfnSuper) {
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w->m_pfnSuper));
    }
    w->Detach();
    w->PostNcDestroy();
  }
  return r;
}

}  // namespace fyx::afx

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, NMHDR* notify, LRESULT* result) {
  LRESULT dummy = 0;
  if (!result) result = &dummy;
  const UINT ucode = static_cast<UINT>(code);
  for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapKind::End; ++e) {
      bool match = false;
      const bool in_range = id >= e->id && id <= e->last_id;
      if (notify) {
        match = (e->kind == MapKind::Notify || e->kind == MapKind::NotifyRange) && e->code == ucode && in_range;
      } else {
        match = ((e->kind == MapKind::Command || e->kind == MapKind::CommandRange) && (code == 0 || code == 1) &&
                 in_range) ||
                ((e->kind == MapKind::Control || e->kind == MapKind::ControlRange) && e->code == ucode && in_range);
      }
      if (!match) continue;
      bool handled = true;
      e->thunk(this, id, 0, reinterpret_cast<LPARAM>(notify), result, &handled);
      if (handled) return TRUE;
    }
  }
  return FALSE;
}

// ---- CWnd ----

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && BindingOf(m_hWnd).wnd == this) {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    if (m_hWnd) Detach();
  }
}

const MessageMap* CWnd::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{MapKind::End, 0, 0, 0, 0, nullptr, nullptr}};
  static const MessageMap map = {&CCmdTarget::GetThisMessageMap, entries};
  return &map;
}
const MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  // As in the class library, the permanent maps are per thread: another
  // thread's window has no permanent object here.
  if (!hwnd || !fyx::ui::IsOwnerThread(hwnd)) return nullptr;
  std::lock_guard<std::mutex> g(g_bind_mu);
  auto& m = AfxGetModuleState()->m_windows;
  auto it = m.find(hwnd);
  return it == m.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  if (!t_temps) t_temps = new std::map<HWND, std::unique_ptr<CWnd>>();
  auto& temps = *t_temps;
  auto it = temps.find(hwnd);
  if (it != temps.end()) return it->second.get();
  for (auto i = temps.begin(); i != temps.end();) {  // drop wrappers of dead windows
    if (!::IsWindow(i->first)) {
      i->second->m_hWnd = nullptr;
      i = temps.erase(i);
    } else {
      ++i;
    }
  }
  auto w = std::make_unique<CWnd>();
  w->m_hWnd = hwnd;
  CWnd* raw = w.get();
  temps[hwnd] = std::move(w);
  return raw;
}

void AfxDeleteTempMap() {
  if (!t_temps) return;
  for (auto& [h, w] : *t_temps) w->m_hWnd = nullptr;
  t_temps->clear();
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  m_hWnd = hwnd;
  AFX_MODULE_STATE* state = AfxGetModuleState();
  std::lock_guard<std::mutex> g(g_bind_mu);
  state->m_windows[hwnd] = this;
  Bindings()[hwnd] = Binding{this, state};
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> g(g_bind_mu);
    auto it = Bindings().find(h);
    if (it != Bindings().end() && it->second.wnd == this) {
      AFX_MODULE_STATE* state = it->second.state;
      Bindings().erase(it);
      auto w = state->m_windows.find(h);
      if (w != state->m_windows.end() && w->second == this) state->m_windows.erase(w);
    }
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&fyx::afx::CALLBACK_WndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND h = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (m_pfnSuper) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* class_name, const char* text, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param) {
  return CreateEx(0, class_name, text, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD ex_style, const char* class_name, const char* text, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs;
  cs.dwExStyle = ex_style;
  cs.lpszClass = class_name;
  cs.lpszName = text;
  cs.style = static_cast<LONG>(style);
  cs.x = rect.left, cs.y = rect.top, cs.cx = rect.right - rect.left, cs.cy = rect.bottom - rect.top;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id));
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) return FALSE;
  fyx::ui::detail::SetCreateHook(&fyx::afx::BindOnCreate, this);
  HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                            cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  fyx::ui::detail::SetCreateHook(nullptr, nullptr);
  return h != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  const bool bound = BindingOf(h).wnd == this;
  const BOOL r = ::DestroyWindow(h);
  // A bound window detaches itself at WM_NCDESTROY; an attached one here.
  if (!bound && m_hWnd == h) Detach();
  return r;
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::SendMessage(m_hWnd, msg, wp, lp); }
BOOL CWnd::PostMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::PostMessage(m_hWnd, msg, wp, lp); }
LRESULT CWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wp, LPARAM lp) const {
  return ::SendDlgItemMessage(m_hWnd, id, msg, wp, lp);
}
void CWnd::SendMessageToDescendants(UINT msg, WPARAM wp, LPARAM lp, BOOL deep) const {
  ::SendMessageToDescendants(m_hWnd, msg, wp, lp, deep);
}

const MSG* CWnd::GetCurrentMessage() {
  if (t_msgs.empty()) return fyx::ui::CurrentMessage();
  const FrameworkMsg& m = t_msgs.back();
  t_current_msg.hwnd = m.hwnd;
  t_current_msg.message = m.msg;
  t_current_msg.wParam = m.wp;
  t_current_msg.lParam = m.lp;
  return &t_current_msg;
}

LRESULT CWnd::Default() {
  if (t_msgs.empty()) return 0;
  const FrameworkMsg m = t_msgs.back();
  if (m.hwnd != m_hWnd) return 0;
  return DefWindowProc(m.msg, m.wp, m.lp);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestorTopLevel(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT rel) const { return FromHandle(::GetWindow(m_hWnd, rel)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return ::SetDlgCtrlID(m_hWnd, id); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* ctl, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* ctl, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
}

void CWnd::SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(char* buf, int n) const { return ::GetWindowText(m_hWnd, buf, n); }
void CWnd::GetWindowText(std::string& out) const { out = ::GetWindowTextString(m_hWnd); }
std::string CWnd::GetWindowTextString() const { return ::GetWindowTextString(m_hWnd); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, const char* text) { ::SetDlgItemText(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, std::string& out) const {
  out = ::GetWindowTextString(::GetDlgItem(m_hWnd, id));
  return static_cast<int>(out.size());
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL is_signed) { ::SetDlgItemInt(m_hWnd, id, value, is_signed); }
UINT CWnd::GetDlgItemInt(int id, BOOL* ok, BOOL is_signed) const {
  return ::GetDlgItemInt(m_hWnd, id, ok, is_signed);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swp_flags) {
  const DWORD old = GetStyle();
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(now));
  if (swp_flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags) {
  const DWORD old = GetExStyle();
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(now));
  if (swp_flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  return TRUE;
}

void CWnd::GetWindowRect(RECT* rc) const { ::GetWindowRect(m_hWnd, rc); }
void CWnd::GetClientRect(RECT* rc) const { ::GetClientRect(m_hWnd, rc); }
void CWnd::ScreenToClient(POINT* pt) const { ::ScreenToClient(m_hWnd, pt); }
void CWnd::ScreenToClient(RECT* rc) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rc), 2); }
void CWnd::ClientToScreen(POINT* pt) const { ::ClientToScreen(m_hWnd, pt); }
void CWnd::ClientToScreen(RECT* rc) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rc), 2); }
void CWnd::MapWindowPoints(CWnd* to, RECT* rc) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<POINT*>(rc), 2);
}
void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
void CWnd::MoveWindow(const RECT* rc, BOOL repaint) {
  ::MoveWindow(m_hWnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}
void CWnd::CenterWindow(CWnd* alternate) { CenterWindowOver(m_hWnd, alternate ? alternate->m_hWnd : nullptr); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* wp) const { return ::GetWindowPlacement(m_hWnd, wp); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
HFONT CWnd::GetFontHandle() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rc, BOOL erase) { ::InvalidateRect(m_hWnd, rc, erase); }
void CWnd::ValidateRect(const RECT* rc) { ::ValidateRect(m_hWnd, rc); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(const RECT* rc, HRGN rgn, UINT flags) { return ::RedrawWindow(m_hWnd, rc, rgn, flags); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse_ms, void* must_be_null) {
  return ::SetTimer(m_hWnd, id, elapse_ms, must_be_null);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (!OnWndMsg(msg, wp, lp, &result)) result = DefWindowProc(msg, wp, lp);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLOR && lp) {
    // Back to the raw form for the previous procedure.
    const CTLCOLOR* c = reinterpret_cast<const CTLCOLOR*>(lp);
    msg = WM_CTLCOLORMSGBOX + c->nCtlType;
    wp = reinterpret_cast<WPARAM>(c->hDC);
    lp = reinterpret_cast<LPARAM>(c->hWnd);
  }
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wp, lp);
  return ::DefWindowProc(m_hWnd, msg, wp, lp);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (msg == WM_COMMAND) {
    if (!OnCommand(wp, lp)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (msg == WM_NOTIFY) {
    if (!lp) return FALSE;
    LRESULT r = 0;
    if (!OnNotify(wp, lp, &r)) return FALSE;
    *result = r;
    return TRUE;
  }
  const MessageMapEntry* e = fyx::afx::FindMessageEntry(GetMessageMap(), msg);
  if (!e) return FALSE;
  bool handled = true;
  const LRESULT r = e->thunk(this, 0, wp, lp, nullptr, &handled);
  if (!handled) return FALSE;
  *result = r;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp);
  const int code = HIWORD(wp);
  HWND ctl = reinterpret_cast<HWND>(lp);
  if (ctl) {
    if (t_lockout && t_lockout == m_hWnd) return TRUE;  // UpdateData is running
    CWnd* child = FromHandlePermanent(ctl);
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wp, lp, nullptr)) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  NMHDR* n = reinterpret_cast<NMHDR*>(lp);
  if (t_lockout && t_lockout == m_hWnd) return TRUE;
  CWnd* child = FromHandlePermanent(n->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, wp, lp, result)) return TRUE;
  return OnCmdMsg(static_cast<UINT>(n->idFrom), static_cast<int>(n->code), n, result);
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  return ReflectChildNotify(msg, wp, lp, result);
}

BOOL CWnd::ReflectChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  LRESULT dummy = 0;
  if (!result) result = &dummy;
  const MessageMapEntry* e = nullptr;
  if (msg == WM_COMMAND) {
    e = fyx::afx::FindCommandEntry(GetMessageMap(), MapKind::ControlReflect, HIWORD(wp), 0);
  } else if (msg == WM_NOTIFY && lp) {
    e = fyx::afx::FindCommandEntry(GetMessageMap(), MapKind::NotifyReflect,
                                   reinterpret_cast<NMHDR*>(lp)->code, 0);
  }
  if (!e) return FALSE;
  bool handled = true;
  e->thunk(this, 0, wp, lp, result, &handled);
  return handled ? TRUE : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PostNcDestroy() {}
void CWnd::PreSubclassWindow() {}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
