// The fills worker on the simulated host: the worker runs on the virtual
// clock against accounts entered in the client map; the tests count what
// the host was asked (orders 254, fills 256/1108, holdings 252, funds 250),
// what the panels heard and which state notices the host got.
#include "accounts/fills_worker.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/auto_check_worker.h"
#include "accounts/fill_list_analysis.h"
#include "accounts/order_list_analysis.h"
#include "accounts/order_list_analysis2.h"
#include "accounts/orders_fills_analysis.h"
#include "accounts/request_layer.h"
#include "accounts/stalled_accounts.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "hostsim/helper_base.h"
#include "platform/kernel/thread.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace fn = host::fn;
using accounts_test::OrderFixture;

constexpr int kToday = 20261228;  // the fixture's Monday, 09:30
constexpr std::int64_t kHour = 3600 * 1000;
// The first step of an account's day waits up to 1 s for further wakes.
constexpr std::int64_t kFirstStepMs = 1500;

struct Heard {
  HWND wnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Heard> g_heard;  // written on the test thread only

LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LIST_REFRESH || msg == WM_CJ_REFRESH) {
    g_heard.push_back({h, msg, wp, lp});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// "KrVipHelper" and "KrPolicyHelper": which notice slots they were given.
struct NoticeCounter final : hostsim::SimHelperBase<> {
  INT_PTR CallService(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return ++calls25, 0; }
  INT_PTR CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return ++calls26, 0; }
  INT_PTR CallService28(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return ++calls28, 0; }
  INT_PTR CallService34(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return ++calls34, 0; }
  std::atomic<int> calls25{0};
  std::atomic<int> calls26{0};
  std::atomic<int> calls28{0};
  std::atomic<int> calls34{0};
};

// The module's analyses of order and fill answers, for the tests that
// follow the orders themselves.
struct AnalysedAnswers {
  AnalysedAnswers() { SetAnswerRoutes({AnalyseFirstFillList, AnalyseOrderList, AnalyseFillList, AnalyseOrderList2}); }
  ~AnalysedAnswers() { SetAnswerRoutes(AnswerRoutes{}); }
};

class FillsWorkerTest : public OrderFixture {
 protected:
  FillsWorkerTest() {
    std::filesystem::create_directories(host_->LogPath());
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    g_nFillsPeriod = 20;
    g_hQzPanel = nullptr;
    g_bQzFirstQuery = 0;
    g_bVipFirstQuery = 0;
    OrdersRefreshFlag = 0;
    SysSettings.GFSPAN = 0;
    g_heard.clear();
    port_->RegisterHelper(host::kHelperVip, &vip_);
    port_->RegisterHelper(host::kHelperPolicy, &policy_);
    Prepare(rec_);
    Enrol(rec_);
  }
  ~FillsWorkerTest() override {
    StopWorker();
    ClosePanels();
    g_bQzFirstQuery = 0;
    g_bVipFirstQuery = 0;
    OrdersRefreshFlag = 0;
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = nullptr;
  }

  // A record as the login leaves it for today: the first step still to
  // come, the holdings interval not yet run out.
  static void Prepare(ClientInfo* r) {
    r->nTradeDate = kToday;
    r->nLastHoldingsQuery = fyx::CrtTime32(fyx::CrtTime());
    r->nHoldingsInterval = 300;
    r->nBackoffStep = 300;
    r->CjRefreshSpan = 20;
    r->dwLastFillsQuery = GetTickCount();
  }
  // An account after its first step of the day.
  static void Settled(ClientInfo* r) {
    r->nFillsQueryState = 1;
    r->nFundsQueryState = 1;
    r->bFirstAnalysisDone = 1;
  }
  static void Enrol(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    ClientMap[r->szToken] = r;
  }
  ClientInfo* SecondAccount(const char* id) {
    hostsim::AccountSetup setup;
    setup.userId = std::string("u_") + id;
    setup.accountId = id;
    setup.funds = 50000;
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    Prepare(r);
    Enrol(r);
    return r;
  }
  void MakeCurrent(ClientInfo* r) {
    r->bCurrent = 1;
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = r;
  }

