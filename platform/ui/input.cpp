// Keyboard state, layouts, cursors, icons, the cursor position and hit
// testing.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/window_manager.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

// Key state of the user-interface thread: bit 0x80 down, bit 0x01 toggled.
thread_local std::array<BYTE, 256> t_keys = [] {
  // The table is thread-local, so a thread that retrieves no key messages keeps these starting
  // values whatever other threads see.
  std::array<BYTE, 256> k{};
  k[VK_NUMLOCK] = 1;
  return k;
}();

// State shared by all threads, unlike the key table above. The functions below hold mu only for a
// few reads or writes and never while a window procedure runs.
struct InputState {
  std::mutex mu;
  std::vector<HKL> layouts{reinterpret_cast<HKL>(0x08040804)};  // guarded by mu
  HKL current = reinterpret_cast<HKL>(0x08040804);                 // guarded by mu
  std::map<std::pair<std::uintptr_t, std::uintptr_t>, HICON> handles;  // guarded by mu
  // Handles are plain numbers that point at no object: the first is 0x7F000000, the next
  // 0x7F000010.
  std::uintptr_t next_handle = 0x7F000000;                        // guarded by mu
  HCURSOR cursor = nullptr;                                       // guarded by mu
  POINT pos;                                                      // guarded by mu
  UINT wheel_lines = 3;                                           // guarded by mu
};

// Made on the first call, which the language makes thread-safe, and never freed, so code that runs
// late in process exit can still use it.
InputState& St() {
  static auto* s = new InputState();
  return *s;
}

// Looks up or creates the handle for a (kind, name) pair, so repeated loads compare equal. Entries
// are never removed. Of inst only null or not null counts, and the callers have already folded
// that into kind.
HICON HandleFor(std::uintptr_t kind, HINSTANCE inst, const char* name) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  std::uintptr_t key = reinterpret_cast<std::uintptr_t>(name);
  // An integer id is used as it is and stays below 0x10000. A string is keyed by the hash of its
  // text, not by its address, so equal names in different buffers match; the top bit keeps such
  // keys apart from the ids.
  if (!IS_INTRESOURCE(name)) key = std::hash<std::string>{}(name) | (std::uintptr_t{1} << 63);
  (void)inst;
  auto k = std::make_pair(kind, key);
  auto it = s.handles.find(k);
  if (it != s.handles.end()) return it->second;
  HICON h = reinterpret_cast<HICON>(s.next_handle);
  s.next_handle += 0x10;
  s.handles[k] = h;
  return h;
}

}  // namespace

namespace fyx::ui {

// Maps a virtual key to a character, with shift as the only modifier considered. 0 means the key
// has no character, and TranslateMessage then posts nothing.
int CharForKey(UINT vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return shift ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  // The string is indexed by the digit: shift with '2' gives index 2, which is '@'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_SPACE: return ' ';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_1: return shift ? ':' : ';';
    // These four give control characters, so they also produce a WM_CHAR.
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

// Copies the list and makes its first entry current. With n zero or negative both become empty; a
// later LoadKeyboardLayout then makes its layout current even without KLF_ACTIVATE.
void SetInstalledKeyboardLayouts(const HKL* list, int n) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  s.layouts.assign(list, list + std::max(n, 0));
  s.current = s.layouts.empty() ? nullptr : s.layouts.front();
}

void SetWheelScrollLines(UINT lines) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  s.wheel_lines = lines;
}

}  // namespace fyx::ui

namespace fyx::ui::detail {
// Called by Retrieve when a key message is removed from the queue, so key state follows what the
// thread has processed, not what is still waiting in its input.
void NoteKeyMessage(const MSG& msg) {
  const UINT vk = static_cast<UINT>(msg.wParam) & 0xFF;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    // Toggle only on the change from up to down, so auto-repeat does not flip it. From 0x01, a
    // press gives 0x80, a repeated key-down leaves 0x80, and the release gives 0x00; the next
    // press gives 0x81.
    if (!(t_keys[vk] & 0x80)) t_keys[vk] ^= 1;
    t_keys[vk] |= 0x80;
  } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
    t_keys[vk] &= static_cast<BYTE>(~0x80);
  }
}
// Changes only the down bit. The toggle bit stays as it was, unlike after a key-down passed to
// NoteKeyMessage.
void SetKeyDown(UINT vk, bool down) {
  if (down) {
    t_keys[vk & 0xFF] |= 0x80;
  } else {
    t_keys[vk & 0xFF] &= static_cast<BYTE>(~0x80);
  }
}
}  // namespace fyx::ui::detail

SHORT GetKeyState(int vk) {
  const BYTE k = t_keys[static_cast<size_t>(vk) & 0xFF];
  // 0xFF80 sets the sign bit of the SHORT, so callers can test for a value below 0. A stored 0x81
  // returns 0xFF81, and a stored 0x01 returns 1.
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 1));
}

// Reads the same per-thread table as GetKeyState and drops the toggle bit.
SHORT GetAsyncKeyState(int vk) { return (GetKeyState(vk) & 0x8000) ? static_cast<SHORT>(0x8000) : 0; }

UINT GetDoubleClickTime() { return 500; }

