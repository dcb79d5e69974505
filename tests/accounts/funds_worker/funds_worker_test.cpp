// The funds worker and the stock list on the simulated host: the worker runs
// on the virtual clock against accounts entered in the client map, and the
// tests count what the host was asked (funds 250, holdings 252, stock list
// 1506, 1122) and what the account record holds afterwards.
#include "accounts/funds_worker.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/stock_list.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "hostsim/helper_base.h"
#include "platform/kernel/thread.h"
#include "services/trace_log.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace fn = host::fn;
using accounts_test::OrderFixture;
using fyx::AdvanceClock;

constexpr int kToday = 20261228;  // the fixture's Monday
constexpr std::int64_t kHour = 3600 * 1000;
// The first step of an account's day waits up to 1 s for further wakes.
constexpr std::int64_t kFirstStepMs = 1500;

// "KrVipHelper" and "KrPolicyHelper": the account notices they were given.
struct NoticeCounter final : hostsim::SimHelperBase<> {
  INT_PTR CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    ++calls26;
    return 0;
  }
  INT_PTR CallService34(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    ++calls34;
    return 0;
  }
  std::atomic<int> calls26{0};
  std::atomic<int> calls34{0};
};

class FundsWorkerTest : public OrderFixture {
 protected:
  FundsWorkerTest() {
    std::filesystem::create_directories(host_->LogPath());
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    g_nFundsPeriod = 20;
    port_->RegisterHelper(host::kHelperVip, &vip_);
    port_->RegisterHelper(host::kHelperPolicy, &policy_);
    Prepare(rec_);
    Enrol(rec_);
  }
  ~FundsWorkerTest() override {
    StopWorker();
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
  }

