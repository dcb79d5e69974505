// Window state: geometry, Z order, show, enable, focus and activation,
// tab order, repaint requests.
#include <algorithm>
#include <atomic>

#include "platform/gdi/metrics.h"
#include "platform/ui/window_manager.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

thread_local HWND t_focus = nullptr;
thread_local HWND t_active = nullptr;
std::atomic<HWND> g_foreground{nullptr};  // the last window any thread activated

// Under the lock: sets the rectangle; returns the new client size when it
// changed size.
bool SetRectLocked(Window& w, const RECT& rc, RECT* client) {
  const bool resized = (rc.right - rc.left) != (w.rect.right - w.rect.left) ||
                       (rc.bottom - rc.top) != (w.rect.bottom - w.rect.top);
  w.rect = rc;
  *client = ClientRectOf(w);
  return resized;
}

void SendSize(HWND hwnd, UINT type, const RECT& client) {
  SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

void InvalidateLocked(Window& w, const RECT* rc, bool erase) {
  if (!w.redraw || w.destroying) return;
  RECT client = ClientRectOf(w);
  RECT r = rc ? *rc : client;
  r.left = std::max(r.left, client.left);
  r.top = std::max(r.top, client.top);
  r.right = std::min(r.right, client.right);
  r.bottom = std::min(r.bottom, client.bottom);
  if (r.right <= r.left || r.bottom <= r.top) {
    if (rc) return;
    r = client;  // an empty client area still gets its paint message
  }
  if (w.invalid) {
    w.update.left = std::min(w.update.left, r.left);
    w.update.top = std::min(w.update.top, r.top);
    w.update.right = std::max(w.update.right, r.right);
    w.update.bottom = std::max(w.update.bottom, r.bottom);
  } else {
    w.update = r;
    w.invalid = true;
  }
  w.erase = w.erase || erase;
  QueuePaint(w);
}

bool Enabled(const Window* w) { return w && !(w->style & WS_DISABLED); }

bool VisibleChain(const Window* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return true;
    w = Find(w->parent);
  }
  return false;
}

bool EnabledChain(const Window* w) {
  for (; w; w = w->parent ? Find(w->parent) : nullptr) {
    if (!Enabled(w)) return false;
  }
  return true;
}

// Under the lock: a top-level window of this thread that may become active.
bool Activatable(const Window* w) {
  return w && !w->parent && !w->destroying && (w->style & WS_VISIBLE) && Enabled(w) &&
         w->thread_id == GetCurrentThreadId();
}

// Under the lock: is w owned by `owner`, directly or through its owners?
bool OwnedBy(const Window* w, HWND owner) {
  for (int guard = 0; w && w->owner && guard < 64; ++guard) {
    if (w->owner == owner) return true;
    w = Find(w->owner);
  }
  return false;
}

HWND ActivateWindow(HWND hwnd, bool take_focus);

// After activating top: moves the focus into it unless it is already there.
void TakeFocusInto(HWND top) {
  if (!top || t_active != top) return;
  HWND focus = GetFocus();
  if (focus && (focus == top || IsChild(top, focus))) return;
  if (IsIconic(top)) {
    if (focus) SetFocus(nullptr);  // a minimised active window holds no focus
    return;
  }
  HWND remembered = nullptr;
  {
    auto lk = LockWm();
    const Window* w = Find(top);
    if (!w) return;
    const Window* r = Find(w->last_focus);
    if (r && !r->destroying && (r->hwnd == top || IsChild(top, r->hwnd)) && VisibleChain(r) &&
        EnabledChain(r)) {
      remembered = r->hwnd;
    }
  }
  if (remembered) SetFocus(remembered);
  // Else the window itself: a dialog's WM_SETFOCUS passes it on to its first tab stop.
  HWND now = GetFocus();
  if (!now || (now != top && !IsChild(top, now))) SetFocus(top);
}

HWND ActivateWindow(HWND hwnd, bool take_focus) {
  HWND old = GetActiveWindow();
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  hwnd = hwnd ? GetAncestorTopLevel(hwnd) : nullptr;
  if (hwnd == old) return old;
  t_active = hwnd;
  if (hwnd) {
    g_foreground = hwnd;
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    for (int guard = 0; w && w->owner && guard < 64; ++guard) {
      Window* o = Find(w->owner);
      if (!o) break;
      o->last_active_popup = hwnd;
      w = o;
    }
  }
  if (old) SendMessage(old, WM_ACTIVATE, 0 /* WA_INACTIVE */, reinterpret_cast<LPARAM>(hwnd));
  if (hwnd) SendMessage(hwnd, WM_ACTIVATE, 1 /* WA_ACTIVE */, reinterpret_cast<LPARAM>(old));
  if (!take_focus) return old;
  if (hwnd) {
    TakeFocusInto(hwnd);
  } else if (HWND focus = GetFocus(); focus && old && (focus == old || IsChild(old, focus))) {
    SetFocus(nullptr);  // no active window, no focus
  }
  return old;
}

}  // namespace

