// Cancelling from the warrant panel: the bulk cancel by hot key over the
// account's order cache (which orders, the throttle, the run's end, the
// outcome in the rows), and the cancel of the selected row.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "module/order_record.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

class Cancel : public OrderPathFixture {
 protected:
  WtRecord* Cache(const char* wtbh, const char* code, int bsflag, int noCancel = 0) {
    return CacheOrder(wtbh, code, bsflag, 1000, noCancel);
  }
  std::vector<std::string> Cancelled() {
    std::vector<std::string> n;
    for (const auto& s : Sent(fn::kCancel)) n.push_back(FieldOf(s, f::kOrderNumber));
    std::sort(n.begin(), n.end());
    return n;
  }
  // A real buy placed through the panel; its row index.
  int PlaceBuy(const char* qty = "1000") {
    EnterBuy(kWarrant, "1.234", qty);
    Panel().DoBuy();
    Advance(300);
    EXPECT_FALSE(Panel().OrdersOut());
    return WtRows() - 1;
  }
};

struct SideCase {
  int side;
  std::vector<std::string> cancelled;
};

TEST_F(Cancel, TheHotKeysCancelTheWarrantOrdersOfTheirSide) {
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache("9001", kWarrant, 0);
  Cache("9002", kWarrant, 1);
  Cache("9003", kStockSh, 0);  // not a warrant: the hot keys leave it
  const SideCase cases[] = {
      {0, {"9001"}},
      {1, {"9002"}},
      {-1, {"9001", "9002"}},
      {5, {"9001", "9002"}},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.side);
    // The run before is answered (refused): a bulk cancel stands alone.
    Host().Requests().ReleaseDropped();
    Advance(100);
    ASSERT_FALSE(Panel().CancelsOut());
    Host().Requests().ClearLog();
    Panel().CancelWtByKey(c.side);
    EXPECT_EQ(Cancelled(), c.cancelled);
    EXPECT_EQ(Panel().m_nCdSent, static_cast<int>(c.cancelled.size()));
    EXPECT_TRUE(Panel().CancelsOut());
    for (const auto& s : Sent(fn::kCancel)) {
      EXPECT_EQ(s.tag, host::tag::kBulkCancel);  // each piece is a request of its own
      EXPECT_EQ(FieldOf(s, f::kCode), kWarrant);
    }
  }
}

TEST_F(Cancel, ASecondBulkCancelWhileAnswersAreOutDoesNothing) {
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache("9001", kWarrant, 0);
  Panel().CancelWtByKey(-1);
  ASSERT_EQ(Sent(fn::kCancel).size(), 1u);
  Panel().CancelWtByKey(-1);
  EXPECT_EQ(Sent(fn::kCancel).size(), 1u);
  // Nor does a single-row cancel cut the bulk run short.
  const int row = Panel().AddWtRow(0, kWarrant, "江铜CWB1", "A10001", 1000, 1.234, 0, 1, "", "");
  Panel().SetWtRowStatus(row, "9001", "");
  Panel().m_lstWt.SelectRow(Panel().m_lstWt.FindRowByKey(static_cast<std::uint32_t>(row)));
  Panel().CancelSelectedWt();
  EXPECT_EQ(Sent(fn::kCancel).size(), 1u);
  EXPECT_TRUE(Panel().CancelsOut());
}

TEST_F(Cancel, NothingToCancelEndsTheRunAtOnce) {
  Panel().CancelWtByKey(-1);
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_FALSE(Panel().CancelsOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
}

TEST_F(Cancel, TheThrottleSendsTwentyOneOfABulkCancelAndHoldsBackTheRest) {
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Throttle(20);
  for (int i = 0; i < 22; ++i) Cache(std::to_string(9100 + i).c_str(), kWarrant, 0);
  Panel().CancelWtByKey(-1);
  EXPECT_EQ(Sent(fn::kCancel).size(), 21u);
  EXPECT_EQ(HeldCount(), 1);
  EXPECT_EQ(Panel().m_nCdSent, 22);
}

TEST_F(Cancel, ABuyCancelAsksForTheFundsAndASubmittedOneIsNotSentAgain) {
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache("9001", kWarrant, 0);
  Cache("9002", kWarrant, 0, 1);  // its cancel is already submitted
  Account()->bRefreshFunds = 0;
  Panel().CancelWtByKey(0);
  EXPECT_EQ(Cancelled(), std::vector<std::string>{"9001"});
  EXPECT_EQ(Account()->bRefreshFunds.load(), 1);
}

TEST_F(Cancel, ABulkCancelShowsEachOutcomeInItsRowAndEndsWithTheLastAnswer) {
  const int accepted = PlaceBuy();
  const std::string number = Panel().m_lstWt.GetRowWtbh(accepted);
  ASSERT_NE(number, "0");
  for (int i = 0; i < 50 && IsWtCached(Account(), number.c_str()) == nullptr; ++i) Advance(50);
  ASSERT_NE(IsWtCached(Account(), number.c_str()), nullptr);
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(200));
  Panel().CancelWtByKey(-1);
  ASSERT_EQ(Cancelled(), std::vector<std::string>{number});
  EXPECT_EQ(Panel().m_bIdle, 0);
  Advance(400);
  EXPECT_FALSE(Panel().CancelsOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  const int row = Panel().m_lstWt.FindRowByOrderKey(Account()->szAccountId, number);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Status(row), " 撤单已提交");
  EXPECT_EQ(Panel().m_lstWt.GetRowStatus(row), 2);
  EXPECT_EQ(Panel().m_bHasFinishedRows, 1);
}

