// The warrant panel's timers and housekeeping: the trading-screen lock poll,
// the clock and status notice, the prune pass of finished order rows (also
// while a big list lets messages run inside it), the start sequence's
// notice and the funds lines.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timer.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/list_data.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {
namespace {

constexpr const char* kLoading = "正在初始化委托成交数据...";
constexpr const char* kBusy = "正在处理请求，请稍候再试!";

class Housekeeping : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Wt().DeleteAllRows();
    Panel().m_bHasFinishedRows = 0;
    Account()->nFillsQueryState = 1;
    ::ShowWindow(Item(qz::kStatus), SW_HIDE);
  }
  void TearDown() override {
    g_bPruneGuard = 0;
    PanelFixture::TearDown();
  }

  CTradeListCtrl& Wt() { return Panel().m_lstWt; }
  void Tick() { ::SendMessage(PanelWnd(), WM_TIMER, qz::TIMER_HOUSEKEEP, 0); }
  bool StatusShown() const { return ::IsWindowVisible(Item(qz::kStatus)) != FALSE; }

  // A row of the panel's own order, answered: with its number it stays
  // open, refused (no number) it is finished.
  int AddAnswered(const std::string& wtbh) {
    const int key = Panel().AddWtRow(0, kWarrant, "江铜CWB1", "A10001", 1000, 1.234, 0, 1, "", "");
    Panel().SetWtRowStatus(key, wtbh, "资金不足");
    return key;
  }
  // n rows, every `every`-th refused, the others numbered 10000 + i.
  void AddRows(int n, int every) {
    for (int i = 0; i < n; ++i) AddAnswered(i % every == every - 1 ? std::string() : std::to_string(10000 + i));
  }
  int RowsWithStatus(int status) {
    int count = 0;
    for (int i = 0; i < Wt().GetItemCount(); ++i)
      if (Wt().GetRowStatusOr1(i) == status) ++count;
    return count;
  }
  // The trading-lock notices posted to the panel and not yet handled
  // (taken off the queue).
  int TakeTradeLockedPosts() {
    int n = 0;
    MSG msg;
    while (::PeekMessage(&msg, PanelWnd(), WM_TRADE_LOCKED, WM_TRADE_LOCKED, PM_REMOVE)) ++n;
    return n;
  }
};

// ---- timers ----

TEST_F(Housekeeping, OnlyTheHousekeepingTimerPollsTheLockAndPrunes) {
  Port().SetTradeLocked(true);
  Account()->nFillsQueryState = 4;
  AddAnswered("");
  ASSERT_EQ(Panel().m_bHasFinishedRows, 1);
  for (UINT id : {0u, 271u, 280u, 292u, 295u, 999u}) {
    SCOPED_TRACE(id);
    ::SendMessage(PanelWnd(), WM_TIMER, id, 0);
    EXPECT_EQ(TakeTradeLockedPosts(), 0);
    EXPECT_EQ(Wt().GetItemCount(), 1);
    EXPECT_FALSE(StatusShown());
  }
  Tick();
  EXPECT_EQ(TakeTradeLockedPosts(), 1);
  EXPECT_EQ(Wt().GetItemCount(), 0);
  EXPECT_TRUE(StatusShown());
  Port().SetTradeLocked(false);
}

TEST_F(Housekeeping, ALockThatLastsAMinuteIsReportedOnce) {
  Port().SetTradeLocked(true);
  int posts = 0;
  for (int second = 0; second < 60; ++second) {
    Tick();
    posts += TakeTradeLockedPosts();
  }
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(Panel().m_bTradeLockPosted, 1);
  // Once the user has unlocked the panel, a lock still held is a new one.
  Panel().m_bTradeLockPosted = 0;
  Tick();
  EXPECT_EQ(TakeTradeLockedPosts(), 1);
  Port().SetTradeLocked(false);
  Panel().m_bTradeLockPosted = 0;
  Tick();
  EXPECT_EQ(TakeTradeLockedPosts(), 0);
}

