// The panel's requests as records of the order door: a piece the throttle
// holds behind another window's lost order is dropped at its own click's
// deadline and told, never sent; a late answer of a given-up cancel ends no
// newer cancel of its row; a lost order's row says its outcome is unknown,
// and a row without an order number is never cancelled.
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "platform/ui/window.h"
#include "panels/smart/zn_shared.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

constexpr const char* kLostText = "委托结果未知";
constexpr const char* kExpiredText = "等待应答超时，委托没有发出";
constexpr const char* kNoNumberText = "该委托还没有委托编号，不能撤单";

class RequestEndings : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    SetUpAnsweredFixedBuy(500);
  }
  void TearDown() override {
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    if (other_ != nullptr) ::DestroyWindow(other_);
    SmartFixture::TearDown();
  }
  int SentFor(WORD function, const std::string& account) {
    int n = 0;
    for (const auto& s : Sent(function)) n += FieldOf(s, f::kAccountId) == account ? 1 : 0;
    return n;
  }
  // State cell of the first row of account i.
  std::string RowState(int i) {
    CTradeListCtrl& list = Panel().m_listCd;
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetRowPclientinfo(row) == Account(i)) return list.GetCellText(row, 7);
    return "(no row)";
  }
  // Another window of the module orders 100 shares for account i.
  void OtherWindowBuys(int i) {
    if (other_ == nullptr)
      other_ = ::CreateWindowEx(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other_, nullptr);
    const GddmRow tpl = Panel().TemplateFor(Account(i), kStock);
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, other_, BeginRequestClick(other_)};
    r.account = Account(i);
    r.order.code = kStock;
    r.order.gddm = zn::FieldText(tpl.gddm, sizeof tpl.gddm);
    r.order.accountClass = tpl.nzhlb;
    r.order.price = 10.00;
    r.order.quantity = 100;
    r.tag = 0x7777;
    ASSERT_EQ(SendThroughDoor(&Port(), r).outcome, DoorOutcome::kSent);
  }
  void Throttle(int i) {
    Account(i)->bControlSendReq = 1;
    Account(i)->nReqNumPerSecond = 0;
  }
  // The row of an order number (rows move as the list sorts or reloads).
  int RowOf(const std::string& wtbh) {
    for (int row = 0; row < Panel().m_listCd.GetItemCount(); ++row)
      if (Panel().m_listCd.GetRowWtbh(row) == wtbh) return row;
    return -1;
  }
  void CancelRow(int row) {
    Panel().m_listCd.SelectRow(row);
    Panel().OnDblclkWtList(nullptr, nullptr);
    Advance(100);
  }
  std::string StateOf(const std::string& wtbh) { return Panel().m_listCd.GetCellText(RowOf(wtbh), 7); }
  HWND other_ = nullptr;
};

// Another window's order on the throttled account is lost; the place it
// took comes back 31 s after it left. The panel's click half a second later
// holds its piece for that account behind it: at the click's deadline the
// piece is dropped and told, and nothing of the click leaves after the
// click's outcome was told, not when the place comes back either.
TEST_F(RequestEndings, APieceHeldBehindAnotherWindowsLostOrderIsDroppedAtItsClicksDeadline) {
  Throttle(0);
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  OtherWindowBuys(0);
  Advance(500);
  Panel().QuickBuy(10.00);
  ASSERT_EQ(HeldRequestCount(Account(0)), 1) << "its piece waits for the place";
  ASSERT_EQ(SentFor(fn::kOrder, "20002"), 1);
  Advance(kRequestWaitMs - 500);
  EXPECT_EQ(HeldRequestCount(Account(0)), 1);
  EXPECT_TRUE(hostsim::HostBoxes().empty());
  Advance(700);  // the deadline and the upkeep's next sweep
  EXPECT_EQ(HeldRequestCount(Account(0)), 0) << "dropped at the click's deadline";
  EXPECT_NE(RowState(0).find(kExpiredText), std::string::npos) << RowState(0);
  EXPECT_NE(RowState(1).find(kLostText), std::string::npos) << RowState(1);
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u) << "told once for the click";
  const std::string box = hostsim::HostBoxes()[0].text;
  EXPECT_NE(box.find("1 笔委托没有收到应答"), std::string::npos) << box;
  EXPECT_NE(box.find("1 笔委托在等待发送时被取消"), std::string::npos) << box;

  Advance(5000);  // the other window's place came back meanwhile
  EXPECT_EQ(ThrottlePlacesTaken(Account(0)), 0);
  EXPECT_EQ(SentFor(fn::kOrder, "10001"), 1) << "only the other window's order went for the throttled account";
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(2000);
  EXPECT_EQ(SentFor(fn::kOrder, "10001"), 1);
  EXPECT_EQ(hostsim::HostBoxes().size(), 1u);
}