int GetKeyboardLayoutList(int n, HKL* list) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  const int count = static_cast<int>(s.layouts.size());
  if (n <= 0 || !list) return count;
  const int m = std::min(n, count);
  for (int i = 0; i < m; ++i) list[i] = s.layouts[static_cast<size_t>(i)];
  return m;
}

HKL GetKeyboardLayout(DWORD) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return s.current;
}

// Accepts an installed layout or the HKL_NEXT and HKL_PREV steps. An unknown layout returns null
// and leaves the current one unchanged.
HKL ActivateKeyboardLayout(HKL hkl, UINT) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  if (s.layouts.empty()) return nullptr;
  HKL previous = s.current;
  auto it = std::find(s.layouts.begin(), s.layouts.end(), s.current);
  const size_t i = it == s.layouts.end() ? 0 : static_cast<size_t>(it - s.layouts.begin());
  if (hkl == HKL_NEXT) {
    s.current = s.layouts[(i + 1) % s.layouts.size()];
  } else if (hkl == HKL_PREV) {
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero: with
    // 3 layouts and i = 0, (0 + 3 - 1) % 3 selects index 2, the last.
    s.current = s.layouts[(i + s.layouts.size() - 1) % s.layouts.size()];
  } else if (std::find(s.layouts.begin(), s.layouts.end(), hkl) != s.layouts.end()) {
    s.current = hkl;
  } else {
    return nullptr;
  }
  return previous ? previous : s.current;
}

HKL LoadKeyboardLayout(const char* name, UINT flags) {
  if (!name) return nullptr;
  char* end = nullptr;
  const unsigned long v = std::strtoul(name, &end, 16);
  // The whole string must be consumed and be 8 characters long, so "804" and "0804080x" are
  // refused before the shared state is touched.
  if (end == name || *end != '\0' || std::char_traits<char>::length(name) != 8) return nullptr;
  HKL hkl = reinterpret_cast<HKL>(static_cast<std::uintptr_t>(v));
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  // Loading a layout twice adds no second entry, so stepping with HKL_NEXT does not meet it twice.
  if (std::find(s.layouts.begin(), s.layouts.end(), hkl) == s.layouts.end()) s.layouts.push_back(hkl);
  if ((flags & KLF_ACTIVATE) || !s.current) s.current = hkl;
  return hkl;
}

// The kinds 1 to 4 separate stock cursors, module cursors, stock icons and module icons. IDC_ARROW
// and IDI_APPLICATION are both 32512, yet get different handles.
HCURSOR LoadCursor(HINSTANCE inst, const char* name) { return HandleFor(inst ? 2 : 1, inst, name); }
HICON LoadIcon(HINSTANCE inst, const char* name) { return HandleFor(inst ? 4 : 3, inst, name); }

HCURSOR SetCursor(HCURSOR cursor) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  HCURSOR old = s.cursor;
  s.cursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  return s.cursor;
}

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return FALSE;
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  *pt = s.pos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  s.pos = POINT{x, y};
  return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* out, UINT) {
  if (action != SPI_GETWHEELSCROLLLINES || !out) return FALSE;
  auto& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  *static_cast<UINT*>(out) = s.wheel_lines;
  return TRUE;
}

// The right and bottom edges are outside, so two windows that share an edge never both claim a
// point: with left 0 and right 10, x = 9 is inside and x = 10 is not.
static bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest hit below parent (screen point), or parent itself.
static HWND HitChildren(HWND parent, POINT screen) {
  // The first child in ChildrenOf order that passes the tests wins, and the search goes down into
  // it without coming back to its siblings.
  for (HWND c : ChildrenOf(parent)) {
    RECT rc{};
    if (!GetWindowRect(c, &rc) || !Contains(rc, screen)) continue;
    const DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
    // A skipped child takes its whole subtree out of the search, while the siblings after it are
    // still tried.
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    // This runs the child's window procedure, on its owner's thread if that is another one, so no
    // lock may be held here. The WORD casts keep the low 16 bits: x = -1 travels as 0xFFFF.
    if (SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) ==
        HTTRANSPARENT) {
      continue;
    }
    return HitChildren(c, screen);
  }
  return parent;
}

HWND WindowFromPoint(POINT pt) {
  std::vector<HWND> tops;
  {
    // Copy the list under the lock and release it before hit testing, because HitChildren sends
    // messages and may wait for a thread that needs this lock.
    auto lk = LockWm();
    tops = TopLevels();
  }
  for (HWND t : tops) {
    RECT rc{};
    if (!IsWindowVisible(t) || !GetWindowRect(t, &rc) || !Contains(rc, pt)) continue;
    return HitChildren(t, pt);
  }
  return nullptr;
}

// Looks at direct children only and, unlike WindowFromPoint, neither skips hidden or disabled ones
// nor sends WM_NCHITTEST. The parent is the answer when the point is in its client area but over
// no child.
HWND ChildWindowFromPoint(HWND parent, POINT client_pt) {
  POINT screen = client_pt;
  if (!ClientToScreen(parent, &screen)) return nullptr;
  for (HWND c : ChildrenOf(parent)) {
    RECT rc{};
    if (GetWindowRect(c, &rc) && Contains(rc, screen)) return c;
  }
  RECT client{};
  GetClientRect(parent, &client);
  return Contains(client, client_pt) ? parent : nullptr;
}
