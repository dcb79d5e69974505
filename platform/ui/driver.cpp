// The test and scenario driver (see driver.h).
#include "platform/ui/driver.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/window_manager.h"

using namespace fyx::ui::detail;

namespace fyx::ui::detail {
void SetKeyDown(UINT vk, bool down);
}

namespace fyx::ui {

namespace {

struct DriverState {
  std::mutex mu;
  ModalHook hook;                          // guarded by mu
  TopLevelObserver top_level;              // guarded by mu
  std::vector<LoggedMessage> log;          // guarded by mu
  std::vector<UINT> filter;                // guarded by mu
};
DriverState& Ds() {
  static auto* s = new DriverState();
  return *s;
}
std::atomic<bool> g_logging{false};

// A key goes to the focus window; with no focus, to the active window as a
// system key (WM_SYSKEYDOWN/WM_SYSKEYUP), as Win32 sends it.
MSG KeyMessage(bool up, UINT vk, LPARAM lp) {
  if (HWND f = GetFocus()) return MakeMessage(f, up ? WM_KEYUP : WM_KEYDOWN, vk, lp);
  return MakeMessage(GetActiveWindow(), up ? WM_SYSKEYUP : WM_SYSKEYDOWN, vk, lp);
}

bool IsCursorBlock(UINT vk) {
  return vk == VK_HOME || vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_LEFT ||
         vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_INSERT || vk == VK_DELETE;
}

LPARAM KeyLParam(UINT vk, bool keypad, bool up) {
  const UINT scan = ScanCodeOf(vk, keypad);
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16);
  if (IsCursorBlock(vk) && !keypad) lp |= KF_EXTENDED_BIT;
  if (vk == VK_DIVIDE) lp |= KF_EXTENDED_BIT;
  if (up) lp |= KF_PREVSTATE_BIT | KF_TRANSITION_BIT;
  return lp;
}

UINT KeypadVk(UINT vk, bool keypad) {
  if (keypad && vk >= '0' && vk <= '9') return VK_NUMPAD0 + (vk - '0');
  return vk;
}

void QueueModifiers(UINT modifiers, bool up) {
  const UINT keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  const UINT bits[] = {kShift, kControl, kAlt};
  for (int i = 0; i < 3; ++i) {
    if (!(modifiers & bits[i])) continue;
    PostInput(KeyMessage(up, keys[i], KeyLParam(keys[i], false, up)));
  }
}

UINT ClassStyleOf(HWND hwnd) {
  auto lk = LockWm();
  const Window* w = Find(hwnd);
  return w ? w->cls.style : 0;
}

void QueueMouse(HWND target, UINT msg, POINT screen, WPARAM keys) {
  if (!target) return;
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    // A press in an inactive window activates its top-level window first.
    HWND top = GetAncestorTopLevel(target);
    if (top && top != GetActiveWindow()) SetActiveWindow(top);
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<WORD>(msg)));
  PostInput(MakeMessage(target, msg, keys, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y))));
}