  HWND OpenPanel() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = &PanelProc;
    wc.lpszClassName = "FillsWorkerTestPanel";
    RegisterClass(&wc);
    HWND h = CreateWindow("FillsWorkerTestPanel", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    panels_.push_back(h);
    return h;
  }
  void ClosePanels() {
    g_hQzPanel = nullptr;
    g_hVipPanelWnd = nullptr;
    for (HWND h : panels_) DestroyWindow(h);
    panels_.clear();
  }

  void StartWorker() {
    worker_ = BeginThread(FillsThread, nullptr);
    ASSERT_NE(worker_, nullptr);
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(fyx::ui::WaitForThreadServingSends(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_bExit = 0;
  }

  // Moves the clock in 10 ms steps, serving the worker's sends to the
  // panels (which belong to this thread) and its posts.
  static void Run(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms; t += 10) {
      fyx::AdvanceClock(10);
      fyx::ui::ServePendingSends();
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
  }

  size_t Sent(WORD function, const std::string& account = "A1") const {
    size_t n = 0;
    for (const auto& s : SentOf(function))
      if (s.accountId == account) ++n;
    return n;
  }
  static int PinCount(ClientInfo* r) {
    ScopedLock lock(*r->pPinLock);
    return r->nPinCount;
  }
  static std::vector<Heard> HeardBy(HWND h, UINT msg) {
    std::vector<Heard> out;
    for (const Heard& x : g_heard)
      if (x.wnd == h && x.msg == msg) out.push_back(x);
    return out;
  }
  size_t Notices(int id, size_t from = 0) const {
    size_t n = 0;
    const auto values = port_->StateValues();
    for (size_t i = from; i < values.size(); ++i)
      if (values[i].id == id && values[i].value == 0) ++n;
    return n;
  }
  // A buy of A1 that fills at entry against the quote ladder.
  void FilledBuy() { ASSERT_FALSE(BrokerOrder(0, "600000", "10.05", 100).empty()); }

  NoticeCounter vip_;
  NoticeCounter policy_;
  Thread* worker_ = nullptr;
  std::vector<HWND> panels_;
};

TEST_F(FillsWorkerTest, FirstStepOfTheDayQueriesEverythingThenNewFillsEveryThreeSeconds) {
  FilledBuy();
  StartWorker();
  Run(kFirstStepMs);
  EXPECT_EQ(Sent(fn::kOrdersNew), 1u);
  // All pages: the first brings the fill, the next one nothing new.
  EXPECT_EQ(Sent(fn::kFillsNew), 2u);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_EQ(Sent(fn::kFundsNew), 1u);
  EXPECT_EQ(rec_->nFillsQueryState.load(), 1);
  EXPECT_EQ(rec_->bFirstAnalysisDone.load(), 1);
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_GE(Notices(host::kStateOrdersChanged), 1u) << "first of the day";

  // Later steps ask for new fills alone, about every 3 s.
  const size_t fills = Sent(fn::kFillsNew);
  std::vector<size_t> seen;
  for (int second = 0; second < 12; ++second) {
    Run(1000);
    seen.push_back(Sent(fn::kFillsNew) - fills);
  }
  EXPECT_GE(seen.back(), 3u);
  EXPECT_LE(seen.back(), 5u);
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 2], 1u) << "second " << i;
  EXPECT_EQ(Sent(fn::kOrdersNew), 1u) << "answers tell cancellations, orders and fills apart";
  // Unchanged holdings are asked for less and less often.
  EXPECT_LT(Sent(fn::kHoldingsNew), Sent(fn::kFillsNew) - fills);
  EXPECT_EQ(PinCount(rec_), 0);
}

