// The withdraw key L of the cancellable-orders list: the row goes, the
// order stays live in the cache and nothing reaches the host.
#include <string>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "accounts/order_copies.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class CancelKey : public VipFixture {};

TEST_F(CancelKey, TheLKeyWithdrawsTheRowOnlyAndTheOrderStaysLive) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Panel().m_strBuyCode = kStock;
  Panel().m_strBuyPrice = "9.50";  // below the market: the order rests
  Panel().ShowData();
  SetText(vip::kBuyQty, "1000");
  Press(vip::kBuyQty, VK_RETURN);
  Advance(500);
  CTradeListCtrl& list = Panel().m_listCancel;
  ASSERT_EQ(list.GetItemCount(), 1);
  const std::string number = list.GetRowWtbh(0);
  Host().Requests().ClearLog();

  ::PostMessage(PanelWnd(), vip::WM_CANCEL_KEY, 0, 0);  // the focus elsewhere
  Advance(50);
  EXPECT_EQ(list.GetRowStatus(0), 0);

  list.SelectRow(0);
  ::SetFocus(Item(vip::kCancelList));
  ::PostMessage(PanelWnd(), vip::WM_CANCEL_KEY, 0, 0);
  Advance(50);
  EXPECT_EQ(list.GetRowStatus(0), 2) << "retired";
  EXPECT_TRUE(Sent(host::fn::kCancel).empty()) << "nothing is sent";
  WtCopy order;
  ASSERT_TRUE(CopyWtRecord(First(), number, &order, false));
  EXPECT_EQ(order.bFinished, 0) << "the order is still live at the broker";
  Advance(1500);
  EXPECT_EQ(list.GetItemCount(), 0) << "the one-second pass removed it";

  // It stays out of every refill while its account is logged in.
  Advance(8000);  // the fills worker has read the order into the cache
  Panel().FillWtList(TRUE);
  EXPECT_EQ(list.GetItemCount(), 0) << "a refill keeps the withdrawn order out";
  Panel().SendMessage(WM_LIST_REFRESH, 1, 0);
  Advance(50);
  EXPECT_EQ(list.GetItemCount(), 0);
  ClientInfo* withdrawnFrom = First();
  EXPECT_EQ(Panel().m_withdrawnWts.count(withdrawnFrom), 1u);
  harness_->Logout(client1_);
  Advance(300);
  EXPECT_EQ(Panel().m_withdrawnWts.count(withdrawnFrom), 0u) << "forgotten when the account logs out";
}

}  // namespace
}  // namespace vip_test