TEST_F(Housekeeping, TheTimersRunOnTheirOwn) {
  Panel().m_lblClock.GetCtrl()->SetText("");
  AddRows(4, 2);
  Advance(1100);
  EXPECT_EQ(RowsWithStatus(2), 0) << "pruned by the 1 s timer";
  EXPECT_EQ(Wt().GetItemCount(), 2);
  const std::string clock = Text(qz::kClock);
  ASSERT_EQ(clock.size(), 12u) << clock;
  EXPECT_EQ(clock.substr(2, 3), " : ");
  EXPECT_EQ(clock.substr(7, 3), " : ");
  {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.balance[0] = 4321.5;
    Account()->Zj2.available[0] = 1234.25;
  }
  Advance(150);
  EXPECT_EQ(Text(qz::kFundsLine).rfind("可用: 1234.25 ", 0), 0u) << Text(qz::kFundsLine);
  EXPECT_EQ(Text(qz::kBalanceLine), "余额: 4321.50");
}

TEST_F(Housekeeping, AClosingPanelTicksWithoutWork) {
  AddAnswered("");
  Port().SetTradeLocked(true);
  Panel().m_bClosing = 1;
  Tick();
  ::SendMessage(PanelWnd(), WM_TIMER, qz::TIMER_FUNDS, 0);
  EXPECT_EQ(TakeTradeLockedPosts(), 0);
  EXPECT_EQ(Wt().GetItemCount(), 1);
  Panel().m_bClosing = 0;
  Port().SetTradeLocked(false);
}

// ---- status notice ----

TEST_F(Housekeeping, TheBusyNoticeAgesOnlyWhileARequestLasts) {
  CQzHQksDlg& p = Panel();
  struct Step {
    bool busy;      // a request is out during the tick
    bool notice;    // a second attempt shows the notice before the tick
    bool shown;     // after the tick
  };
  // Shown once while the request stays: gone on the fourth tick.
  const Step stays[] = {{1, true, true}, {1, false, true}, {1, false, true}, {1, false, false}};
  // The request ends after the first tick: gone on the next one.
  const Step ends[] = {{1, true, true}, {0, false, false}};
  // A later request's notice starts young again and lasts its four ticks.
  const Step again[] = {{1, true, true}, {1, false, true}, {1, false, true}, {1, false, false}};
  int n = 0;
  for (const auto* steps : {std::data(stays), std::data(ends), std::data(again)}) {
    const int count = steps == std::data(ends) ? 2 : 4;
    HoldRequest(kOrderLane);
    bool out = true;
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "sequence " << n << " tick " << i + 1);
      if (steps[i].notice) {
        EXPECT_TRUE(p.LockRequest());
        EXPECT_EQ(Text(qz::kStatus), kBusy);
      }
      if (out && !steps[i].busy) {
        ReleaseHeld();
        out = false;
      }
      ASSERT_EQ(p.OrdersOut(), steps[i].busy);
      Tick();
      EXPECT_EQ(StatusShown(), steps[i].shown);
    }
    if (out) ReleaseHeld();
    ++n;
  }
}

TEST_F(Housekeeping, TheDayDataNoticeShowsUntilTheDayIsLoaded) {
  CQzHQksDlg& p = Panel();
  struct Case {
    const char* what;
    int dayData;
    int loading;
    int lockShown;
    bool shown;
  };
  const Case cases[] = {
      {"day data loading", 4, 0, 0, true},
      {"loaded", 1, 0, 0, false},
      {"lists loading", 1, 1, 0, true},
      {"lists loaded", 1, 0, 0, false},
      {"day data loading under the lock", 4, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account()->nFillsQueryState = c.dayData;
    p.m_bLoadingLists = c.loading;
    p.m_bLockShown = c.lockShown;
    Tick();
    EXPECT_EQ(StatusShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Text(qz::kStatus), kLoading);
    }
  }
  p.m_bLockShown = 0;
  p.m_bLoadingLists = 0;
}

