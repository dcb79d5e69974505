// Window life, the tree, show/enable/focus, tab and Z order, timers.
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

using WindowsTest = UiTest;

TEST_F(WindowsTest, CreateSendsNcCreateCreateSizeAndMinusOneFails) {
  HWND a = Top(WS_OVERLAPPED);
  EXPECT_EQ(Messages(a), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
  EXPECT_EQ(Log()[2].wp, SIZE_RESTORED);
  EXPECT_EQ(Log()[2].lp, MAKELPARAM(400, 300));

  Log().clear();
  CurrentHandler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(Top(WS_OVERLAPPED), nullptr);
  EXPECT_EQ(Messages(nullptr), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowsTest, DestroyOrderParentFirstThenNcDestroyChildrenFirst) {
  HWND top = Top();
  HWND c1 = Child(top, 1);
  HWND g1 = Child(c1, 11);
  HWND c2 = Child(top, 2);
  HWND owned = Top(WS_POPUP, {0, 0, 10, 10}, top);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> seq;
  for (const Seen& s : Log()) {
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) seq.emplace_back(s.hwnd, s.msg);
  }
  const std::vector<std::pair<HWND, UINT>> want = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY},                       // owned popups first
      {top, WM_DESTROY},   {c1, WM_DESTROY},     {g1, WM_DESTROY}, {c2, WM_DESTROY},
      {c2, WM_NCDESTROY},  {g1, WM_NCDESTROY},   {c1, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  for (HWND h : {top, c1, g1, c2, owned}) EXPECT_FALSE(IsWindow(h));
  // Handles are never reused.
  HWND again = Top();
  for (HWND h : {top, c1, g1, c2, owned}) EXPECT_NE(again, h);
  EXPECT_EQ(GetWindowLong(top, GWL_STYLE), 0);
  EXPECT_FALSE(SetWindowText(top, "x"));
}

struct ThreadWindows {
  HWND top = nullptr, child = nullptr, owned = nullptr;
  bool alive_at_return = false;
};

UINT MakeWindowsAndReturn(void* arg) {
  auto* w = static_cast<ThreadWindows*>(arg);
  w->top = CreateWindowEx(0, RecordingClass(), "thread top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                          nullptr, nullptr, nullptr);
  w->child = CreateWindowEx(0, RecordingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w->top,
                            reinterpret_cast<HMENU>(1), nullptr, nullptr);
  w->owned = CreateWindowEx(0, RecordingClass(), "owned", WS_POPUP, 0, 0, 10, 10, w->top, nullptr, nullptr, nullptr);
  w->alive_at_return = IsWindow(w->top) && IsWindow(w->child) && IsWindow(w->owned);
  return 0;  // without destroying them
}

TEST_F(WindowsTest, AThreadsWindowsAreDestroyedWhenItEnds) {
  ThreadWindows w;
  Thread* t = BeginThread(MakeWindowsAndReturn, &w);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  EXPECT_TRUE(w.alive_at_return);
  EXPECT_EQ(GetParent(w.owned), nullptr) << "gone: no owner to return";
  std::vector<std::pair<HWND, UINT>> seq;
  for (const Seen& s : Log()) {
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) seq.emplace_back(s.hwnd, s.msg);
  }
  const std::vector<std::pair<HWND, UINT>> want = {{w.owned, WM_DESTROY}, {w.owned, WM_NCDESTROY},
                                                   {w.top, WM_DESTROY},   {w.child, WM_DESTROY},
                                                   {w.child, WM_NCDESTROY}, {w.top, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  for (HWND h : {w.top, w.child, w.owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowsTest, IsWindowDuringDestroyAndTimersDieWithTheWindow) {
  HWND top = Top();
  HWND c = Child(top, 1);
  SetTimer(c, 5, 100);
  PostMessage(c, WM_USER, 0, 0);
  bool alive_in_destroy = false;
  CurrentHandler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY && h == c) alive_in_destroy = IsWindow(c) && IsChild(top, c);
    return std::nullopt;
  };
  DestroyWindow(top);
  EXPECT_TRUE(alive_in_destroy);
  EXPECT_EQ(CountTimers(nullptr), 0);
  Log().clear();
  PumpFor(500);
  EXPECT_TRUE(Log().empty());
}

TEST_F(WindowsTest, TheTopLevelObserverSeesFirstShowAndDestroyOfShownWindows) {
  std::vector<std::string> events;
  SetTopLevelObserver([&](HWND h, const std::string& caption, bool opened) {
    events.push_back((opened ? "open " : "close ") + caption + (IsWindow(h) ? "" : " (dead)"));
  });
  HWND main = Top(WS_OVERLAPPED);
  SetWindowText(main, "main");
  HWND never = Top(WS_OVERLAPPED);  // never shown: no lines at all
  SetWindowText(never, "never");
  HWND popup = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, main);  // visible at creation
  SetWindowText(popup, "popup");
  HWND child = Child(main, 3);  // children are not reported
  ShowWindow(child, SW_HIDE);
  ShowWindow(child, SW_SHOW);
  ShowWindow(main, SW_SHOW);
  ShowWindow(main, SW_HIDE);
  ShowWindow(main, SW_SHOWNORMAL);  // shown again: not a new opening
  DestroyWindow(never);
  DestroyWindow(main);  // the owned popup closes first
  SetTopLevelObserver(nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"open top", "open main", "close popup", "close main"}));
}

