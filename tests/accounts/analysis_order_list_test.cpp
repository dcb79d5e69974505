// The order-list analysis on the broker's real order answers and on
// hand-made rows: states, dates and times, marks, security types, rows of
// other accounts, and damaged rows that must change nothing.
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_list_analysis.h"
#include "accounts/order_marks.h"
#include "order_fixture.h"

namespace {

namespace f = host::field;
using accounts_test::OrderFixture;

// Tests feed AnalyseOrderList either a real query to the simulated broker (OrderQuery) or
// hand-made rows (Analyse), then look at the cached orders and the counters of rec_.
class OrderListAnalysis : public OrderFixture {
 protected:
  IKrJob* OrderQuery() {
    return Query(254, {{f::kAccountId, "A1"}, {f::kAccountClass, "1"}, {f::kGddm, rec_->Gddms[0].gddm}});
  }
  // A well-formed row; tests change what they look at.
  static hostsim::SimRow Row(const std::string& wtbh) {
    return {{f::kAccountId, "A1"}, {f::kOrderNumber, wtbh}, {f::kCode, "600000"}, {f::kName, "浦发银行"},
            {f::kGddm, "G1"},      {f::kAccountClass, "1"}, {f::kQuantity, "300"}, {f::kPrice, "10.00"},
            {f::kDirection, "0"},  {f::kFinished, "0"},     {f::kFilledQuantity, "0"},
            {f::kOrderDate1227, "20261228"}, {f::kOrderTime, "093015"}};
  }
  // Wraps the rows in a ready answer, so no broker is involved. The job is released before
  // returning, so whatever a test checks afterwards must live in the cache, not in the job.
  int Analyse(std::vector<hostsim::SimRow> rows) {
    hostsim::SimAnswer a;
    a.rows = std::move(rows);
    IKrJob* job = AnsweredJob(254, {}, a);
    const int n = AnalyseOrderList(rec_, job);
    job->Release();
    return n;
  }
  WtRecord* Cached(const char* wtbh) { return IsWtCached(rec_, wtbh); }
};

TEST_F(OrderListAnalysis, BrokerOrdersBecomeCachedOrders) {
  const std::string open = BrokerOrder(0, "600000", "9.00", 300);
  const std::string filled = BrokerOrder(0, "600000", "10.50", 200);
  const std::string cancelled = BrokerOrder(0, "000001", "11.00", 100);
  // The cancel goes straight to the broker, so the analysis can learn of it only from the query
  // answer below.
  hostsim::SimAnswer c = host_->Broker().Execute(200, {{f::kAccountId, "A1"}, {f::kOrderNumber, cancelled}}, "A1");
  ASSERT_EQ(c.returnCode, 0) << c.errorText;
  // The mark is set while the order is not cached yet; the analysis has to hand it to the record
  // it creates, which the bMarkA check below proves.
  MarkWtA(rec_, open.c_str());

  IKrJob* job = OrderQuery();
  EXPECT_EQ(AnalyseOrderList(rec_, job), 3);
  WtRecord* o = Cached(open.c_str());
  WtRecord* fl = Cached(filled.c_str());
  WtRecord* cx = Cached(cancelled.c_str());
  ASSERT_TRUE(o && fl && cx);
  EXPECT_EQ(o->bFinished, 0);
  EXPECT_EQ(o->bFromQuery, 1u);
  EXPECT_EQ(o->wtsl, 300);
  EXPECT_DOUBLE_EQ(o->wtjg, 9.0);
  EXPECT_EQ(o->bMarkA, 1u);
  EXPECT_EQ(o->nAutoCancelDelay, 2);
  EXPECT_EQ(fl->cjsl, 200);
  EXPECT_GT(fl->cjjg, 0);
  // A full fill does not set bFinished. The filled order leaves the open count because cjsl equals
  // wtsl, so three cached orders give one open and one finished.
  EXPECT_EQ(fl->bFinished, 0) << "filled, not cancelled";
  EXPECT_EQ(cx->bFinished, 1);
  EXPECT_EQ(cx->setcode, 0);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_EQ(rec_->nWtCount, 3);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(rec_->nFinishedWtCount, 1);

  // The next answer only refreshes what is cached.
  EXPECT_EQ(AnalyseOrderList(rec_, job), 3);
  EXPECT_EQ(rec_->nWtCount, 3);
  EXPECT_EQ(ListOrder(rec_).size(), 3u);
  job->Release();
}

// A failed request, an answer without rows and a null job each return 0 and cache nothing.
TEST_F(OrderListAnalysis, FailedOrEmptyAnswersChangeNothing) {
  host_->Requests().SetPolicy(254, hostsim::FunctionPolicy::Failure("系统忙"));
  IKrJob* job = OrderQuery();
  EXPECT_EQ(AnalyseOrderList(rec_, job), 0);
  job->Release();
  EXPECT_EQ(Analyse({}), 0);
  EXPECT_EQ(AnalyseOrderList(rec_, nullptr), 0);
  EXPECT_TRUE(rec_->WtMap.empty());
}

TEST_F(OrderListAnalysis, DamagedRowsAreSkipped) {
  // The row is taken by value, so each edit affects one row only.
  auto missing = [](hostsim::SimRow r, int field) {
    r.erase(field);
    return r;
  };
  auto with = [](hostsim::SimRow r, int field, const char* text) {
    r[field] = text;
    return r;
  };
  std::vector<hostsim::SimRow> rows = {
      missing(Row("1"), f::kOrderNumber), with(Row(""), f::kOrderNumber, ""), with(Row("2"), f::kCode, ""),
      missing(Row("3"), f::kQuantity),    with(Row("4"), f::kQuantity, "3x0"), with(Row("5"), f::kPrice, "1.2.3"),
      with(Row("6"), f::kFilledQuantity, "abc"), with(Row("7"), f::kAccountId, "A9"), Row("8"),
      with(Row("9"), f::kQuantity, " 300.00 ")};
  // The return value counts the rows read, skipped ones included: 10 here. Only the map size shows
  // the skipping, with orders 8 and 9 left. Order 9 proves that blanks and a decimal part are
  // accepted, " 300.00 " giving 300.
  EXPECT_EQ(Analyse(rows), static_cast<int>(rows.size()));
  EXPECT_EQ(rec_->WtMap.size(), 2u);
  EXPECT_NE(Cached("8"), nullptr);
  ASSERT_NE(Cached("9"), nullptr);
  EXPECT_EQ(Cached("9")->wtsl, 300);
  EXPECT_EQ(rec_->nOpenWtCount, 2);
  EXPECT_EQ(rec_->nWtCount, 2);
}

// A five-digit time gets its leading zero back, 93015 being 9:30:15. An empty date or one of seven
// digits falls back to 2026-12-28, which cannot come from Row since its date is overwritten; a
// four-digit time gives 0:00:00.
TEST_F(OrderListAnalysis, DatesAndTimes) {
  struct Case {
    const char* date;
    const char* time;
    int y, m, d, hh, mm, ss;
  } cases[] = {{"20151107", "93015", 2015, 11, 7, 9, 30, 15},   {"2015-11-07", "093015", 2015, 11, 7, 9, 30, 15},
               {"", "09:30:15", 2026, 12, 28, 9, 30, 15},        {"2015117", "9301", 2026, 12, 28, 0, 0, 0}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // Each case gets its own order number, 100 to 103, so that it creates a new record instead of
    // refreshing the one before.
    const std::string wtbh = std::to_string(100 + n++);
    hostsim::SimRow r = Row(wtbh);
    r[f::kOrderDate1227] = c.date;
    r[f::kOrderTime] = c.time;
    Analyse({r});
    WtRecord* w = Cached(wtbh.c_str());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wtsj[0], c.y);
    EXPECT_EQ(w->wtsj[1], c.m);
    EXPECT_EQ(w->wtsj[2], c.d);
    EXPECT_EQ(w->wtsj[3], c.hh);
    EXPECT_EQ(w->wtsj[4], c.mm);
    EXPECT_EQ(w->wtsj[5], c.ss);
  }
}