TEST_F(FillsWorkerTest, FillQueriesEndAsTheAnswersAndTheAccountSay) {
  struct Case {
    const char* what;
    int fillsFunc;
    int cancelInFills;
    int kind;
    int flag1224;
    size_t firstFills;    // fill requests of the first step
    size_t laterOrders;   // order requests of three later steps
  };
  const Case cases[] = {
      {"paging query", fn::kFillsNew, 1, 1, 0, 2, 0},
      {"1108 with rows: one request", fn::kFills, 1, 1, 0, 1, 0},
      {"no cancellations in fills: orders too", fn::kFillsNew, 0, 1, 0, 2, 3},
      {"kind 36 without its queries", fn::kFillsNew, 1, 36, 0, 0, 0},
      {"kind 36 with its queries", fn::kFillsNew, 1, 36, 1, 2, 0},
  };
  FilledBuy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAccountQueryState(rec_);
    rec_->nFillsQueryState = 4;
    rec_->nFillsFunc = c.fillsFunc;
    rec_->bCancelInFills = c.cancelInFills;
    rec_->nKind = c.kind;
    rec_->nHostFlag1224 = c.flag1224;
    {
      ScopedLock lock(*rec_->pPositionLock);
      rec_->szFillPosition.clear();
      rec_->szPrevFillPosition.clear();
    }
    const size_t fillsBefore = Sent(static_cast<WORD>(c.fillsFunc));
    const size_t ordersBefore = Sent(fn::kOrdersNew);
    StartWorker();
    Run(kFirstStepMs);
    EXPECT_EQ(Sent(static_cast<WORD>(c.fillsFunc)) - fillsBefore, c.firstFills);
    EXPECT_EQ(Sent(fn::kOrdersNew) - ordersBefore, 1u);
    const size_t ordersAfterFirst = Sent(fn::kOrdersNew);
    Run(9000);
    StopWorker();
    EXPECT_EQ(Sent(fn::kOrdersNew) - ordersAfterFirst, c.laterOrders);
  }
}

TEST_F(FillsWorkerTest, OutsideTradingHoursFillsOnlyForWakesFirstStepsAndSpecialRefresh) {
  fyx::AdvanceClock(11 * kHour);  // 20:30, still today
  Settled(rec_);
  Prepare(rec_);
  ClientInfo* woken = SecondAccount("A2");
  Settled(woken);
  ClientInfo* special = SecondAccount("A3");
  Settled(special);
  special->bSpecRef = 1;
  special->CjRefreshSpan = 50;  // every 5 s
  ClientInfo* fresh = SecondAccount("A4");

  StartWorker();
  Run(20000);
  EXPECT_EQ(Sent(fn::kFillsNew, "A1"), 0u);
  EXPECT_EQ(Sent(fn::kFillsNew, "A2"), 0u);
  EXPECT_EQ(Sent(fn::kOrdersNew, "A4"), 1u);
  EXPECT_EQ(fresh->nFillsQueryState.load(), 1);
  const size_t specialSteps = Sent(fn::kFillsNew, "A3");
  EXPECT_GE(specialSteps, 3u);
  EXPECT_LE(specialSteps, 5u);

  // A woken pass serves the account that asked, and only it.
  woken->bRefreshData = 1;
  g_bFillsWake = 1;
  Run(1000);
  EXPECT_EQ(Sent(fn::kFillsNew, "A2"), 1u);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A2"), 1u) << "a refresh request asks for holdings too";
  EXPECT_EQ(woken->bRefreshData.load(), 0);
  EXPECT_EQ(g_bFillsWake.load(), 0);
  EXPECT_EQ(Sent(fn::kFillsNew, "A1"), 0u);
}

// An account with a fills interval below 5 turns the worker to fast mode:
// it is asked every pass while the others keep their 3 s, and a wake is
// taken by one pass.
TEST_F(FillsWorkerTest, FastModeKeepsTheThreeSecondRuleForOtherAccounts) {
  Settled(rec_);
  rec_->CjRefreshSpan = 3;
  ClientInfo* normal = SecondAccount("A2");
  Settled(normal);
  StartWorker();
  Run(6000);
  g_bFillsWake = 1;
  Run(6000);
  EXPECT_EQ(g_bFillsWake.load(), 0);
  EXPECT_GE(Sent(fn::kFillsNew, "A1"), 12u);
  EXPECT_GE(Sent(fn::kFillsNew, "A2"), 3u);
  EXPECT_LE(Sent(fn::kFillsNew, "A2"), 5u);
}