TEST_F(Housekeeping, TheStartSequenceLeavesTheDaysListsToTheRefreshWhileTheyLoad) {
  CacheOrder(Account(), {"9001", kWarrant, "江铜CWB1", 0, 3000, 1.234});
  struct Case {
    int dayData;
    int rows;
  };
  for (const Case& c : {Case{4, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.dayData);
    Wt().DeleteAllRows();
    ::ShowWindow(Item(qz::kStatus), SW_HIDE);
    Account()->nFillsQueryState = c.dayData;
    Panel().RunStartSequence();
    EXPECT_EQ(Wt().GetItemCount(), c.rows);
    EXPECT_EQ(Panel().m_bLoadingLists, 0);
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Text(qz::kStatus), kLoading);
    EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_FUNDS));
    EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_HOUSEKEEP));
    EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_START));
  }
  Tick();
  EXPECT_FALSE(StatusShown()) << "loaded";
}

// ---- prune pass ----

TEST_F(Housekeeping, FinishedRowsGoInOneTickAndTheRestAreSorted) {
  AddRows(10, 3);  // rows 2, 5, 8 refused
  ASSERT_EQ(RowsWithStatus(2), 3);
  Tick();
  EXPECT_EQ(Wt().GetItemCount(), 7);
  EXPECT_EQ(RowsWithStatus(2), 0);
  EXPECT_EQ(Panel().m_bHasFinishedRows, 0);
  fyx::ui::PumpUntilIdle();  // the sort the pass asked for
  EXPECT_FALSE(Wt().IsRedrawSuspended());
  for (int i = 1; i < Wt().GetItemCount(); ++i)
    EXPECT_GT(std::stoi(Wt().GetCellText(i - 1, 0)), std::stoi(Wt().GetCellText(i, 0))) << "row " << i;
}

TEST_F(Housekeeping, DeletingTheLastRowResetsTheColumnWidths) {
  CQzHQksDlg& p = Panel();
  ASSERT_GT(p.m_nWtColCount, 0);
  AddAnswered("");
  std::vector<int> setUp(p.m_nWtColCount);
  for (int i = 0; i < p.m_nWtColCount; ++i) {
    Wt().SetColumnWidth(i, p.m_anWtColInitWidth[i]);
    setUp[i] = Wt().GetColumnWidth(i);
    p.m_anWtColWidth[i] = p.m_anWtColInitWidth[i] + 40;
    Wt().SetColumnWidth(i, p.m_anWtColWidth[i]);
  }
  Tick();
  EXPECT_EQ(Wt().GetItemCount(), 0);
  EXPECT_FALSE(Wt().IsRedrawSuspended());
  for (int i = 0; i < p.m_nWtColCount; ++i) {
    EXPECT_EQ(p.m_anWtColWidth[i], p.m_anWtColInitWidth[i]) << i;
    EXPECT_EQ(Wt().GetColumnWidth(i), setUp[i]) << i;
  }
}

