// The remote-order sync worker on the simulated host and the virtual clock:
// which accounts get an order query and when, the forced pass, the trading
// hours of kind-16 accounts, and the wait between passes.
#include "accounts/remote_order_worker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/accounts/auto_check/worker_fixture.h"

namespace {

using hostsim::FunctionPolicy;

constexpr WORD kOrderQuery = 254;  // the new set's order query

class RemoteOrder : public accounts_test::WorkerFixture {
 protected:
  RemoteOrder() : WorkerFixture(AsyncWtThread) {
    AsyncWtRequested = 0;
    g_bOrderSync = 0;
    Prepare(rec_, 0, 10);
  }
  ~RemoteOrder() override {
    StopWorker();
    AsyncWtRequested = 0;
    g_bOrderSync = 0;
  }

  // Past its first fills pass, synchronised at login (now), with its
  // switch and interval (seconds).
  static void Prepare(ClientInfo* r, int on, int seconds) {
    r->nFillsQueryState = 1;
    r->bAsyncWt = on;
    r->nAsyncSpan = seconds;
    r->dwLastRemoteQuery = GetTickCount();
  }
  ClientInfo* Add(const std::string& accountId, int on, int seconds) {
    ClientInfo* r = AddRecord(accountId);
    Prepare(r, on, seconds);
    return r;
  }
  // Ticks at which the order queries of accountId were seen, waiting for
  // `count` of them (at most ms).
  // The send ticks of the next count order queries of the account (fewer
  // when one does not come within ms of the one before).
  std::vector<DWORD> SyncTimes(size_t count, int ms, const std::string& accountId = "A1") {
    const size_t before = SentFor(kOrderQuery, accountId);
    for (size_t seen = before; seen < before + count; seen = SentFor(kOrderQuery, accountId))
      if (!WaitUntil([&] { return SentFor(kOrderQuery, accountId) > seen; }, ms)) break;
    std::vector<DWORD> at;
    size_t n = 0;
    for (const auto& s : host_->Requests().Sent()) {
      if (s.function != kOrderQuery || s.accountId != accountId) continue;
      if (n++ >= before && at.size() < count) at.push_back(s.sentTick);
    }
    return at;
  }
};

TEST_F(RemoteOrder, NoSwitchNoQueryUntilTheProcessWideSwitchWithinOnePassWait) {
  StartWorker();
  Sleep(250000);
  EXPECT_EQ(SentFor(kOrderQuery), 0u);
  EXPECT_NE(Log("").find("进入异地委托查询线程..."), std::string::npos);

  // Nothing was due, so the worker sleeps at most 100 seconds between passes.
  AsyncWtRequested = 1;
  const DWORD from = GetTickCount();
  const std::vector<DWORD> at = SyncTimes(1, 101000);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_LE(at[0] - from, kRemoteOrderMaxWaitMs + 100);
}

TEST_F(RemoteOrder, SecondSyncFollowsTheIntervalNotSooner) {
  rec_->bAsyncWt = 1;
  const DWORD login = rec_->dwLastRemoteQuery;
  StartWorker();
  const std::vector<DWORD> at = SyncTimes(3, 30000);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[0] - login, 10000u);
  EXPECT_LT(at[0] - login, 10100u);
  for (size_t i = 1; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(at[i] - at[i - 1], 10000u);
    EXPECT_LT(at[i] - at[i - 1], 10100u);
  }
  EXPECT_NE(Log("").find("同步异地委托..."), std::string::npos);
  const std::string lock = Log("lock");
  EXPECT_NE(lock.find("exit lock TRUE...25"), std::string::npos);
  EXPECT_NE(lock.find("exit lock FALSE...25-2"), std::string::npos);
}

// The settings' default interval is 0: without a floor the worker queried
// the account on every pass, about twenty times a second.
TEST_F(RemoteOrder, AZeroIntervalQueriesNoMoreOftenThanTheFloor) {
  Prepare(rec_, 1, 0);
  StartWorker();
  const std::vector<DWORD> at = SyncTimes(4, 10000);
  ASSERT_EQ(at.size(), 4u);
  for (size_t i = 1; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(at[i] - at[i - 1], kMinRemoteQueryMs);
    EXPECT_LT(at[i] - at[i - 1], kMinRemoteQueryMs + 100);
  }
}

TEST_F(RemoteOrder, ARequestQueriesEveryUsableAccountOnceWhateverItsSwitchAndInterval) {
  rec_->nAsyncSpan = 500;                        // A1: switch off
  Add("B1", 1, 500);                             // synced just now
  ClientInfo* firstPass = Add("B2", 1, 500);     // first fills pass pending
  ClientInfo* offline = Add("B3", 1, 0);         // not connected
  ClientInfo* closed = Add("B4", 1, 0);          // kind 16 after trading hours
  ClientInfo* yesterday = Add("B5", 1, 0);       // logged in yesterday
  firstPass->nFillsQueryState = 4;
  offline->bReady = 0;
  closed->nKind = 16;
  closed->nStopScTime = 9;
  yesterday->nTradeDate = 20261227;
  StartWorker();
  Sleep(5000);
  for (const char* id : {"A1", "B1", "B2", "B3", "B4", "B5"}) EXPECT_EQ(SentFor(kOrderQuery, id), 0u) << id;

  const DWORD untouched = offline->dwLastRemoteQuery;
  const DWORD before = GetTickCount();
  g_bOrderSync = 1;
  ASSERT_TRUE(WaitUntil([] { return g_bOrderSync == 0; }));
  Sleep(5000);
  struct Expect {
    const char* id;
    size_t queries;
  };
  for (const Expect& e : {Expect{"A1", 1}, Expect{"B1", 1}, Expect{"B2", 0}, Expect{"B3", 0}, Expect{"B4", 1},
                          Expect{"B5", 0}}) {
    EXPECT_EQ(SentFor(kOrderQuery, e.id), e.queries) << e.id;
  }
  // Skipped for its first fills pass, yet its timer restarts.
  EXPECT_LT(firstPass->dwLastRemoteQuery - before, 1000u);
  EXPECT_EQ(offline->dwLastRemoteQuery, untouched);

  Sleep(60000);  // nothing due for 500 seconds: no further query
  EXPECT_EQ(SentFor(kOrderQuery, "B1"), 1u);
  EXPECT_EQ(SentFor(kOrderQuery, "A1"), 1u);
}

