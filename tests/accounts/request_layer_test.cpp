// The request layer against the simulated broker on the virtual clock:
// fields sent, polling, cached-answer names, routing of answers, the
// fallback from the new query set to the old one, fill paging and
// interrupted waits.
#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "host/kr_job.h"
#include "platform/kernel/thread.h"
#include "services/sys_settings.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::AccountFixture;
using hostsim::FunctionPolicy;

std::string Get(const hostsim::SimRow& row, int field) {
  auto it = row.find(field);
  return it == row.end() ? std::string("<none>") : it->second;
}

// Answers the analyses saw, by route.
struct Seen {
  std::atomic<int> firstFill{0}, order{0}, fill{0}, order2{0};
  std::atomic<int> rows{0};
};
Seen* g_seen = nullptr;
int Count(std::atomic<int>& which, IKrJob* job) {
  ++which;
  g_seen->rows = job->GetRowCount();
  return 1;
}

class RequestLayer : public AccountFixture {
 protected:
  RequestLayer() {
    g_seen = &seen_;
    SetAnswerRoutes({[](ClientInfo*, IKrJob* j) { return Count(g_seen->firstFill, j); },
                     [](ClientInfo*, IKrJob* j) { return Count(g_seen->order, j); },
                     [](ClientInfo*, IKrJob* j) { return Count(g_seen->fill, j); },
                     [](ClientInfo*, IKrJob* j) { return Count(g_seen->order2, j); }});
  }
  ~RequestLayer() override { g_seen = nullptr; }

  bool Cached(const std::string& name) const {
    for (const auto& n : port_->CachedNames())
      if (n == "A1|" + name || n.ends_with("|" + name)) return true;
    return false;
  }

  BOOL Send(int function, int* rows, int* slot, BOOL select = TRUE) {
    return SendRequest(function, rec_, rows, slot, 2, select);
  }

  Seen seen_;
};

