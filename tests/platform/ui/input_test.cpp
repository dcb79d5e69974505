// Keyboard, layouts, pre-translation, cursors and mouse input.
#include "platform/ui/afx_app.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

using InputTest = UiTest;

UINT ScanOf(LPARAM lp) { return static_cast<UINT>((lp >> 16) & 0xFF); }

struct KeyCase {
  const char* name;
  UINT vk;
  bool keypad;
  UINT want_vk;
  UINT want_scan;
  WPARAM want_char;
};

TEST_F(InputTest, KeyDownAndCharCarryTheScanCode) {
  const KeyCase cases[] = {
      {"main-row 5", '5', false, '5', 0x06, '5'},
      {"keypad 5", '5', true, VK_NUMPAD5, 0x4C, '5'},
      {"keypad 0", VK_NUMPAD0, false, VK_NUMPAD0, 0x52, '0'},
      {"main-row 0", '0', false, '0', 0x0B, '0'},
      {"keypad plus", VK_ADD, false, VK_ADD, 0x4E, '+'},
      {"keypad minus", VK_SUBTRACT, false, VK_SUBTRACT, 0x4A, '-'},
      {"equals", VK_OEM_PLUS, false, VK_OEM_PLUS, 0x0D, '='},
      {"letter", 'Z', false, 'Z', 0x2C, 'z'},
      {"F2", VK_F2, false, VK_F2, 0x3C, 0},
  };
  HWND top = Top();
  HWND c = Child(top, 1);
  SetFocus(c);
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.name);
    Log().clear();
    PressKey(k.vk, 0, k.keypad);
    std::vector<Seen> keys;
    for (const Seen& s : Log()) {
      if (s.msg == WM_KEYDOWN || s.msg == WM_CHAR || s.msg == WM_KEYUP) keys.push_back(s);
    }
    ASSERT_EQ(keys.size(), k.want_char ? 3u : 2u);
    EXPECT_EQ(keys[0].msg, WM_KEYDOWN);
    EXPECT_EQ(keys[0].hwnd, c);
    EXPECT_EQ(keys[0].wp, k.want_vk);
    EXPECT_EQ(ScanOf(keys[0].lp), k.want_scan);
    const bool keypad_bit = (keys[0].lp & (1 << 22)) != 0;
    EXPECT_EQ(keypad_bit, k.want_scan >= 0x47 && k.want_scan <= 0x53);
    if (k.want_char) {
      EXPECT_EQ(keys[1].msg, WM_CHAR);
      EXPECT_EQ(keys[1].wp, k.want_char);
      EXPECT_EQ(keys[1].lp, keys[0].lp);  // the key-down's lParam
    }
    EXPECT_EQ(keys.back().msg, WM_KEYUP);
    EXPECT_TRUE(keys.back().lp & KF_TRANSITION_BIT);
  }
}

TEST_F(InputTest, WithNoFocusKeysReachTheActiveWindowAsSystemKeys) {
  struct Case {
    const char* name;
    bool focus_child;
    std::vector<UINT> want;
  } cases[] = {
      {"focus", true, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}},
      {"no focus", false, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}},
  };
  const std::vector<UINT> keys = {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP};
  HWND top = Top();
  HWND c = Child(top, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetFocus(k.focus_child ? c : nullptr);
    ASSERT_EQ(GetActiveWindow(), top);
    Log().clear();
    PressKey('Q');
    EXPECT_EQ(Messages(k.focus_child ? c : top, keys), k.want);
    EXPECT_EQ(Messages(k.focus_child ? top : c, keys), std::vector<UINT>{});
  }
}

TEST_F(InputTest, KeyStateFollowsTheKeysAndShiftGivesCapitals) {
  HWND top = Top();
  SetFocus(top);
  SHORT shift_in_handler = 0;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_KEYDOWN && wp == 'A') shift_in_handler = GetKeyState(static_cast<int>(VK_SHIFT));
    return std::nullopt;
  };
  Log().clear();
  PressKey('A', kShift);
  EXPECT_LT(shift_in_handler, 0);
  EXPECT_GE(GetKeyState(static_cast<int>(VK_SHIFT)), 0);
  std::vector<WPARAM> chars;
  for (const Seen& s : Log()) {
    if (s.msg == WM_CHAR) chars.push_back(s.wp);
  }
  EXPECT_EQ(chars, (std::vector<WPARAM>{'A'}));
}