TEST_F(WindowsTest, ParentOwnerAndLookup) {
  HWND top = Top();
  HWND child = Child(top, 100);
  HWND same_id = Child(top, 100);
  HWND inner = Child(child, 7);
  HWND popup = Top(WS_POPUP, {0, 0, 10, 10}, inner);  // the owner is the top-level window
  HWND overlapped = Top(WS_OVERLAPPED, {0, 0, 10, 10}, top);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(popup), top);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
  EXPECT_EQ(GetParent(overlapped), nullptr);
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetDlgItem(top, 100), child);  // the first in Z order
  EXPECT_NE(GetDlgItem(top, 100), same_id);
  EXPECT_EQ(GetDlgItem(top, 7), nullptr);  // direct children only
  EXPECT_EQ(GetDlgCtrlID(inner), 7);
  EXPECT_TRUE(IsChild(top, inner));
  EXPECT_FALSE(IsChild(top, popup));
}

TEST_F(WindowsTest, VisibilityNeedsVisibleAncestors) {
  HWND top = Top(WS_OVERLAPPED);
  HWND child = Child(top, 1);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));  // previous state: hidden
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(child, SW_SHOW);
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(WindowsTest, ShowStatesSendSize) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Log().clear();
  ShowWindow(top, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(top));
  ShowWindow(top, SW_RESTORE);
  std::vector<WPARAM> sizes;
  for (const Seen& s : Log()) {
    if (s.msg == WM_SIZE) sizes.push_back(s.wp);
  }
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_RESTORED}));
  RECT rc;
  GetWindowRect(top, &rc);
  EXPECT_EQ(rc.left, 100);
  EXPECT_EQ(rc.right, 500);
}

TEST_F(WindowsTest, FocusMessagesInOrderAndDisablingLeavesNoFocus) {
  HWND top = Top();
  HWND a = Child(top, 1);
  HWND b = Child(top, 2);
  EXPECT_EQ(SetFocus(a), top);  // showing activated top, which took the focus
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].hwnd, a);
  EXPECT_EQ(Log()[0].msg, WM_KILLFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[0].wp), b);
  EXPECT_EQ(Log()[1].hwnd, b);
  EXPECT_EQ(Log()[1].msg, WM_SETFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[1].wp), a);
  EXPECT_EQ(GetFocus(), b);

  Log().clear();
  EXPECT_FALSE(EnableWindow(b, FALSE));  // was enabled
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(Messages(b, {WM_KILLFOCUS, WM_ENABLE}), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
  EXPECT_EQ(SetFocus(b), nullptr);  // a disabled window takes no focus
  EXPECT_EQ(GetFocus(), nullptr);
  // Disabling an ancestor of the focus window does the same.
  SetFocus(a);
  EnableWindow(top, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowsTest, ActivationTakesTheFocusBackToTheLastFocusedControl) {
  struct Case {
    const char* name;
    std::function<void(HWND)> activate;
  } cases[] = {
      {"SetActiveWindow", [](HWND h) { SetActiveWindow(h); }},
      {"SetForegroundWindow", [](HWND h) { SetForegroundWindow(h); }},
      {"ShowWindow", [](HWND h) {
         ShowWindow(h, SW_HIDE);  // not active: hiding it changes nothing else
         ShowWindow(h, SW_SHOW);
       }},
      {"click", [](HWND h) { Click(h, POINT{300, 200}); }},  // away from the children
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND a = Top(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300});
    HWND a1 = Child(a, 1);
    HWND a2 = Child(a, 2, WS_CHILD | WS_VISIBLE, {10, 50, 110, 80});
    HWND b = Top(WS_OVERLAPPED | WS_VISIBLE, {500, 0, 900, 300});
    EXPECT_EQ(GetFocus(), b);  // nothing focused in b yet: the window itself
    HWND b1 = Child(b, 1);
    SetFocus(a2);
    EXPECT_EQ(GetActiveWindow(), a);
    c.activate(b);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    SetFocus(b1);
    c.activate(a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a2);
    c.activate(b);
    EXPECT_EQ(GetFocus(), b1);
    // A remembered control that went away: the window itself.
    DestroyWindow(a2);
    c.activate(a);
    EXPECT_EQ(GetFocus(), a);
    (void)a1;
    DestroyWindow(a);
    DestroyWindow(b);
  }
}

