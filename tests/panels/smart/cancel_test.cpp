// Cancelling from the cancellable-orders list (a cancel click keeps the
// panel busy until its last answer, its accounts' logout or the bounded
// wait), the lock screen, and how the panel ends.
#include <string>

#include <gtest/gtest.h>

#include "accounts/request_records.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

// Drives the panel's real cancel path from two live orders, one per account, placed by a quick buy
// at 10.00. A cancel click puts requests out, RequestsOut() stays true while an answer is awaited,
// and Sent() shows what reached the host. Tests move the clock with Advance(), so a check made
// before it sees the state ahead of the answers.
class Cancels : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    SetUpFixedBuy(500);
    Panel().QuickBuy(10.00);
    Advance(100);
    // The tests use rows 0 and 1 by index. A fatal failure here makes gtest skip the test body.
    ASSERT_EQ(WtRows(), 2);
  }
};

TEST_F(Cancels, ADoubleClickCancelsTheSelectedRowOnly) {
  Panel().m_listCd.SelectRow(0);
  // Read before the click, so the comparison does not depend on what the cancel's answer does to
  // the list.
  const std::string wtbh = Panel().m_listCd.GetRowWtbh(0);
  // Starts at 1 so that the 0 expected below must have been written by the handler.
  LRESULT result = 1;
  Panel().OnDblclkWtList(nullptr, &result);
  Advance(100);
  const auto sent = Sent(fn::kCancel);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kOrderNumber), wtbh);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_FALSE(Panel().RequestsOut());
}

TEST_F(Cancels, NoSelectionOrAFinishedRowSendsNothing) {
  // Index -1 addresses all rows of a list view, so this clears the whole selection.
  Panel().m_listCd.SetItemState(-1, 0, LVIS_SELECTED);
  Panel().CancelWtRows(FALSE, -1);
  EXPECT_FALSE(Panel().RequestsOut());
  // Row 1 is selected this time, but status 2 is enough to keep its cancel back.
  Panel().m_listCd.SetRowStatus(1, 2);
  Panel().m_listCd.SelectRow(1);
  Panel().CancelWtRows(FALSE, -1);
  Advance(50);
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_FALSE(Panel().RequestsOut()) << "a batch with nothing to answer ends at once";
  EXPECT_EQ(Panel().m_bIdle, 1);
}

TEST_F(Cancels, UnderTheHostsLockNoCancelGoes) {
  Port().SetTradeLocked(true);
  Panel().m_listCd.SelectRow(0);
  // TRUE does not depend on a picked row: in the logout test below the same call cancels the
  // orders of both accounts.
  Panel().CancelWtRows(TRUE, -1);
  Advance(50);
  EXPECT_TRUE(Sent(fn::kCancel).empty());
  EXPECT_EQ(Panel().m_bOverlayShown, 1);
}

class CancelGuard : public Cancels {
 protected:
  void SetUp() override {
    Cancels::SetUp();
    fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    // Set after the base set-up and for cancels alone, so the two orders are still placed and
    // answered normally. A dropped cancel stays unanswered until ReleaseDropped().
    Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  }
  void TearDown() override {
    // Policies and held requests belong to the host, so both are cleared before the base fixture
    // is torn down.
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Cancels::TearDown();
  }
  void CancelRow(int row) {
    Panel().m_listCd.SelectRow(row);
    // Both arguments are null here, so the handler must cope without a result pointer.
    Panel().OnDblclkWtList(nullptr, nullptr);
    Advance(100);
  }
  // The busy item is the visible sign of a refused click. It must be hidden again before each
  // attempt, or the previous refusal would satisfy the check.
  bool BusyShown() { return ::IsWindowVisible(Item(zn::kBusy)) != FALSE; }
};

TEST_F(CancelGuard, ALostCancelAnswerFreesTheGuardAfterTheWaitAndTheNextClickWorks) {
  CancelRow(0);
  ASSERT_EQ(Sent(fn::kCancel).size(), 1u);
  EXPECT_TRUE(Panel().RequestsOut());
  // Clicks meanwhile are told to wait and send nothing.
  Panel().ShowItem(zn::kBusy, FALSE);
  CancelRow(1);
  EXPECT_TRUE(BusyShown()) << "a second cancel";
  Panel().ShowItem(zn::kBusy, FALSE);
  Panel().QuickBuy(10.00);
  EXPECT_TRUE(BusyShown()) << "an order";
  Panel().ShowItem(zn::kBusy, FALSE);
  ClickItem(zn::kChaseBuy);
  EXPECT_TRUE(BusyShown()) << "a preset";
  EXPECT_EQ(Sent(fn::kCancel).size(), 1u);
  // The two orders are the ones from SetUp; the quick buy and the preset added none.
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u);

  // Passes the bounded wait with two seconds to spare.
  Advance(kRequestWaitMs + 2000);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(BoxesWith("1 笔委托没有收到应答"), 1) << "told once";

  // The next cancel goes; the late answer of the given-up one ends nothing.
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(1000));
  CancelRow(1);
  ASSERT_EQ(Sent(fn::kCancel).size(), 2u);
  Host().Requests().ReleaseDropped();
  // The new cancel was sent about 100 ms ago and is answered after 1000 ms. At 400 ms only the old
  // answer can have arrived; the further 1500 ms below brings the new one, which makes m_nBatchOk
  // 1.
  Advance(300);
  EXPECT_TRUE(Panel().RequestsOut()) << "the given-up cancel's answer counts for no later click";
  Advance(1500);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(Panel().m_nBatchOk, 1);
  // The shorter text also matches the first message, so a count of 1 means the second click raised
  // none.
  EXPECT_EQ(BoxesWith("没有收到应答"), 1);
}