// An order that can no longer be cancelled counts as finished only if part of it is unfilled: 100
// of 300 finishes it, 300 of 300 does not.
TEST_F(OrderListAnalysis, FinishedStates) {
  struct Case {
    const char* what;
    int field;
    const char* text;
    const char* filled;
    bool finished;
  } cases[] = {{"bsflag 3", f::kDirection, "3", "0", true},
               {"cancelled quantity", f::kCancelledQuantity, "100", "0", true},
               {"remark", f::kRemark, "已撤", "0", true},
               {"rejected", f::kOrderStatus, "废单", "0", true},
               {"exchange cancel", f::kOrderStatus, "场内撤单", "0", true},
               {"cancel text", f::kCancelText, "撤单", "0", true},
               {"not cancellable, part filled", f::kFinished168, "0", "100", true},
               {"not cancellable, filled", f::kFinished168, "0", "300", false},
               {"plain", f::kOrderStatus, "已报", "0", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wtbh = std::to_string(200 + n++);
    hostsim::SimRow r = Row(wtbh);
    r[c.field] = c.text;
    r[f::kFilledQuantity] = c.filled;
    Analyse({r});
    WtRecord* w = Cached(wtbh.c_str());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->bFinished != 0, c.finished);
    // An order is open when it is neither finished nor completely filled. The case with 300 of 300
    // filled is therefore missing from OpenWtMap although its bFinished is 0.
    const bool open = c.finished ? false : (w->cjsl != w->wtsl);
    EXPECT_EQ(rec_->OpenWtMap.count(wtbh) == 1, open);
  }
}