TEST_F(Housekeeping, ABusyPanelKeepsItsFinishedRowsForALaterTick) {
  CQzHQksDlg& p = Panel();
  struct Case {
    const char* what;
    int CQzHQksDlg::*flag;
    int lane;  // a request of this lane out instead (-1: none)
  };
  const Case cases[] = {
      {"cancelling", nullptr, kCancelLane},          {"fills refresh", &CQzHQksDlg::m_bCjRefreshing, -1},
      {"list filling", &CQzHQksDlg::m_bWtFilling, -1}, {"request out", nullptr, kOrderLane},
      {"row changing", &CQzHQksDlg::m_bWtRowBusy, -1}, {"panel unregistered", nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wt().DeleteAllRows();
    AddRows(6, 2);
    if (c.flag) {
      p.*c.flag = 1;
    } else if (c.lane >= 0) {
      HoldRequest(c.lane);
    } else {
      g_hQzPanel = nullptr;
    }
    Tick();
    EXPECT_EQ(Wt().GetItemCount(), 6);
    EXPECT_EQ(p.m_bHasFinishedRows, 1);
    EXPECT_FALSE(Wt().IsRedrawSuspended());
    if (c.flag) {
      p.*c.flag = 0;
    } else if (c.lane >= 0) {
      ReleaseHeld();
    } else {
      g_hQzPanel = PanelWnd();
    }
    Tick();
    EXPECT_EQ(Wt().GetItemCount(), 3) << "the first quiet tick";
  }
}

TEST_F(Housekeeping, OnePassAtATime) {
  AddRows(6, 2);
  g_bPruneGuard = 1;
  Tick();
  EXPECT_EQ(Wt().GetItemCount(), 6);
  g_bPruneGuard = 0;
  Tick();
  EXPECT_EQ(Wt().GetItemCount(), 3);
  EXPECT_EQ(g_bPruneGuard, 0);
}

// A list of more than 300 rows lets waiting messages run while the pass
// reads row states.
class BigListPrune : public Housekeeping {
 protected:
  static constexpr int kRows = 400;
  void SetUp() override {
    Housekeeping::SetUp();
    AddRows(kRows, 4);
    ASSERT_EQ(RowsWithStatus(2), kRows / 4);
    Wt().EnableRedraw(true);
    fyx::ui::PumpUntilIdle();
  }
};

TEST_F(BigListPrune, ATickReenteredFromThePassLeavesItToFinish) {
  // Runs from inside the pass, when the list lets messages through.
  ::PostMessage(PanelWnd(), WM_TIMER, qz::TIMER_HOUSEKEEP, 0);
  Panel().SecondTick();
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, PanelWnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE) && msg.wParam == qz::TIMER_HOUSEKEEP)
      << "the re-entered tick ran";
  EXPECT_EQ(Wt().GetItemCount(), kRows - kRows / 4);
  EXPECT_EQ(RowsWithStatus(2), 0);
  EXPECT_EQ(Panel().m_bHasFinishedRows, 0);
  EXPECT_EQ(g_bPruneGuard, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_FALSE(Wt().IsRedrawSuspended());
}

// What the user does while the pass reads the rows may leave the panel busy
// when the pass looks again: the pass stops, and the list stays drawn.
struct InsideCase {
  const char* what;
  WORD function;        // the request it sends, answered late
  bool (CQzHQksDlg::*busy)() const;  // what it leaves out until the answer
  int newRows;          // rows it adds
};

class BigListInterrupted : public BigListPrune, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(BigListInterrupted, StopsThePassWithTheListDrawn) {
  const InsideCase& c = GetParam();
  Host().Requests().SetPolicy(c.function, hostsim::FunctionPolicy::Delay(300));
  if (c.function == host::fn::kOrder) {
    {
      ScopedLock lock(*Account()->pFundsLock2);
      Account()->Zj2.available[0] = 100000;
      Account()->Zj2.balance[0] = 100000;
    }
    SetText(qz::kBuyCode, kWarrant);
    SetText(qz::kBuyPrice, "1.234");
    SetText(qz::kBuyQty, "1000");
    // The hot-key order arrives while the pass reads the rows.
    ::PostMessage(PanelWnd(), WM_HOTKEY_ORDER, 0, 0);
  } else {
    // A double-click cancels the open row it hits.
    ASSERT_EQ(Wt().GetRowStatusOr1(0), 0);
    RECT rc{};
    ASSERT_TRUE(Wt().GetItemRect(0, &rc, LVIR_BOUNDS));
    Wt().SelectRow(0);
    ::PostMessage(Wt().GetSafeHwnd(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2));
  }
  Panel().SecondTick();
  ASSERT_TRUE((Panel().*c.busy)()) << "it ran from inside the pass";
  EXPECT_FALSE(Wt().IsRedrawSuspended()) << "a stopped pass leaves the list drawn";
  EXPECT_GT(RowsWithStatus(2), 0);
  EXPECT_EQ(Panel().m_bHasFinishedRows, 1);
  EXPECT_EQ(g_bPruneGuard, 0);

  Advance(500);  // the answer
  ASSERT_FALSE((Panel().*c.busy)());
  Tick();
  EXPECT_EQ(RowsWithStatus(2), 0);
  EXPECT_EQ(Wt().GetItemCount(), kRows - kRows / 4 + c.newRows);
}

