// The later order-list analysis: orders placed elsewhere cached and told to
// the multi-account panel, cached open orders brought up to date and closed
// once, orders cached from their request dated once, the finished rules, the
// refresh requests and notices after the rows, and damaged rows.
#include "accounts/order_list_analysis2.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fill_list_analysis.h"
#include "accounts/orders_fills_analysis.h"
#include "analysis_fixture.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

using analyses_test::AnalysisFixture;
using analyses_test::RecordingHelper;
using hostsim::SimRow;
namespace f = host::field;

int g_cachedTold = 0;
LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_WT_CACHED) {
    ++g_cachedTold;
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

class OrderListAnalysis2 : public AnalysisFixture {
 protected:
  OrderListAnalysis2() {
    port_->RegisterHelper("KrVipHelper", &vip_);
    port_->RegisterHelper("KrPolicyHelper", &policy_);
  }
  ~OrderListAnalysis2() override {
    port_->RegisterHelper("KrVipHelper", nullptr);
    port_->RegisterHelper("KrPolicyHelper", nullptr);
  }
  int Analyse(std::vector<SimRow> rows) { return Run(AnalyseOrderList2, 254, rows); }
  // A well-formed open order row of A1.
  static SimRow Row(const std::string& wtbh, int qty = 300, int filled = 0) {
    return {{f::kAccountId, "A1"},     {f::kOrderNumber, wtbh},    {f::kCode, "600000"},
            {f::kName, "浦发银行"},     {f::kGddm, "G1"},           {f::kAccountClass, "1"},
            {f::kQuantity, std::to_string(qty)}, {f::kPrice, "10.00"}, {f::kDirection, "0"},
            {f::kFinished, "0"},       {f::kFinished168, "1"},     {f::kFilledQuantity, std::to_string(filled)},
            {f::kFillPrice, "10.00"},  {f::kOrderDate1227, "20261228"}, {f::kOrderDate, "20261228"},
            {f::kOrderTime, "093015"}};
  }
  void ClearRequests() {
    rec_->bRefreshData = 0;
    rec_->bRefreshFunds = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    OrdersRefreshFlag = 0;
  }
  bool RefreshRequested() {
    return rec_->bRefreshData == 1 && rec_->bRefreshFunds == 1 && g_bFillsWake == 1 && g_bFundsWake == 1;
  }
  WtRecord* Cached(const std::string& wtbh) { return IsWtCached(rec_, wtbh.c_str()); }

  RecordingHelper vip_;
  RecordingHelper policy_;
};

TEST_F(OrderListAnalysis2, OrdersPlacedElsewhereAreCachedAndTold) {
  WNDCLASS wc;
  wc.lpfnWndProc = &PanelProc;
  wc.lpszClassName = "AnalysisTestPanel";
  RegisterClass(&wc);
  HWND panel = CreateWindow("AnalysisTestPanel", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  g_cachedTold = 0;
  g_hVipPanelWnd = panel;

  const std::string open = BrokerOrder(0, "600000", "9.00", 300);
  const std::string filled = BrokerOrder(0, "600000", "10.50", 200);
  const std::string cancelled = BrokerOrder(0, "000001", "11.00", 100);
  ASSERT_EQ(host_->Broker().Execute(200, {{f::kAccountId, "A1"}, {f::kOrderNumber, cancelled}}, "A1").returnCode, 0);
  IKrJob* job = Query(254, {{f::kAccountId, "A1"}});
  EXPECT_EQ(AnalyseOrderList2(rec_, job), 0);
  ASSERT_TRUE(Cached(open) && Cached(filled) && Cached(cancelled));
  EXPECT_EQ(StateOf(Cached(open)).finished, 0);
  EXPECT_EQ(StateOf(Cached(filled)).cjsl, 200);
  EXPECT_NE(StateOf(Cached(cancelled)).finished, 0);
  EXPECT_EQ(Cached(open)->nAutoCancelDelay, 2);
  EXPECT_EQ(g_cachedTold, 3);
  EXPECT_EQ(rec_->nWtCount, 3);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(StateOf(Cached(filled)).finished, 0) << "filled, not cancelled";
  EXPECT_EQ(rec_->nFinishedWtCount, 1);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_TRUE(RefreshRequested());
  EXPECT_EQ(OrdersRefreshFlag, 1);
  ASSERT_EQ(vip_.slot28.size(), 1u);
  EXPECT_EQ(vip_.slot28[0].a, rec_->nKind);
  EXPECT_STREQ(reinterpret_cast<const char*>(vip_.slot28[0].b), "A1");
  EXPECT_EQ(policy_.slot25.size(), 1u);

  // The same answer again adds and closes nothing.
  ClearRequests();
  AnalyseOrderList2(rec_, job);
  EXPECT_EQ(g_cachedTold, 3);
  EXPECT_EQ(rec_->nWtCount, 3);
  EXPECT_EQ(rec_->nFinishedWtCount, 1);
  EXPECT_EQ(rec_->bRefreshData, 0);
  EXPECT_EQ(g_bFillsWake, 0);
  EXPECT_EQ(OrdersRefreshFlag, 0) << "the resting order's row is unchanged";
  EXPECT_EQ(vip_.slot28.size(), 1u);
  job->Release();
  g_hVipPanelWnd = nullptr;
  DestroyWindow(panel);
}

// An order cached from its request that fills before any fills query has
// seen it: the order query books it filled (not cancelled) and leaves the
// open count once; the fills answer then adds its fill and counts nothing
// twice.
TEST_F(OrderListAnalysis2, AFillSeenFirstByTheOrderQuery) {
  const std::string number = BrokerOrder(0, "600000", "10.05", 200);  // fills at entry
  ASSERT_FALSE(number.empty());
  WtRecord* o = CacheOrder(number.c_str(), 200);
  ASSERT_EQ(rec_->nOpenWtCount, 1);
  ClearRequests();

  IKrJob* orders = Query(254, {{f::kAccountId, "A1"}});
  AnalyseOrderList2(rec_, orders);
  orders->Release();
  EXPECT_EQ(StateOf(o).cjsl, 200);
  EXPECT_EQ(StateOf(o).finished, 0) << "filled, not cancelled";
  EXPECT_EQ(rec_->nFinishedWtCount, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(OpenEntries(rec_), 0u);
  EXPECT_TRUE(RefreshRequested());

  IKrJob* fills = Query(256, {{f::kAccountId, "A1"}});
  EXPECT_GT(AnalyseFillList(rec_, fills), 0);
  fills->Release();
  EXPECT_EQ(StateOf(o).cjsl, 200);
  EXPECT_EQ(StateOf(o).finished, 0);
  EXPECT_GE(StateOf(o).fills, 1u);
  EXPECT_EQ(rec_->nFinishedWtCount, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 0);
}

TEST_F(OrderListAnalysis2, FinishedRulesOfANewOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> fields;
    int finished;
  } cases[] = {{"finished 0, bsflag 3", {{f::kDirection, "3"}}, 1},
               {"finished 5 without a hint", {{f::kFinished, "5"}}, 5},
               {"finished 5, cancelled quantity", {{f::kFinished, "5"}, {f::kCancelledQuantity, "100"}}, 1},
               {"finished 2, remark", {{f::kFinished, "2"}, {f::kRemark, "已撤"}}, 1},
               {"finished 2, rejected", {{f::kFinished, "2"}, {f::kOrderStatus, "废单"}}, 1},
               {"finished 2, cancel text", {{f::kFinished, "2"}, {f::kCancelText, "撤单"}}, 1},
               {"not cancellable, part filled", {{f::kFinished168, "0"}, {f::kFilledQuantity, "100"}}, 1},
               {"not cancellable, filled", {{f::kFinished168, "0"}, {f::kFilledQuantity, "300"}}, 0},
               {"open", {}, 0}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wtbh = std::to_string(100 + n++);
    SimRow r = Row(wtbh);
    for (const auto& [field, text] : c.fields) r[field] = text;
    const int finishedBefore = rec_->nFinishedWtCount;
    const int openBefore = rec_->nOpenWtCount;
    Analyse({r});
    WtRecord* o = Cached(wtbh);
    ASSERT_NE(o, nullptr);
    const auto s = StateOf(o);
    EXPECT_EQ(s.finished, c.finished);
    EXPECT_EQ(rec_->nFinishedWtCount, finishedBefore + (c.finished ? 1 : 0));
    const bool open = c.finished == 0 && s.cjsl != 300;
    EXPECT_EQ(rec_->nOpenWtCount, openBefore + (open ? 1 : 0));
    EXPECT_EQ(OpenEntries(rec_) > 0 && rec_->OpenWtMap.count(wtbh) == 1, open);
  }
}

TEST_F(OrderListAnalysis2, CachedOpenOrderFollowsTheRowsAndClosesOnce) {
  WtRecord* o = CacheOrder("1", 300);
  CacheOrder("2", 300);
  ASSERT_EQ(rec_->nOpenWtCount, 2);
  SimRow part = Row("1", 300, 100);
  part[f::kFillPrice] = "10.05";
  Analyse({part});
  EXPECT_EQ(StateOf(o).cjsl, 100);
  EXPECT_EQ(StateOf(o).finished, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 2);
  EXPECT_FALSE(RefreshRequested());  // nothing was added or closed
  EXPECT_EQ(vip_.slot28.size(), 1u);  // but more was filled
  {
    ScopedLock lock(*rec_->pWtLock);
    EXPECT_DOUBLE_EQ(o->cjjg, 10.05);
    EXPECT_EQ(o->bFromQuery, 1u);
    EXPECT_EQ(o->wtsj[3], 9);
  }

  Analyse({Row("1", 300, 300)});
  EXPECT_EQ(StateOf(o).cjsl, 300);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_TRUE(RefreshRequested());

  // Closed and dated by a query: later rows of it are skipped.
  ClearRequests();
  SimRow later = Row("1", 300, 300);
  later[f::kFinished] = "1";
  later[f::kOrderTime] = "101500";
  Analyse({later});
  EXPECT_EQ(StateOf(o).finished, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(rec_->nFinishedWtCount, 0);
  EXPECT_EQ(OrdersRefreshFlag, 0);
  ScopedLock lock(*rec_->pWtLock);
  EXPECT_EQ(o->wtsj[3], 9);
}

TEST_F(OrderListAnalysis2, CancelledOpenOrderLeavesTheOpenState) {
  struct Case {
    const char* what;
    int field;
    const char* text;
  } cases[] = {{"finished by the row", f::kFinished, "1"},
               {"no longer cancellable, part filled", f::kFinished168, "0"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wtbh = std::to_string(10 + n++);
    WtRecord* o = CacheOrder(wtbh.c_str(), 300);
    const int openBefore = rec_->nOpenWtCount;
    const int finishedBefore = rec_->nFinishedWtCount;
    ClearRequests();
    SimRow r = Row(wtbh, 300, 100);
    r[c.field] = c.text;
    Analyse({r});
    EXPECT_NE(StateOf(o).finished, 0);
    EXPECT_EQ(rec_->nOpenWtCount, openBefore - 1);
    EXPECT_EQ(rec_->nFinishedWtCount, finishedBefore + 1);
    EXPECT_EQ(rec_->OpenWtMap.count(wtbh), 0u);
    EXPECT_TRUE(RefreshRequested());
  }
}

TEST_F(OrderListAnalysis2, ClosedOrderCachedFromItsRequestIsDatedOnce) {
  WtRecord* o = CacheOrder("1", 300);
  {
    ScopedLock lock(*rec_->pWtLock);
    o->bFinished = 1;
  }
  SimRow r = Row("1");
  r[f::kOrderDate] = "2026-12-28";
  r[f::kOrderTime] = "101500";
  Analyse({r});
  EXPECT_EQ(OrdersRefreshFlag, 1);
  r[f::kOrderTime] = "111500";
  Analyse({r});
  ScopedLock lock(*rec_->pWtLock);
  EXPECT_EQ(o->bFromQuery, 1u);
  EXPECT_STREQ(o->szText142, "2026-12-28");
  EXPECT_EQ(o->wtsj[0], 2026);
  EXPECT_EQ(o->wtsj[3], 10);
  EXPECT_EQ(o->wtsj[4], 15);
}

TEST_F(OrderListAnalysis2, SecurityTypeIsAskedOnlyWithoutAnEntry) {
  {
    ScopedLock lock(SecurityTypeCacheLock);
    SecurityTypeCache["1600000"] = "77";
  }
  SimRow b = Row("2");
  b[f::kAccountClass] = "0";
  b[f::kCode] = "000001";
  Analyse({Row("1"), b});
  EXPECT_EQ(Cached("1")->nStockType, 77);
  ScopedLock lock(SecurityTypeCacheLock);
  EXPECT_EQ(SecurityTypeCache.count("0000001"), 1u);
}

TEST_F(OrderListAnalysis2, DamagedRowsAndFailedAnswersChangeNothing) {
  auto with = [](SimRow r, int field, const char* text) {
    r[field] = text;
    return r;
  };
  auto without = [](SimRow r, int field) {
    r.erase(field);
    return r;
  };
  EXPECT_EQ(Analyse({without(Row("1"), f::kOrderNumber), with(Row("2"), f::kQuantity, "3x0"),
                     with(Row("3"), f::kFilledQuantity, "abc"), with(Row("4"), f::kPrice, "1.2.3"),
                     with(Row("5"), f::kCode, ""), without(Row("6"), f::kQuantity),
                     with(Row("7"), f::kAccountId, "A9")}),
            0);
  EXPECT_TRUE(rec_->WtMap.empty());
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_FALSE(RefreshRequested());
  EXPECT_EQ(OrdersRefreshFlag, 0);

  WtRecord* o = CacheOrder("9", 300);
  Analyse({with(Row("9", 300, 300), f::kFillPrice, "x")});
  EXPECT_EQ(StateOf(o).cjsl, 0);

  host_->Requests().SetPolicy(254, hostsim::FunctionPolicy::Failure("系统忙"));
  IKrJob* failed = Query(254, {{f::kAccountId, "A1"}});
  EXPECT_EQ(AnalyseOrderList2(rec_, failed), 0);
  failed->Release();
  EXPECT_EQ(AnalyseOrderList2(rec_, nullptr), 0);
  EXPECT_EQ(Analyse({}), 0);
  EXPECT_EQ(rec_->WtMap.size(), 1u);
  EXPECT_FALSE(RefreshRequested());
}

// The request layer hands each answer to the analysis of the account's
// fills pass state, as the login installs them.
TEST_F(OrderListAnalysis2, RequestLayerRoutesAnswersByPassState) {
  SetAnswerRoutes({AnalyseFirstFillList, nullptr, AnalyseFillList, AnalyseOrderList2});
  const std::string filled = BrokerOrder(0, "600000", "10.50", 200);
  int rows = 0;
  int slot = 0;
  ASSERT_TRUE(GetVipCache(rec_, 2, &rows, &slot, 0, TRUE));
  WtRecord* o = Cached(filled);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(StateOf(o).cjsl, 200);

  rec_->nFillsQueryState = 4;
  ASSERT_TRUE(GetVipCache(rec_, 3, &rows, &slot, 0, TRUE));
  ASSERT_GT(rows, 0);
  EXPECT_EQ(StateOf(o).fills, static_cast<unsigned>(rows));
  {
    ScopedLock lock(*rec_->pSeenFillLock);
    EXPECT_EQ(rec_->SeenFills.size(), static_cast<size_t>(rows));
  }
  // A later pass sees the same fills again and applies none of them.
  const unsigned fills = StateOf(o).fills;
  rec_->nFillsQueryState = 1;
  {
    ScopedLock lock(*rec_->pPositionLock);
    rec_->szFillPosition.clear();
  }
  ASSERT_TRUE(GetVipCache(rec_, 3, &rows, &slot, 0, TRUE));
  EXPECT_GT(rows, 0);
  EXPECT_EQ(StateOf(o).fills, fills);
  EXPECT_EQ(rec_->nCjCount, static_cast<int>(fills));
}

}  // namespace
