// The withdraw key L of the cancellable-orders list: the row goes and stays
// out until its account logs out, nothing reaches the host, and the cached
// order is finished for every reader, so that neither the bulk cancel nor
// the automatic cancelling cancels what the trader withdrew.
#include <string>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "accounts/order_copies.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class CancelKey : public VipFixture {};

TEST_F(CancelKey, TheLKeyWithdrawsTheOrderFromThePanelAndFromItsCancels) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  CTradeListCtrl& list = Panel().m_listCancel;
  for (const char* qty : {"1000", "2000"}) {
    Panel().m_strBuyCode = kStock;
    Panel().m_strBuyPrice = "9.50";  // below the market: the order rests
    Panel().ShowData();
    SetText(vip::kBuyQty, qty);
    Press(vip::kBuyQty, VK_RETURN);
    Advance(500);
  }
  ASSERT_EQ(list.GetItemCount(), 2);
  const int withdrawnRow = 0;
  const std::string number = list.GetRowWtbh(withdrawnRow);
  const std::string other = list.GetRowWtbh(1 - withdrawnRow);
  Host().Requests().ClearLog();

  ::PostMessage(PanelWnd(), vip::WM_CANCEL_KEY, 0, 0);  // the focus elsewhere
  Advance(50);
  EXPECT_EQ(list.GetRowStatus(withdrawnRow), 0);

  list.SelectRow(withdrawnRow);
  ::SetFocus(Item(vip::kCancelList));
  ::PostMessage(PanelWnd(), vip::WM_CANCEL_KEY, 0, 0);
  Advance(50);
  EXPECT_EQ(list.GetRowStatus(withdrawnRow), 2) << "retired";
  EXPECT_TRUE(Sent(host::fn::kCancel).empty()) << "nothing is sent";
  WtCopy order;
  ASSERT_TRUE(CopyWtRecord(First(), number, &order, false));
  EXPECT_EQ(order.bFinished, 1) << "finished for every reader of the cache";
  for (const WtCopy& open : CopyOpenWts(First())) EXPECT_NE(open.wtbh, number) << "no longer an open order";
  Advance(1500);
  ASSERT_EQ(list.GetItemCount(), 1) << "the one-second pass removed it";

  // It stays out of every refill while its account is logged in, the
  // broker's open row does not reopen it, and the bulk cancel leaves it.
  Advance(8000);  // the fills worker has read the orders into the cache
  ASSERT_TRUE(CopyWtRecord(First(), number, &order, false));
  EXPECT_EQ(order.bFinished, 1);
  Panel().FillWtList(TRUE);
  ASSERT_EQ(list.GetItemCount(), 1) << "a refill keeps the withdrawn order out";
  EXPECT_EQ(list.GetRowWtbh(0), other);
  Panel().SendMessage(WM_LIST_REFRESH, 1, 0);
  Advance(50);
  EXPECT_EQ(list.GetItemCount(), 1);
  Press(vip::kHistoryDays, 'Z');
  const auto cancels = Sent(host::fn::kCancel);
  ASSERT_EQ(cancels.size(), 1u) << "Z cancels the other order only";
  EXPECT_EQ(FieldOf(cancels[0], host::field::kOrderNumber), other);
  Advance(500);

  ClientInfo* withdrawnFrom = First();
  EXPECT_EQ(Panel().m_withdrawnWts.count(withdrawnFrom), 1u);
  harness_->Logout(client1_);
  Advance(300);
  EXPECT_EQ(Panel().m_withdrawnWts.count(withdrawnFrom), 0u) << "forgotten when the account logs out";
}

}  // namespace
}  // namespace vip_test
