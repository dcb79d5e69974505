// The fill-list analysis on the broker's fills and on hand-made rows:
// fills applied once, cancellations, the cap at the order quantity, summary
// mode, dates and prices, parking, reverse orders, damaged rows, and the
// order query that follows an answer that cannot tell everything.
#include "accounts/fill_list_analysis.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_list_analysis2.h"
#include "accounts/orders_fills_analysis.h"
#include "analysis_fixture.h"

namespace {

using analyses_test::AnalysisFixture;

using hostsim::SimRow;
namespace f = host::field;

class FillListAnalysis : public AnalysisFixture {
 protected:
  int Analyse(std::vector<SimRow> rows, WORD function = 256) { return Run(AnalyseFillList, function, rows); }
  static SimRow With(SimRow r, int field, const char* text) {
    r[field] = text;
    return r;
  }
  static SimRow Without(SimRow r, int field) {
    r.erase(field);
    return r;
  }
  const EtfWtRecord* Listed(const char* cjbh) {
    ScopedLock lock(*rec_->pFillListLock);
    for (EtfWtRecord* r = rec_->pFillList; r; r = r->pNext)
      if (std::strcmp(r->cj.cjbh, cjbh) == 0) return r;
    return nullptr;
  }
};

TEST_F(FillListAnalysis, BrokerFillsCompleteTheirOrdersOnce) {
  const std::string filled = BrokerOrder(0, "600000", "10.50", 200);
  const std::string resting = BrokerOrder(0, "600000", "9.00", 300);
  WtRecord* a = CacheOrder(filled.c_str(), 200);
  WtRecord* b = CacheOrder(resting.c_str(), 300);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(rec_->nOpenWtCount, 2);

  IKrJob* job = Query(256, {{f::kAccountId, "A1"}});
  job->MoveFirst();
  const int rows = job->GetRowCount();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(AnalyseFillList(rec_, job), rows);
  EXPECT_EQ(StateOf(a).cjsl, 200);
  EXPECT_EQ(StateOf(a).fills, static_cast<unsigned>(rows));
  EXPECT_EQ(StateOf(b).cjsl, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_EQ(rec_->nCjCount, rows);
  EXPECT_EQ(rec_->nFillRowCount, rows);
  EXPECT_EQ(FillListSize(), static_cast<size_t>(rows));
  {
    ScopedLock lock(*rec_->pFillListLock);
    EXPECT_GT(rec_->dBuyAmount, 200 * 9.99);
    EXPECT_EQ(rec_->dSellAmount, 0);
  }

  // The same answer again: every pair was seen; the fill list stays.
  EXPECT_EQ(AnalyseFillList(rec_, job), rows);
  EXPECT_EQ(StateOf(a).fills, static_cast<unsigned>(rows));
  EXPECT_EQ(rec_->nCjCount, rows);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(FillListSize(), static_cast<size_t>(rows));
  EXPECT_EQ(rec_->nFillRowCount, 2 * rows);  // a paging query adds its rows
  job->Release();
}

TEST_F(FillListAnalysis, CancellationsCloseTheOrderOnce) {
  struct Case {
    const char* what;
    int field;
    const char* text;
    int kind;
    bool cancel;
    bool flag;  // the account learns that fills report cancellations
  } cases[] = {{"fill number -1", f::kFillNumber, "-1", 1, true, true},
               {"price 0", f::kFillPrice, "0.00", 1, true, true},
               {"price empty", f::kFillPrice, "", 1, true, true},
               {"amount 0", f::kFillAmount, "0.00", 1, true, true},
               {"negative quantity", f::kFilledQuantity, "-300", 1, true, true},
               {"zero quantity, kind 22", f::kFilledQuantity, "0", 22, true, true},
               {"zero quantity, kind 1", f::kFilledQuantity, "0", 1, false, false},
               {"bsflag 3", f::kDirection, "3", 1, true, true},
               {"remark", f::kRemark, "已撤单", 1, true, true},
               {"kind 93", f::kFillNumber, "-1", 93, true, false},
               {"plain fill", f::kRemark, "成交", 1, false, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wtbh = std::to_string(100 + n++);
    rec_->nKind = c.kind;
    rec_->bCancelInFills = 0;
    WtRecord* o = CacheOrder(wtbh.c_str(), 300);
    ASSERT_NE(o, nullptr);
    const int finishedBefore = rec_->nFinishedWtCount;
    const int openBefore = rec_->nOpenWtCount;
    const SimRow row = With(FillAnswerRow(wtbh, "C" + wtbh, 100), c.field, c.text);
    Analyse({row, row});  // the repeat in the same answer is skipped
    Analyse({row});       // and so is a later one
    EXPECT_EQ(StateOf(o).finished != 0, c.cancel);
    EXPECT_EQ(rec_->nFinishedWtCount, finishedBefore + (c.cancel ? 1 : 0));
    EXPECT_EQ(rec_->nOpenWtCount, openBefore - (c.cancel ? 1 : 0));
    EXPECT_EQ(StateOf(o).fills, 1u);
    EXPECT_EQ(rec_->bCancelInFills != 0, c.flag);
    ScopedLock lock(*rec_->pWtLock);
    if (c.cancel) {
      EXPECT_LE(o->pCjList->cjsl, 0);
    }
    EXPECT_EQ(o->cjsl, c.cancel || std::string(c.what).find("zero") != std::string::npos ? 0 : 100);
  }
}

TEST_F(FillListAnalysis, FillsPastTheOrderQuantityStopThere) {
  WtRecord* o = CacheOrder("1", 300);
  CacheOrder("2", 300);
  Analyse({FillAnswerRow("1", "F1", 200), FillAnswerRow("1", "F2", 200)});
  EXPECT_EQ(StateOf(o).cjsl, 300);
  EXPECT_EQ(StateOf(o).fills, 2u);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  Analyse({FillAnswerRow("1", "F3", 100)});  // a late fill of a complete order
  EXPECT_EQ(StateOf(o).cjsl, 300);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_EQ(rec_->nCjCount, 3);
}

TEST_F(FillListAnalysis, SummaryRowsCarryTheOrdersTotal) {
  rec_->nFillsFunc = 1108;
  WtRecord* o = CacheOrder("1", 300);
  Analyse({FillAnswerRow("1", "", 100)}, 1108);
  EXPECT_EQ(StateOf(o).cjsl, 100);
  Analyse({FillAnswerRow("1", "", 250)}, 1108);
  EXPECT_EQ(StateOf(o).cjsl, 250);
  EXPECT_EQ(StateOf(o).fills, 1u);
  EXPECT_EQ(FillListSize(), 1u);
  EXPECT_EQ(rec_->nCjCount, 2);
  Analyse({FillAnswerRow("1", "", 250)}, 1108);  // nothing new: not counted again
  EXPECT_EQ(rec_->nCjCount, 2);
  EXPECT_EQ(rec_->nFillRowCount, 1);  // a full query sets the count to its rows
  ScopedLock lock(*rec_->pWtLock);
  ASSERT_NE(o->pCjList, nullptr);
  EXPECT_EQ(o->pCjList->pNext, nullptr);
  EXPECT_EQ(o->pCjList->cjsl, 250);
}

TEST_F(FillListAnalysis, DatesTimesAndPriceDecimals) {
  struct Case {
    const char* date;
    const char* time;
    const char* price;
    int y, m, d, hh, mm, ss, decimals;
  } cases[] = {{"20151107", "93015", "10.123", 2015, 11, 7, 9, 30, 15, 3},
               {"2015-11-07", "09:30:15", "10.12", 2015, 11, 7, 9, 30, 15, 2},
               {"", "093015", "10", 2026, 12, 28, 9, 30, 15, 2},
               {"2015117", "9301", "10.1", 2026, 12, 28, 0, 0, 0, 2}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    const std::string cjbh = "D" + std::to_string(n++);
    SimRow r = FillAnswerRow("77", cjbh, 100, c.price);
    r[f::kFillDate] = c.date;
    r[f::kFillTime] = c.time;
    Analyse({r});
    const EtfWtRecord* e = Listed(cjbh.c_str());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cj.year, c.y);
    EXPECT_EQ(e->cj.month, c.m);
    EXPECT_EQ(e->cj.day, c.d);
    EXPECT_EQ(e->cj.hour, c.hh);
    EXPECT_EQ(e->cj.minute, c.mm);
    EXPECT_EQ(e->cj.second, c.ss);
    EXPECT_EQ(e->cj.nDecimals, c.decimals);
    EXPECT_EQ(e->cj.bHasAmount, 0);
  }
}

TEST_F(FillListAnalysis, FillOfAnUncachedOrderIsParkedUntilItIsCached) {
  Analyse({FillAnswerRow("77", "F1", 100)});
  EXPECT_EQ(ParkedSize(), 1u);
  EXPECT_EQ(rec_->nCjCount, 1);
  EXPECT_EQ(FillListSize(), 1u);
  WtRecord* o = CacheOrder("77", 300);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(StateOf(o).cjsl, 100);
}

TEST_F(FillListAnalysis, FillForAnotherCodeLeavesTheOrderAlone) {
  WtRecord* o = CacheOrder("1", 300);
  Analyse({FillAnswerRow("1", "F1", 100, "10.00", "000001")});
  EXPECT_EQ(StateOf(o).cjsl, 0);
  EXPECT_EQ(StateOf(o).fills, 0u);
  EXPECT_EQ(ParkedSize(), 0u);
  EXPECT_EQ(rec_->nCjCount, 0);
}

TEST_F(FillListAnalysis, CompletedReverseOrderMakesItsPresetOrderOnce) {
  analyses_test::RecordingHelper etf;
  port_->RegisterHelper("KrETFHelper", &etf);
  WtRecord* o = CacheOrder("1", 300, "600000", 1, 1);
  WtRecord* plain = CacheOrder("2", 300);
  // An ETF-service order that is no reverse order: the service hears of
  // completed reverse orders only.
  WtRecord* serviceOnly = CacheOrder("3", 100, "600000", 1, 0);
  Analyse({FillAnswerRow("1", "F1", 100), FillAnswerRow("2", "P1", 300)});
  EXPECT_TRUE(analyses_test::g_reversed.empty());
  Analyse({FillAnswerRow("1", "F2", 200), FillAnswerRow("1", "F3", 50), FillAnswerRow("3", "S1", 100)});
  EXPECT_EQ(StateOf(serviceOnly).cjsl, 100);
  ASSERT_EQ(analyses_test::g_reversed.size(), 1u);
  EXPECT_EQ(analyses_test::g_reversed[0], o);
  ASSERT_EQ(etf.slot25.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(etf.slot25[0].a), "1");
  EXPECT_EQ(etf.slot25[0].b, 0);
  EXPECT_EQ(etf.slot25[0].c, reinterpret_cast<INT_PTR>(o));
  EXPECT_EQ(StateOf(plain).cjsl, 300);
  port_->RegisterHelper("KrETFHelper", nullptr);
}

// Both fill analyses skip a damaged row before they record anything, so the
// repaired row is applied in full later.
TEST_F(FillListAnalysis, DamagedRowsChangeNothing) {
  using Analysis = int (*)(ClientInfo*, IKrJob*);
  const std::pair<const char*, Analysis> analyses[] = {{"later passes", AnalyseFillList},
                                                       {"first pass", AnalyseFirstFillList}};
  for (const auto& [what, analysis] : analyses) {
    SCOPED_TRACE(what);
    const std::string wtbh = std::string(what).substr(0, 1);
    WtRecord* o = CacheOrder(wtbh.c_str(), 300);
    const SimRow good = FillAnswerRow(wtbh, "F1", 100);
    std::vector<SimRow> damaged = {
        Without(good, f::kFilledQuantity), With(good, f::kFilledQuantity, "abc"), With(good, f::kFillPrice, "1.2.3"),
        With(good, f::kFillAmount, "x"),   Without(good, f::kCode),
        With(good, f::kAccountId, "A9")};
    const int cjBefore = rec_->nCjCount;
    EXPECT_EQ(Run(analysis, 256, damaged), static_cast<int>(damaged.size()));
    EXPECT_EQ(StateOf(o).cjsl, 0);
    EXPECT_EQ(StateOf(o).finished, 0);
    EXPECT_EQ(rec_->nCjCount, cjBefore);
    EXPECT_EQ(ParkedSize(), 0u);
    Run(analysis, 256, {good});
    EXPECT_EQ(StateOf(o).cjsl, 100);
  }
}

TEST_F(FillListAnalysis, FailedOrEmptyAnswersChangeNothing) {
  host_->Requests().SetPolicy(256, hostsim::FunctionPolicy::Failure("系统忙"));
  IKrJob* failed = Query(256, {{f::kAccountId, "A1"}});
  EXPECT_EQ(AnalyseFillList(rec_, failed), 0);
  EXPECT_EQ(AnalyseFirstFillList(rec_, failed), 0);
  failed->Release();
  EXPECT_EQ(Analyse({}), 0);
  EXPECT_EQ(AnalyseFillList(rec_, nullptr), 0);
  EXPECT_EQ(AnalyseFillList(nullptr, nullptr), 0);
  rec_->bLoggedIn = 0;
  EXPECT_EQ(Analyse({FillAnswerRow("1", "F1", 100)}), 0);
  rec_->bLoggedIn = 1;
  g_bExit = 1;
  EXPECT_EQ(Analyse({FillAnswerRow("1", "F1", 100)}), 0);
  g_bExit = 0;
  EXPECT_EQ(rec_->nFillRowCount, 0);
  EXPECT_EQ(rec_->nCjCount, 0);
  EXPECT_EQ(FillListSize(), 0u);
}

TEST_F(FillListAnalysis, FillRowCountStopsAt100) {
  struct Case {
    int function, before, after;
  } cases[] = {{256, 5, 7}, {1108, 5, 2}, {256, 100, 100}, {1108, 120, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function * 1000 + c.before);
    rec_->nFillsFunc = c.function;
    rec_->nFillRowCount = c.before;
    Analyse({FillAnswerRow("9", "R1", 1), FillAnswerRow("9", "R2", 1)}, static_cast<WORD>(c.function));
    EXPECT_EQ(rec_->nFillRowCount, c.after);
  }
}

// The orders are queried after a fills answer that cannot tell everything;
// the order answer goes to the later order-list analysis.
TEST_F(FillListAnalysis, OrderQueryFollowsWhenTheAnswerCannotTellEverything) {
  AnswerRoutes routes;
  routes.orderList2 = AnalyseOrderList2;
  SetAnswerRoutes(routes);
  const std::string elsewhere = BrokerOrder(0, "600000", "9.00", 300);
  struct Case {
    const char* what;
    int col146, col155, missing, cancelInFills;
    bool openOrder;
    int queries;
  } cases[] = {{"answer tells everything", 1, 1, 0, 1, true, 0},
               {"no fill numbers", 1, 0, 0, 1, false, 1},
               {"no order numbers, fills counted", 0, 1, 0, 1, false, 1},
               {"missing cancellations", 1, 1, 1, 1, false, 1},
               {"open orders, no cancellations in fills", 1, 1, 0, 0, true, 1}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec_->nCol146State = c.col146;
    rec_->nCol155State = c.col155;
    rec_->bMissingCancellations = c.missing;
    rec_->bCancelInFills = c.cancelInFills;
    rec_->nOpenWtCount = c.openOrder ? 1 : 0;
    rec_->nLastSeen[1] = rec_->nCjCount.load();
    const size_t before = SentOf(254).size();
    Analyse({FillAnswerRow("55", "Q" + std::to_string(n++), 100)});
    EXPECT_EQ(SentOf(254).size(), before + static_cast<size_t>(c.queries));
    EXPECT_EQ(rec_->bMissingCancellations, 0);
  }
  // The order answer was analysed: the broker's order is cached.
  EXPECT_NE(IsWtCached(rec_, elsewhere.c_str()), nullptr);
  // While fill numbers are missing, every answer is followed by a query.
  rec_->nCol155State = 0;
  rec_->nOpenWtCount = 0;
  rec_->bCancelInFills = 1;
  const size_t before = SentOf(254).size();
  Analyse({FillAnswerRow("55", "Z1", 1)});
  Analyse({FillAnswerRow("55", "Z2", 1)});
  EXPECT_EQ(SentOf(254).size(), before + 2);
}

}  // namespace