TEST_F(WindowsTest, ADialogActivatedWithoutAFocusedControlFocusesItsFirstTabStop) {
  DialogTemplate t;
  t.id = 9100;
  t.caption = "d";
  t.style = WS_POPUP | WS_CAPTION;
  t.cx = 100;
  t.cy = 60;
  t.items = {{10, "Static", "label", {4, 4, 60, 12}, WS_VISIBLE},
             {11, "Edit", "", {4, 16, 60, 28}, WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
             {12, "Edit", "", {4, 32, 60, 44}, WS_VISIBLE | WS_TABSTOP}};
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr,
                                       [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dlg, nullptr);
  Keep(dlg);
  EXPECT_EQ(GetFocus(), nullptr);  // WM_INITDIALOG said FALSE and set none
  ShowWindow(dlg, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 12));
}

TEST_F(WindowsTest, HidingOrDestroyingTheActiveWindowActivatesTheNextOne) {
  struct Case {
    const char* name;
    bool destroy;
    bool owner_usable;
  } cases[] = {
      {"hide, to the owner", false, true},
      {"destroy, to the owner", true, true},
      {"hide, owner disabled: next in Z order", false, false},
      {"destroy, owner hidden: next in Z order", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND main = Top(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300});
    HWND edit = Child(main, 1);
    SetFocus(edit);
    HWND other = Top(WS_OVERLAPPED | WS_VISIBLE, {500, 0, 900, 300});  // above main in Z order
    HWND popup = Top(WS_POPUP | WS_VISIBLE, {100, 100, 200, 200}, main);
    ASSERT_EQ(GetActiveWindow(), popup);
    if (!c.owner_usable) {
      if (c.destroy) {
        ShowWindow(main, SW_HIDE);
      } else {
        EnableWindow(main, FALSE);
      }
    }
    ASSERT_EQ(GetActiveWindow(), popup);
    if (c.destroy) {
      DestroyWindow(popup);
    } else {
      ShowWindow(popup, SW_HIDE);
    }
    HWND want = c.owner_usable ? main : other;
    EXPECT_EQ(GetActiveWindow(), want);
    EXPECT_EQ(GetFocus(), c.owner_usable ? edit : other);
    // Keys now reach the window that took over, not the one that went.
    Log().clear();
    PressKey('K');
    EXPECT_EQ(Messages(c.owner_usable ? edit : other, {WM_KEYDOWN}).size(), 1u);
    DestroyWindow(popup);
    DestroyWindow(other);
    DestroyWindow(main);
  }
  // The last window going leaves nothing active and no focus.
  HWND only = Top();
  EXPECT_EQ(GetActiveWindow(), only);
  ShowWindow(only, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowsTest, TabOrderSkipsHiddenDisabledAndNonStopsAndWraps) {
  HWND top = Top();
  HWND e1 = Child(top, 1, WS_VISIBLE | WS_TABSTOP);
  Child(top, 2, WS_VISIBLE);                             // no tab stop
  HWND hidden = Child(top, 3, WS_TABSTOP);               // hidden
  Child(top, 4, WS_VISIBLE | WS_TABSTOP | WS_DISABLED);  // disabled
  HWND e5 = Child(top, 5, WS_VISIBLE | WS_TABSTOP);
  EXPECT_EQ(GetNextDlgTabItem(top, e1, FALSE), e5);
  EXPECT_EQ(GetNextDlgTabItem(top, e5, FALSE), e1);
  EXPECT_EQ(GetNextDlgTabItem(top, e1, TRUE), e5);
  EXPECT_EQ(GetNextDlgTabItem(top, hidden, FALSE), e5);
  EXPECT_EQ(GetNextDlgTabItem(top, nullptr, FALSE), e1);
}

TEST_F(WindowsTest, ZOrderWithSetWindowPos) {
  HWND top = Top();
  HWND a = Child(top, 1);
  HWND b = Child(top, 2);
  HWND c = Child(top, 3);
  auto order = [&] {
    std::vector<int> ids;
    for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(h));
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));  // creation order
  // 0x1B = NOSIZE|NOMOVE|NOREDRAW|NOACTIVATE: only the Z place changes.
  RECT before;
  GetWindowRect(c, &before);
  SetWindowPos(c, a, 0, 0, 0, 0, 0x1B);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));  // just behind a
  RECT after;
  GetWindowRect(c, &after);
  EXPECT_EQ(after.left, before.left);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
  SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  Log().clear();
  SetWindowPos(a, b, 5, 6, 70, 80, SWP_NOZORDER);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Messages(a, {WM_SIZE}).size(), 1u);
  SetWindowPos(a, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // a move only: no WM_SIZE
  EXPECT_EQ(Messages(a, {WM_SIZE}).size(), 1u);
  SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(WindowsTest, GeometryAndCoordinateConversion) {
  HWND top = Top(WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 50, 500, 350});  // caption 20, frame 1
  HWND child = Child(top, 1, WS_VISIBLE | WS_BORDER, {10, 20, 110, 60});
  RECT rc;
  GetClientRect(top, &rc);
  EXPECT_EQ(rc.right, 398);
  EXPECT_EQ(rc.bottom, 278);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc.left, 111);
  EXPECT_EQ(rc.top, 91);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 112);
  EXPECT_EQ(p.y, 92);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 21);
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, 98);
}