TEST_F(FillsWorkerTest, AChangedPeriodStartsAPassAtOnce) {
  fyx::AdvanceClock(11 * kHour);  // outside trading hours: no account lowers the period
  Settled(rec_);
  Prepare(rec_);
  g_nFillsPeriod = 600;           // 60 s between passes
  StartWorker();
  Run(500);
  ClientInfo* fresh = SecondAccount("A2");  // first step of its day
  Run(20000);
  EXPECT_EQ(Sent(fn::kOrdersNew, "A2"), 0u) << "the next pass is 60 s away";
  g_nFillsPeriod = 500;
  Run(kFirstStepMs);
  EXPECT_EQ(Sent(fn::kOrdersNew, "A2"), 1u);
  EXPECT_EQ(fresh->nFillsQueryState.load(), 1);
  EXPECT_EQ(Sent(fn::kFillsNew, "A1"), 0u);
}

TEST_F(FillsWorkerTest, NewDayWaitsForPinsThenResetsAndQueriesInFull) {
  Settled(rec_);
  rec_->nTradeDate = kToday - 1;
  rec_->nWtCount = 5;
  rec_->nLastSeen[0] = 5;
  int otherPin = TRUE;
  ASSERT_TRUE(PinAccount(rec_, &otherPin));  // another worker is busy on it
  const size_t notices = port_->StateValues().size();
  StartWorker();
  Run(3000);
  EXPECT_EQ(rec_->nTradeDate.load(), kToday - 1);
  EXPECT_EQ(rec_->nFillsQueryState.load(), 4);
  EXPECT_EQ(rec_->nFundsQueryState.load(), 4);
  EXPECT_TRUE(SentOf(fn::kOrdersNew).empty());

  ASSERT_TRUE(PinAccount(rec_, &otherPin));  // unpins
  Run(kFirstStepMs);
  EXPECT_EQ(rec_->nTradeDate.load(), kToday);
  EXPECT_EQ(rec_->nLastSeen[0].load(), 0);
  EXPECT_EQ(Sent(fn::kOrdersNew), 1u);
  EXPECT_EQ(rec_->nFillsQueryState.load(), 1);
  EXPECT_GE(Notices(host::kStateOrdersChanged, notices), 1u);
  EXPECT_EQ(PinCount(rec_), 0);
}

TEST_F(FillsWorkerTest, PushWithoutNewFillsRetriesAboutOnceASecondForThreeSeconds) {
  Settled(rec_);
  rec_->bPushActive = 1;
  rec_->bPushRefresh = 1;
  rec_->bRefreshData = 1;
  StartWorker();
  g_bFillsWake = 1;
  Run(6000);
  EXPECT_EQ(rec_->bPushRefresh.load(), 0);
  // Four tries 1 s apart in the woken step, then the regular 3 s steps.
  const size_t n = Sent(fn::kFillsNew);
  EXPECT_GE(n, 4u);
  EXPECT_LE(n, 6u);

  // A push hold ends the retries at once.
  const size_t before = Sent(fn::kFillsNew);
  rec_->bPushRefresh = 1;
  rec_->bPushHold = 1;
  rec_->bRefreshData = 1;
  g_bFillsWake = 1;
  Run(400);
  EXPECT_EQ(Sent(fn::kFillsNew), before + 1);
  EXPECT_EQ(rec_->bPushHold.load(), 0);
}

TEST_F(FillsWorkerTest, UnchangedHoldingsBackOffByTheirStep) {
  // The analysis sets the step (3 s for few holdings, 10 s for many).
  Settled(rec_);
  rec_->nBackoffStep = 10;
  rec_->nHoldingsInterval = 10;
  rec_->bFirstAnalysisDone = 0;  // the first query analyses, later ones see nothing new
  StartWorker();
  std::vector<int> intervals;
  size_t queries = 0;
  for (int i = 0; i < 200 && intervals.size() < 4; ++i) {
    Run(1000);
    if (Sent(fn::kHoldingsNew) != queries) {
      queries = Sent(fn::kHoldingsNew);
      intervals.push_back(rec_->nHoldingsInterval);
    }
  }
  ASSERT_EQ(intervals.size(), 4u);
  const int step = rec_->nBackoffStep;
  EXPECT_EQ(intervals[0], step) << "the first analysis is a change in substance";
  EXPECT_EQ(intervals[1], 2 * step);
  EXPECT_EQ(intervals[2], 3 * step);
  EXPECT_EQ(intervals[3], 4 * step);

  // A woken pass puts the interval back to the step.
  rec_->bRefreshData = 1;
  g_bFillsWake = 1;
  Run(1000);
  EXPECT_LE(rec_->nHoldingsInterval.load(), 2 * step);
}

