// Window records: the handle table, creation, destruction, the tree, ids,
// window longs and text.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/input.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/window_manager.h"

namespace fyx::ui::detail {

bool LookupClass(const char* name, ClassInfo* out);

std::recursive_mutex& WmMutex() {
  static auto* m = new std::recursive_mutex();
  return *m;
}

namespace {

// Guarded by the window-manager lock.
std::unordered_map<HWND, std::shared_ptr<Window>>& Table() {
  static auto* t = new std::unordered_map<HWND, std::shared_ptr<Window>>();
  return *t;
}
std::uintptr_t g_next_handle = 0x10000;  // guarded by the window-manager lock; never reused

thread_local CreateHook t_create_hook = nullptr;
thread_local void* t_create_context = nullptr;

std::vector<HWND>& SiblingsOf(Window& w) {
  if (w.parent) {
    if (Window* p = Find(w.parent)) return p->children;
  }
  return TopLevels();
}

void Unlink(Window& w) {
  auto& list = SiblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

}  // namespace

std::vector<HWND>& TopLevels() {
  static auto* t = new std::vector<HWND>();
  return *t;
}

Window* Find(HWND hwnd) {
  auto& t = Table();
  auto it = t.find(hwnd);
  return it == t.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> FindShared(HWND hwnd) {
  auto& t = Table();
  auto it = t.find(hwnd);
  return it == t.end() ? nullptr : it->second;
}

void SetCreateHook(CreateHook hook, void* context) {
  t_create_hook = hook;
  t_create_context = context;
}

// The fixed non-client frame: the offset of the client area's top-left
// corner inside the window rectangle (the frame is the same on every side).
static POINT ClientOffset(const Window& w) {
  int frame = 0;
  if (w.style & WS_THICKFRAME) {
    frame = 4;
  } else if (w.style & (WS_BORDER | WS_DLGFRAME)) {
    frame = 1;
  }
  if (w.ex_style & WS_EX_CLIENTEDGE) frame += 2;
  const int caption = (w.style & WS_CAPTION) == WS_CAPTION ? 20 : 0;
  return POINT{frame, frame + caption};
}

RECT ClientRectOf(const Window& w) {
  const POINT off = ClientOffset(w);
  int cx = (w.rect.right - w.rect.left) - 2 * off.x;
  int cy = (w.rect.bottom - w.rect.top) - off.x - off.y;
  if (w.style & WS_VSCROLL) cx -= 17;
  if (w.style & WS_HSCROLL) cy -= 17;
  return RECT{0, 0, std::max(cx, 0), std::max(cy, 0)};
}

std::vector<HWND> ChildrenOf(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w ? w->children : std::vector<HWND>();
}

MSG MakeMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  return m;
}

POINT ClientOriginOnScreen(const Window& w) {
  POINT origin{w.rect.left, w.rect.top};
  if (w.parent) {
    if (const Window* p = Find(w.parent)) {
      const POINT po = ClientOriginOnScreen(*p);
      origin.x += po.x;
      origin.y += po.y;
    }
  }
  const POINT off = ClientOffset(w);
  origin.x += off.x;
  origin.y += off.y;
  return origin;
}

LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool sent) {
  WNDPROC proc = nullptr;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w) return 0;
    proc = w->proc;
  }
  if (!proc) return 0;
  LogMessage(hwnd, msg, wp, lp, sent);
  return proc(hwnd, msg, wp, lp);
}

// Marks a destroyed window dead: unlinks it, drops its queue work, frees the
// handle for ever.
static void Bury(HWND hwnd) {
  std::shared_ptr<Window> keep;
  {
    auto lk = LockWm();
    keep = FindShared(hwnd);
    if (!keep) return;
    Unlink(*keep);
    for (HWND c : keep->children) {
      if (Window* cw = Find(c)) cw->parent = nullptr;
    }
    Table().erase(hwnd);
    PurgeQueuedFor(hwnd, keep->queue);
  }
}

static void CollectPreOrder(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  for (HWND c : ChildrenOf(hwnd)) CollectPreOrder(c, out);
}

}  // namespace fyx::ui::detail

using namespace fyx::ui;
using namespace fyx::ui::detail;

HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, HMENU menu_or_id, HINSTANCE inst,
                    void* param) {
  ClassInfo ci;
  if (!LookupClass(class_name, &ci)) return nullptr;
  const auto& queue = MyQueue();
  HWND hwnd = nullptr;
  {
    auto lk = LockWm();
    Window* p = parent ? Find(parent) : nullptr;
    if (parent && !p) return nullptr;
    if ((style & WS_CHILD) && !p) return nullptr;
    auto w = std::make_shared<Window>();
    hwnd = reinterpret_cast<HWND>(g_next_handle);
    g_next_handle += 0x10;
    w->hwnd = hwnd;
    w->queue = queue;
    w->thread_id = queue->thread_id;
    w->cls = ci;
    w->proc = ci.proc;
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = inst;
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    if (cx == CW_USEDEFAULT) cx = 0, cy = 0;
    w->rect = RECT{x, y, x + cx, y + cy};
    w->normal_rect = w->rect;
    w->text = text ? text : "";
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu_or_id));
      p->children.push_back(hwnd);
    } else {
      // The owner of a top-level window is always a top-level window.
      HWND owner = parent;
      while (owner) {
        Window* ow = Find(owner);
        if (!ow || !ow->parent) break;
        owner = ow->parent;
      }
      w->owner = owner;
      TopLevels().insert(TopLevels().begin(), hwnd);
    }
    Table()[hwnd] = w;
  }
  if (t_create_hook) {
    CreateHook hook = t_create_hook;
    void* ctx = t_create_context;
    t_create_hook = nullptr;
    t_create_context = nullptr;
    hook(hwnd, ctx);
  }
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu_or_id;
  cs.hwndParent = parent;
  cs.x = x, cs.y = y, cs.cx = cx, cs.cy = cy;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = text;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  const LPARAM lp = reinterpret_cast<LPARAM>(&cs);
  if (!CallProcedure(hwnd, WM_NCCREATE, 0, lp, true)) {
    CallProcedure(hwnd, WM_NCDESTROY, 0, 0, true);
    Bury(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  if (CallProcedure(hwnd, WM_CREATE, 0, lp, true) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  RECT client{};
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    w->created = true;
    client = ClientRectOf(*w);
  }
  CallProcedure(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom), true);
  if (!IsWindow(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    if (style & WS_MAXIMIZE) {
      ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    } else if (style & WS_MINIMIZE) {
      ShowWindow(hwnd, SW_MINIMIZE);
    } else {
      ShowWindow(hwnd, SW_SHOW);
    }
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> owned;
  bool was_shown = false;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w || w->destroying) return FALSE;
    if (w->thread_id != GetCurrentThreadId()) return FALSE;
    w->destroying = true;
    was_shown = !w->parent && w->shown_once;
    for (HWND top : TopLevels()) {
      const Window* tw = Find(top);
      if (tw && tw->owner == hwnd) owned.push_back(top);
    }
  }
  // Hide it and move the focus and activation away.
  {
    auto lk = LockWm();
    if (Window* w = Find(hwnd)) w->style &= ~WS_VISIBLE;
  }
  ActivateNextAfter(hwnd);
  HWND focus = GetFocus();
  if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
  for (HWND o : owned) DestroyWindow(o);
  if (was_shown) NotifyTopLevel(hwnd, false);

  std::vector<HWND> tree;
  CollectPreOrder(hwnd, tree);
  {
    auto lk = LockWm();
    for (HWND h : tree) {
      if (Window* w = Find(h)) w->destroying = true;
    }
  }
  for (HWND h : tree) CallProcedure(h, WM_DESTROY, 0, 0, true);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    CallProcedure(*it, WM_NCDESTROY, 0, 0, true);
    Bury(*it);
  }
  return TRUE;
}

namespace {

// A thread's windows go with it, as the system destroys them when the
// thread ends: each tree of them from its root, in the order they were made.
void DestroyThreadWindows() {
  const DWORD me = GetCurrentThreadId();
  std::vector<HWND> roots;
  {
    auto lk = LockWm();
    for (const auto& [h, w] : Table()) {
      if (w->thread_id != me || w->destroying) continue;
      const Window* parent = w->parent ? Find(w->parent) : nullptr;
      if (parent && parent->thread_id == me) continue;
      roots.push_back(h);
    }
  }
  std::sort(roots.begin(), roots.end());  // handles grow with creation
  for (HWND h : roots)
    if (IsWindow(h)) DestroyWindow(h);
}

const bool g_thread_windows_hooked = (fyx::SetThreadExitHook(&DestroyThreadWindows), true);

}  // namespace

