#include "platform/controls/toolbar.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

constexpr int kSeparatorWidth = 8;

struct Button {
  int command = 0;
  BYTE state = TBSTATE_ENABLED;
  BYTE style = TBSTYLE_BUTTON;
  int bitmap = 0;
  DWORD_PTR data = 0;
};

struct ToolbarState : ControlState {
  std::vector<Button> buttons;
  SIZE bitmap{16, 15};
  SIZE button{23, 22};
  RECT borders;
  int pressed = -1;
  std::vector<ToolBarImage> images;
};

std::mutex& ResourceLock() {
  static std::mutex m;
  return m;
}
// Guarded by ResourceLock(); entries are never removed, only replaced.
std::map<int, ToolBarResource>& Resources() {
  static std::map<int, ToolBarResource> r;
  return r;
}
std::atomic<bool> g_creation_fails{false};

bool ItemRect(const ToolbarState* s, int index, RECT* rc) {
  if (!rc || index < 0 || index >= static_cast<int>(s->buttons.size())) return false;
  int x = s->borders.left;
  for (int i = 0; i < static_cast<int>(s->buttons.size()); ++i) {
    const Button& b = s->buttons[i];
    const bool hidden = b.state & TBSTATE_HIDDEN;
    const int w = hidden ? 0 : (b.style & TBSTYLE_SEP) ? kSeparatorWidth : s->button.cx;
    if (i == index) {
      *rc = {x, s->borders.top, x + w, s->borders.top + s->button.cy};
      return true;
    }
    x += w;
  }
  return false;
}

int HitButton(const ToolbarState* s, POINT pt) {
  for (int i = 0; i < static_cast<int>(s->buttons.size()); ++i) {
    RECT rc;
    ItemRect(s, i, &rc);
    if (!(s->buttons[i].style & TBSTYLE_SEP) && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top &&
        pt.y < rc.bottom)
      return i;
  }
  return -1;
}

int IndexOf(const ToolbarState* s, WPARAM command) {
  for (int i = 0; i < static_cast<int>(s->buttons.size()); ++i)
    if (!(s->buttons[i].style & TBSTYLE_SEP) && s->buttons[i].command == static_cast<int>(command)) return i;
  return -1;
}

