// What the set-up decides about refresh intervals and query sets, on records
// whose inputs are set directly, and how the process-wide periods follow.
#include <gtest/gtest.h>

#include "core/account_setup.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "tests/core/setup/setup_fixture.h"

namespace {

class RefreshIntervals : public ::testing::Test {
 protected:
  RefreshIntervals() { setup_test::ResetPeriods(); }
  ~RefreshIntervals() override {
    for (ClientInfo* r : records_) DeleteClientInfo(r);
    setup_test::ResetPeriods();
  }
  ClientInfo* Record(int cj, int zj) {
    ClientInfo* r = NewClientInfo();
    r->bLoggedIn = 1;
    r->nKind = 1;
    r->CjRefreshSpan = cj;
    r->ZjRefreshSpan = zj;
    records_.push_back(r);
    return r;
  }
  std::vector<ClientInfo*> records_;
};

TEST_F(RefreshIntervals, RefreshingAccountsKeepTheirIntervalsOthersIdle) {
  const struct {
    const char* name;
    int loggedIn, p281, p500, hasTl, specRef;
    int inCj, inZj, cj, zj;
  } cases[] = {
      {"neither 281 nor 500", 1, 0, 0, 0, 0, 15, 25, 15, 25},
      {"500 with paired orders, cut", 1, 0, 1, 1, 0, 12000, 30, 9999, 30},
      {"500 without paired orders", 1, 0, 1, 0, 0, 15, 25, 9999, 9999},
      {"281 with special refresh", 1, 1, 0, 0, 1, 15, 25, 15, 25},
      {"281 without special refresh", 1, 1, 0, 0, 0, 15, 25, 9999, 9999},
      {"not logged in", 0, 0, 0, 0, 0, 15, 25, 9999, 9999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientInfo* r = Record(c.inCj, c.inZj);
    r->bLoggedIn = c.loggedIn;
    r->nParam281 = c.p281;
    r->nParam500 = c.p500;
    r->HasTl = c.hasTl;
    r->bSpecRef = c.specRef;
    ApplyRefreshIntervals(r);
    EXPECT_EQ(r->CjRefreshSpan, c.cj);
    EXPECT_EQ(r->ZjRefreshSpan, c.zj);
  }
}

TEST_F(RefreshIntervals, PeriodsTakeTheSmallestIntervalAndTheFirstAnswerTimeOption) {
  ClientInfo* a = Record(30, 40);
  a->Config.SHOWCJHS = 1;
  ApplyRefreshIntervals(a);
  EXPECT_EQ(g_nFillsPeriod, 30);
  EXPECT_EQ(g_nFundsPeriod, 40);
  EXPECT_EQ(g_nShowAnswerTime, 1);

  ClientInfo* b = Record(20, 50);  // lowers fills only
  b->Config.SHOWCJHS = 0;
  ApplyRefreshIntervals(b);
  EXPECT_EQ(g_nFillsPeriod, 20);
  EXPECT_EQ(g_nFundsPeriod, 40);
  EXPECT_EQ(g_nShowAnswerTime, 1);  // set once

  ClientInfo* idle = Record(10, 10);
  idle->nParam281 = 1;  // 9999 raises nothing
  ApplyRefreshIntervals(idle);
  EXPECT_EQ(g_nFillsPeriod, 20);
  EXPECT_EQ(g_nFundsPeriod, 40);
}

TEST_F(RefreshIntervals, OldQuerySetRaisesIntervalsToTwentyAndLowersPeriods) {
  const struct {
    const char* name;
    int kind, p281, p500;
    bool newSet;
  } cases[] = {
      {"new kind", 1, 0, 0, true},
      {"new kind with 500", 1, 0, 1, false},
      {"new kind with 281", 16, 1, 0, false},
      {"kind of the old query", 7, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setup_test::ResetPeriods();
    ClientInfo* r = Record(10, 35);
    r->nKind = c.kind;
    r->nParam281 = c.p281;
    r->nParam500 = c.p500;
    SetClientInfoDefaults(r);
    EXPECT_EQ(r->bNewQuerySet, c.newSet ? 1 : 0);
    EXPECT_EQ(r->nFillsFunc, c.newSet ? 256 : 1108);
    EXPECT_EQ(r->CjRefreshSpan, c.newSet ? 10 : 20);
    EXPECT_EQ(r->ZjRefreshSpan, 35);
    EXPECT_EQ(g_nFillsPeriod, c.newSet ? -1 : 20);  // the new set leaves the periods alone
    EXPECT_EQ(g_nFundsPeriod, c.newSet ? -1 : 35);
  }
}

}  // namespace