namespace fyx::ui::detail {
void ActivateNextAfter(HWND leaving) {
  if (GetActiveWindow() != leaving) return;
  HWND next = nullptr;
  {
    auto lk = LockWm();
    const Window* w = Find(leaving);
    if (w && w->owner && Activatable(Find(w->owner))) {
      next = w->owner;
    } else {
      for (HWND t : TopLevels()) {
        const Window* tw = Find(t);
        if (t != leaving && Activatable(tw) && !OwnedBy(tw, leaving)) {
          next = t;
          break;
        }
      }
    }
  }
  ActivateWindow(next, true);
}
}  // namespace fyx::ui::detail

BOOL GetWindowRect(HWND hwnd, RECT* rc) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w || !rc) return FALSE;
  *rc = w->rect;
  if (w->parent) {
    if (const Window* p = Find(w->parent)) {
      const POINT o = ClientOriginOnScreen(*p);
      rc->left += o.x, rc->right += o.x, rc->top += o.y, rc->bottom += o.y;
    }
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rc) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w || !rc) return FALSE;
  *rc = ClientRectOf(*w);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w || !pt) return FALSE;
  const POINT o = ClientOriginOnScreen(*w);
  pt->x -= o.x, pt->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w || !pt) return FALSE;
  const POINT o = ClientOriginOnScreen(*w);
  pt->x += o.x, pt->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
  auto lk = LockWm();
  POINT of{0, 0}, ot{0, 0};
  if (from) {
    const Window* w = Find(from);
    if (!w) return 0;
    of = ClientOriginOnScreen(*w);
  }
  if (to) {
    const Window* w = Find(to);
    if (!w) return 0;
    ot = ClientOriginOnScreen(*w);
  }
  const int dx = of.x - ot.x, dy = of.y - ot.y;
  for (UINT i = 0; i < count; ++i) pts[i].x += dx, pts[i].y += dy;
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  RECT client{};
  bool resized = false;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER) && after != hwnd) {
      std::vector<HWND>* list = &TopLevels();
      if (w->parent) {
        if (Window* p = Find(w->parent)) list = &p->children;
      }
      const bool valid_after = after == HWND_TOP || after == HWND_BOTTOM ||
                               after == HWND_TOPMOST || after == HWND_NOTOPMOST ||
                               std::find(list->begin(), list->end(), after) != list->end();
      if (valid_after) {
        list->erase(std::remove(list->begin(), list->end(), hwnd), list->end());
        if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
          list->insert(list->begin(), hwnd);
        } else if (after == HWND_BOTTOM) {
          list->push_back(hwnd);
        } else {
          auto it = std::find(list->begin(), list->end(), after);
          list->insert(it + 1, hwnd);
        }
      }
    }
    RECT rc = w->rect;
    if (!(flags & SWP_NOMOVE)) {
      const int w0 = rc.right - rc.left, h0 = rc.bottom - rc.top;
      rc = RECT{x, y, x + w0, y + h0};
    }
    if (!(flags & SWP_NOSIZE)) rc.right = rc.left + std::max(cx, 0), rc.bottom = rc.top + std::max(cy, 0);
    resized = SetRectLocked(*w, rc, &client);
    if (resized && !(flags & SWP_NOREDRAW)) InvalidateLocked(*w, nullptr, true);
  }
  if (resized) SendSize(hwnd, SIZE_RESTORED, client);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL AdjustWindowRectEx(RECT* rc, DWORD style, BOOL, DWORD ex_style) {
  if (!rc) return FALSE;
  Window probe;
  probe.style = style;
  probe.ex_style = ex_style;
  probe.rect = RECT{0, 0, 1000, 1000};
  const RECT client = ClientRectOf(probe);
  const int dx = 1000 - client.right, dy = 1000 - client.bottom;
  const int frame = dx / 2;
  rc->left -= frame;
  rc->right += dx - frame;
  rc->top -= dy - frame;
  rc->bottom += frame;
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  bool was_visible = false;
  bool changed = false;
  bool resized = false;
  UINT size_type = SIZE_RESTORED;
  RECT client{};
  bool top_level = false;
  bool first_shown = false;
  const RECT work = fyx::gdi::WorkArea();  // before our lock: never hold it into the painting layer
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    was_visible = (w->style & WS_VISIBLE) != 0;
    top_level = w->parent == nullptr;
    const bool show = cmd != SW_HIDE;
    changed = show != was_visible;
    if (show) {
      w->style |= WS_VISIBLE;
      first_shown = top_level && !w->shown_once;
      w->shown_once = w->shown_once || top_level;
    } else {
      w->style &= ~WS_VISIBLE;
    }
    RECT rc = w->rect;
    if (cmd == SW_SHOWMAXIMIZED && w->show_state != SW_SHOWMAXIMIZED) {
      if (w->show_state == SW_SHOWNORMAL) w->normal_rect = w->rect;
      rc = work;
      w->show_state = SW_SHOWMAXIMIZED;
      w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      size_type = SIZE_MAXIMIZED;
      resized = true;
    } else if ((cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) &&
               w->show_state != SW_SHOWMINIMIZED) {
      if (w->show_state == SW_SHOWNORMAL) w->normal_rect = w->rect;
      w->show_state = SW_SHOWMINIMIZED;
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      rc = RECT{rc.left, rc.top, rc.left, rc.top};
      size_type = SIZE_MINIMIZED;
      resized = true;
    } else if ((cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) && w->show_state != SW_SHOWNORMAL) {
      w->show_state = SW_SHOWNORMAL;
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      rc = w->normal_rect;
      resized = true;
    }
    if (resized) {
      w->rect = rc;
      client = size_type == SIZE_MINIMIZED ? RECT{} : ClientRectOf(*w);
    }
    if (show && (changed || resized)) InvalidateLocked(*w, nullptr, true);
  }
  if (changed) SendMessage(hwnd, WM_SHOWWINDOW, cmd != SW_HIDE, 0);
  if (resized) SendSize(hwnd, size_type, client);
  const bool activating = cmd != SW_HIDE && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
                          cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE;
  if (top_level && activating && (changed || resized)) {
    SetActiveWindow(hwnd);
    TakeFocusInto(hwnd);  // restored while already active: the focus comes back
  }
  // Hiding or minimising the active window passes the activation on.
  if (top_level && (cmd == SW_HIDE || cmd == SW_MINIMIZE) && t_active == hwnd) ActivateNextAfter(hwnd);
  if (first_shown && IsWindow(hwnd)) NotifyTopLevel(hwnd, true);
  return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  auto lk = LockWm();
  return VisibleChain(Find(hwnd)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w && w->show_state == SW_SHOWMINIMIZED;
}