TEST_F(FillsWorkerTest, PanelsGetOneFullRefreshThenChangeRefreshes) {
  Settled(rec_);
  MakeCurrent(rec_);
  HWND warrant = OpenPanel();
  HWND vip = OpenPanel();
  g_hQzPanel = warrant;
  g_hVipPanelWnd = vip;
  g_bQzFirstQuery = 1;
  g_bVipFirstQuery = 1;
  StartWorker();
  Run(4000);
  auto w = HeardBy(warrant, WM_LIST_REFRESH);
  auto v = HeardBy(vip, WM_LIST_REFRESH);
  ASSERT_GE(w.size(), 1u);
  ASSERT_GE(v.size(), 1u);
  EXPECT_EQ(w[0].wp, 2u);
  EXPECT_EQ(w[0].lp, 0x10002);
  EXPECT_EQ(v[0].wp, 2u);
  EXPECT_EQ(v[0].lp, 0x10002);
  EXPECT_EQ(g_bQzFirstQuery.load(), 0);
  EXPECT_EQ(g_bVipFirstQuery.load(), 0);

  // Nothing changes: nothing more is sent.
  g_heard.clear();
  Run(6000);
  EXPECT_TRUE(HeardBy(warrant, WM_LIST_REFRESH).empty());
  EXPECT_TRUE(HeardBy(vip, WM_LIST_REFRESH).empty());

  // A new fill: both hear a change refresh, the warrant panel also its
  // fills notice, and the host a fills notice.
  const size_t notices = port_->StateValues().size();
  rec_->nCjCount += 1;
  Run(3500);
  w = HeardBy(warrant, WM_LIST_REFRESH);
  v = HeardBy(vip, WM_LIST_REFRESH);
  ASSERT_EQ(w.size(), 1u);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(w[0].wp, 1u);
  EXPECT_EQ(w[0].lp, 0x10001);
  EXPECT_EQ(v[0].wp, 1u);
  EXPECT_EQ(v[0].lp, 0x10001);
  EXPECT_EQ(HeardBy(warrant, WM_CJ_REFRESH).size(), 1u);
  EXPECT_EQ(Notices(host::kStateFillsChanged, notices), 1u);

  // Closed and opened again: change refreshes only.
  ClosePanels();
  Run(3500);
  HWND again = OpenPanel();
  g_hQzPanel = again;
  g_heard.clear();
  rec_->nWtCount += 1;
  Run(3500);
  w = HeardBy(again, WM_LIST_REFRESH);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].wp, 1u);
  EXPECT_EQ(w[0].lp, 0x10000);
}

