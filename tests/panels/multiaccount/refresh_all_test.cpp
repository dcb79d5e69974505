// Every list at once from what the module holds: the cancellable-orders
// list rebuilt from the caches (a row of nothing goes, the open order
// stays), the history fills emptied, and the lower pane refilled only from
// a binding it has.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class RefreshAll : public VipFixture {};

TEST_F(RefreshAll, TheListsAreRebuiltFromTheCachesAndTheHistoryIsEmptied) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Panel().m_strBuyCode = kStock;
  Panel().m_strBuyPrice = "9.50";
  Panel().ShowData();
  SetText(vip::kBuyQty, "1000");
  Press(vip::kBuyQty, VK_RETURN);
  Advance(500);
  CTradeListCtrl& orders = Panel().m_listCancel;
  ASSERT_EQ(orders.GetItemCount(), 1);
  const std::string number = orders.GetRowWtbh(0);
  orders.InsertRow(1, "stale", 0, RGB(250, 250, 250));
  Panel().m_listHistoryCj.InsertRow(0, "old", 0, RGB(250, 250, 250));

  Panel().RefreshAllLists();
  ASSERT_EQ(orders.GetItemCount(), 1);
  EXPECT_EQ(orders.GetRowWtbh(0), number);
  EXPECT_EQ(Panel().m_listHistoryCj.GetItemCount(), 0);
  EXPECT_FALSE(Panel().m_listHistoryCj.IsRedrawSuspended());
}

TEST_F(RefreshAll, TheAccountsPaneIsRefilledOnlyFromItsBinding) {
  Panel().m_nLowerPane = 1;
  Panel().m_listZh.SetBoundKey("");
  Panel().m_bSkipZhReselect = 1;
  Panel().RefreshAllLists();
  EXPECT_EQ(Panel().m_bSkipZhReselect, 1) << "never bound: left as it is";
  Panel().m_listZh.SetBoundKey(kStock);
  Panel().m_listZh.SetUserValue4(1);
  Panel().RefreshAllLists();
  EXPECT_EQ(Panel().m_bSkipZhReselect, 0) << "refilled, and it may select again";
  Panel().m_nLowerPane = 0;
}

}  // namespace
}  // namespace vip_test