BOOL IsZoomed(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w && w->show_state == SW_SHOWMAXIMIZED;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  if (!w || !wp) return FALSE;
  wp->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE : static_cast<UINT>(w->show_state);
  wp->rcNormalPosition = w->show_state == SW_SHOWNORMAL ? w->rect : w->normal_rect;
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool was_disabled = false;
  bool changed = false;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    was_disabled = (w->style & WS_DISABLED) != 0;
    changed = was_disabled == (enable != FALSE);
    if (enable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
    }
  }
  if (!changed) return was_disabled;
  if (!enable && t_focus && (t_focus == hwnd || IsChild(hwnd, t_focus))) SetFocus(nullptr);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  auto lk = LockWm();
  return Enabled(Find(hwnd)) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
  HWND old = t_focus;
  if (hwnd) {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w || w->thread_id != GetCurrentThreadId() || w->destroying) return nullptr;
    for (const Window* a = w; a; a = a->parent ? Find(a->parent) : nullptr) {
      if (!Enabled(a)) return nullptr;
    }
  }
  if (old == hwnd) return old;
  if (hwnd) {
    HWND top = GetAncestorTopLevel(hwnd);
    if (top != t_active) ActivateWindow(top, false);
    auto lk = LockWm();
    if (Window* tw = Find(top)) tw->last_focus = hwnd;
  }
  t_focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && t_focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  if (t_focus && !IsWindow(t_focus)) t_focus = nullptr;
  return t_focus;
}

HWND GetActiveWindow() {
  if (t_active && !IsWindow(t_active)) t_active = nullptr;
  return t_active;
}

HWND SetActiveWindow(HWND hwnd) { return ActivateWindow(hwnd, true); }

HWND GetLastActivePopup(HWND owner) {
  auto lk = LockWm();
  const Window* w = Find(owner);
  if (!w) return nullptr;
  const Window* p = Find(w->last_active_popup);
  if (p && !p->destroying && (p->style & WS_VISIBLE) && OwnedBy(p, owner)) return p->hwnd;
  return owner;
}

