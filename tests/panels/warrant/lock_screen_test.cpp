// The warrant panel's lock screen: the host's trading lock brings up the
// overlay once, the main account's trading password takes it away again
// (Enter or "确定"), a wrong one is refused with a box and no limit, the
// panel shows afterwards exactly what it showed before, no key trades
// under the overlay, and the typed password is never kept or written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "platform/ui/keys.h"
#include "platform/ui/styles.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace {

namespace fn = host::fn;
using qz_test::OrderPathFixture;

constexpr const char* kPassword = "Qz7pwKT9";
constexpr const char* kWrong = "Qz7pwKT8";

constexpr UINT kOverlay[] = {qz::kLockGroup,    qz::kLockText,     qz::kLockPassword,
                             qz::kSoftKeyboard, qz::kUnlockButton, qz::kUnlockExitButton};

bool Visible(HWND h) { return (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) != 0; }

RECT ClientRectOf(HWND dialog, HWND item) {
  RECT rc{};
  ::GetWindowRect(item, &rc);
  POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
  ::ScreenToClient(dialog, &tl);
  ::ScreenToClient(dialog, &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

class LockScreen : public OrderPathFixture {
 protected:
  LockScreen() { account_.tradePassword = kPassword; }

  void TearDown() override {
    Port().SetTradeLocked(false);
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    OrderPathFixture::TearDown();
  }

  // The host locks; the panel's next housekeeping tick notices it.
  void HostLocks() {
    Port().SetTradeLocked(true);
    Advance(1100);
    ASSERT_EQ(Panel().m_bLockShown, 1) << "the overlay is up";
  }
  int Checks() { return Client()->User()->PasswordChecks(); }

  // Whether each child control of the panel is shown, by id.
  std::map<int, bool> Shown() {
    std::map<int, bool> shown;
    for (HWND c = ::GetWindow(PanelWnd(), GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
      shown[::GetDlgCtrlID(c)] = Visible(c);
    return shown;
  }
  static std::string Differences(const std::map<int, bool>& before, const std::map<int, bool>& after) {
    std::string out;
    for (const auto& [id, shown] : before) {
      auto it = after.find(id);
      if (it == after.end() || it->second != shown) out += std::to_string(id) + (shown ? " was shown; " : " was hidden; ");
    }
    return out;
  }
};

TEST_F(LockScreen, HostLockBringsUpTheOverlayOnceOverTheWorkingControls) {
  Port().SetTradeLocked(true);
  Advance(1100);
  ASSERT_EQ(Panel().m_bLockShown, 1);
  for (UINT id : kOverlay) {
    EXPECT_TRUE(Visible(Item(id))) << id;
    EXPECT_TRUE(::IsWindowEnabled(Item(id))) << id;
  }
  EXPECT_EQ(::GetFocus(), Item(qz::kLockPassword));
  // Every working control goes, the lists, the offsets, the part count and
  // the busy notice with them.
  for (UINT id : {qz::kBuyCode, qz::kSellQty, qz::kBid1Price, qz::kAsk1Price, qz::kBookGroup, qz::kWtList,
                  qz::kGfList, qz::kCjList, qz::kCjHzList, qz::kListTab, qz::kBuyOffsetTicks, qz::kSellOffsetPct,
                  qz::kSellProgress, qz::kStatus, qz::kHotkeyHelp, qz::kCover, qz::kBuyLockButton,
                  qz::kSellInParts, qz::kFundsLine, qz::kWtListCaption})
    EXPECT_FALSE(Visible(Item(id))) << id;

  // However long the lock lasts it is announced once: a second notice
  // would have emptied what the user is typing.
  Type(qz::kLockPassword, "12");
  Advance(5000);
  EXPECT_EQ(Text(qz::kLockPassword), "12");
  EXPECT_EQ(Panel().m_bTradeLockPosted, 1);
}

TEST_F(LockScreen, OverlayStandsInTheMiddleAlsoAfterAResize) {
  auto expectCentred = [this](const char* when) {
    SCOPED_TRACE(when);
    RECT client{};
    ::GetClientRect(PanelWnd(), &client);
    const RECT f = ClientRectOf(PanelWnd(), Item(qz::kLockGroup));
    EXPECT_EQ(f.left, ((client.right - client.left) - (f.right - f.left)) / 2);
    EXPECT_EQ(f.top, ((client.bottom - client.top) - (f.bottom - f.top)) / 2);
  };
  // The overlay's controls keep their places relative to the frame.
  auto offsets = [this] {
    const RECT f = ClientRectOf(PanelWnd(), Item(qz::kLockGroup));
    std::vector<std::pair<int, int>> out;
    for (UINT id : kOverlay) {
      const RECT r = ClientRectOf(PanelWnd(), Item(id));
      out.emplace_back(r.left - f.left, r.top - f.top);
    }
    return out;
  };
  const auto before = offsets();
  HostLocks();
  expectCentred("shown");
  EXPECT_EQ(offsets(), before);

  RECT w{};
  ::GetWindowRect(PanelWnd(), &w);
  ::MoveWindow(PanelWnd(), w.left, w.top, (w.right - w.left) + 301, (w.bottom - w.top) + 77, TRUE);
  Advance(50);
  expectCentred("after a resize");
  EXPECT_EQ(offsets(), before);
  for (UINT id : {qz::kListTab, qz::kSettingsButton, qz::kClock}) EXPECT_FALSE(Visible(Item(id))) << id;
}

// Enter in the password edit and "确定" are one and the same.
TEST_F(LockScreen, TheTradingPasswordUnlocksTheHostAndThePanel) {
  const std::pair<const char*, bool> ways[] = {{"Enter", true}, {"unlock button", false}};
  for (const auto& [way, enter] : ways) {
    SCOPED_TRACE(way);
    HostLocks();
    const int checks = Checks();
    Type(qz::kLockPassword, kPassword);
    if (enter)
      Press(qz::kLockPassword, VK_RETURN);
    else
      ClickItem(qz::kUnlockButton);
    EXPECT_EQ(Checks(), checks + 1);
    EXPECT_EQ(Panel().m_bLockShown, 0);
    EXPECT_FALSE(Port().IsTradeLocked());
    EXPECT_EQ(Panel().m_bTradeLockPosted, 0);
    EXPECT_TRUE(Panel().m_strUnlockPwd.empty());
    EXPECT_EQ(Text(qz::kLockPassword), "");
    for (UINT id : kOverlay) EXPECT_FALSE(Visible(Item(id))) << id;
    EXPECT_TRUE(Visible(Item(qz::kBuyCode)));
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
    Advance(2000);
    EXPECT_EQ(Panel().m_bLockShown, 0) << "the host stays unlocked";
  }
}

TEST_F(LockScreen, AfterTheUnlockThePanelShowsWhatItShowedBefore) {
  struct Case {
    const char* name;
    int buyPct, sellPct, inParts, tab;
  };
  const Case cases[] = {
      {"ticks both sides, detail tab", 0, 0, 0, 0},
      {"percent both sides, summary tab", 1, 1, 0, 1},
      {"ticks and percent, selling in parts", 0, 1, 1, 0},
      {"percent and ticks, selling in parts, summary tab", 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScopedLock lock(SysSettingsLock);
      SysSettings.nsdtype = c.buyPct;
      SysSettings.nzptype = c.sellPct;
      SysSettings.USERQZQC = c.inParts;
    }
    // Put the panel in that state as its own handlers do.
    Panel().OnBuyOffset();
    Panel().OnSellOffset();
    Panel().ShowItem(qz::kSellProgress, c.inParts);
    Panel().m_tabList.SetCurSel(c.tab);
    LRESULT result = 0;
    Panel().OnSelchangeListTab(nullptr, &result);
    Advance(50);
    const auto before = Shown();
    ASSERT_EQ(before.at(qz::kBuyOffsetPct), c.buyPct != 0);
    ASSERT_EQ(before.at(qz::kCjHzList), c.tab != 0);

    HostLocks();
    Type(qz::kLockPassword, kPassword);
    Press(qz::kLockPassword, VK_RETURN);
    Advance(50);
    ASSERT_EQ(Panel().m_bLockShown, 0);
    // The busy notice is the housekeeping's to show or hide.
    auto after = Shown();
    auto expected = before;
    expected.erase(qz::kStatus);
    after.erase(qz::kStatus);
    EXPECT_EQ(Differences(expected, after), "");
  }
}

TEST_F(LockScreen, AWrongPasswordIsRefusedAsOftenAsItIsTyped) {
  HostLocks();
  for (int attempt = 1; attempt <= 6; ++attempt) {
    SCOPED_TRACE(attempt);
    fyx::ui::ClearRecordedMessageBoxes();
    Type(qz::kLockPassword, kWrong);
    Press(qz::kLockPassword, VK_RETURN);
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "密码错误,解锁失败!");
    EXPECT_EQ(boxes[0].caption, "信息提示");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes[0].owner, PanelWnd());
    EXPECT_EQ(Panel().m_bLockShown, 1);
    EXPECT_TRUE(Port().IsTradeLocked());
    EXPECT_EQ(Text(qz::kLockPassword), "") << "the typed text is discarded";
    EXPECT_TRUE(Panel().m_strUnlockPwd.empty());
    EXPECT_EQ(::GetFocus(), Item(qz::kLockPassword));
  }
  Type(qz::kLockPassword, kPassword);
  Press(qz::kLockPassword, VK_RETURN);
  EXPECT_EQ(Panel().m_bLockShown, 0);
  EXPECT_FALSE(Port().IsTradeLocked());
}

TEST_F(LockScreen, AnEmptyPasswordAsksTheHostNothing) {
  HostLocks();
  const int checks = Checks();
  ::SetFocus(Item(qz::kSoftKeyboard));
  ClickItem(qz::kUnlockButton);
  EXPECT_EQ(Checks(), checks);
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_EQ(::GetFocus(), Item(qz::kLockPassword));
  EXPECT_EQ(Panel().m_bLockShown, 1);
  EXPECT_TRUE(Port().IsTradeLocked());
}

TEST_F(LockScreen, TheSoftKeyboardTypesIntoThePasswordEdit) {
  HostLocks();
  ::SetFocus(Item(qz::kUnlockExitButton));
  ClickItem(qz::kSoftKeyboard);
  EXPECT_EQ(::GetFocus(), Item(qz::kLockPassword));
}

TEST_F(LockScreen, ExitClosesThePanelAsTheCloseBoxDoes) {
  HostLocks();
  ClickItem(qz::kUnlockExitButton);
  EXPECT_EQ(Panel().m_bClosing, 1);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  EXPECT_TRUE(Port().IsTradeLocked()) << "closing unlocks nothing";
}

TEST_F(LockScreen, TheNextLockIsNoticedAgain) {
  HostLocks();
  Type(qz::kLockPassword, kPassword);
  Press(qz::kLockPassword, VK_RETURN);
  ASSERT_EQ(Panel().m_bLockShown, 0);
  HostLocks();
  EXPECT_EQ(Text(qz::kLockPassword), "");
}

TEST_F(LockScreen, NoKeyTradesUnderTheOverlay) {
  SysSettings.bf1buy = 1;
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  EnterBuy(kWarrant, "1.234", "1000");
  ::SetWindowText(Item(qz::kBid1Price), "1.230");
  ClickItem(qz::kBuyOffsetCheck);
  HostLocks();
  Host().Requests().ClearLog();

  struct Key {
    UINT focus;
    UINT vk;
    bool keypad;
  };
  const Key keys[] = {{qz::kSoftKeyboard, VK_F1, false},    {qz::kSoftKeyboard, VK_F5, false},
                      {qz::kSoftKeyboard, VK_HOME, false},  {qz::kSoftKeyboard, VK_ADD, true},
                      {qz::kUnlockExitButton, VK_NEXT, false}, {qz::kLockPassword, VK_F2, false},
                      {qz::kLockPassword, VK_PRIOR, false}, {qz::kLockPassword, VK_SUBTRACT, true}};
  for (const Key& k : keys) Press(k.focus, k.vk, 0, k.keypad);
  // Characters that are hot keys elsewhere are the password's here.
  SetText(qz::kLockPassword, "");
  Type(qz::kLockPassword, "=-zxc/1");
  EXPECT_EQ(Text(qz::kLockPassword), "=-zxc/1");
  Advance(1500);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
  EXPECT_EQ(g_hQzPanel.load(), PanelWnd());
}

// The focus handed back to the panel itself (a click on its face, the
// panel activated again) lands in the password edit, never in a hidden
// working control that would take the keys.
TEST_F(LockScreen, TheFocusGivenBackToThePanelGoesToThePasswordEdit) {
  EnterBuy(kWarrant, "1.234", "1000");
  HostLocks();
  ::SetFocus(PanelWnd());
  EXPECT_EQ(::GetFocus(), Item(qz::kLockPassword));
  Press(0, '7');
  EXPECT_EQ(Text(qz::kBuyCode), kWarrant);
}

// A hot key or F5 pressed just before the lock arrives places no order
// after it, whether its delay still runs or the order is already on its
// way; without the lock the same key orders.
TEST_F(LockScreen, AnOrderAskedForJustBeforeTheLockIsNotPlaced) {
  enum class Step { kNoLock, kDelayRunning, kOrderPosted, kClearoutPosted };
  const std::pair<const char*, Step> cases[] = {{"no lock", Step::kNoLock},
                                                {"delay running", Step::kDelayRunning},
                                                {"order posted", Step::kOrderPosted},
                                                {"clear-out posted", Step::kClearoutPosted}};
  SysSettings.bf1buy = 1;
  int clearouts = 0;
  fyx::ui::SetMessageBoxPolicy([&clearouts](const fyx::ui::MessageBoxRecord&) {
    ++clearouts;
    return IDOK;
  });
  for (const auto& [name, step] : cases) {
    SCOPED_TRACE(name);
    Host().Requests().ClearLog();
    clearouts = 0;
    EnterBuy(kWarrant, "1.234", "1000");
    Press(qz::kBuyCode, VK_F1);
    ASSERT_EQ(Panel().m_bHotkeyBuy, 1);
    if (step == Step::kOrderPosted) {
      Panel().KillTimer(qz::TIMER_HOTKEY_BUY);
      Panel().PostMessage(WM_HOTKEY_ORDER, 0, 0);
    }
    if (step == Step::kClearoutPosted) Panel().PostMessage(WM_CLEAROUT_SELL, 0, 0);
    if (step != Step::kNoLock) {
      Port().SetTradeLocked(true);
      Panel().SendMessage(WM_TRADE_LOCKED, 0, 0);
    }
    Advance(300);
    EXPECT_EQ(Sent(fn::kOrder).size(), step == Step::kNoLock ? 1u : 0u);
    EXPECT_EQ(clearouts, 0);
    EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
    Advance(1000);
    if (step == Step::kNoLock) continue;
    Type(qz::kLockPassword, kPassword);
    Press(qz::kLockPassword, VK_RETURN);
    ASSERT_EQ(Panel().m_bLockShown, 0);
  }
}

// The host's lock is asked by every order and cancel itself: in the second
// before the housekeeping's poll would notice it, nothing goes and the lock
// screen comes up at once.
TEST_F(LockScreen, EveryOrderAndCancelAsksTheHostsLockItself) {
  struct Action {
    const char* what;
    void (*run)(CQzHQksDlg&);
  };
  const Action actions[] = {
      {"buy command", [](CQzHQksDlg& p) { p.DoBuy(); }},
      {"sell command", [](CQzHQksDlg& p) { p.DoSell(); }},
      {"quick buy", [](CQzHQksDlg& p) { p.QuickBuy(1.234); }},
      {"quick sell", [](CQzHQksDlg& p) { p.QuickSell(1.234); }},
      {"price-menu buy", [](CQzHQksDlg& p) {
         p.m_dMenuPrice[0] = 1.234;
         p.OnHqPriceBuy(qz::kHqPriceBuyFirst);
       }},
      {"bulk cancel", [](CQzHQksDlg& p) { p.CancelWtByKey(-1); }},
      {"row cancel", [](CQzHQksDlg& p) { p.CancelSelectedWt(); }},
  };
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  SysSettings.SELLVOLFLAG = 2;
  SysSettings.FIXSELLVOL = 100;
  Broker().SetHolding(kAccountId, kWarrant, 1000, 1.0);
  for (const Action& a : actions) {
    SCOPED_TRACE(a.what);
    EnterBuy(kWarrant, "1.234", "1000");
    EnterSell(kWarrant, "1.234", "100");
    Host().Requests().ClearLog();
    Port().SetTradeLocked(true);  // no tick has run since
    a.run(Panel());
    EXPECT_TRUE(Sent(fn::kOrder).empty());
    EXPECT_TRUE(Sent(fn::kCancel).empty());
    EXPECT_EQ(Panel().m_bLockShown, 1);
    EXPECT_FALSE(Panel().OrdersOut());
    Type(qz::kLockPassword, kPassword);
    Press(qz::kLockPassword, VK_RETURN);
    ASSERT_EQ(Panel().m_bLockShown, 0);
    Port().SetTradeLocked(false);
  }
  // Unlocked, the same command orders.
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u);
}

TEST_F(LockScreen, ThePasswordIsWrittenNowhere) {
  // The trace files go into the host's folder, which the search below reads.
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", Host().LogPath().c_str());
  g_bTraceLog = 1;
  HostLocks();
  Type(qz::kLockPassword, kWrong);
  Press(qz::kLockPassword, VK_RETURN);
  Type(qz::kLockPassword, kPassword);
  Press(qz::kLockPassword, VK_RETURN);
  ASSERT_EQ(Panel().m_bLockShown, 0);
  ClosePanel();
  g_bTraceLog = 0;

  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Host().Folder())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Qz7pw"), std::string::npos) << entry.path();
  }
  EXPECT_GT(files, 0);
  for (const hostsim::Event* e : Host().Events().Since(0)) EXPECT_EQ(e->text.find("Qz7pw"), std::string::npos);
}

}  // namespace
