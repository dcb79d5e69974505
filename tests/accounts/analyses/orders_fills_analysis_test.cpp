// The first-pass fill analysis: fills recorded in the seen-fill set so the
// later analysis skips them, fills of orders under another code parked,
// completion counted once, summary mode, and the broker's own fills.
#include "accounts/orders_fills_analysis.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fill_list_analysis.h"
#include "analysis_fixture.h"

namespace {

using analyses_test::AnalysisFixture;
using hostsim::SimRow;
namespace f = host::field;

class OrdersFillsAnalysis : public AnalysisFixture {
 protected:
  OrdersFillsAnalysis() { rec_->nFillsQueryState = 4; }
  int First(std::vector<SimRow> rows, WORD function = 256) { return Run(AnalyseFirstFillList, function, rows); }
  size_t Seen() {
    ScopedLock lock(*rec_->pSeenFillLock);
    return rec_->SeenFills.size();
  }
};

TEST_F(OrdersFillsAnalysis, SeenFillsAreNotCountedAgainLater) {
  WtRecord* o = CacheOrder("1", 500);
  EXPECT_EQ(First({FillAnswerRow("1", "F1", 100), FillAnswerRow("1", "F1", 100), FillAnswerRow("1", "F2", 100)}), 3);
  EXPECT_EQ(StateOf(o).cjsl, 200);
  EXPECT_EQ(StateOf(o).fills, 2u);
  EXPECT_EQ(rec_->nCjCount, 2);
  EXPECT_EQ(Seen(), 2u);
  // The next incremental answer repeats the day's fills and adds one.
  rec_->nFillsQueryState = 1;
  Run(AnalyseFillList, 256, {FillAnswerRow("1", "F1", 100), FillAnswerRow("1", "F2", 100), FillAnswerRow("1", "F3", 100)});
  EXPECT_EQ(StateOf(o).cjsl, 300);
  EXPECT_EQ(StateOf(o).fills, 3u);
  EXPECT_EQ(rec_->nCjCount, 3);
}

TEST_F(OrdersFillsAnalysis, BrokerFillsOfTheDay) {
  const std::string filled = BrokerOrder(0, "600000", "10.50", 200);
  WtRecord* o = CacheOrder(filled.c_str(), 200);
  IKrJob* job = Query(256, {{f::kAccountId, "A1"}});
  job->MoveFirst();
  const int rows = job->GetRowCount();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(AnalyseFirstFillList(rec_, job), rows);
  EXPECT_EQ(StateOf(o).cjsl, 200);
  EXPECT_EQ(Seen(), static_cast<size_t>(rows));
  EXPECT_EQ(rec_->nFillRowCount, 0);  // the first pass keeps no row count
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(AnalyseFillList(rec_, job), rows);
  EXPECT_EQ(StateOf(o).fills, static_cast<unsigned>(rows));
  job->Release();
}

TEST_F(OrdersFillsAnalysis, FillOfAnOrderUnderAnotherCodeIsParked) {
  WtRecord* o = CacheOrder("1", 300);
  First({FillAnswerRow("1", "F1", 100, "12.00", "000001"), FillAnswerRow("2", "F2", 100)});
  EXPECT_EQ(StateOf(o).cjsl, 0);
  EXPECT_EQ(ParkedSize(), 2u);  // still parked after the end-of-answer pass
  EXPECT_EQ(rec_->nCjCount, 2);
  EXPECT_EQ(FillListSize(), 2u);
}

// The ETF service hears of each row of a completely filled ETF-service
// order: from the completing row on, and from every row of an order the
// order query already showed filled.
TEST_F(OrdersFillsAnalysis, CompletingAnOrderCountsOnceAndTellsEachFilledRow) {
  analyses_test::RecordingHelper etf;
  port_->RegisterHelper("KrETFHelper", &etf);
  WtRecord* o = CacheOrder("1", 300, "600000", 1, 1);
  CacheOrder("2", 300);
  WtRecord* before = CacheOrder("3", 200, "600000", 1, 0);
  {
    ScopedLock lock(*rec_->pWtLock);
    before->cjsl = 200;  // the order query saw it filled
  }
  LowerOpenCount(rec_);
  First({FillAnswerRow("1", "F1", 100), FillAnswerRow("1", "F2", 200), FillAnswerRow("1", "F3", 50),
         FillAnswerRow("3", "F4", 150), FillAnswerRow("3", "F5", 50)});
  EXPECT_EQ(StateOf(o).cjsl, 300);
  EXPECT_EQ(StateOf(o).fills, 3u);
  EXPECT_EQ(StateOf(before).cjsl, 200);
  EXPECT_EQ(StateOf(before).fills, 2u);
  EXPECT_EQ(rec_->nOpenWtCount, 1) << "each order leaves the open count once";
  EXPECT_EQ(OpenEntries(rec_), 1u);
  ASSERT_EQ(etf.slot25.size(), 4u);  // F2, F3 of order 1; F4, F5 of order 3
  EXPECT_EQ(etf.slot25[0].c, reinterpret_cast<INT_PTR>(o));
  EXPECT_EQ(etf.slot25[1].c, reinterpret_cast<INT_PTR>(o));
  EXPECT_EQ(etf.slot25[2].c, reinterpret_cast<INT_PTR>(before));
  EXPECT_EQ(etf.slot25[3].c, reinterpret_cast<INT_PTR>(before));
  EXPECT_TRUE(analyses_test::g_reversed.empty());  // no reverse preset orders in the first pass
  port_->RegisterHelper("KrETFHelper", nullptr);
}

TEST_F(OrdersFillsAnalysis, SummaryRowsSetEachOrdersTotal) {
  rec_->nFillsFunc = 1108;
  WtRecord* a = CacheOrder("1", 300);
  WtRecord* b = CacheOrder("2", 300, "000001");
  {
    ScopedLock lock(*rec_->pWtLock);
    b->zqmc[0] = '\0';
  }
  SimRow rb = FillAnswerRow("2", "", 300, "12.00", "000001");
  rb[f::kName] = "平安银行";
  First({FillAnswerRow("1", "", 120), rb}, 1108);
  EXPECT_EQ(StateOf(a).cjsl, 120);
  EXPECT_EQ(StateOf(a).fills, 1u);
  EXPECT_EQ(StateOf(b).cjsl, 300);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_EQ(FillListSize(), 2u);
  ScopedLock lock(*rec_->pWtLock);
  EXPECT_STREQ(b->zqmc, "平安银行");  // an order without a name takes the row's
}

TEST_F(OrdersFillsAnalysis, CancellationClosesTheOrder) {
  rec_->bCancelInFills = 0;
  WtRecord* o = CacheOrder("1", 300);
  First({FillAnswerRow("1", "F1", 100), FillAnswerRow("1", "-1", 200)});
  EXPECT_NE(StateOf(o).finished, 0);
  EXPECT_EQ(StateOf(o).cjsl, 100);
  EXPECT_EQ(rec_->nFinishedWtCount, 1);
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(rec_->bCancelInFills, 1);
  EXPECT_EQ(OpenEntries(rec_), 0u);
}

}  // namespace