POINT CentreOf(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

POINT ToScreen(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

}  // namespace

int PumpUntilIdle() {
  int n = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ++n;
    if (!AfxPreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return n;
}

void PumpFor(std::int64_t ms) { PumpUntil(kernel::Now() + std::max<std::int64_t>(ms, 0)); }

void PumpUntil(kernel::Millis deadline) {
  PumpUntilIdle();
  while (WaitMessageUntil(deadline)) PumpUntilIdle();
  PumpUntilIdle();
}

UINT ScanCodeOf(UINT vk, bool keypad) {
  static const char* const kRow1 = "QWERTYUIOP";
  static const char* const kRow2 = "ASDFGHJKL";
  static const char* const kRow3 = "ZXCVBNM";
  if (vk >= '1' && vk <= '9' && !keypad) return 0x02 + (vk - '1');
  if (vk == '0' && !keypad) return 0x0B;
  if (vk >= 'A' && vk <= 'Z') {
    for (int i = 0; kRow1[i]; ++i) if (static_cast<UINT>(kRow1[i]) == vk) return 0x10 + static_cast<UINT>(i);
    for (int i = 0; kRow2[i]; ++i) if (static_cast<UINT>(kRow2[i]) == vk) return 0x1E + static_cast<UINT>(i);
    for (int i = 0; kRow3[i]; ++i) if (static_cast<UINT>(kRow3[i]) == vk) return 0x2C + static_cast<UINT>(i);
  }
  vk = KeypadVk(vk, keypad);
  static const UINT kPad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return kPad[vk - VK_NUMPAD0];
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  switch (vk) {
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_MULTIPLY: return 0x37;
    case VK_SUBTRACT: return 0x4A;
    case VK_ADD: return 0x4E;
    case VK_DECIMAL: return 0x53;
    case VK_DIVIDE: return 0x35;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_OEM_1: return 0x27;
    case VK_OEM_PLUS: return 0x0D;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    default: return 0;
  }
}

void KeyDown(UINT vk, UINT modifiers, bool keypad) {
  vk = KeypadVk(vk, keypad);
  QueueModifiers(modifiers, false);
  PostInput(KeyMessage(false, vk, KeyLParam(vk, keypad, false)));
  PumpUntilIdle();
}

void KeyUp(UINT vk, UINT modifiers, bool keypad) {
  vk = KeypadVk(vk, keypad);
  PostInput(KeyMessage(true, vk, KeyLParam(vk, keypad, true)));
  QueueModifiers(modifiers, true);
  PumpUntilIdle();
}

void PressKey(UINT vk, UINT modifiers, bool keypad) {
  vk = KeypadVk(vk, keypad);
  QueueModifiers(modifiers, false);
  PumpUntilIdle();
  // The key-up goes to whichever window has the focus after the key-down.
  PostInput(KeyMessage(false, vk, KeyLParam(vk, keypad, false)));
  PumpUntilIdle();
  PostInput(KeyMessage(true, vk, KeyLParam(vk, keypad, true)));
  QueueModifiers(modifiers, true);
  PumpUntilIdle();
}

void TypeText(const std::string& text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    UINT vk = 0;
    UINT mods = 0;
    if (u >= 'a' && u <= 'z') {
      vk = u - 'a' + 'A';
    } else if (u >= 'A' && u <= 'Z') {
      vk = u, mods = kShift;
    } else if (u >= '0' && u <= '9') {
      vk = u;
    } else {
      switch (u) {
        case ' ': vk = VK_SPACE; break;
        case '=': vk = VK_OEM_PLUS; break;
        case '+': vk = VK_OEM_PLUS, mods = kShift; break;
        case '-': vk = VK_OEM_MINUS; break;
        case '_': vk = VK_OEM_MINUS, mods = kShift; break;
        case '/': vk = VK_OEM_2; break;
        case '?': vk = VK_OEM_2, mods = kShift; break;
        case '*': vk = '8', mods = kShift; break;
        case '.': vk = VK_OEM_PERIOD; break;
        case ',': vk = VK_OEM_COMMA; break;
        case ';': vk = VK_OEM_1; break;
        case ':': vk = VK_OEM_1, mods = kShift; break;
        case '\r': case '\n': vk = VK_RETURN; break;
        case '\t': vk = VK_TAB; break;
        case 0x1B: vk = VK_ESCAPE; break;
        case '\b': vk = VK_BACK; break;
        default: break;
      }
    }
    if (vk) PressKey(vk, mods, false);
  }
}

void MoveMouse(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  QueueMouse(WindowFromPoint(screen), WM_MOUSEMOVE, screen, 0);
  PumpUntilIdle();
}

void ClickAt(POINT screen, bool right) {
  MoveMouse(screen);
  HWND target = WindowFromPoint(screen);
  QueueMouse(target, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, screen, right ? MK_RBUTTON : MK_LBUTTON);
  PumpUntilIdle();
  target = WindowFromPoint(screen);
  QueueMouse(target, right ? WM_RBUTTONUP : WM_LBUTTONUP, screen, 0);
  PumpUntilIdle();
}

void DoubleClickAt(POINT screen) {
  MoveMouse(screen);
  HWND target = WindowFromPoint(screen);
  const bool dbl = (ClassStyleOf(target) & CS_DBLCLKS) != 0;
  QueueMouse(target, WM_LBUTTONDOWN, screen, MK_LBUTTON);
  QueueMouse(target, WM_LBUTTONUP, screen, 0);
  QueueMouse(target, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen, MK_LBUTTON);
  QueueMouse(target, WM_LBUTTONUP, screen, 0);
  PumpUntilIdle();
}

void Click(HWND hwnd) { ClickAt(CentreOf(hwnd)); }
void Click(HWND hwnd, POINT client) { ClickAt(ToScreen(hwnd, client)); }
void RightClick(HWND hwnd, POINT client) { ClickAt(ToScreen(hwnd, client), true); }
void DoubleClick(HWND hwnd, POINT client) { DoubleClickAt(ToScreen(hwnd, client)); }
void ClickDlgItem(HWND dlg, int id) {
  if (HWND c = GetDlgItem(dlg, id)) Click(c);
}

void Wheel(int notches) {
  HWND target = GetFocus();
  if (!target) return;
  POINT pt{};
  GetCursorPos(&pt);
  const WPARAM wp = MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(notches * WHEEL_DELTA)));
  PostInput(MakeMessage(target, WM_MOUSEWHEEL, wp, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
  PumpUntilIdle();
}

void Drag(POINT from, POINT to) {
  MoveMouse(from);
  QueueMouse(WindowFromPoint(from), WM_LBUTTONDOWN, from, MK_LBUTTON);
  PumpUntilIdle();
  POINT p = from;
  while (p.x != to.x || p.y != to.y) {
    p.x += std::clamp(to.x - p.x, -10, 10);
    p.y += std::clamp(to.y - p.y, -10, 10);
    SetCursorPos(p.x, p.y);
    QueueMouse(WindowFromPoint(p), WM_MOUSEMOVE, p, MK_LBUTTON);
    PumpUntilIdle();
  }
  QueueMouse(WindowFromPoint(to), WM_LBUTTONUP, to, 0);
  PumpUntilIdle();
}

void NotifySysColorChange() {
  for (const WindowInfo& w : WindowTree()) SendMessage(w.hwnd, WM_SYSCOLORCHANGE, 0, 0);
}

void SetModalHook(ModalHook hook) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().hook = std::move(hook);
}