TEST_F(RequestLayer, FundsQueryFieldsAndCacheName) {
  int rows = -1, slot = 7;
  ASSERT_TRUE(Send(250, &rows, &slot));
  EXPECT_EQ(slot, -1);  // pooled slot 2 is empty: a fresh client
  EXPECT_EQ(rows, 1);
  auto sent = SentOf(250);
  ASSERT_EQ(sent.size(), 1u);
  const auto& r = sent[0].fields;
  EXPECT_EQ(Get(r, f::kAccountId), "A1");
  EXPECT_EQ(Get(r, f::kAccountClass), std::to_string(rec_->Gddms[0].nzhlb));
  EXPECT_EQ(Get(r, f::kGddm), rec_->Gddms[0].gddm);
  EXPECT_EQ(Get(r, f::kCurrency), "-1");
  EXPECT_EQ(Get(r, f::kFundsFlag165), "1");
  EXPECT_EQ(Get(r, f::kFundsFlag164), "1");
  EXPECT_EQ(Get(r, f::kQueryMode), "0");
  EXPECT_EQ(Get(r, f::kFundsFlag1228), "<none>");
  EXPECT_TRUE(Cached(FyxCacheName(rec_->szToken.c_str(), 250, -1)));
  EXPECT_EQ(host_->Requests().Unclaimed(), 0);
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(RequestLayer, FundsDetailFlag113) {
  struct Case {
    int kind, zjcxczbz, fyxzjcxczbz, bfdyk;
    const char* f113;
    const char* f1228;
  } cases[] = {
      {1, 0, 0, 1, "0", "<none>"}, {1, 1, 0, 0, "2", "<none>"}, {1, 0, 1, 0, "2", "<none>"},
      {16, 0, 0, 0, "0", "2"},     {16, 0, 0, 1, "2", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.zjcxczbz * 100 + c.fyxzjcxczbz * 10 + c.bfdyk);
    host_->Requests().ClearLog();
    rec_->nKind = c.kind;
    rec_->ZJCXCZBZ = c.zjcxczbz;
    rec_->FYXZJCXCZBZ = c.fyxzjcxczbz;
    SysSettings.bfdyk = c.bfdyk;
    int rows = 0, slot = 0;
    ASSERT_TRUE(Send(250, &rows, &slot));
    auto r = SentOf(250).at(0).fields;
    EXPECT_EQ(Get(r, f::kQueryMode), c.f113);
    EXPECT_EQ(Get(r, f::kFundsFlag1228), c.f1228);
  }
  SysSettings.bfdyk = FALSE;
}

TEST_F(RequestLayer, AnswerEntriesOfParameterAccountsStayWithTheHost) {
  struct Case {
    int p281, p500, hasTl, specRef, allAccounts;
    bool claimed;
  } cases[] = {
      {0, 0, 0, 0, 0, true},  {1, 0, 0, 0, 0, false}, {0, 1, 0, 0, 0, false}, {0, 1, 1, 0, 0, true},
      {1, 0, 0, 1, 0, true},  {1, 0, 0, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p281 * 10000 + c.p500 * 1000 + c.hasTl * 100 + c.specRef * 10 + c.allAccounts);
    rec_->nParam281 = c.p281;
    rec_->nParam500 = c.p500;
    rec_->HasTl = c.hasTl;
    rec_->bSpecRef = c.specRef;
    AllAccountsMode = c.allAccounts;
    const int before = host_->Requests().Unclaimed();
    int rows = 0, slot = 0;
    ASSERT_TRUE(Send(254, &rows, &slot));
    EXPECT_EQ(host_->Requests().Unclaimed() - before, c.claimed ? 0 : 1);
  }
  AllAccountsMode = 0;
}

TEST_F(RequestLayer, CacheNameSuffixBySlot) {
  struct Case {
    int slot;
    const char* suffix;
  } cases[] = {{-1, "-1"}, {0, "0"}, {1, "1"}, {4, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(FyxCacheName("tok", 1114, c.slot), std::string("zelv6fyxgpcx_tok1114") + c.suffix);
  }
  EXPECT_EQ(StdCacheName(1122), "zelv6stdgpcx_1122");
}

TEST_F(RequestLayer, PooledClientAndFreshFundsClient) {
  rec_->pRequestClient[0] = client_->Acquire();
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(252, &rows, &slot, TRUE));
  EXPECT_EQ(slot, -1);  // slot index 2 is empty
  ASSERT_TRUE(SendRequest(252, rec_, &rows, &slot, 0, TRUE));
  EXPECT_EQ(slot, 0);
  EXPECT_TRUE(Cached(FyxCacheName(rec_->szToken.c_str(), 252, 0)));
  // The funds query leaves the pooled client for a fresh one at most every 6 s.
  ASSERT_TRUE(SendRequest(250, rec_, &rows, &slot, 0, TRUE));
  EXPECT_EQ(slot, -1);
  ASSERT_TRUE(SendRequest(250, rec_, &rows, &slot, 0, TRUE));
  EXPECT_EQ(slot, 0);
  rec_->pRequestClient[0].exchange(nullptr)->Release();
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(RequestLayer, Refusals) {
  int rows = 0, slot = 0;
  EXPECT_FALSE(SendRequest(250, rec_, &rows, &slot, 5, TRUE));
  EXPECT_FALSE(SendRequest(250, rec_, &rows, &slot, -1, TRUE));
  EXPECT_FALSE(SendRequest(250, nullptr, &rows, &slot, 0, TRUE));
  rec_->bReady = 0;
  EXPECT_FALSE(Send(250, &rows, &slot));
  rec_->bReady = 1;
  g_bExit = 1;
  EXPECT_FALSE(Send(250, &rows, &slot));
  g_bExit = 0;
  EXPECT_TRUE(host_->Requests().Sent().empty());
}

TEST_F(RequestLayer, RoutesByPassState) {
  BrokerOrder(0, "600000", "9.90", 100);
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(254, &rows, &slot));
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(seen_.order, 1);
  rec_->nFillsQueryState = 1;
  ASSERT_TRUE(Send(254, &rows, &slot));
  EXPECT_EQ(seen_.order2, 1);
  // Orders and fills answers are not cached.
  for (const auto& n : port_->CachedNames()) EXPECT_EQ(n.find("254"), std::string::npos) << n;
}

TEST_F(RequestLayer, EmptyAnswersAreNotAnalysedButHoldingsStillCached) {
  int rows = -1, slot = 0;
  ASSERT_TRUE(Send(254, &rows, &slot));
  EXPECT_EQ(rows, 0);
  ASSERT_TRUE(Send(252, &rows, &slot));
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(seen_.order + seen_.order2, 0);
  EXPECT_TRUE(Cached(FyxCacheName(rec_->szToken.c_str(), 252, -1)));
}

TEST_F(RequestLayer, Holdings1114CarriesField237) {
  UseOldQuerySet(rec_);
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(1114, &rows, &slot));
  EXPECT_EQ(Get(SentOf(1114).at(0).fields, f::kHoldingsFlag237), "1");
}