TEST_F(InputTest, KeyboardLayoutsKeepTheirOrder) {
  const HKL installed[] = {reinterpret_cast<HKL>(0x04090409), reinterpret_cast<HKL>(0xE0200804),
                           reinterpret_cast<HKL>(0x08040804)};
  SetInstalledKeyboardLayouts(installed, 3);
  EXPECT_EQ(GetKeyboardLayoutList(0, nullptr), 3);
  HKL list[3];
  EXPECT_EQ(GetKeyboardLayoutList(3, list), 3);
  EXPECT_EQ(list[1], installed[1]);
  EXPECT_EQ(GetKeyboardLayout(0), installed[0]);
  EXPECT_EQ(ActivateKeyboardLayout(installed[2], 0), installed[0]);
  EXPECT_EQ(GetKeyboardLayout(0), installed[2]);
  EXPECT_EQ(ActivateKeyboardLayout(reinterpret_cast<HKL>(0x12345678), 0), nullptr);

  SetInstalledKeyboardLayouts(nullptr, 0);
  EXPECT_EQ(GetKeyboardLayoutList(0, nullptr), 0);
  HKL loaded = LoadKeyboardLayout("08040804", KLF_ACTIVATE);
  EXPECT_EQ(loaded, reinterpret_cast<HKL>(0x08040804));
  EXPECT_EQ(GetKeyboardLayout(0), loaded);
  EXPECT_EQ(GetKeyboardLayoutList(0, nullptr), 1);
  EXPECT_EQ(LoadKeyboardLayout("0804", KLF_ACTIVATE), nullptr);
  const HKL reset[] = {reinterpret_cast<HKL>(0x08040804)};
  SetInstalledKeyboardLayouts(reset, 1);
}

// A framework window that records its PreTranslateMessage calls.
class CTracer : public CWnd {
 public:
  CTracer(std::vector<int>* calls, int tag, bool consume = false)
      : calls_(calls), tag_(tag), consume_(consume) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    calls_->push_back(tag_);
    return consume_ && msg->wParam == VK_ADD;
  }

 private:
  std::vector<int>* calls_;
  int tag_;
  bool consume_;
};

class InputFrameworkTest : public InputTest {
 protected:
  BOOL Make(CWnd& w, DWORD style, CWnd* parent, int id = 0, RECT rc = {10, 10, 200, 100}) {
    return w.CreateEx(0, RecordingClass(), "", style, rc, parent, static_cast<UINT>(id));
  }
  std::vector<int> calls;
};

TEST_F(InputFrameworkTest, PreTranslateWalksUpToTheMainWindowAndAConsumedKeyGivesNoChar) {
  CWinApp app("test");
  CTracer outer(&calls, 0), main(&calls, 1), child(&calls, 2, true), leaf(&calls, 3);
  ASSERT_TRUE(Make(outer, WS_OVERLAPPED | WS_VISIBLE, nullptr));
  ASSERT_TRUE(Make(main, WS_POPUP | WS_VISIBLE, &outer));  // owned by outer
  ASSERT_TRUE(Make(child, WS_CHILD | WS_VISIBLE, &main, 5));
  ASSERT_TRUE(Make(leaf, WS_CHILD | WS_VISIBLE, &child, 6, {0, 0, 50, 20}));
  app.m_pMainWnd = &main;
  leaf.SetFocus();
  PumpUntilIdle();
  Log().clear();
  PressKey('1');
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));  // stops at the main window
  EXPECT_EQ(Messages(leaf.m_hWnd, {WM_KEYDOWN, WM_CHAR}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));

  calls.clear();
  Log().clear();
  PressKey(VK_ADD);  // the child consumes the keypad plus
  EXPECT_EQ(calls, (std::vector<int>{3, 2}));
  EXPECT_TRUE(Messages(leaf.m_hWnd, {WM_KEYDOWN, WM_CHAR}).empty());
  app.m_pMainWnd = nullptr;
  outer.DestroyWindow();
}

TEST_F(InputTest, CursorsAreStableHandlesAndTheCurrentOneIsObservable) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x400000);
  HCURSOR hand = LoadCursor(module, MAKEINTRESOURCE(8944));
  EXPECT_NE(arrow, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_NE(hand, arrow);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
  EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(8944)), hand);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
}