TEST_F(WindowsTest, TextRoundTripsAndLengthsCount936Bytes) {
  HWND top = Top();
  EXPECT_TRUE(SetWindowText(top, "买入600000"));
  EXPECT_EQ(GetWindowTextLength(top), 10);  // two double-byte characters + six digits
  EXPECT_EQ(GetWindowTextString(top), "买入600000");
  char small[5];
  GetWindowText(top, small, sizeof small);
  EXPECT_STREQ(small, "买");  // never a split character
}

TEST_F(WindowsTest, TimersOnTheVirtualClock) {
  HWND a = Top();
  PumpUntilIdle();
  std::vector<std::pair<UINT_PTR, DWORD>> ticks;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) ticks.emplace_back(wp, GetTickCount());
    return std::nullopt;
  };
  const DWORD t0 = GetTickCount();
  SetTimer(a, 272, 100);
  SetTimer(a, 273, 1000);
  PumpFor(1000);
  int funds = 0, housekeep = 0;
  for (auto& [id, at] : ticks) (id == 272 ? funds : housekeep)++;
  EXPECT_EQ(funds, 10);
  EXPECT_EQ(housekeep, 1);
  EXPECT_EQ(ticks.front().second - t0, 100u);

  // Late ticks coalesce: one WM_TIMER however long the queue was not read.
  ticks.clear();
  KillTimer(a, 273);
  fyx::AdvanceClock(1000);
  PumpUntilIdle();
  EXPECT_EQ(ticks.size(), 1u);

  // Re-arming restarts the period.
  ticks.clear();
  SetTimer(a, 272, 100);
  PumpFor(60);
  SetTimer(a, 272, 100);
  PumpFor(60);
  EXPECT_TRUE(ticks.empty());
  PumpFor(40);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_TRUE(KillTimer(a, 272));
  EXPECT_FALSE(KillTimer(a, 272));
  EXPECT_EQ(SetTimer(nullptr, 1, 10), 0u);

  // The minimum period is 10 ms.
  ticks.clear();
  const DWORD t1 = GetTickCount();
  SetTimer(a, 9, 1);
  PumpFor(25);
  KillTimer(a, 9);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].second - t1, 10u);
  EXPECT_EQ(ticks[1].second - t1, 20u);
}

