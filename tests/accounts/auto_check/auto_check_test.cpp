// The auto-check worker on the simulated host and the virtual clock: which
// accounts it probes, what each answer of the paging fill query settles,
// and that undecided accounts are probed again ten seconds later.
#include "accounts/auto_check_worker.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "hostsim/broker.h"
#include "tests/accounts/auto_check/worker_fixture.h"

namespace {

namespace f = host::field;
using accounts_test::FieldOf;
using hostsim::FillPaging;
using hostsim::FunctionPolicy;

class AutoCheck : public accounts_test::WorkerFixture {
 protected:
  AutoCheck() : WorkerFixture(AutoCheckThread) {}

  // `count` fills of 100 shares today at the broker.
  void Fills(const std::string& accountId, int count) {
    for (int i = 0; i < count; ++i) {
      hostsim::SimRow r = {{f::kAccountId, accountId}, {f::kDirection, "0"}, {f::kCode, "600000"},
                           {f::kPrice, "10.05"}, {f::kQuantity, "100"}};
      host_->Broker().Execute(host::fn::kOrder, r, accountId);
    }
    ASSERT_EQ(host_->Broker().Account(accountId)->fills.size(), static_cast<size_t>(count));
  }
};

struct ProbeCase {
  const char* name;
  int fills;            // today's fills at the broker
  FillPaging paging;    // how the broker answers 256
  int probe;            // the probe result afterwards
  int fillsFunc;        // the fill query afterwards
  size_t first256;      // 256 queries in the first pass
  size_t total256;      // ... after the second pass
  size_t total1108;     // 1108 queries after the second pass
};

class AutoCheckProbe : public AutoCheck, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(AutoCheckProbe, AnswersSettleTheAccountOrLeaveItForTheNextPass) {
  const ProbeCase& c = GetParam();
  Fills("A1", c.fills);
  host_->Broker().SetFillPaging("A1", c.paging);
  StartWorker();
  Sleep(5000);  // the first pass is over; the next one is due at ten seconds
  EXPECT_EQ(SentFor(256), c.first256);
  EXPECT_EQ(SentFor(1108), 1u);
  EXPECT_EQ(rec_->nDrcjNum, c.fills);
  if (c.first256 > 0) {
    EXPECT_EQ(FieldOf(SentOf(256).at(0), f::kFillPosition), "");
  }
  if (c.first256 > 1) {  // the second query starts at the first row of the first
    const auto fills = host_->Broker().Account("A1")->fills;
    EXPECT_EQ(FieldOf(SentOf(256).at(1), f::kFillPosition), std::to_string(fills.front().sequence));
  }

  g_bFillsWake = 0;  // no fills worker here to take the wake request
  Sleep(10000);
  EXPECT_EQ(SentFor(256), c.total256);
  EXPECT_EQ(SentFor(1108), c.total1108);
  EXPECT_EQ(rec_->nNewQueryProbe, c.probe);
  EXPECT_EQ(rec_->nFillsFunc, c.fillsFunc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCheckProbe,
    ::testing::Values(
        // No fills today: only the fills count is asked, and not again a pass later.
        ProbeCase{"NoFillsToday", 0, FillPaging::kPaged, -1, 256, 0, 0, 1},
        // One row says nothing; the count is known and not asked again.
        ProbeCase{"OneRow", 1, FillPaging::kPaged, -1, 256, 1, 2, 1},
        ProbeCase{"PositionedQueryAnswers", 2, FillPaging::kPaged, 0, 256, 2, 2, 1},
        ProbeCase{"PositionedQueryEmpty", 2, FillPaging::kFirstPageOnly, 1, 256, 2, 2, 1},
        ProbeCase{"NoRowsAtAll", 1, FillPaging::kNoRows, -1, 1108, 1, 1, 1}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// A wake brings one pass forward, not one per 10 ms step for as long as the
// flag stays up (until the fills worker lets it settle).
TEST_F(AutoCheck, AWakeBringsOnePassForward) {
  Fills("A1", 1);
  StartWorker();
  Sleep(5000);
  ASSERT_EQ(SentFor(256), 1u);  // one row: the probe is asked each pass

  g_bFillsWake = 1;
  Sleep(1000);  // the flag stays up, as until the fills worker settles it
  EXPECT_EQ(SentFor(256), 2u);
  g_bFillsWake = 0;
  Sleep(2000);
  EXPECT_EQ(SentFor(256), 2u);  // the next pass keeps its ten seconds

  g_bFillsWake = 1;  // a later wake is served again
  Sleep(100);
  EXPECT_EQ(SentFor(256), 3u);
  g_bFillsWake = 0;
  EXPECT_EQ(SentFor(1108), 1u);
}

// No fills all morning: the count (a full fills query) is asked after one,
// two, four, eight minutes and then every ten, not every ten seconds; a
// fill the account makes later is still found within ten minutes, and the
// probe goes on from it.
TEST_F(AutoCheck, AnAccountWithoutFillsIsCountedLessAndLessOften) {
  StartWorker();
  Sleep(60 * 60 * 1000 - 5000);
  // At 0, 1, 3, 7, 15, 25, 35, 45 and 55 minutes.
  EXPECT_EQ(SentFor(1108), 9u);
  EXPECT_EQ(SentFor(256), 0u);

  Fills("A1", 2);
  Sleep(10 * 60 * 1000 + 15000);
  EXPECT_EQ(SentFor(1108), 10u);
  EXPECT_EQ(rec_->nDrcjNum, 2);
  EXPECT_EQ(rec_->nNewQueryProbe, 0);
}

TEST_F(AutoCheck, NoPositionAsksForAFullFillsRefresh) {
  Fills("A1", 2);
  host_->Broker().SetFillPaging("A1", FillPaging::kFirstPageOnly);
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return rec_->nNewQueryProbe == 1; }));
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 0);
  EXPECT_EQ(rec_->nFillsFunc, 256);
}

