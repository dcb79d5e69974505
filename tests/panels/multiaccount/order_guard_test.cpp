// The click's guard and the host's lock: a click the lock stops says so and
// keeps what was typed, pieces held back by the account's throttle ask the
// lock as they leave and still close the click, and a click whose answers
// never come frees its guard after the bounded wait or its account's logout,
// saying the outcome is unknown, while its late answers count for no later
// click.
#include <string>

#include "accounts/request_throttle.h"
#include "platform/ui/keys.h"
#include "services/request_guard.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

class OrderGuard : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  void EnterBuy(const std::string& qty) {
    Type(vip::kBuyCode, kStock);
    Advance(500);
    SetText(vip::kBuyQty, qty);
  }
  bool AnyBoxHas(const std::string& what) {
    for (const std::string& text : BoxTexts())
      if (text.find(what) != std::string::npos) return true;
    return false;
  }
  // One order out at a time for the current account.
  void ThrottleFirst() {
    ScopedLock lock(*First()->pReqLock);
    First()->bControlSendReq = 1;
    First()->nReqNumPerSecond = 0;
    First()->nReqInFlight = 0;
  }
};

TEST_F(OrderGuard, AClickTheLockStopsSaysSoAndKeepsWhatWasTyped) {
  EnterBuy("1000");
  const std::string price = Text(vip::kBuyPrice);
  Port().SetTradeLocked(true);
  Press(vip::kBuyQty, VK_RETURN);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_TRUE(AnyBoxHas("交易系统已经锁定"));
  EXPECT_EQ(Text(vip::kBuyQty), "1000");
  EXPECT_EQ(Text(vip::kBuyPrice), price);
  EXPECT_EQ(Panel().m_bRequestOut, 0);
  Port().SetTradeLocked(false);
}

TEST_F(OrderGuard, HeldPiecesAskTheLockAsTheyLeaveAndTheClickStillCloses) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 3;
  ThrottleFirst();
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  EnterBuy("25000");
  Press(vip::kBuyQty, VK_RETURN);
  const int pieces = Panel().m_nWtExpected;
  ASSERT_GE(pieces, 3);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "the rest are held";
  Port().SetTradeLocked(true);
  Advance(2000);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "nothing leaves after the lock";
  EXPECT_EQ(Panel().m_nWtOk, 1);
  EXPECT_EQ(Panel().m_nWtFailed, pieces - 1);
  EXPECT_EQ(Panel().m_bRequestOut, 0) << "the refused pieces closed the click";
  EXPECT_TRUE(AnyBoxHas("交易系统已经锁定"));
  EXPECT_EQ(Text(vip::kBuyQty), "25000");
  {
    ScopedLock lock(*First()->pReqLock);
    EXPECT_TRUE(First()->mapReqQueue.empty());
    EXPECT_EQ(First()->nReqInFlight, 0);
  }
  Port().SetTradeLocked(false);
}

TEST_F(OrderGuard, AnAnswerThatNeverComesFreesTheGuardAfterTheWaitAndCountsForNoLaterClick) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
  Advance(kRequestGuardWaitMs - 2000);
  EXPECT_EQ(Panel().m_bRequestOut, 1) << "within the wait the click still waits";
  Advance(3000);
  EXPECT_EQ(Panel().m_bRequestOut, 0);
  EXPECT_TRUE(AnyBoxHas("结果未知"));

  // The next click waits for its own answer, not the late one.
  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(1000));
  SetText(vip::kBuyPrice, "10.00");
  SetText(vip::kBuyQty, "500");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 2u);
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_EQ(Panel().m_bRequestOut, 1) << "a late answer of the abandoned click closes nothing";
  EXPECT_EQ(Panel().m_nWtFailed, 0);
  Advance(1500);
  EXPECT_EQ(Panel().m_bRequestOut, 0);
  EXPECT_EQ(Panel().m_nWtOk, 1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(OrderGuard, TheLogoutOfTheAccountWaitedForFreesTheGuard) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Panel().m_bRequestOut, 1);
  harness_->SetActive(client2_);
  harness_->Logout(client1_);
  Advance(300);
  EXPECT_EQ(Panel().m_bRequestOut, 0);
  EXPECT_TRUE(AnyBoxHas("结果未知"));
  Host().Requests().ClearPolicies();
}

}  // namespace