TEST_F(RemoteOrder, AMapLargerThanTheTableIsServedWhole) {
  constexpr int kRecords = 600;
  for (int i = 0; i < kRecords; ++i) {
    ClientInfo* r = MakeRecord(client_);
    Prepare(r, 0, 10);
    r->nTradeDate = accounts_test::TodayNumber();
    ScopedLock lock(AccountRegistryLock);
    ClientMap["extra" + std::to_string(i)] = r;
  }
  g_bOrderSync = 1;
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return SentFor(kOrderQuery) == kRecords + 1; }, 60000));
  Sleep(1000);
  EXPECT_EQ(SentFor(kOrderQuery), kRecords + 1u);
}

TEST_F(RemoteOrder, AFailedQueryIsTracedAndTriedAgainAfterItsInterval) {
  rec_->bAsyncWt = 1;
  host_->Requests().SetPolicy(kOrderQuery, FunctionPolicy::Failure("系统忙"));
  StartWorker();
  const std::vector<DWORD> at = SyncTimes(2, 30000);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GE(at[1] - at[0], 10000u);
  EXPECT_NE(Log("lock").find("exit lock FALSE...25-1"), std::string::npos);
  EXPECT_EQ(rec_->nOrdersFunc, 254);
}

TEST_F(RemoteOrder, StopEndsTheSyncWithinAStepEvenDuringAQuery) {
  rec_->bAsyncWt = 1;
  rec_->dwLastRemoteQuery = GetTickCount() - 20000;
  host_->Requests().SetPolicy(kOrderQuery, FunctionPolicy::Drop());
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return SentFor(kOrderQuery) == 1; }));
  Sleep(1000);
  const DWORD before = GetTickCount();
  g_bExit = 1;
  ASSERT_TRUE(WaitForThread(worker_, 60000));
  EXPECT_LE(GetTickCount() - before, 20u);
  StopWorker();
  EXPECT_NE(Log("").find("退出同步异地委托线程..."), std::string::npos);
  host_->Requests().ReleaseDropped();
  EXPECT_EQ(client_->References(), 0);
}

// Accounts are synchronised only within the account workers' query hours
// (09:00-15:30); a kind-16 account also only from STARTSCTIME (9) to before
// STOPSCTIME (16, here 15 in one case) o'clock. Outside, only the timer
// restarts.
struct HourCase {
  const char* name;
  int minutesAhead;  // from Monday 09:30
  int kind;
  int stopHour;
  size_t queries;
};

class RemoteOrderHours : public RemoteOrder, public ::testing::WithParamInterface<HourCase> {};

TEST_P(RemoteOrderHours, OnlyWithinTheQueryHours) {
  const HourCase& c = GetParam();
  fyx::AdvanceClock(static_cast<std::int64_t>(c.minutesAhead) * 60 * 1000);
  rec_->nTradeDate = accounts_test::TodayNumber();
  rec_->nKind = c.kind;
  rec_->nStopScTime = c.stopHour;
  rec_->bAsyncWt = 1;
  const DWORD due = GetTickCount() - 20000;
  rec_->dwLastRemoteQuery = due;
  StartWorker();
  Sleep(1000);
  EXPECT_EQ(SentFor(kOrderQuery), c.queries);
  EXPECT_NE(rec_->dwLastRemoteQuery, due);
  EXPECT_LT(GetTickCount() - rec_->dwLastRemoteQuery, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Hours, RemoteOrderHours,
                         ::testing::Values(HourCase{"Stock0930", 0, 0, 16, 1},
                                           HourCase{"Stock1530", 360, 0, 16, 1},
                                           HourCase{"Stock1531", 361, 0, 16, 0},
                                           HourCase{"Stock2200", 750, 0, 16, 0},
                                           HourCase{"Stock0830Next", 1380, 0, 16, 0},
                                           HourCase{"Kind16At0930", 0, 16, 16, 1},
                                           HourCase{"Kind16At1530", 360, 16, 16, 1},
                                           HourCase{"Kind16At1510StopAt15", 340, 16, 15, 0},
                                           HourCase{"Kind16At1630", 420, 16, 16, 0}),
                         [](const ::testing::TestParamInfo<HourCase>& info) { return std::string(info.param.name); });

// After the close an account whose switch is on gets no further order
// query, although its interval keeps running out.
TEST_F(RemoteOrder, NoQueriesAfterTheClose) {
  fyx::AdvanceClock(static_cast<std::int64_t>(350) * 60 * 1000);  // 15:20
  rec_->bAsyncWt = 1;
  rec_->dwLastRemoteQuery = GetTickCount();
  StartWorker();
  Sleep(11 * 60 * 1000);  // to 15:31
  const size_t byClose = SentFor(kOrderQuery);
  EXPECT_GE(byClose, 60u);  // one every ten seconds
  EXPECT_LE(byClose, 66u);
  Sleep(30 * 60 * 1000);
  EXPECT_EQ(SentFor(kOrderQuery), byClose);
}

}  // namespace