TEST_F(RequestLayer, NotSupportedFallsBackToOldSet) {
  host_->Broker().SetNewQuerySet("A1", false);
  rec_->CjRefreshSpan = 10;
  rec_->ZjRefreshSpan = 10;
  rec_->bAutoRefreshConfigured = 0;
  rec_->bAutoRefresh = 1;
  int rows = -1, slot = 0;
  ASSERT_TRUE(Send(250, &rows, &slot));
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(SentOf(104).size(), 1u);
  EXPECT_EQ(rec_->nFundsFunc, 104);
  EXPECT_EQ(rec_->nHoldingsFunc, 1114);
  EXPECT_EQ(rec_->nOrdersFunc, 1102);
  EXPECT_EQ(rec_->nFillsFunc, 1108);
  EXPECT_EQ(rec_->CjRefreshSpan, 20);
  EXPECT_EQ(rec_->ZjRefreshSpan, 20);
  EXPECT_EQ(g_nFillsPeriod, 20);
  EXPECT_EQ(g_nFundsPeriod, 20);
  EXPECT_EQ(rec_->bAutoRefresh, 0);
  EXPECT_EQ(rec_->bCancelInFills, 0);
  EXPECT_EQ(rec_->nCol146State, -1);
  EXPECT_TRUE(Cached(FyxCacheName(rec_->szToken.c_str(), 104, -1)));
}

TEST_F(RequestLayer, RetryMapOfEachFailedQuery) {
  struct Case {
    int function;
    int retry;  // 0: no retry, FALSE
    const char* text;
    int code;
  } cases[] = {
      {254, 1102, "功能不被支持", 0}, {256, 1108, "不支持", 0},  {252, 1114, "参数不合法", 0},
      {250, 104, "其他", -10005},     {1114, 0, "不支持", 0},   {1102, 0, "不支持", 0},
      {1506, 0, "不支持", 0},          {1122, 0, "不支持", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    host_->Requests().ClearLog();
    host_->Requests().ClearPolicies();
    host_->Requests().SetPolicy(static_cast<WORD>(c.function), FunctionPolicy::Failure(c.text, -1, c.code));
    g_bFundsWake = 0;
    rec_->bRefreshFunds = 0;
    int rows = -1, slot = 0;
    const BOOL ok = Send(c.function, &rows, &slot);
    const auto sent = host_->Requests().Sent();
    if (c.retry == 0) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(sent.size(), 1u);  // never answered by another query
    } else {
      EXPECT_TRUE(ok);
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent[1].function, c.retry);
    }
    EXPECT_EQ(g_bFundsWake == 1, c.function == 254);
    EXPECT_EQ(rec_->nFundsFunc, 104);
  }
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(RequestLayer, OtherFailureKeepsNewSet) {
  host_->Requests().SetPolicy(254, FunctionPolicy::Failure("系统忙"));
  int rows = 0, slot = 0;
  EXPECT_FALSE(Send(254, &rows, &slot));
  EXPECT_EQ(rec_->nOrdersFunc, 254);
  EXPECT_EQ(host_->Requests().Sent().size(), 1u);
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(RequestLayer, FillPagingAdvancesAndFallsBackWhenStuck) {
  BrokerOrder(0, "600000", "10.05", 300);  // fills against the ladder at once
  BrokerOrder(0, "600000", "10.05", 200);
  auto acct = host_->Broker().Account("A1");
  ASSERT_GE(acct->fills.size(), 2u);
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(rows, static_cast<int>(acct->fills.size()));
  EXPECT_EQ(Get(SentOf(256).at(0).fields, f::kFillPosition), "");
  const std::string last = std::to_string(acct->fills.back().sequence);
  EXPECT_EQ(rec_->szFillPosition, last);
  EXPECT_EQ(seen_.firstFill, 1);

  // The next query starts from the stored position.
  rec_->szFillPosition = std::to_string(acct->fills.front().sequence);
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(Get(SentOf(256).at(1).fields, f::kFillPosition), rec_->szPrevFillPosition);
  EXPECT_EQ(rec_->szFillPosition, last);
  EXPECT_EQ(seen_.fill, 0);  // still the first pass
  rec_->nFillsQueryState = 1;
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(rows, 0);  // only the row it started from
  EXPECT_EQ(rec_->nFillsFunc, 256);
}

TEST_F(RequestLayer, PagingThatDoesNotAdvanceFallsBack) {
  BrokerOrder(0, "600000", "10.05", 300);
  BrokerOrder(0, "600000", "10.05", 200);
  // A host that ignores the position: every answer holds all fills and the
  // same last position.
  rec_->nPositionField = 170;
  rec_->nCol155State = 1;
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(rec_->nFillsFunc, 1108);
  EXPECT_EQ(rec_->nOrdersFunc, 1102);
  EXPECT_EQ(rec_->nCol146State, -1);
  EXPECT_EQ(rec_->nCol155State, -1);
  EXPECT_EQ(rec_->bCancelInFills, 1);  // not changed by this fallback
}

TEST_F(RequestLayer, OneRowAtTheStoredPositionIsNothingNew) {
  BrokerOrder(0, "600000", "10.05", 100);
  auto acct = host_->Broker().Account("A1");
  ASSERT_EQ(acct->fills.size(), 1u);
  rec_->szFillPosition = std::to_string(acct->fills[0].sequence);
  int rows = -1, slot = 0;
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(rec_->nFillsFunc, 256);
  EXPECT_EQ(seen_.firstFill + seen_.fill, 0);
}

TEST_F(RequestLayer, ProbeOneSendsNoPosition) {
  rec_->nNewQueryProbe = 1;
  rec_->szFillPosition = "5";
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(256, &rows, &slot));
  EXPECT_EQ(Get(SentOf(256).at(0).fields, f::kFillPosition), "");
}