void SetStateBit(HWND hwnd, ToolbarState* s, WPARAM command, BYTE bit, bool on) {
  int i = IndexOf(s, command);
  if (i < 0) return;
  BYTE& st = s->buttons[i].state;
  st = on ? (st | bit) : (st & ~bit);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, ToolbarState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolidRect(dc, &client, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < static_cast<int>(s->buttons.size()); ++i) {
    const Button& b = s->buttons[i];
    if ((b.style & TBSTYLE_SEP) || (b.state & TBSTATE_HIDDEN)) continue;
    RECT rc;
    ItemRect(s, i, &rc);
    const bool sunk = b.state & (TBSTATE_PRESSED | TBSTATE_CHECKED);
    Draw3dRect(dc, &rc, GetSysColor(sunk ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT),
               GetSysColor(sunk ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW));
    if (b.bitmap < 0 || b.bitmap >= static_cast<int>(s->images.size())) continue;
    const ToolBarImage& image = s->images[b.bitmap];
    const COLORREF ink = GetSysColor((b.state & TBSTATE_ENABLED) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const int x0 = (rc.left + rc.right - s->bitmap.cx) / 2 + (sunk ? 1 : 0);
    const int y0 = (rc.top + rc.bottom - s->bitmap.cy) / 2 + (sunk ? 1 : 0);
    // One fill per run of inked pixels, kept inside the bitmap's size.
    for (int y = 0; y < static_cast<int>(image.size()) && y < s->bitmap.cy; ++y) {
      const std::string& row = image[y];
      const int width = std::min(static_cast<int>(row.size()), static_cast<int>(s->bitmap.cx));
      for (int x = 0; x < width;) {
        if (row[x] != '#') {
          ++x;
          continue;
        }
        int end = x;
        while (end < width && row[end] == '#') ++end;
        FillSolidRect(dc, x0 + x, y0 + y, end - x, 1, ink);
        x = end;
      }
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT HandleToolbar(HWND hwnd, ToolbarState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      s->pressed = HitButton(s, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONUP: {
      const int pressed = s->pressed;
      s->pressed = -1;
      const int hit = HitButton(s, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (pressed < 0 || hit != pressed || !(s->buttons[hit].state & TBSTATE_ENABLED)) return 0;
      if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(s->buttons[hit].command), 0),
                    reinterpret_cast<LPARAM>(hwnd));
      return 0;
    }
    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_SETBITMAPSIZE:
      s->bitmap = {LOWORD(static_cast<std::uintptr_t>(lp)), HIWORD(static_cast<std::uintptr_t>(lp))};
      s->button = {s->bitmap.cx + 7, s->bitmap.cy + 6};
      return TRUE;
    case TB_SETBUTTONSIZE:
      s->button = {LOWORD(static_cast<std::uintptr_t>(lp)), HIWORD(static_cast<std::uintptr_t>(lp))};
      return TRUE;
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON: {
      const TBBUTTON* in = reinterpret_cast<const TBBUTTON*>(lp);
      if (!in) return FALSE;
      const int count = msg == TB_ADDBUTTONS ? static_cast<int>(wp) : 1;
      int at = msg == TB_ADDBUTTONS ? static_cast<int>(s->buttons.size())
                                    : std::clamp(static_cast<int>(wp), 0, static_cast<int>(s->buttons.size()));
      for (int i = 0; i < count; ++i, ++at)
        s->buttons.insert(s->buttons.begin() + at,
                          Button{in[i].idCommand, in[i].fsState, in[i].fsStyle, in[i].iBitmap, in[i].dwData});
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_DELETEBUTTON: {
      const int i = static_cast<int>(wp);
      if (i < 0 || i >= static_cast<int>(s->buttons.size())) return FALSE;
      s->buttons.erase(s->buttons.begin() + i);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(s->buttons.size());
    case TB_GETBUTTON: {
      TBBUTTON* out = reinterpret_cast<TBBUTTON*>(lp);
      const int i = static_cast<int>(wp);
      if (!out || i < 0 || i >= static_cast<int>(s->buttons.size())) return FALSE;
      const Button& b = s->buttons[i];
      out->idCommand = b.command;
      out->fsState = b.state;
      out->fsStyle = b.style;
      out->iBitmap = b.bitmap;
      out->dwData = b.data;
      return TRUE;
    }
    case TB_COMMANDTOINDEX:
      return IndexOf(s, wp);
    case TB_ENABLEBUTTON:
      SetStateBit(hwnd, s, wp, TBSTATE_ENABLED, LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
      return IndexOf(s, wp) >= 0;
    case TB_ISBUTTONENABLED: {
      const int i = IndexOf(s, wp);
      return i >= 0 && (s->buttons[i].state & TBSTATE_ENABLED);
    }
    case TB_CHECKBUTTON:
      SetStateBit(hwnd, s, wp, TBSTATE_CHECKED, LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
      return IndexOf(s, wp) >= 0;
    case TB_ISBUTTONCHECKED: {
      const int i = IndexOf(s, wp);
      return i >= 0 && (s->buttons[i].state & TBSTATE_CHECKED);
    }
    case TB_PRESSBUTTON:
      SetStateBit(hwnd, s, wp, TBSTATE_PRESSED, LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
      return IndexOf(s, wp) >= 0;
    case TB_HIDEBUTTON:
      SetStateBit(hwnd, s, wp, TBSTATE_HIDDEN, LOWORD(static_cast<std::uintptr_t>(lp)) != 0);
      return IndexOf(s, wp) >= 0;
    case TB_GETSTATE: {
      const int i = IndexOf(s, wp);
      return i < 0 ? -1 : s->buttons[i].state;
    }
    case TB_SETSTATE: {
      const int i = IndexOf(s, wp);
      if (i < 0) return FALSE;
      s->buttons[i].state = static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lp)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETITEMRECT:
      return ItemRect(s, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case TB_AUTOSIZE: {
      // A top bar spans its parent's client width.
      RECT rc;
      GetWindowRect(hwnd, &rc);
      int width = rc.right - rc.left;
      if (HWND parent = GetParent(hwnd)) {
        RECT pc;
        GetClientRect(parent, &pc);
        width = pc.right - pc.left;
      }
      SetWindowPos(hwnd, nullptr, 0, 0, width, ToolBarHeight(hwnd), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT ToolbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    if (g_creation_fails.load()) return FALSE;
    if (!StateOf<ToolbarState>(hwnd)) fyx::ui::SetControlData(hwnd, new ToolbarState);
  }
  ToolbarState* s = StateOf<ToolbarState>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return HandleToolbar(hwnd, s, msg, wp, lp); });
}

}  // namespace

void RegisterToolBarResource(const ToolBarResource& r) {
  std::lock_guard<std::mutex> lk(ResourceLock());
  Resources()[r.id] = r;
}

const ToolBarResource* FindToolBarResource(int id) {
  std::lock_guard<std::mutex> lk(ResourceLock());
  auto it = Resources().find(id);
  return it == Resources().end() ? nullptr : &it->second;
}

void SetToolBarImages(HWND toolbar, const std::vector<ToolBarImage>& images) {
  if (ToolbarState* s = StateOf<ToolbarState>(toolbar)) {
    s->images = images;
    InvalidateRect(toolbar, nullptr, TRUE);
  }
}

void SetToolBarBorders(HWND toolbar, const RECT& borders) {
  if (ToolbarState* s = StateOf<ToolbarState>(toolbar)) s->borders = borders;
}

int ToolBarHeight(HWND toolbar) {
  const ToolbarState* s = StateOf<ToolbarState>(toolbar);
  return s ? s->button.cy + s->borders.top + s->borders.bottom : 0;
}

void SetToolBarCreationFails(bool fail) { g_creation_fails.store(fail); }
bool ToolBarCreationFails() { return g_creation_fails.load(); }

void RegisterToolbarClass() { fyx::ui::RegisterBuiltinClass(TOOLBARCLASSNAME, ToolbarProc, CS_DBLCLKS); }

}  // namespace fyx::controls
