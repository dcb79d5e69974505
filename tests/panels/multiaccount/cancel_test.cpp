// Cancelling from the cancellable-orders list: the selected row (double
// click, Delete), all open orders of the group (Z, /), buys only (X), sells
// only (C); what is never sent; the guard of a bulk batch; and the
// two-step refresh that rebuilds the list from the order caches.
#include <string>

#include "accounts/fills_worker.h"
#include "accounts/request_records.h"
#include "host/reply_tags.h"
#include "module/order_record.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

namespace f = host::field;
using vip_test::VipFixture;

class Cancels : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Requests().ClearLog();
  }
  // Buys of qty at 10.00, answered: open orders at the broker, rows here.
  void Buy(const std::string& qty) {
    Panel().m_strBuyCode = kStock;
    Panel().m_strBuyPrice = "9.50";  // below the market: stays open
    Panel().ShowData();
    SetText(vip::kBuyQty, qty);
    Press(vip::kBuyQty, VK_RETURN);
    Advance(300);
  }
  int Rows() { return Panel().m_listCancel.GetItemCount(); }
  std::vector<hostsim::SentRequest> Cancelled() { return Sent(host::fn::kCancel); }
  void DoubleClick(int row) {
    Panel().m_listCancel.SelectRow(row);
    NMHDR nm{Item(vip::kCancelList), vip::kCancelList, NM_DBLCLK};
    Panel().SendMessage(WM_NOTIFY, vip::kCancelList, reinterpret_cast<LPARAM>(&nm));
  }

  // A buy whose answer is lost: it comes late (lateAnswer), or never, the
  // broker taking the order after the wait.
  void LostRow(bool lateAnswer) {
    Type(vip::kBuyCode, kStock);
    Advance(500);
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(host::fn::kOrder, lateAnswer ? hostsim::FunctionPolicy::Delay(45000)
                                                             : hostsim::FunctionPolicy::Drop());
    Buy("1000");
    ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
    ASSERT_EQ(Rows(), 1);
    Advance(kRequestWaitMs + 1500);
    EXPECT_FALSE(Panel().OrderRequestsOut());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("1 笔委托没有收到应答"), std::string::npos) << BoxTexts()[0];
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Panel().m_listCancel.GetCellText(0, 6), "委托结果未知") << "the row says the outcome is unknown";
    EXPECT_EQ(Panel().m_listCancel.GetRowStatus(0), 0) << "still listed";
    fyx::ui::ClearRecordedMessageBoxes();
    DoubleClick(0);
    EXPECT_TRUE(Cancelled().empty()) << "no cancel without an order number";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"该委托还没有委托编号，不能撤单，请等待委托应答后再撤单!"});
    if (!lateAnswer) {
      // The broker has the order at last; its answer never comes.
      const auto order = Sent(host::fn::kOrder)[0];
      ASSERT_EQ(Host().Broker().Execute(host::fn::kOrder, order.fields, order.accountId).returnCode, 0);
    }
    Advance(15000);
    Host().Requests().ClearPolicies();
    ASSERT_EQ(Rows(), 1) << "one row for the one order";
    const std::string number = Panel().m_listCancel.GetRowWtbh(0);
    EXPECT_NE(number, "0") << "settled with the order's number";
    EXPECT_FALSE(number.empty());
    EXPECT_NE(Panel().m_listCancel.GetCellText(0, 6), "委托结果未知");
    DoubleClick(0);
    ASSERT_EQ(Cancelled().size(), 1u) << "now it can be cancelled";
    EXPECT_EQ(FieldOf(Cancelled()[0], f::kOrderNumber), number);
    Advance(1000);
  }
};

TEST_F(Cancels, DoubleClickCancelsTheSelectedRowWithItsKey) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Buy("1000");
  ASSERT_EQ(Rows(), 1);
  const std::string number = Panel().m_listCancel.GetRowWtbh(0);
  ASSERT_NE(number, "0");
  Panel().m_listCancel.SelectRow(0);
  NMHDR nm{Item(vip::kCancelList), vip::kCancelList, NM_DBLCLK};
  Panel().SendMessage(WM_NOTIFY, vip::kCancelList, reinterpret_cast<LPARAM>(&nm));
  const auto sent = Cancelled();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kOrderNumber), number);
  EXPECT_EQ(FieldOf(sent[0], f::kCode), kStock);
  EXPECT_EQ(sent[0].tag & 0xFFFF, host::tag::kRowCancel);
  EXPECT_EQ(sent[0].tag >> 16, Panel().m_listCancel.GetRowKey(0));
  Advance(300);
  EXPECT_FALSE(Panel().CancelRequestsOut());
  EXPECT_EQ(Panel().m_listCancel.GetRowStatus(0), 2);
}

TEST_F(Cancels, RowsThatMustNotBeCancelledSendNothing) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  Buy("1000");
  ASSERT_EQ(Rows(), 1);
  Panel().m_listCancel.SelectRow(0);
  // The order number is not known yet: the placeholder "0" is no order,
  // and the trader is told why nothing went.
  fyx::ui::ClearRecordedMessageBoxes();
  Press(vip::kCancelList, VK_DELETE);
  EXPECT_TRUE(Cancelled().empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"该委托还没有委托编号，不能撤单，请等待委托应答后再撤单!"});
  Advance(2500);
  // A finished row is left alone.
  Panel().FinishRow(0);
  Panel().m_listCancel.SelectRow(0);
  Press(vip::kCancelList, VK_DELETE);
  EXPECT_TRUE(Cancelled().empty());
}