TEST_F(RequestLayer, ColumnStatesProbedOnFillAnswers) {
  UseOldQuerySet(rec_);
  rec_->nCol146State = -1;
  rec_->nCol155State = -1;
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(1108, &rows, &slot));
  EXPECT_EQ(rec_->nCol146State, 1);
  EXPECT_EQ(rec_->nCol155State, 1);
}

TEST_F(RequestLayer, Query1122KeepsItsSlotAndStandardName) {
  int rows = 0, slot = 0;
  Query1122Slot = 5;
  ASSERT_TRUE(GetVipCache(rec_, 5, &rows, &slot, 3, TRUE));
  EXPECT_EQ(Query1122Slot, -1);
  EXPECT_TRUE(Cached(StdCacheName(1122)));
  EXPECT_TRUE(GetVipCache(rec_, 9, &rows, &slot, 0, TRUE));  // nothing sent
  EXPECT_EQ(host_->Requests().Sent().size(), 1u);
}

TEST_F(RequestLayer, DelayedAnswerIsPolled) {
  host_->Requests().SetPolicy(250, FunctionPolicy::Delay(2000));
  const DWORD before = GetTickCount();
  int rows = 0, slot = 0;
  ASSERT_TRUE(Send(250, &rows, &slot));
  const DWORD took = GetTickCount() - before;
  EXPECT_GE(took, 2000u);
  EXPECT_LE(took, 2030u);
}

// A worker waits for a dropped answer while another thread logs the
// account out, drops its connection or stops the module.
struct Interrupt {
  std::atomic<int>* flag;
  int value;
};
UINT InterruptAfter100ms(void* p) {
  auto* i = static_cast<Interrupt*>(p);
  Sleep(100);
  *i->flag = i->value;
  return 0;
}

TEST_F(RequestLayer, InterruptedWaitsEndWithinOnePoll) {
  host_->Requests().SetPolicy(250, FunctionPolicy::Drop());
  struct Case {
    const char* what;
    std::atomic<int>* flag;
    int value;
  } cases[] = {{"logout", &rec_->bLoggedIn, 0}, {"connection lost", &rec_->bReady, 0}, {"stop", &g_bExit, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec_->bLoggedIn = 1;
    rec_->bReady = 1;
    g_bExit = 0;
    Interrupt in{c.flag, c.value};
    Thread* t = BeginThread(&InterruptAfter100ms, &in);
    ASSERT_NE(t, nullptr);
    const DWORD before = GetTickCount();
    int rows = -1, slot = 0;
    EXPECT_FALSE(Send(250, &rows, &slot));
    EXPECT_LE(GetTickCount() - before, 120u);
    EXPECT_EQ(rows, -1);
    ASSERT_TRUE(WaitForThread(t, 1000));
    delete t;
  }
  g_bExit = 0;
  host_->Requests().ReleaseDropped();
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(RequestLayer, DrcjNumAndPagingProbe) {
  BrokerOrder(0, "600000", "10.05", 300);
  BrokerOrder(0, "600000", "10.05", 200);
  auto acct = host_->Broker().Account("A1");
  const int fills = static_cast<int>(acct->fills.size());
  ASSERT_GE(fills, 2);
  EXPECT_EQ(GetDrcjNum(rec_), fills);

  char next[100];
  int rows = 0;
  ASSERT_TRUE(WtNewQuery(rec_, "", next, &rows));
  EXPECT_EQ(rows, fills);
  EXPECT_EQ(std::string(next), std::to_string(acct->fills.front().sequence));
  const std::string from = std::to_string(acct->fills[1].sequence);
  ASSERT_TRUE(WtNewQuery(rec_, from.c_str(), next, &rows));
  EXPECT_EQ(std::string(next), std::to_string(acct->fills.back().sequence));

  host_->Requests().SetPolicy(256, FunctionPolicy::Failure("系统忙"));
  EXPECT_FALSE(WtNewQuery(rec_, "", next, &rows));
  EXPECT_EQ(next[0], '\0');
  rec_->bLoggedIn = 0;
  EXPECT_EQ(GetDrcjNum(rec_), 0);
  EXPECT_EQ(client_->References(), 0);
}

}  // namespace