TEST_F(FillsWorkerTest, CountersDecideTheFlagsAndHostNotices) {
  struct Case {
    const char* what;
    int wt, cj, records, finished;
    int ownVip;           // orders the panel sent itself
    int cancelInFills;
    int ordersRefresh;
    WPARAM vipOrders;     // multi-account panel's orders flag
    LPARAM vipList;
    int notice;           // host state id, -1 none
  };
  const Case cases[] = {
      {"new order", 1, 0, 0, 0, 0, 1, 0, 1, 0x10000, host::kStateOrdersChanged},
      {"own order", 1, 0, 0, 0, 1, 1, 0, 0, 0x10000, host::kStateOrdersChanged},
      {"orders refresh flag", 0, 0, 0, 0, 0, 1, 1, 1, 0x10000, host::kStateOrdersChanged},
      {"new fill", 0, 1, 0, 0, 0, 1, 0, 1, 0x10001, host::kStateFillsChanged},
      {"new fill record", 0, 0, 1, 0, 0, 1, 0, 0, 0x10001, host::kStateFillsChanged},
      {"finished, cancellations in fills", 0, 0, 0, 1, 0, 1, 0, 1, 0, host::kStateOrdersFinished},
      {"finished, cancellations elsewhere", 0, 0, 0, 1, 0, 0, 0, 2, 0, host::kStateOrdersFinished},
  };
  Settled(rec_);
  HWND vip = OpenPanel();
  g_hVipPanelWnd = vip;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_->bCancelInFills = c.cancelInFills;
    rec_->nCol146State = 1;
    rec_->nCol155State = 1;
    StartWorker();
    Run(4000);  // settle: one quiet step
    g_heard.clear();
    const size_t notices = port_->StateValues().size();
    rec_->nPanelOrders[1] = c.ownVip;
    rec_->nWtCount += c.wt;
    rec_->nCjCount += c.cj;
    rec_->nCjRecordCount += c.records;
    rec_->nFinishedWtCount += c.finished;
    OrdersRefreshFlag = c.ordersRefresh;
    Run(3500);
    OrdersRefreshFlag = 0;
    StopWorker();
    const auto v = HeardBy(vip, WM_LIST_REFRESH);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].wp, c.vipOrders);
    EXPECT_EQ(v[0].lp, c.vipList);
    EXPECT_EQ(Notices(c.notice, notices), 1u);
    EXPECT_EQ(rec_->nPanelOrders[1].load(), c.wt || c.ordersRefresh ? 0 : c.ownVip);
    rec_->nPanelOrders[1] = 0;
  }
}

TEST_F(FillsWorkerTest, ActiveAccountIsLoadedOnceForAPanelThatWaitsForItsFirstRefresh) {
  Settled(rec_);
  MakeCurrent(rec_);
  rec_->nLastHoldingsQuery = fyx::CrtTime32(fyx::CrtTime());
  HWND vip = OpenPanel();
  g_hVipPanelWnd = vip;
  g_bVipFirstQuery = 1;
  fyx::AdvanceClock(11 * kHour);  // outside trading hours: no step is due
  StartWorker();
  Run(5000);
  EXPECT_EQ(Sent(fn::kFillsNew), 0u);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_EQ(Sent(fn::kFundsNew), 1u);
  const auto v = HeardBy(vip, WM_LIST_REFRESH);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].wp, 2u);
  EXPECT_EQ(v[0].lp, 0x10002);
  EXPECT_EQ(g_bVipFirstQuery.load(), 0);
  EXPECT_EQ(PinCount(rec_), 0);
}

TEST_F(FillsWorkerTest, HelpersHearAChangeInSubstanceOrAMereChange) {
  StartWorker();
  Run(kFirstStepMs);
  // The first analysis of the day changes everything.
  EXPECT_EQ(vip_.calls28.load(), 1);
  EXPECT_EQ(policy_.calls25.load(), 1);
  EXPECT_EQ(vip_.calls34.load(), 0);
  EXPECT_EQ(policy_.calls26.load(), 0);
}

TEST_F(FillsWorkerTest, StopDuringAFillsStepUnpinsAndEnds) {
  host_->Requests().SetPolicy(fn::kFillsNew, hostsim::FunctionPolicy::Delay(60000));
  StartWorker();
  Run(kFirstStepMs);
  ASSERT_EQ(Sent(fn::kFillsNew), 1u);
  EXPECT_EQ(PinCount(rec_), 1);
  StopWorker();
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 0u);
}

TEST_F(FillsWorkerTest, AnAccountThatLogsOutDuringItsStepIsLeftAndTheOthersServed) {
  ClientInfo* other = SecondAccount("A2");  // visited after A1 (last entry first)
  Settled(other);
  host_->Requests().SetPolicy(fn::kFillsNew, hostsim::FunctionPolicy::Delay(5000));
  rec_->bRefreshData = 1;
  StartWorker();
  Run(kFirstStepMs);
  ASSERT_EQ(Sent(fn::kFillsNew), 1u);
  rec_->bLoggedIn = 0;  // the logout handler's first move
  Run(100);
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_EQ(rec_->bRefreshData.load(), 0);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 0u);
  host_->Requests().SetPolicy(fn::kFillsNew, hostsim::FunctionPolicy{});
  Run(6000);
  EXPECT_GE(Sent(fn::kFillsNew, "A2"), 1u);
  EXPECT_EQ(Sent(fn::kFillsNew), 1u);
}