TEST_F(CancelGuard, TheLogoutOfAnAccountWaitedForFreesItsCancelsAndTheLoginAfterFindsThePanelWorking) {
  Panel().CancelWtRows(TRUE, -1);
  Advance(100);
  ASSERT_EQ(Sent(fn::kCancel).size(), 2u) << "one order of each account";
  // Two answers are awaited. The logout turns this account's one into an unknown result and leaves
  // the other pending.
  harness_->Logout(Client(1));
  Advance(300);
  EXPECT_EQ(Panel().m_nBatchUnknown, 1);
  EXPECT_TRUE(Panel().RequestsOut()) << "the other account's answer is still awaited";
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(BoxesWith("1 笔委托没有收到应答"), 1);

  harness_->Login(Client(1));
  Advance(2000);
  // The log still holds the orders from SetUp, so the test compares with a count taken now.
  const size_t before = Sent(fn::kOrder).size();
  Panel().UpdateMaxBuyable();
  Panel().QuickBuy(10.00);
  Advance(300);
  EXPECT_GT(Sent(fn::kOrder).size(), before) << "the panel orders again";
  EXPECT_FALSE(Panel().RequestsOut());
}

using LockScreen = SmartFixture;

TEST_F(LockScreen, AWrongPasswordIsRefusedAndTheRightOneUnlocks) {
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Port().SetTradeLocked(true);
  // Housekeeping finds the lock on its own pass, so the clock must run before the overlay can be
  // expected.
  Advance(1500);
  ASSERT_EQ(Panel().m_bOverlayShown, 1) << "the housekeeping saw the lock";
  EXPECT_FALSE(::IsWindowVisible(Item(zn::kWtList)));
  Type(zn::kLockPassword, "000000");
  ClickItem(zn::kUnlockButton);
  Advance(50);
  EXPECT_EQ(Panel().m_bOverlayShown, 1);
  EXPECT_TRUE(Panel().m_strUnlockPwd.empty()) << "the attempt's text is gone";
  EXPECT_TRUE(Text(zn::kLockPassword).empty());
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
  EXPECT_EQ(hostsim::HostBoxes()[0].text, "密码错误,解锁失败!");

  Type(zn::kLockPassword, "123456");
  ClickItem(zn::kUnlockButton);
  Advance(50);
  EXPECT_EQ(Panel().m_bOverlayShown, 0);
  EXPECT_FALSE(Port().IsTradeLocked());
  EXPECT_TRUE(Panel().m_strUnlockPwd.empty());
  EXPECT_TRUE(::IsWindowVisible(Item(zn::kWtList)));
}

TEST_F(LockScreen, AnEmptyPasswordOnlyFocusesTheField) {
  Port().SetTradeLocked(true);
  Advance(1500);
  ClickItem(zn::kUnlockButton);
  Advance(50);
  EXPECT_TRUE(hostsim::HostBoxes().empty());
  EXPECT_EQ(::GetFocus(), Item(zn::kLockPassword));
}

using Ending = SmartFixture;

// One encoding of the sizing keys, whichever way the panel ends.
TEST_F(Ending, CloseAndDestroySaveTheRadioIndexes) {
  ClickItem(zn::kBuyAvailFundsRatio);
  ClickItem(zn::kSellFixedQty);
  // With this flag WM_CLOSE only hides the window, so DestroyWindow() is what ends the panel and
  // clears its global handle.
  Panel().m_bHideOnClose = 1;
  Panel().SendMessage(WM_CLOSE);
  EXPECT_TRUE(::IsWindow(PanelWnd())) << "hidden only";
  EXPECT_FALSE(::IsWindowVisible(PanelWnd()));
  Panel().DestroyWindow();
  EXPECT_EQ(SysSettings.CURBUYCW, 4);
  EXPECT_EQ(SysSettings.CURSELLCW, 1);
  EXPECT_EQ(g_hZnjyPanel.load(), nullptr);
}

}  // namespace
}  // namespace zn_test