INSTANTIATE_TEST_SUITE_P(
    Inside, BigListInterrupted,
    ::testing::Values(InsideCase{"hot_key_order", host::fn::kOrder, &CQzHQksDlg::OrdersOut, 1},
                      InsideCase{"row_cancel", host::fn::kCancel, &CQzHQksDlg::CancelsOut, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- funds lines ----

class FundsLine : public Housekeeping {
 protected:
  void SetFunds(double balance, double available) {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.balance[0] = balance;
    Account()->Zj2.available[0] = available;
  }
  // The reference-profit terms: the holdings' sum, field 310 of the funds
  // answer now and of the funds-and-holdings answer.
  void SetTerms(double hold, double now, double base) {
    ScopedLock lock(*Account()->pFundsLock1);
    Account()->Currency0Totals[2] = hold;
    Account()->Currency0Totals[1] = now;
    Account()->Currency0Totals[0] = base;
  }
};

TEST_F(FundsLine, ShowsTheReferenceProfitOnceItIsKnown) {
  struct Case {
    double hold, now, base;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, 0, "可用: 900.00 参考盈亏: ..."},
      {50, 0, -10, "可用: 900.00 参考盈亏: 60.00"},
      {50, 120, 0, "可用: 900.00 参考盈亏: ..."},
      {50, 120, 100, "可用: 900.00 参考盈亏: 70.00"},
      {50, -5, 0, "可用: 900.00 参考盈亏: 45.00"},
      {0, 0, 5, "可用: 900.00 参考盈亏: ..."},
  };
  SetFunds(1000, 900);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetTerms(c.hold, c.now, c.base);
    Panel().UpdateFundsLine();
    EXPECT_EQ(Text(qz::kFundsLine), c.line);
    EXPECT_EQ(Text(qz::kBalanceLine), "余额: 1000.00");
    EXPECT_EQ(Panel().m_strFundsLine, c.line);
  }
  SetFunds(2000.5, 1500);
  Panel().UpdateFundsLine();
  EXPECT_EQ(Text(qz::kFundsLine), "可用: 1500.00 参考盈亏: ...");
  EXPECT_EQ(Text(qz::kBalanceLine), "余额: 2000.50");
}

TEST_F(FundsLine, TheFirstAnswerShowsEvenWithNothingInIt) {
  SetFunds(0, 0);
  SetTerms(0, 0, 0);
  Panel().m_bFundsShown = 0;
  Panel().m_zjCopy = {};
  std::memset(Panel().m_adRefYkCopy, 0, sizeof Panel().m_adRefYkCopy);
  Account()->bFundsLoaded = 0;
  Panel().m_strFundsLine.clear();
  Panel().UpdateFundsLine();
  EXPECT_EQ(Panel().m_strFundsLine, "") << "no answer yet";
  Account()->bFundsLoaded = 1;
  Panel().UpdateFundsLine();
  EXPECT_EQ(Text(qz::kFundsLine), "可用: 0.00 参考盈亏: ...");
}

class KindSixteenFunds : public FundsLine {
 protected:
  KindSixteenFunds() { account_.kind = 16; }
};

TEST_F(KindSixteenFunds, BfdykSwitchesTheLayoutOnTheNextTickWithUnchangedFunds) {
  ASSERT_EQ(Panel().m_nAccountKind, 16);
  SysSettings.bfdyk = 0;
  SetFunds(1000, 900);
  SetTerms(50, 120, 100);
  Panel().UpdateFundsLine();
  EXPECT_EQ(Text(qz::kFundsLine), "余额: 1000.00  可用: 900.00");
  EXPECT_EQ(Text(qz::kBalanceLine), "");
  SysSettings.bfdyk = 1;
  ::SendMessage(PanelWnd(), WM_TIMER, qz::TIMER_FUNDS, 0);
  EXPECT_EQ(Text(qz::kFundsLine), "可用: 900.00 参考盈亏: 70.00");
  EXPECT_EQ(Text(qz::kBalanceLine), "余额: 1000.00");
  SysSettings.bfdyk = 0;
  ::SendMessage(PanelWnd(), WM_TIMER, qz::TIMER_FUNDS, 0);
  EXPECT_EQ(Text(qz::kFundsLine), "余额: 1000.00  可用: 900.00");
  EXPECT_EQ(Text(qz::kBalanceLine), "");
}

}  // namespace
}  // namespace qz_test