TEST_F(OrderListAnalysis, MarketFlagsAndSecurityTypes) {
  {
    ScopedLock lock(SecurityTypeCacheLock);
    // The key is the account class followed by the code, 1 and 600000. The planted 77 shows which
    // source the analysis used.
    SecurityTypeCache["1600000"] = "77";
  }
  hostsim::SimRow a = Row("1");
  a[f::kMarketFlag] = "9";
  hostsim::SimRow b = Row("2");
  b[f::kAccountClass] = "0";
  b[f::kCode] = "000001";
  Analyse({a, b});
  EXPECT_EQ(Cached("1")->nStockType, 77);  // from the cache, not the host
  EXPECT_EQ(Cached("1")->scflag, 9);
  EXPECT_EQ(rec_->ScFlags[kMarketSHAG], 9);  // the account learns the flag
  // Order 3 brings no market flag of its own, so it must take the one the account holds for its
  // market.
  rec_->ScFlags[kMarketSZAG] = 4;
  hostsim::SimRow c = Row("3");
  c[f::kAccountClass] = "0";
  c[f::kCode] = "000001";
  Analyse({c});
  EXPECT_EQ(Cached("3")->scflag, 4);
  ScopedLock lock(SecurityTypeCacheLock);
  EXPECT_EQ(SecurityTypeCache.count("0000001"), 1u);  // asked once, then kept
}

// Both marks are set before the orders are cached. Order 2 arrives already finished, so its record
// stays unmarked.
TEST_F(OrderListAnalysis, ReverseMarkGivenBackToOpenOrdersOnly) {
  MarkWtC(rec_, "1");
  MarkWtC(rec_, "2");
  hostsim::SimRow done = Row("2");
  done[f::kFinished] = "1";
  Analyse({Row("1"), done});
  EXPECT_EQ(Cached("1")->bMarkC, 1u);
  EXPECT_EQ(Cached("2")->bMarkC, 0u);
}

}  // namespace