TEST_F(AutoCheck, NoRowsMovesTheAccountToTheOldSet) {
  rec_->nDrcjNum = 3;  // known from an earlier pass: no fills-count query
  rec_->CjRefreshSpan = 5;
  rec_->ZjRefreshSpan = 30;
  g_nFillsPeriod = -1;
  g_nFundsPeriod = 25;
  rec_->bAutoRefreshConfigured = 1;
  rec_->bAutoRefresh = 0;
  rec_->nCol146State = 1;
  host_->Broker().SetFillPaging("A1", FillPaging::kNoRows);
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return g_bFundsWake == 1; }));
  EXPECT_EQ(SentFor(1108), 0u);
  EXPECT_EQ(rec_->nFundsFunc, 104);
  EXPECT_EQ(rec_->nHoldingsFunc, 1114);
  EXPECT_EQ(rec_->nOrdersFunc, 1102);
  EXPECT_EQ(rec_->nFillsFunc, 1108);
  EXPECT_EQ(rec_->CjRefreshSpan, 20);
  EXPECT_EQ(rec_->ZjRefreshSpan, 30);
  EXPECT_EQ(g_nFillsPeriod, 20);
  EXPECT_EQ(g_nFundsPeriod, 25);  // only ever lowered
  EXPECT_EQ(rec_->nCol146State, -1);
  EXPECT_EQ(rec_->bAutoRefresh, 1);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 1);
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(rec_->nNewQueryProbe, -1);
  StopWorker();
  const std::string lock = Log("lock");
  EXPECT_NE(lock.find("exit lock TRUE...21"), std::string::npos);
  EXPECT_NE(lock.find("exit lock FALSE...21-2"), std::string::npos);
}

TEST_F(AutoCheck, OnlyUsableUndecidedAccountsOfTheNewSetAreProbed) {
  rec_->nFillsFunc = 1108;  // A1: old set
  struct Other {
    const char* id;
    std::function<void(ClientInfo*)> set;
    bool probed;
  };
  const Other others[] = {
      {"B1", [](ClientInfo* r) { r->nTradeDate = 20261227; }, false},
      {"B2", [](ClientInfo* r) { r->bReady = 0; }, false},
      {"B3", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 0; }, false},
      {"B4", [](ClientInfo* r) { r->nNewQueryProbe = 0; }, false},
      {"B5", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 1; }, true},
  };
  Fills("A1", 2);
  for (const Other& o : others) {
    ClientInfo* r = AddRecord(o.id);
    Fills(o.id, 2);
    o.set(r);
  }
  StartWorker();
  Sleep(5000);
  EXPECT_EQ(SentFor(1108) + SentFor(256), 0u);
  for (const Other& o : others) {
    SCOPED_TRACE(o.id);
    EXPECT_EQ(SentFor(1108, o.id) + SentFor(256, o.id), o.probed ? 3u : 0u);
  }
}