  // A record as the login leaves it for today, with its holdings interval
  // not yet run out.
  static void Prepare(ClientInfo* r) {
    r->nTradeDate = kToday;
    r->nLastHoldingsQuery = fyx::CrtTime32(fyx::CrtTime());
    r->nHoldingsInterval = 300;
    r->nBackoffStep = 300;  // a funds change resets the interval to this step
    r->ZjRefreshSpan = 20;
    r->dwLastFundsQuery = GetTickCount();
  }
  // An account after its first step of the day: funds-only steps follow.
  static void Settled(ClientInfo* r) {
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

  void StartWorker() {
    worker_ = BeginThread(FundsThread, nullptr);
    ASSERT_NE(worker_, nullptr);
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(WaitForThread(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_bExit = 0;
  }

  // Requests of function sent for one account.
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
  static size_t ListSize(ClientInfo* r) {
    ScopedLock lock(*r->pStockListLock);
    return r->StockList.size();
  }
  // Occurrences of what in today's pin log.
  static size_t LockLogCount(const std::string& what) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::ifstream in(TraceLogFileName("lock", st), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static size_t MapSize(ClientInfo* r) {
    ScopedLock lock(*r->pStockMapLock);
    return r->StockListMap.size();
  }

  // Puts a 1506 answer with rows into the host's cache as slot -1 of A1.
  void CacheStockList(std::vector<hostsim::SimRow> rows) {
    hostsim::SimAnswer answer;
    answer.rows = std::move(rows);
    IKrJob* job = AnsweredJob(fn::kStockList, {}, std::move(answer));
    port_->SetCachedJob(FyxCacheName(rec_->szToken.c_str(), fn::kStockList, -1).c_str(), job, 0);
    job->Release();
  }

  NoticeCounter vip_;
  NoticeCounter policy_;
  Thread* worker_ = nullptr;
};

TEST_F(FundsWorkerTest, FirstStepOfTheDayIsFullThenFundsOnlyEveryThreeSeconds) {
  StartWorker();
  AdvanceClock(kFirstStepMs);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_EQ(Sent(fn::kFundsNew), 1u);
  EXPECT_EQ(rec_->nFundsQueryState.load(), 1);
  EXPECT_EQ(rec_->bFirstAnalysisDone.load(), 1);
  EXPECT_EQ(vip_.calls34.load(), 1);
  EXPECT_EQ(policy_.calls26.load(), 1);
  EXPECT_EQ(PinCount(rec_), 0);

  // Later steps query the funds alone, each about 3 s after the last.
  std::vector<size_t> funds;
  for (int second = 0; second < 12; ++second) {
    AdvanceClock(1000);
    funds.push_back(Sent(fn::kFundsNew));
  }
  EXPECT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_GE(funds.back(), 4u);
  EXPECT_LE(funds.back(), 6u);
  for (size_t i = 2; i < funds.size(); ++i) EXPECT_LE(funds[i] - funds[i - 2], 1u) << "second " << i;
  EXPECT_EQ(PinCount(rec_), 0);
}

TEST_F(FundsWorkerTest, OutsideTradingHoursOnlyWakesFirstStepsAndSpecialRefreshServe) {
  AdvanceClock(11 * kHour);  // 20:30, still today
  Settled(rec_);
  Prepare(rec_);
  ClientInfo* woken = SecondAccount("A2");
  Settled(woken);
  ClientInfo* special = SecondAccount("A3");
  Settled(special);
  special->bSpecRef = 1;
  special->ZjRefreshSpan = 50;  // every 5 s
  ClientInfo* fresh = SecondAccount("A4");  // first step of its day

  StartWorker();
  AdvanceClock(20000);
  EXPECT_EQ(Sent(fn::kFundsNew, "A1"), 0u);
  EXPECT_EQ(Sent(fn::kFundsNew, "A2"), 0u);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A4"), 1u);
  // With the special-refresh flag every step is a full one.
  const size_t specialSteps = Sent(fn::kFundsNew, "A3");
  EXPECT_GE(specialSteps, 3u);
  EXPECT_LE(specialSteps, 5u);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A3"), specialSteps);
  EXPECT_EQ(fresh->nFundsQueryState.load(), 1);

  // A woken pass serves the account that asked, and only it.
  woken->bRefreshFunds = 1;
  g_bFundsWake = 1;
  AdvanceClock(1000);
  EXPECT_EQ(Sent(fn::kFundsNew, "A2"), 1u);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A2"), 0u);
  EXPECT_EQ(woken->bRefreshFunds.load(), 0);
  EXPECT_EQ(g_bFundsWake.load(), 0);
  EXPECT_EQ(Sent(fn::kFundsNew, "A1"), 0u);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A4"), 1u);
}

TEST_F(FundsWorkerTest, AccountsNotYetResetOrWithoutKind36QueriesAreLeftAlone) {
  rec_->nTradeDate = kToday - 1;  // logged in before midnight
  rec_->bRefreshFunds = 1;
  ClientInfo* kind36 = SecondAccount("A2");
  kind36->nKind = 36;
  kind36->nHostFlag1224 = 0;
  kind36->bRefreshFunds = 1;
  StartWorker();
  g_bFundsWake = 1;
  AdvanceClock(10000);
  EXPECT_TRUE(SentOf(fn::kFundsNew).empty());
  EXPECT_TRUE(SentOf(fn::kHoldingsNew).empty());
  EXPECT_EQ(rec_->nFundsQueryState.load(), 4);
  EXPECT_EQ(kind36->nFundsQueryState.load(), 4);

  rec_->nTradeDate = kToday;  // as the fills worker's daily reset leaves it
  AdvanceClock(3000);
  EXPECT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_EQ(rec_->nFundsQueryState.load(), 1);
  EXPECT_EQ(Sent(fn::kFundsNew, "A2"), 0u);
}

TEST_F(FundsWorkerTest, HostStateNoticeFollowsTheStatusRecordOnlyForSpecialRefresh) {
  struct Case {
    int specRef;
    int userMode;
    bool hostFlag;
    bool notice;
    int helperCalls;
  };
  const Case cases[] = {
      {1, 0, true, true, 1},
      {1, 0, false, false, 1},
      {0, 0, true, false, 1},
      {1, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "specref " << c.specRef << " mode " << c.userMode << " flag " << c.hostFlag);
    rec_->bSpecRef = c.specRef;
    rec_->nUserMode = c.userMode;
    rec_->nFundsQueryState = 4;
    port_->SetSpecialRefresh(c.hostFlag);
    const size_t before = port_->StateValues().size();
    vip_.calls34 = 0;
    policy_.calls26 = 0;
    StartWorker();
    AdvanceClock(kFirstStepMs);
    StopWorker();
    size_t notices = 0;
    const auto values = port_->StateValues();
    for (size_t i = before; i < values.size(); ++i)
      if (values[i].id == host::kStateSpecialRefresh && values[i].value == 0) ++notices;
    EXPECT_EQ(notices, c.notice ? 1u : 0u);
    EXPECT_EQ(vip_.calls34.load(), c.helperCalls);
    EXPECT_EQ(policy_.calls26.load(), c.helperCalls);
  }
}

TEST_F(FundsWorkerTest, StockListLoadsInTheFirstStepAndAgainOnlyWhileFlagged) {
  host_->AddStock("IF2601", "沪深300指数期货", 3900.0, 0);
  rec_->nParam500 = 1;
  StartWorker();
  AdvanceClock(kFirstStepMs);
  EXPECT_EQ(Sent(fn::kStockList), 1u);
  EXPECT_EQ(Sent(fn::kShareholderCodes), 1u);
  const size_t rows = ListSize(rec_);
  EXPECT_EQ(rows, 3u);
  {
    ScopedLock lock(*rec_->pStockMapLock);
    EXPECT_EQ(FindStockListRecord(rec_, "IF2601"), nullptr);
    StockListRecord* r = FindStockListRecord(rec_, StockListKey("IF2601").c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->code, "IF2601");
    EXPECT_EQ(r->value542, 100);
  }

  // A later full step (special refresh) does not load it again...
  rec_->bSpecRef = 1;
  AdvanceClock(5000);
  EXPECT_GE(Sent(fn::kHoldingsNew), 2u);
  EXPECT_EQ(Sent(fn::kStockList), 1u);

  // ...until another account's first step of the day raises the flag.
  ClientInfo* other = SecondAccount("A2");
  AdvanceClock(5000);
  EXPECT_EQ(Sent(fn::kHoldingsNew, "A2"), 1u);
  EXPECT_EQ(Sent(fn::kStockList, "A2"), 0u);
  EXPECT_EQ(Sent(fn::kStockList), 2u);
  EXPECT_EQ(ListSize(rec_), 2 * rows);  // earlier rows stay
  EXPECT_EQ(MapSize(rec_), rows);       // each code once, the newest row
  EXPECT_EQ(ListSize(other), 0u);
}

TEST_F(FundsWorkerTest, FastModeKeepsTheThreeSecondRuleForOtherAccounts) {
  Settled(rec_);
  rec_->ZjRefreshSpan = 3;  // below 5: fast mode
  ClientInfo* normal = SecondAccount("A2");
  Settled(normal);
  StartWorker();
  AdvanceClock(6000);
  g_bFundsWake = 1;  // a wake in fast mode is taken once
  AdvanceClock(6000);
  EXPECT_EQ(g_bFundsWake.load(), 0);
  EXPECT_GE(Sent(fn::kFundsNew, "A1"), 15u);
  EXPECT_GE(Sent(fn::kFundsNew, "A2"), 3u);
  EXPECT_LE(Sent(fn::kFundsNew, "A2"), 5u);
}

TEST_F(FundsWorkerTest, StopDuringAStepUnpinsAndEnds) {
  host_->Requests().SetPolicy(fn::kHoldingsNew, hostsim::FunctionPolicy::Delay(60000));
  StartWorker();
  AdvanceClock(kFirstStepMs);
  ASSERT_EQ(Sent(fn::kHoldingsNew), 1u);
  EXPECT_EQ(PinCount(rec_), 1);
  StopWorker();
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_EQ(Sent(fn::kFundsNew), 0u);
  EXPECT_EQ(LockLogCount("exit lock TRUE...18\r\n"), 1u);
  EXPECT_EQ(LockLogCount("exit lock FALSE...18-2"), 0u);
}

// The pin log closes every step but a full one that the stop cut short, so
// a stop in a funds-only step does not read as a pin left taken.
TEST_F(FundsWorkerTest, StopInAFundsOnlyStepStillClosesItsPinLine) {
  StartWorker();
  AdvanceClock(kFirstStepMs);
  ASSERT_EQ(rec_->nFundsQueryState.load(), 1);
  host_->Requests().SetPolicy(fn::kFundsNew, hostsim::FunctionPolicy::Delay(60000));
  AdvanceClock(4000);
  ASSERT_EQ(Sent(fn::kFundsNew), 2u);
  EXPECT_EQ(PinCount(rec_), 1);
  StopWorker();
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_EQ(LockLogCount("exit lock TRUE...18\r\n"), 2u);
  EXPECT_EQ(LockLogCount("exit lock FALSE...18-2"), 2u);
}

TEST_F(FundsWorkerTest, LoadStockListReadsTheCachedRows) {
  rec_->nParam500 = 1;
  CacheStockList({
      {{140, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {100, "2"}, {544, "0.005"}, {542, "10"}},
      {{140, "600000"}, {100, "1"}, {544, "0.01"}, {542, "100"}},
  });
  ASSERT_EQ(LoadStockList(rec_, -1), 1);
  ASSERT_EQ(ListSize(rec_), 2u);
  StockListRecord* first = rec_->StockList.front();
  EXPECT_STREQ(first->code, "ABCDEFGHIJKLMNOPQRS");  // 19 bytes kept
  EXPECT_EQ(first->value100, 2);
  EXPECT_DOUBLE_EQ(first->value544, 0.005);
  EXPECT_EQ(first->value542, 10);
  {
    ScopedLock lock(*rec_->pStockMapLock);
    EXPECT_EQ(rec_->StockListMap.at("abcdefghijklmnopqrs"), first);
    EXPECT_EQ(rec_->StockListMap.at("600000"), rec_->StockList.back());
  }

  // A second load appends; the map follows the newest rows.
  ASSERT_EQ(LoadStockList(rec_, -1), 1);
  EXPECT_EQ(ListSize(rec_), 4u);
  ScopedLock lock(*rec_->pStockMapLock);
  EXPECT_EQ(rec_->StockListMap.size(), 2u);
  EXPECT_EQ(rec_->StockListMap.at("600000"), rec_->StockList.back());
}

TEST_F(FundsWorkerTest, LoadStockListReadsNothingWithoutAccountClientOrAnswer) {
  EXPECT_EQ(LoadStockList(nullptr, -1), 0);
  EXPECT_EQ(LoadStockList(rec_, -1), 0) << "nothing cached";
  CacheStockList({});
  EXPECT_EQ(LoadStockList(rec_, -1), 0) << "no rows";
  CacheStockList({{{140, "600000"}}});
  EXPECT_EQ(LoadStockList(rec_, 1), 0) << "pooled slot 1 is empty";
  g_bExit = 1;
  EXPECT_EQ(LoadStockList(rec_, -1), 0) << "stopping";
  g_bExit = 0;
  rec_->bLoggedIn = 0;
  EXPECT_EQ(LoadStockList(rec_, -1), 0) << "logged out";
  rec_->bLoggedIn = 1;
  EXPECT_EQ(ListSize(rec_), 0u);
  EXPECT_EQ(LoadStockList(rec_, -1), 1);
  EXPECT_EQ(ListSize(rec_), 1u);
}

TEST(StockListKey, LowersAsciiCapitalsOnly) {
  EXPECT_EQ(StockListKey("IF2601"), "if2601");
  EXPECT_EQ(StockListKey("Ab-Z9\xC4\xE3"), "ab-z9\xC4\xE3");
  EXPECT_EQ(StockListKey(nullptr), "");
}

}  // namespace

namespace {

TEST(InWorkerQueryHours, TradingDayWindows) {
  struct Case {
    int kind;
    int queryTimeFlag;
    int dayOfWeek;  // 0 Sunday
    int hour;
    int minute;
    bool open;
  };
  const Case cases[] = {
      {1, 1, 1, 8, 59, false},  {1, 1, 1, 9, 0, true},    {1, 1, 1, 15, 30, true},  {1, 1, 1, 15, 31, false},
      {1, 1, 0, 10, 0, true},   {1, 1, 1, 12, 0, true},
      // Query-time flag 0: weekdays, the two sessions with their margins.
      {1, 0, 1, 9, 9, false},   {1, 0, 1, 9, 10, true},   {1, 0, 1, 11, 45, true},  {1, 0, 1, 11, 46, false},
      {1, 0, 1, 12, 34, false}, {1, 0, 1, 12, 35, true},  {1, 0, 1, 15, 20, true},  {1, 0, 1, 15, 21, false},
      {1, 0, 6, 10, 0, false},  {1, 0, 0, 10, 0, false},  {1, 0, 5, 14, 59, true},
      // Kind 16 within its hours 10 to before 15.
      {16, 1, 1, 9, 30, false}, {16, 1, 1, 10, 0, true},  {16, 1, 1, 14, 59, true}, {16, 1, 1, 15, 0, false},
  };
  ClientInfo rec;
  rec.nStartScTime = 10;
  rec.nStopScTime = 15;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flag " << c.queryTimeFlag << " day " << c.dayOfWeek
                                    << " " << c.hour << ":" << c.minute);
    rec.nKind = c.kind;
    rec.nQueryTimeFlag = c.queryTimeFlag;
    SYSTEMTIME now{};
    now.wYear = 2026;
    now.wMonth = 12;
    now.wDay = 28;
    now.wDayOfWeek = static_cast<WORD>(c.dayOfWeek);
    now.wHour = static_cast<WORD>(c.hour);
    now.wMinute = static_cast<WORD>(c.minute);
    EXPECT_EQ(InWorkerQueryHours(&rec, now), c.open);
  }
}

// A host that never answers one account's funds query costs the other
// account little: the silent account is skipped for a back-off after each
// time-out (30 s, doubling to 5 minutes), so the other keeps at least 80%
// of the queries it gets when both answer.
TEST_F(FundsWorkerTest, AStalledAccountIsSkippedAndTheOthersKeepTheirPace) {
  UseOldQuerySet(rec_);  // A1 alone asks 104, which the host will drop
  Settled(rec_);
  ClientInfo* other = SecondAccount("A2");
  Settled(other);
  StartWorker();
  constexpr int kSeconds = 30 * 60;
  for (int second = 0; second < kSeconds; ++second) AdvanceClock(1000);
  const size_t usual = Sent(fn::kFundsNew, "A2");
  ASSERT_GE(usual, static_cast<size_t>(kSeconds / 4));

  host_->Requests().SetPolicy(fn::kFunds, hostsim::FunctionPolicy::Drop());
  const size_t silentBefore = Sent(fn::kFunds, "A1");
  for (int second = 0; second < kSeconds; ++second) AdvanceClock(1000);
  const size_t silent = Sent(fn::kFunds, "A1") - silentBefore;
  const size_t served = Sent(fn::kFundsNew, "A2") - usual;
  EXPECT_GE(served * 10, usual * 8) << "A2 got " << served << " of its usual " << usual;
  EXPECT_GE(silent, 7u) << "tried again after each back-off";
  EXPECT_LE(silent, 9u);
}

}  // namespace