TEST_F(Cancels, TheLetterKeysCancelTheirSideAcrossTheGroup) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Buy("1000");
  Buy("2000");
  ASSERT_EQ(Rows(), 2);
  // C cancels sells (none), and says so; X cancels buys; the batch closes
  // itself.
  fyx::ui::ClearRecordedMessageBoxes();
  Press(vip::kHistoryDays, 'C');
  EXPECT_TRUE(Cancelled().empty());
  EXPECT_FALSE(Panel().CancelRequestsOut()) << "nothing to cancel closes the batch at once";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"当前帐户组没有可撤的委托，未发出撤单!"});
  Press(vip::kHistoryDays, 'X');
  EXPECT_EQ(Cancelled().size(), 2u);
  for (const auto& s : Cancelled()) {
    EXPECT_EQ(s.tag & 0xFFFF, host::tag::kBulkCancel) << "each cancel keyed for the guard in the high word";
    EXPECT_EQ(FieldOf(s, f::kOrderStatus), First()->szRequestAccount) << "the bulk form names the real account";
  }
  Advance(500);
  EXPECT_FALSE(Panel().CancelRequestsOut());
  EXPECT_EQ(Panel().m_nCdSent, 2);
  EXPECT_EQ(Panel().m_nCdOk + Panel().m_nCdFailed, 2);
}

TEST_F(Cancels, ASingleCancelWaitsForABulkBatchToClose) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Buy("1000");
  Buy("2000");
  Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Delay(1000));
  Press(vip::kHistoryDays, 'Z');
  ASSERT_EQ(Cancelled().size(), 2u);
  EXPECT_TRUE(Panel().CancelRequestsOut());
  Panel().m_listCancel.SelectRow(0);
  Panel().CancelSelectedWt();
  EXPECT_EQ(Cancelled().size(), 2u) << "no single cancel inside the batch";
  EXPECT_TRUE(Panel().CancelRequestsOut());
  Advance(1500);
  EXPECT_FALSE(Panel().CancelRequestsOut());
}

// A row whose order answer is lost is no orphan: it shows that the order's
// outcome is unknown, a cancel of it (no order number) says why it is not
// sent, and what comes next settles it: the order's late answer with its
// number, or the account's next orders answer once it holds the order (the
// broker took it late, its answer never came). Then it is cancelled as any
// row.
TEST_F(Cancels, ARowWhoseOrderAnswerIsLostSaysSoAndItsLateAnswerSettlesIt) { LostRow(true); }

// An account whose workers ask its orders on every pass (the older query
// set, whose fills carry no cancellations).
class OrdersAskedCancels : public Cancels {
 protected:
  OrdersAskedCancels() { first_.newQuerySet = false; }
};

TEST_F(OrdersAskedCancels, ARowWhoseOrderAnswerIsLostSaysSoAndTheAccountsOrdersSettleIt) { LostRow(false); }

TEST_F(Cancels, TheListRefreshOnlyPostsAndTheRunRebuildsFromTheCaches) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Buy("1000");
  Advance(8000);  // the fills worker reads the order into the account's cache
  Panel().m_listCancel.DeleteAllRows();
  ASSERT_EQ(Rows(), 0);
  // WPARAM 2: reload only when an account's orders changed.
  First()->bOrdersChanged = 0;
  Second()->bOrdersChanged = 0;
  Panel().SendMessage(WM_LIST_REFRESH, 2, 0);
  Advance(10);
  EXPECT_EQ(Rows(), 0);
  Panel().SendMessage(WM_LIST_REFRESH, 1, 0);
  EXPECT_EQ(Rows(), 0) << "the handler itself rebuilds nothing";
  Advance(10);
  ASSERT_EQ(Rows(), 1) << "the posted run rebuilt the list";
  EXPECT_EQ(Panel().m_listCancel.GetCellText(0, 7), kStock);
  EXPECT_EQ(Panel().m_listCancel.GetRowPclientinfo(0), First());
}

// Orders of the account's first mark set are the ETF service's: neither
// listed for cancelling nor cancelled with the rest.
TEST_F(Cancels, EtfServiceOrdersAreNeitherListedNorCancelledInBulk) {
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Buy("1000");
  Buy("2000");
  Advance(8000);  // both orders in the account's cache
  std::string etfNumber;
  {
    ScopedLock lock(*First()->pWtLock);
    for (WtRecord* r = First()->pWtList; r != nullptr; r = r->pNext)
      if (r->wtsl == 2000) {
        r->bMarkA = 1;
        etfNumber = r->wtbh;
      }
  }
  ASSERT_FALSE(etfNumber.empty());
  Panel().FillWtList(TRUE);
  ASSERT_EQ(Rows(), 1) << "the ETF-service order is not listed";
  EXPECT_NE(Panel().m_listCancel.GetRowWtbh(0), etfNumber);
  Press(vip::kHistoryDays, 'Z');
  ASSERT_EQ(Cancelled().size(), 1u);
  EXPECT_NE(FieldOf(Cancelled()[0], f::kOrderNumber), etfNumber);
  Advance(500);
}

TEST_F(Cancels, RowKeysWrapBelow29999) {
  {
    ScopedLock lock(Panel().m_csRowSeq);
    Panel().m_nRowSeq = 29998;
  }
  EXPECT_EQ(Panel().TakeRowKey(), 29998);
  EXPECT_EQ(Panel().TakeRowKey(), 0);
}

}  // namespace