TEST_F(InputTest, ClicksGoToTheWindowUnderThePointSkippingTransparentAndDisabled) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  HWND label = Child(top, 1, WS_VISIBLE, {10, 10, 110, 30}, WC_STATIC, "label");
  HWND notify = Child(top, 2, WS_VISIBLE | SS_NOTIFY, {10, 40, 110, 60}, WC_STATIC, "notify");
  HWND group = Child(top, 3, WS_VISIBLE | BS_GROUPBOX, {150, 10, 390, 200}, WC_BUTTON, "group");
  HWND inside = Child(top, 4, WS_VISIBLE, {160, 30, 260, 60});   // after the group box in Z order
  HWND off = Child(top, 5, WS_VISIBLE | WS_DISABLED, {10, 100, 110, 130});
  HWND hidden = Child(top, 6, 0, {10, 160, 110, 190});
  PumpUntilIdle();
  struct Case {
    POINT at;
    HWND want;
  } cases[] = {{{50, 20}, top},     {{50, 50}, nullptr}, {{300, 150}, top},
               {{200, 40}, inside}, {{50, 110}, top},    {{50, 170}, top}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x * 1000 + c.at.y);
    Log().clear();
    ClickAt(c.at);
    if (!c.want) {
      EXPECT_TRUE(Messages(top, {WM_LBUTTONDOWN}).empty());  // the notify static took it
      continue;
    }
    std::vector<Seen> downs;
    for (const Seen& s : Log()) {
      if (s.msg == WM_LBUTTONDOWN) downs.push_back(s);
    }
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, c.want);
    POINT client = c.at;
    ScreenToClient(c.want, &client);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lp), client.x);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lp), client.y);
  }
  (void)label, (void)notify, (void)group, (void)off, (void)hidden;
}

TEST_F(InputTest, DoubleClickNeedsCsDblclks) {
  HWND plain = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND dbl = Top(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100}, nullptr, "FyxTestRecorderDbl");
  const std::vector<UINT> mouse = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  Log().clear();
  DoubleClickAt({50, 50});
  EXPECT_EQ(Messages(plain, mouse),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  Log().clear();
  DoubleClickAt({250, 50});
  EXPECT_EQ(Messages(dbl, mouse),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(InputTest, WheelGoesToTheFocusWindow) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  HWND a = Child(top, 1, WS_VISIBLE, {0, 0, 100, 100});
  HWND b = Child(top, 2, WS_VISIBLE, {200, 0, 300, 100});
  SetFocus(b);
  MoveMouse({50, 50});  // over a
  Log().clear();
  Wheel(-1);
  ASSERT_EQ(Messages(b, {WM_MOUSEWHEEL}).size(), 1u);
  EXPECT_TRUE(Messages(a, {WM_MOUSEWHEEL}).empty());
  for (const Seen& s : Log()) {
    if (s.msg == WM_MOUSEWHEEL && s.hwnd == b) {
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(s.wp), -120);
    }
  }
  UINT lines = 0;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
}

}  // namespace
}  // namespace fyx::ui::test

namespace fyx::ui::test {
namespace {

TEST_F(InputTest, DragAndRightClickGiveTheirMessages) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  PumpUntilIdle();
  Log().clear();
  Drag({10, 10}, {35, 10});
  std::vector<LPARAM> moves;
  for (const Seen& s : Log()) {
    if (s.msg == WM_MOUSEMOVE && (s.wp & MK_LBUTTON)) moves.push_back(s.lp);
  }
  EXPECT_EQ(moves, (std::vector<LPARAM>{MAKELPARAM(20, 10), MAKELPARAM(30, 10), MAKELPARAM(35, 10)}));
  EXPECT_EQ(Messages(top, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  Log().clear();
  RightClick(top, {5, 6});
  EXPECT_EQ(Messages(top, {WM_RBUTTONDOWN, WM_RBUTTONUP}), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
  Log().clear();
  NotifySysColorChange();
  EXPECT_EQ(Messages(top, {WM_SYSCOLORCHANGE}).size(), 1u);
}

}  // namespace
}  // namespace fyx::ui::test