// A host that refuses every positioned fill query: the probe settles on no
// position at once, so no later query carries one and nothing is probed
// again.
TEST_F(AutoCheck, AHostThatRefusesPositionedQueriesSettlesOnNoPosition) {
  Fills("A1", 2);
  host_->Requests().SetPolicy(256, FunctionPolicy::Delay(1000));
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return SentFor(256) == 1; }));
  host_->Requests().SetPolicy(256, FunctionPolicy::Failure("系统忙"));
  ASSERT_TRUE(WaitUntil([&] { return SentFor(256) == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return rec_->nNewQueryProbe == 1; }));
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->nFillsFunc, 256);
  g_bFillsWake = 0;
  Sleep(60000);
  EXPECT_EQ(SentFor(256), 2u);
  EXPECT_EQ(SentFor(1108), 1u);
}

// Outside the query hours nothing is probed, whether the account has no
// fills (the count query), one (an undecided probe) or enough to decide;
// inside them the probe goes on until it decides.
struct HoursCase {
  const char* name;
  int minutesAhead;  // from Monday 09:30
  int fills;
  size_t queriesInAMinute;  // 1108 and 256 together
};

class AutoCheckHours : public AutoCheck, public ::testing::WithParamInterface<HoursCase> {};

TEST_P(AutoCheckHours, ProbesOnlyWithinTheQueryHours) {
  const HoursCase& c = GetParam();
  fyx::AdvanceClock(static_cast<std::int64_t>(c.minutesAhead) * 60 * 1000);
  rec_->nTradeDate = accounts_test::TodayNumber();
  Fills("A1", c.fills);
  StartWorker();
  Sleep(59000);
  EXPECT_EQ(SentFor(1108) + SentFor(256), c.queriesInAMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCheckHours,
    ::testing::Values(HoursCase{"NoFillsInHours", 0, 0, 1},    // the count, not again within a minute
                      HoursCase{"OneFillInHours", 0, 1, 7},    // the count once, then the probe
                      HoursCase{"TwoFillsInHours", 0, 2, 3},   // decided in the first pass
                      HoursCase{"NoFillsAfterClose", 361, 0, 0},
                      HoursCase{"OneFillAfterClose", 361, 1, 0},
                      HoursCase{"OneFillAtNight", 720, 1, 0},
                      HoursCase{"OneFillBeforeOpenNextDay", 1400, 1, 0}),
    [](const ::testing::TestParamInfo<HoursCase>& info) { return std::string(info.param.name); });

// An account with one fill all afternoon: probed until the close, then left
// alone, although the probe is still undecided.
TEST_F(AutoCheck, AnUndecidedProbeStopsAtTheClose) {
  fyx::AdvanceClock(static_cast<std::int64_t>(350) * 60 * 1000);  // 15:20
  rec_->nTradeDate = accounts_test::TodayNumber();
  Fills("A1", 1);
  StartWorker();
  Sleep(11 * 60 * 1000);  // to 15:31
  const size_t byClose = SentFor(256);
  EXPECT_GE(byClose, 60u);
  Sleep(60 * 60 * 1000);
  EXPECT_EQ(SentFor(256), byClose);
  EXPECT_EQ(rec_->nNewQueryProbe, -1);
}

TEST_F(AutoCheck, StopEndsTheProbeWithinAStepEvenDuringAQuery) {
  Fills("A1", 2);
  host_->Requests().SetPolicy(256, FunctionPolicy::Drop());
  StartWorker();
  ASSERT_TRUE(WaitUntil([&] { return SentFor(256) == 1; }));
  Sleep(1000);
  const DWORD before = GetTickCount();
  g_bExit = 1;
  ASSERT_TRUE(WaitForThread(worker_, 60000));
  EXPECT_LE(GetTickCount() - before, 20u);
  EXPECT_EQ(rec_->nNewQueryProbe, -1);
  StopWorker();
  EXPECT_NE(Log("").find("退出自动检查疾风令后台线程..."), std::string::npos);
  host_->Requests().ReleaseDropped();
  EXPECT_EQ(client_->References(), 0);
}

}  // namespace