HWND GetForegroundWindow() {
  HWND h = g_foreground.load();
  return IsWindow(h) ? h : nullptr;
}
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> stops;
  {
    auto lk = LockWm();
    const Window* d = Find(dlg);
    if (!d) return nullptr;
    for (HWND c : d->children) {
      const Window* cw = Find(c);
      if (cw && (cw->style & WS_TABSTOP) && (cw->style & WS_VISIBLE) && Enabled(cw)) {
        stops.push_back(c);
      }
    }
    if (ctl && !Find(ctl)) ctl = nullptr;
    // A control inside a nested child: step from its child of dlg.
    while (ctl) {
      const Window* cw = Find(ctl);
      if (!cw || cw->parent == dlg) break;
      ctl = cw->parent;
    }
    if (stops.empty()) return nullptr;
    std::vector<HWND> all = d->children;
    if (!ctl) return previous ? stops.back() : stops.front();
    auto pos = std::find(all.begin(), all.end(), ctl);
    if (pos == all.end()) return previous ? stops.back() : stops.front();
    const size_t n = all.size();
    size_t i = static_cast<size_t>(pos - all.begin());
    for (size_t step = 1; step <= n; ++step) {
      const size_t j = previous ? (i + n - step) % n : (i + step) % n;
      if (std::find(stops.begin(), stops.end(), all[j]) != stops.end()) return all[j];
    }
  }
  return nullptr;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  auto lk = LockWm();
  const Window* d = Find(dlg);
  if (!d || !Find(ctl)) return nullptr;
  const auto& all = d->children;
  auto pos = std::find(all.begin(), all.end(), ctl);
  if (pos == all.end()) return nullptr;
  // The group: back to its WS_GROUP start, forward to the next WS_GROUP.
  size_t start = static_cast<size_t>(pos - all.begin());
  while (start > 0 && !(Find(all[start])->style & WS_GROUP)) --start;
  size_t end = start + 1;
  while (end < all.size() && !(Find(all[end])->style & WS_GROUP)) ++end;
  const size_t n = end - start;
  const size_t i = static_cast<size_t>(pos - all.begin()) - start;
  for (size_t step = 1; step <= n; ++step) {
    const size_t j = start + (previous ? (i + n - step) % n : (i + step) % n);
    const Window* cw = Find(all[j]);
    if (cw && (cw->style & WS_VISIBLE) && Enabled(cw)) return all[j];
  }
  return ctl;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  InvalidateLocked(*w, rc, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->invalid = false;
  w->erase = false;
  UnqueuePaint(*w);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rc) *rc = w->invalid ? w->update : RECT{};
  return w->invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  bool invalid = false;
  {
    auto lk = LockWm();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    invalid = w->invalid && w->redraw;
    if (invalid) UnqueuePaint(*w);
  }
  if (invalid) SendMessage(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rc, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rc);
  if (flags & RDW_ALLCHILDREN) {
    std::vector<HWND> kids;
    {
      auto lk = LockWm();
      if (const Window* w = Find(hwnd)) kids = w->children;
    }
    for (HWND c : kids) RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int, int, const RECT*, const RECT*) {
  return InvalidateRect(hwnd, nullptr, TRUE);
}

BOOL CenterWindowOver(HWND hwnd, HWND alternate) {
  RECT me{}, ref{};
  if (!GetWindowRect(hwnd, &me)) return FALSE;
  HWND over = alternate;
  bool child = false;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    child = w && w->parent;
    if (!over) over = child ? w->parent : w->owner;
  }
  RECT area = fyx::gdi::WorkArea();
  if (child) {
    // A child centres in its parent's client coordinates, over the
    // reference's client area, and stays inside the parent.
    HWND parent = GetParent(hwnd);
    GetClientRect(parent, &area);
    GetClientRect(over, &ref);
    MapWindowPoints(over, parent, reinterpret_cast<POINT*>(&ref), 2);
  } else if (over && IsWindowVisible(over) && !IsIconic(over)) {
    GetWindowRect(over, &ref);
  } else {
    ref = area;
  }
  const int w = me.right - me.left, h = me.bottom - me.top;
  int x = (ref.left + ref.right) / 2 - w / 2;
  int y = (ref.top + ref.bottom) / 2 - h / 2;
  x = std::max(area.left, std::min(x, area.right - w));
  y = std::max(area.top, std::min(y, area.bottom - h));
  return SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace fyx::ui {

BOOL TakeUpdateRegion(HWND hwnd, RECT* rc, BOOL* erase) {
  auto lk = LockWm();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const bool had = w->invalid;
  if (rc) *rc = had ? w->update : RECT{};
  if (erase) *erase = had && w->erase;
  w->invalid = false;
  w->erase = false;
  UnqueuePaint(*w);
  return had ? TRUE : FALSE;
}

}  // namespace fyx::ui

namespace fyx::ui::detail {
void SetRedrawFlag(HWND hwnd, bool on) {
  auto lk = LockWm();
  if (Window* w = Find(hwnd)) w->redraw = on;
}
void ClearFocusIfDead() {
  if (t_focus && !IsWindow(t_focus)) t_focus = nullptr;
}
}  // namespace fyx::ui::detail