TEST_F(Cancel, ARefusedCancelLeavesTheRowOpenWithTheHostsText) {
  const int r = PlaceBuy();
  const std::string number = Panel().m_lstWt.GetRowWtbh(r);
  for (int i = 0; i < 50 && IsWtCached(Account(), number.c_str()) == nullptr; ++i) Advance(50);
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Failure("该委托不能撤单"));
  Panel().CancelWtByKey(-1);
  Advance(200);
  const int row = Panel().m_lstWt.FindRowByOrderKey(Account()->szAccountId, number);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Status(row), " 该委托不能撤单");
  EXPECT_EQ(Panel().m_lstWt.GetCellTextColor(row, 6), 0x0000FFu);  // red: a buy
  EXPECT_EQ(Panel().m_lstWt.GetRowStatus(row), 0);
  EXPECT_FALSE(Panel().CancelsOut());
}

TEST_F(Cancel, TheSelectedRowIsCancelledByItsKeyAndAFinishedOneIsLeftAlone) {
  const int r = PlaceBuy();
  const std::string number = Panel().m_lstWt.GetRowWtbh(r);
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(200));
  Panel().m_lstWt.SelectRow(r);
  Panel().CancelSelectedWt();
  const auto sent = Sent(fn::kCancel);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kOrderNumber), number);
  EXPECT_EQ(sent[0].tag, host::tag::WithKey(host::tag::kRowCancel,
                                            static_cast<WORD>(Panel().m_lstWt.GetRowKey(r))));
  Advance(400);
  EXPECT_EQ(Panel().m_lstWt.GetRowStatus(r), 2);
  EXPECT_EQ(Status(r), " 撤单已提交");
  EXPECT_FALSE(Panel().CancelsOut());
  // Once finished, a double-click sends nothing.
  Host().Requests().ClearLog();
  Panel().CancelSelectedWt();
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  const auto order = Broker().FindOrder(kAccountId, number);
  ASSERT_TRUE(order.has_value());
  EXPECT_FALSE(order->Open());
}

// Each cancel of a row is a request of its own: the late failure of a
// cancel whose answer was given up is no answer of the row's newer cancel,
// which stays out (the row shows nothing of the old failure, and no third
// cancel of the row goes meanwhile) until its own answer comes.
TEST_F(Cancel, ALateAnswerOfAnEarlierCancelIsNoAnswerOfTheRowsNewerOne) {
  const int r = PlaceBuy();
  const std::string number = Panel().m_lstWt.GetRowWtbh(r);
  ASSERT_NE(number, "0");
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Panel().m_lstWt.SelectRow(r);
  Panel().CancelSelectedWt();
  ASSERT_EQ(Sent(fn::kCancel).size(), 1u);
  Advance(kRequestWaitMs + 1500);  // the first cancel's answer is given up
  ASSERT_FALSE(Panel().CancelsOut());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"1 笔委托没有收到应答，委托结果未知，请查看委托后再操作!"});

  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(3000));
  Panel().m_lstWt.SelectRow(r);
  Panel().CancelSelectedWt();
  ASSERT_EQ(Sent(fn::kCancel).size(), 2u);
  const std::string shown = Status(r);
  Host().Requests().ReleaseDropped("委托编号不存在");  // the first one's late failure
  Advance(200);
  EXPECT_TRUE(Panel().CancelsOut()) << "the newer cancel is still out";
  EXPECT_EQ(Status(r), shown);
  Panel().m_lstWt.SelectRow(r);
  Panel().CancelSelectedWt();
  EXPECT_EQ(Sent(fn::kCancel).size(), 2u) << "no third cancel of the row while one is out";

  // Its own answer ends it; the row is read before the housekeeping would
  // prune it.
  Panel().KillTimer(qz::TIMER_HOUSEKEEP);
  Advance(3500);
  EXPECT_FALSE(Panel().CancelsOut());
  EXPECT_EQ(Status(r), " 撤单已提交");
  EXPECT_EQ(Panel().m_lstWt.GetRowStatus(r), 2);
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(Cancel, CancellingASellOfTheSellCodeAsksForItsSellableQuantityAfterwards) {
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache("9002", kWarrant, 1);
  SetText(qz::kSellCode, kWarrant);
  Host().Requests().ClearLog();
  Panel().CancelWtByKey(1);
  ASSERT_EQ(Cancelled(), std::vector<std::string>{"9002"});
  EXPECT_TRUE(Sent(fn::kHoldings).empty());  // not inside the cancel run
  Advance(150);
  EXPECT_EQ(Sent(fn::kHoldings).size(), 1u);
}

}  // namespace
}  // namespace qz_test