void SetTopLevelObserver(TopLevelObserver observer) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().top_level = std::move(observer);
}

static void Collect(HWND hwnd, int depth, std::vector<WindowInfo>& out) {
  WindowInfo info;
  info.hwnd = hwnd;
  info.class_name = GetClassNameString(hwnd);
  info.id = GetDlgCtrlID(hwnd);
  info.text = GetWindowTextString(hwnd);
  info.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  info.ex_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  info.visible = IsWindowVisible(hwnd) != FALSE;
  info.enabled = IsWindowEnabled(hwnd) != FALSE;
  info.focused = GetFocus() == hwnd;
  {
    auto lk = LockWm();
    if (const Window* w = Find(hwnd)) info.rect = w->rect;
  }
  info.depth = depth;
  out.push_back(info);
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Collect(c, depth + 1, out);
}

std::vector<WindowInfo> WindowTree(HWND hwnd) {
  std::vector<WindowInfo> out;
  if (hwnd) {
    if (IsWindow(hwnd)) Collect(hwnd, 0, out);
    return out;
  }
  std::vector<HWND> tops;
  {
    auto lk = LockWm();
    for (HWND t : TopLevels()) {
      const Window* w = Find(t);
      if (w && w->thread_id == GetCurrentThreadId()) tops.push_back(t);
    }
  }
  for (HWND t : tops) Collect(t, 0, out);
  return out;
}

std::string DescribeWindowTree(HWND hwnd) {
  std::string s;
  for (const WindowInfo& w : WindowTree(hwnd)) {
    s += std::string(static_cast<size_t>(w.depth) * 2, ' ');
    s += w.class_name + " " + std::to_string(w.id) + " \"" + w.text + "\"";
    s += " (" + std::to_string(w.rect.left) + "," + std::to_string(w.rect.top) + "," +
         std::to_string(w.rect.right) + "," + std::to_string(w.rect.bottom) + ")";
    if (!w.visible) s += " hidden";
    if (!w.enabled) s += " disabled";
    if (w.focused) s += " focus";
    s += "\n";
  }
  return s;
}

void StartMessageLog() {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().log.clear();
  g_logging = true;
}

std::vector<LoggedMessage> StopMessageLog() {
  g_logging = false;
  std::lock_guard<std::mutex> g(Ds().mu);
  std::vector<LoggedMessage> out;
  out.swap(Ds().log);
  return out;
}

void SetMessageLogFilter(std::vector<UINT> messages) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().filter = std::move(messages);
}

}  // namespace fyx::ui

namespace fyx::ui::detail {

void LogMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool sent) {
  if (!g_logging.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> g(Ds().mu);
  const auto& f = Ds().filter;
  if (!f.empty() && std::find(f.begin(), f.end(), msg) == f.end()) return;
  Ds().log.push_back(LoggedMessage{hwnd, msg, wp, lp, sent});
}

void NotifyTopLevel(HWND hwnd, bool opened) {
  TopLevelObserver observer;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    observer = Ds().top_level;
  }
  if (observer) observer(hwnd, GetWindowTextString(hwnd), opened);
}

bool RunModalHook(HWND dlg) {
  ModalHook hook;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    hook = Ds().hook;
  }
  if (!hook) return false;
  DialogData* d = DialogDataOf(dlg);
  return hook(dlg, d ? d->template_id : 0, d ? d->caption : GetWindowTextString(dlg));
}

}  // namespace fyx::ui::detail