TEST_F(WindowsTest, PaintIsGeneratedWhenInvalidAndNotWithRedrawOff) {
  HWND a = Top();
  PumpUntilIdle();
  Log().clear();
  InvalidateRect(a, nullptr, TRUE);
  InvalidateRect(a, nullptr, FALSE);
  PumpUntilIdle();
  EXPECT_EQ(Messages(a, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  Log().clear();
  SendMessage(a, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(a, nullptr, TRUE);
  PumpUntilIdle();
  EXPECT_TRUE(Messages(a, {WM_PAINT}).empty());
  SendMessage(a, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(a, nullptr, TRUE);
  UpdateWindow(a);  // at once
  EXPECT_EQ(Messages(a, {WM_PAINT}).size(), 1u);
  PumpUntilIdle();
  EXPECT_EQ(Messages(a, {WM_PAINT}).size(), 1u);
}

}  // namespace
}  // namespace fyx::ui::test

namespace fyx::ui::test {
namespace {

TEST_F(WindowsTest, CenterWindowOverTheOwnerOrTheWorkArea) {
  HWND owner = Top(WS_OVERLAPPED | WS_VISIBLE, {100, 100, 500, 400});
  HWND popup = Top(WS_POPUP, {0, 0, 200, 100}, owner);
  CenterWindowOver(popup, nullptr);
  RECT rc;
  GetWindowRect(popup, &rc);
  EXPECT_EQ(rc.left, 200);
  EXPECT_EQ(rc.top, 200);
  ShowWindow(owner, SW_HIDE);  // a hidden reference: the work area (1920x1040)
  CenterWindowOver(popup, nullptr);
  GetWindowRect(popup, &rc);
  EXPECT_EQ(rc.left, 860);
  EXPECT_EQ(rc.top, 470);
  HWND edge = Top(WS_OVERLAPPED | WS_VISIBLE, {1800, 900, 1900, 1000});
  CenterWindowOver(popup, edge);  // clamped to the work area
  GetWindowRect(popup, &rc);
  EXPECT_EQ(rc.right, 1920);
  EXPECT_EQ(rc.top, 900);  // fits vertically: not moved
  ShowWindow(owner, SW_SHOW);
  ShowWindow(owner, SW_MINIMIZE);  // a minimised reference: the work area too
  CenterWindowOver(popup, nullptr);
  GetWindowRect(popup, &rc);
  EXPECT_EQ(rc.left, 860);
  EXPECT_EQ(rc.top, 470);
}

TEST_F(WindowsTest, CenterWindowOfAChildUsesItsParentsCoordinates) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, {50, 50, 450, 350});
  HWND mover = Child(top, 1, WS_VISIBLE, {0, 0, 40, 20});
  HWND anchor = Child(top, 2, WS_VISIBLE, {200, 100, 300, 200});
  HWND corner = Child(top, 3, WS_VISIBLE, {380, 280, 400, 300});
  struct Case {
    HWND over;
    POINT want;  // parent client coordinates
  } cases[] = {
      {nullptr, {180, 140}},  // the parent's client area
      {anchor, {230, 140}},   // over a sibling, mapped into the parent
      {corner, {360, 280}},   // kept inside the parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GetDlgCtrlID(c.over));
    CenterWindowOver(mover, c.over);
    RECT rc;
    GetWindowRect(mover, &rc);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, c.want.x);
    EXPECT_EQ(rc.top, c.want.y);
  }
}

TEST_F(WindowsTest, TheDriverDescribesTheWindowTree) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
  SetWindowText(top, "panel");
  HWND e = Child(top, 8842, WS_VISIBLE | WS_TABSTOP, {10, 10, 110, 30}, WC_EDIT, "5");
  Child(top, 8843, WS_DISABLED, {10, 40, 110, 60}, WC_BUTTON, "go");
  SetFocus(e);
  const std::string tree = DescribeWindowTree(top);
  EXPECT_EQ(tree,
            "FyxTestRecorder 0 \"panel\" (0,0,300,200)\n"
            "  Edit 8842 \"5\" (10,10,110,30) focus\n"
            "  Button 8843 \"go\" (10,40,110,60) hidden disabled\n");
}

}  // namespace
}  // namespace fyx::ui::test