// The first cancel of a row is lost and given up; the trader cancels the
// row again. The first cancel's late failure is no answer of the second:
// the row keeps waiting, the panel stays busy, no other click goes, and
// the second cancel's own answer ends the click.
TEST_F(RequestEndings, ALateCancelAnswerEndsNoNewerCancelOfTheSameRow) {
  Panel().QuickBuy(10.00);
  Advance(5000);  // the list reloads with the new orders
  ASSERT_EQ(WtRows(), 2);
  ASSERT_EQ(Sent(fn::kOrder).size(), 2u);
  const std::string wtbh = Panel().m_listCd.GetRowWtbh(0);
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  CancelRow(RowOf(wtbh));
  ASSERT_EQ(Sent(fn::kCancel).size(), 1u);
  Advance(kRequestWaitMs + 2000);
  ASSERT_EQ(BoxesWith("1 笔委托没有收到应答"), 1);

  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(3000));
  CancelRow(RowOf(wtbh));
  ASSERT_EQ(Sent(fn::kCancel).size(), 2u) << "the row is cancelled again";
  Host().Requests().ReleaseDropped();  // the first cancel fails, late
  Advance(300);
  EXPECT_EQ(StateOf(wtbh).find("通讯连接已断开"), std::string::npos) << "the newer cancel is out: " << StateOf(wtbh);
  CancelRow(RowOf(wtbh));
  Panel().QuickBuy(10.00);
  Advance(100);
  EXPECT_EQ(Sent(fn::kCancel).size(), 2u) << "no third cancel while the second is out";
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u) << "no buy while the cancel is out";

  EXPECT_TRUE(Panel().RequestsOut());
  Advance(3000);
  EXPECT_FALSE(Panel().RequestsOut()) << "the second cancel's own answer ended its click";
  EXPECT_EQ(Panel().m_nBatchOk, 1);
  EXPECT_EQ(Panel().m_nBatchFail, 0) << "the late failure counted for no click";
  Panel().QuickBuy(10.00);
  Advance(200);
  EXPECT_EQ(Sent(fn::kOrder).size(), 4u) << "the second cancel's answer ended its click";
  EXPECT_EQ(BoxesWith("没有收到应答"), 1);
}

// An order without an answer by the deadline: its row says the outcome is
// unknown and keeps no order number, so a cancel of it is refused, said,
// and never sent.
TEST_F(RequestEndings, ALostOrdersRowSaysSoAndIsNeverCancelledWithoutANumber) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  Advance(kRequestWaitMs + 1500);
  ASSERT_EQ(WtRows(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(RowState(i).find(kLostText), std::string::npos) << RowState(i);
  ASSERT_EQ(BoxesWith("2 笔委托没有收到应答"), 1);

  fyx::ui::ClearRecordedMessageBoxes();
  CancelRow(0);
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_EQ(BoxesWith(kNoNumberText), 1);
  Panel().CancelWtRows(TRUE, -1);
  Advance(100);
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_EQ(BoxesWith(kNoNumberText), 2) << "said once a click";
  EXPECT_EQ(WtRows(), 2) << "the rows stay for the trader to look at";
}

}  // namespace
}  // namespace zn_test