TEST_F(FillsWorkerTest, AFailedFirstOrderQueryLeavesTheAccountForTheNextPass) {
  host_->Requests().SetPolicy(fn::kOrdersNew, hostsim::FunctionPolicy::Failure("系统忙"));
  StartWorker();
  Run(kFirstStepMs);
  EXPECT_EQ(Sent(fn::kOrdersNew), 1u);
  EXPECT_EQ(Sent(fn::kFillsNew), 0u);
  EXPECT_EQ(rec_->nFillsQueryState.load(), 4);
  EXPECT_EQ(PinCount(rec_), 0);
  host_->Requests().SetPolicy(fn::kOrdersNew, hostsim::FunctionPolicy{});
  Run(4000);
  EXPECT_EQ(rec_->nFillsQueryState.load(), 1);
}

// An order query that dates a resting order raises OrdersRefreshFlag; the
// pass that acts on it takes it, so later steps do not all count as having
// new orders and query holdings and funds again.
TEST_F(FillsWorkerTest, ARestingOrderDoesNotQueryHoldingsOnEveryStep) {
  AnalysedAnswers analysed;
  rec_->bCancelInFills = 0;  // every empty fills answer is followed by an order query
  StartWorker();
  Run(10 * 60 * 1000);
  const size_t quiet = Sent(fn::kHoldingsNew);
  const size_t ordersQuiet = Sent(fn::kOrdersNew);
  ASSERT_FALSE(BrokerOrder(0, "600000", "9.00", 100).empty());  // rests below the market
  Run(10 * 60 * 1000);
  const size_t resting = Sent(fn::kHoldingsNew) - quiet;
  EXPECT_GE(Sent(fn::kOrdersNew) - ordersQuiet, 100u) << "the order is dated about every 3 s";
  EXPECT_EQ(rec_->nWtCount.load(), 1);
  EXPECT_LE(resting, quiet + 3) << "quiet " << quiet << ", resting " << resting;

  // A flag raised once (an order query of another worker dated a row) is
  // acted on by one pass, not by every later one.
  rec_->bCancelInFills = 1;  // empty fills answers need no order query now
  const size_t before = Sent(fn::kHoldingsNew);
  const size_t ordersBefore = Sent(fn::kOrdersNew);
  OrdersRefreshFlag = 1;
  Run(10 * 60 * 1000);
  EXPECT_EQ(Sent(fn::kOrdersNew), ordersBefore);
  EXPECT_EQ(OrdersRefreshFlag.load(), 0);
  EXPECT_LE(Sent(fn::kHoldingsNew) - before, quiet + 3);
}

// A host that never answers one account's fills query costs the other
// account little: the silent account is skipped for a back-off after each
// time-out (30 s, doubling to 5 minutes), so the other keeps at least 80%
// of the queries it gets when both answer; the first answer ends the
// back-off.
TEST_F(FillsWorkerTest, AStalledAccountIsSkippedAndTheOthersKeepTheirPace) {
  UseOldQuerySet(rec_);  // A1 alone asks 1108, which the host will drop
  Settled(rec_);
  ClientInfo* other = SecondAccount("A2");
  Settled(other);
  StartWorker();
  constexpr int kMinutes = 30;
  Run(kMinutes * 60 * 1000);
  const size_t usual = Sent(fn::kFillsNew, "A2");
  ASSERT_GE(usual, static_cast<size_t>(kMinutes * 15)) << "about one every 3 s";

  host_->Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy::Drop());
  const size_t silentBefore = Sent(fn::kFills, "A1");
  Run(kMinutes * 60 * 1000);
  const size_t silent = Sent(fn::kFills, "A1") - silentBefore;
  const size_t served = Sent(fn::kFillsNew, "A2") - usual;
  EXPECT_GE(served * 10, usual * 8) << "A2 got " << served << " of its usual " << usual;
  // Time-outs at 0, 60, 150, 300, 570, 900, 1230, 1560 s: 8 tries in 30 min.
  EXPECT_GE(silent, 7u);
  EXPECT_LE(silent, 9u);

  // The host answers again: after the back-off running now, one answer
  // and A1 is back to its usual pace.
  host_->Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy{});
  host_->Requests().ReleaseDropped();
  Run(kStallMaxBackoffMs + kAnswerTimeoutMs);
  const size_t after = Sent(fn::kFills, "A1");
  Run(60000);
  EXPECT_GE(Sent(fn::kFills, "A1") - after, 15u);
}

