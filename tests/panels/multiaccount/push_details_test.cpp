// The push-detail list: a fill the broker pushes shows at once with the
// latency line above it and opens the list; records that are no fill add
// no row; a notice that the push worker did not offer is never read; a fill
// whose order quantity came late is completed by the one-second upkeep; a
// push arriving while a row is being added is queued, not lost.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/panels/multiaccount/push_fixture.h"

namespace vip_test {
namespace {

class PushDetails : public PushFixture {};

TEST_F(PushDetails, ABrokersPushedFillShowsAtOnceUnderTheLatencyLineAndOpensTheList) {
  g_nShowAnswerTime = 1;
  const std::string number = RestingBuy(1000);
  ASSERT_FALSE(number.empty());
  EXPECT_FALSE(::IsWindowVisible(Item(vip::kPushDetail))) << "hidden until the first pushed fill";
  EXPECT_FALSE(::IsWindowVisible(Item(vip::kPushCjList)));

  ASSERT_TRUE(PushFill(number, 400, 9.50));
  CTradeListCtrl& list = PushList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetRowNrowttype(0), 2) << "row 0 is the latency line";
  EXPECT_NE(list.GetCellText(0, 0).find("委托耗时"), std::string::npos);
  const std::vector<std::string> want = {First()->szDisplayName, "浦发银行", "买入", "1000", "9.50", "400", "9.50",
                                         number};
  for (int c = 0; c < static_cast<int>(want.size()); ++c) EXPECT_EQ(list.GetCellText(1, c), want[c]) << c;
  EXPECT_EQ(list.GetRowPclientinfo(1), First());
  EXPECT_TRUE(::IsWindowVisible(Item(vip::kPushDetail)));
  EXPECT_TRUE(::IsWindowVisible(Item(vip::kPushCjList))) << "the first fill opens the list";
  EXPECT_FALSE(::IsWindowVisible(Item(vip::kCjmxList)));
  // The order's row in the all-orders list follows the fill.
  CTradeListCtrl& all = Panel().m_listAllWt;
  const int row = all.FindRowByOrderKey(First()->szRequestAccount, number);
  ASSERT_GE(row, 0);
  EXPECT_EQ(all.GetCellText(row, 8), "400");

  // The next fill goes on top of the fills, below the latency line.
  ASSERT_TRUE(PushFill(number, 600, 9.50));
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetCellText(1, 5), "600");
  EXPECT_EQ(list.GetCellText(2, 5), "400");

  // The button switches the lower pane; the fills do not switch it again.
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kPushDetail, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kPushDetail)));
  EXPECT_FALSE(::IsWindowVisible(Item(vip::kPushCjList)));
  EXPECT_TRUE(::IsWindowVisible(Item(vip::kCjmxList)));
}

TEST_F(PushDetails, RecordsThatAreNoFillAddNoRow) {
  const std::string number = RestingBuy(1000);
  ASSERT_FALSE(number.empty());
  struct Case {
    const char* what;
    PushJob job;
  };
  const Case cases[] = {
      {"a cancellation's fill number", Job(number, "-1", 100, 9.50)},
      {"no price", Job(number, "7", 100, 0.0)},
      {"the cancel kind", Job(number, "7", 100, 9.50, 2)},
      {"no quantity", Job(number, "7", 0, 9.50)},
      {"an order the cache does not hold", Job("999999", "7", 100, 9.50)},
  };
  for (const Case& c : cases) {
    Offered(c.job, First());
    EXPECT_EQ(PushList().GetItemCount(), 0) << c.what;
  }
  Offered(Job(number, "7", 100, 9.50, 0, 3), First());
  ASSERT_EQ(PushList().GetItemCount(), 1) << "a real fill does";
  EXPECT_EQ(PushList().GetCellText(0, 6), "9.500") << "price decimals other than 2 give three";
}

TEST_F(PushDetails, ANoticeThePushWorkerDidNotOfferIsNeverRead) {
  const std::string number = RestingBuy(1000);
  ASSERT_FALSE(number.empty());
  const PushJob job = Job(number, "7", 100, 9.50);
  // A sound-looking pair from another sender, and pointers to nothing.
  ::SendMessage(PanelWnd(), WM_WT_ANSWERED, reinterpret_cast<WPARAM>(&job), reinterpret_cast<LPARAM>(First()));
  ::SendMessage(PanelWnd(), WM_WT_ANSWERED, 0x10, 0x20);
  ::PostMessage(PanelWnd(), WM_WT_ANSWERED, reinterpret_cast<WPARAM>(&job), reinterpret_cast<LPARAM>(First()));
  Advance(100);
  EXPECT_EQ(PushList().GetItemCount(), 0);
  // The same pair offered by the worker is read.
  Offered(job, First());
  EXPECT_EQ(PushList().GetItemCount(), 1);
}

TEST_F(PushDetails, TheUpkeepCompletesAQuantityThatCameLateAndPassesTheLatencyLine) {
  for (int latency : {1, 0}) {
    SCOPED_TRACE(latency ? "with the latency line" : "without it: the newest row at the top too");
    g_nShowAnswerTime = latency;
    PushList().DeleteAllRows();
    Panel().m_strLatencyLine.clear();
    const std::string number = RestingBuy(1000);
    ASSERT_FALSE(number.empty());
    SetCachedQuantity(number, 0);
    Offered(Job(number, "7", 100, 9.50), First());
    const int row = latency ? 1 : 0;
    ASSERT_EQ(PushList().GetItemCount(), row + 1);
    EXPECT_EQ(PushList().GetCellText(row, 3), "0");
    {
      ScopedLock lock(Panel().m_csPushPending);
      EXPECT_EQ(Panel().m_nPushPendingQty, 1);
    }
    SetCachedQuantity(number, 1000);
    Panel().SecondTick();
    EXPECT_EQ(PushList().GetCellText(row, 3), "1000");
    EXPECT_EQ(PushList().GetRowNkmsl(row), 1000);
    EXPECT_EQ(PushList().GetCellText(row, 4), "9.50");
    ScopedLock lock(Panel().m_csPushPending);
    EXPECT_EQ(Panel().m_nPushPendingQty, 0);
  }
}

TEST_F(PushDetails, APushWhileARowIsBeingAddedIsAddedAfterIt) {
  const std::string number = RestingBuy(1000);
  ASSERT_FALSE(number.empty());
  Panel().m_bPushDetailBusy = 1;  // a row in progress let messages through
  Offered(Job(number, "7", 100, 9.50), First());
  EXPECT_EQ(PushList().GetItemCount(), 0) << "not written under the row in progress";
  Panel().m_bPushDetailBusy = 0;
  Offered(Job(number, "8", 200, 9.50), First());
  ASSERT_EQ(PushList().GetItemCount(), 2) << "the queued fill is not lost";
  EXPECT_EQ(PushList().GetCellText(0, 8), "8") << "newest first";
  EXPECT_EQ(PushList().GetCellText(1, 8), "7");
}

}  // namespace
}  // namespace vip_test
