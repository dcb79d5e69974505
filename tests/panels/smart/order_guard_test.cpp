// The batch guard and the host's lock: pieces held back by the account's
// throttle ask the lock as they leave and still close the batch, and a
// batch whose answers never come frees the guard after the bounded wait or
// its accounts' logout, saying the outcome is unknown, while its late
// answers count for no later batch.
#include <string>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "services/request_guard.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace fn = host::fn;

class OrderGuard : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    SetUpBuyCode();
    ClickItem(zn::kBuyFixedQty);
    SysSettings.FIXBUYVOL = 500;
    Panel().UpdateMaxBuyable();
    fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    Host().Requests().ClearLog();
  }
  static bool AnyBoxHas(const std::string& what) {
    for (const auto& box : hostsim::HostBoxes())
      if (box.text.find(what) != std::string::npos) return true;
    return false;
  }
};

TEST_F(OrderGuard, HeldPiecesAskTheLockAsTheyLeaveAndTheBatchStillCloses) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 3;
  SysSettings.FIXBUYVOL = 15000;
  Panel().UpdateMaxBuyable();
  for (int i = 0; i < 2; ++i) {
    ScopedLock lock(*Account(i)->pReqLock);
    Account(i)->bControlSendReq = 1;
    Account(i)->nReqNumPerSecond = 0;
    Account(i)->nReqInFlight = 0;
  }
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  Panel().QuickBuy(10.00);
  const int pieces = Panel().m_nBatchSent;
  ASSERT_GE(pieces, 4);
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u) << "one piece per account goes, the rest are held";
  Port().SetTradeLocked(true);
  Advance(2000);
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u) << "nothing leaves after the lock";
  EXPECT_EQ(Panel().m_nBatchOk, 2);
  EXPECT_EQ(Panel().m_nBatchFail, pieces - 2);
  EXPECT_EQ(Panel().m_bRequestBusy, 0) << "the refused pieces closed the batch";
  EXPECT_TRUE(AnyBoxHas("交易系统已经锁定"));
  Port().SetTradeLocked(false);
}

TEST_F(OrderGuard, AnswersThatNeverComeFreeTheGuardAfterTheWaitAndCountForNoLaterBatch) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  ASSERT_EQ(Sent(fn::kOrder).size(), 2u);
  Advance(kRequestGuardWaitMs - 2000);
  EXPECT_EQ(Panel().m_bRequestBusy, 1);
  Advance(3000);
  EXPECT_EQ(Panel().m_bRequestBusy, 0);
  EXPECT_TRUE(AnyBoxHas("2 笔委托没有收到应答"));

  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(1000));
  Panel().QuickBuy(10.00);
  ASSERT_EQ(Sent(fn::kOrder).size(), 4u) << "the next batch goes";
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_EQ(Panel().m_bRequestBusy, 1) << "late answers of the abandoned batch close nothing";
  EXPECT_EQ(Panel().m_nBatchFail, 0);
  Advance(1500);
  EXPECT_EQ(Panel().m_bRequestBusy, 0);
  EXPECT_EQ(Panel().m_nBatchOk, 2);
}

TEST_F(OrderGuard, TheLogoutOfAnAccountWaitedForGivesUpItsPieces) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  ASSERT_EQ(Panel().m_bRequestBusy, 1);
  harness_->Logout(Client(1));
  Advance(300);
  EXPECT_EQ(Panel().m_nBatchUnknown, 1);
  EXPECT_EQ(Panel().m_bRequestBusy, 1) << "the other account's answer is still awaited";
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_EQ(Panel().m_bRequestBusy, 0);
  EXPECT_TRUE(AnyBoxHas("1 笔委托没有收到应答"));
  Host().Requests().ClearPolicies();
}

}  // namespace
}  // namespace zn_test