// Nor in any one minute, the first of the stall too: the silent account's
// query holds the worker only a short wait and is then left out until it is
// answered or times out, so the other keeps at least 80% of its usual pace
// minute by minute.
TEST_F(FillsWorkerTest, AStalledAccountCostsTheOthersLittleInEveryMinute) {
  UseOldQuerySet(rec_);
  Settled(rec_);
  ClientInfo* other = SecondAccount("A2");
  Settled(other);
  StartWorker();
  constexpr int kMinutes = 5;
  Run(kMinutes * 60 * 1000);
  const size_t usual = Sent(fn::kFillsNew, "A2") / kMinutes;
  ASSERT_GE(usual, 15u);

  host_->Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy::Drop());
  const size_t silentBefore = Sent(fn::kFills, "A1");
  for (int minute = 0; minute < 12; ++minute) {
    const size_t before = Sent(fn::kFillsNew, "A2");
    Run(60000);
    const size_t got = Sent(fn::kFillsNew, "A2") - before;
    EXPECT_GE(got * 10, usual * 8) << "minute " << minute << ": A2 got " << got << " of its usual " << usual;
  }
  EXPECT_GE(Sent(fn::kFills, "A1") - silentBefore, 3u) << "the silent account is still asked now and then";
  host_->Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy{});
  host_->Requests().ReleaseDropped();
}

// A slow account is no stall: an answer slower than the worker's short wait
// is taken at the account's next turn (no back-off, no second query while
// it is out).
TEST_F(FillsWorkerTest, ASlowAccountKeepsItsQueriesOneAtATime) {
  UseOldQuerySet(rec_);
  Settled(rec_);
  ClientInfo* other = SecondAccount("A2");
  Settled(other);
  StartWorker();
  Run(60000);
  host_->Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy::Delay(5000));
  const size_t slowBefore = Sent(fn::kFills, "A1");
  for (int i = 0; i < 6000; ++i) {
    Run(10);
    ASSERT_LE(host_->Requests().Outstanding(), 1) << "one query out at a time";
  }
  const size_t slow = Sent(fn::kFills, "A1") - slowBefore;
  EXPECT_GE(slow, 6u) << "answered late, never backed off";
  host_->Requests().ClearPolicies();
}

// Yesterday's fills count and probe result do not carry into the new day:
// an account that had one fill yesterday and none yet today is not probed
// with an empty paging query (whose empty answer would move it to the old
// query set for good); it asks for today's count first.
TEST_F(FillsWorkerTest, TheNewDayStartsTheFillsProbeAfresh) {
  Settled(rec_);
  rec_->nTradeDate = kToday - 1;
  rec_->nDrcjNum = 1;  // yesterday's single fill left the probe undecided
  StartWorker();
  Run(kFirstStepMs);
  ASSERT_EQ(rec_->nTradeDate.load(), kToday);
  EXPECT_EQ(rec_->nDrcjNum.load(), 0);

  Thread* probe = BeginThread(AutoCheckThread, nullptr);
  ASSERT_NE(probe, nullptr);
  Run(30000);
  g_bExit = 1;
  EXPECT_TRUE(fyx::ui::WaitForThreadServingSends(probe, 60000));
  delete probe;
  StopWorker();
  EXPECT_GE(Sent(fn::kFills), 1u) << "today's count asked";
  EXPECT_EQ(rec_->nFillsFunc.load(), fn::kFillsNew) << "still on the new query set";
  EXPECT_EQ(rec_->nHoldingsFunc.load(), fn::kHoldingsNew);
}

}  // namespace