BOOL IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  auto lk = LockWm();
  return Find(hwnd) != nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* process_id) {
  if (process_id) *process_id = 1;
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w ? w->thread_id : 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  return proc(hwnd, msg, wp, lp);
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWLP_USERDATA: return w->user_data;
    case DWLP_MSGRESULT: return w->msg_result;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_ID:
      old = w->id;
      w->id = static_cast<int>(value);
      break;
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      w->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->ex_style);
      w->ex_style = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      old = w->user_data;
      w->user_data = value;
      break;
    case DWLP_MSGRESULT:
      old = w->msg_result;
      w->msg_result = value;
      break;
    default: return 0;
  }
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

HWND GetParent(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND SetParent(HWND hwnd, HWND parent) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w || (parent && !Find(parent)) || parent == hwnd) return nullptr;
  HWND old = w->parent;
  auto& list = w->parent ? Find(w->parent)->children : TopLevels();
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  if (parent) {
    w->parent = parent;
    w->style |= WS_CHILD;
    Find(parent)->children.insert(Find(parent)->children.begin(), hwnd);
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    TopLevels().insert(TopLevels().begin(), hwnd);
  }
  return old;
}

HWND GetWindow(HWND hwnd, UINT rel) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (rel == GW_OWNER) return w->owner;
  if (rel == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  Window* p = w->parent ? Find(w->parent) : nullptr;
  const auto& list = p ? p->children : TopLevels();
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return nullptr;
  switch (rel) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  auto lk = LockWm();
  if (!hwnd) return TopLevels().empty() ? nullptr : TopLevels().front();
  Window* w = Find(hwnd);
  return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND GetAncestorTopLevel(HWND hwnd) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->hwnd : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetDesktopWindow() { return nullptr; }

HWND GetDlgItem(HWND dlg, int id) {
  auto lk = LockWm();
  const Window* w = Find(dlg);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    const Window* cw = Find(c);
    if (cw && cw->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w ? w->id : 0;
}

int SetDlgCtrlID(HWND hwnd, int id) { return static_cast<int>(SetWindowLongPtr(hwnd, GWLP_ID, id)); }

static BOOL EnumChildrenDeep(HWND parent, BOOL (*proc)(HWND, LPARAM), LPARAM lp) {
  if (!IsWindow(parent)) return FALSE;
  for (HWND c : ChildrenOf(parent)) {
    if (!IsWindow(c)) continue;
    if (!proc(c, lp)) return FALSE;
    if (!EnumChildrenDeep(c, proc, lp)) return FALSE;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, BOOL (*proc)(HWND, LPARAM), LPARAM lp) {
  if (!proc) return FALSE;
  EnumChildrenDeep(parent, proc, lp);
  return TRUE;
}

BOOL EnumWindows(BOOL (*proc)(HWND, LPARAM), LPARAM lp) {
  if (!proc) return FALSE;
  std::vector<HWND> tops;
  {
    auto lk = LockWm();
    tops = TopLevels();
  }
  for (HWND h : tops) {
    if (IsWindow(h) && !proc(h, lp)) break;
  }
  return TRUE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, char* buf, int n) {
  if (!buf || n <= 0) return 0;
  buf[0] = '\0';
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(HWND hwnd) {
  if (!IsWindow(hwnd)) return std::string();
  // Room for the UTF-8 form: at most 3 bytes per 936 byte... and a margin.
  const int len = GetWindowTextLength(hwnd);
  std::string buf(static_cast<size_t>(len) * 2 + 4, '\0');
  const int got = GetWindowText(hwnd, buf.data(), static_cast<int>(buf.size()));
  buf.resize(static_cast<size_t>(std::max(got, 0)));
  return buf;
}

namespace fyx::ui {

void* GetControlData(HWND hwnd) {
  auto lk = detail::LockWm();
  const Window* w = Find(hwnd);
  return w ? w->control_data : nullptr;
}

void SetControlData(HWND hwnd, void* data) {
  auto lk = detail::LockWm();
  if (Window* w = Find(hwnd)) w->control_data = data;
}

bool IsOwnerThread(HWND hwnd) {
  auto lk = detail::LockWm();
  const Window* w = Find(hwnd);
  return w && w->thread_id == GetCurrentThreadId();
}

HFONT GetStoredFont(HWND hwnd) {
  auto lk = detail::LockWm();
  const Window* w = Find(hwnd);
  return w ? w->font : nullptr;
}

bool IsRedrawEnabled(HWND hwnd) {
  auto lk = detail::LockWm();
  const Window* w = Find(hwnd);
  return w && w->redraw;
}

}  // namespace fyx::ui
