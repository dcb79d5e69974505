// An order click's wait and the host's lock: pieces held back by the
// account's throttle ask the lock as they leave and still end the click,
// and a click whose answers never come ends at the bounded wait or its
// accounts' logout, saying the outcome is unknown, while its late answers
// count for no later click. What the wait gives up it gives up whole: the
// click's pieces still held never leave, and the box says how many went
// and how many did not.
#include <string>

#include <gtest/gtest.h>

#include "accounts/request_records.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "platform/text/format.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace fn = host::fn;

class OrderGuard : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    SetUpAnsweredFixedBuy(500);
  }
  static bool AnyBoxHas(const std::string& what) {
    for (const auto& box : hostsim::HostBoxes())
      if (box.text.find(what) != std::string::npos) return true;
    return false;
  }
  // A buy cut into pieces, one let out per account at a time: the rest
  // wait in the accounts' queues.
  void ThrottledPieces() {
    SysSettings.GPUSE = 1;
    SysSettings.GPVOL = 1;
    SysSettings.GPLSVOL = 0;
    SysSettings.GPSJNUM = 3;
    SysSettings.FIXBUYVOL = 15000;
    Panel().UpdateMaxBuyable();
    for (int i = 0; i < 2; ++i) {
      Account(i)->bControlSendReq = 1;
      Account(i)->nReqNumPerSecond = 0;
    }
  }
  int Held(int i) { return HeldRequestCount(Account(i)); }
  // Empties account i's queue as its logout does, telling each held
  // piece's window; how many.
  int DropQueue(int i) {
    const int held = HeldRequestCount(Account(i));
    EndAccountRequests(Account(i), RequestEnding::kLogout);
    return held;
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
    Account(i)->bControlSendReq = 1;
    Account(i)->nReqNumPerSecond = 0;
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
  EXPECT_FALSE(Panel().RequestsOut()) << "the refused pieces closed the batch";
  EXPECT_TRUE(AnyBoxHas("交易系统已经锁定"));
  Port().SetTradeLocked(false);
}

TEST_F(OrderGuard, AnswersThatNeverComeFreeTheGuardAfterTheWaitAndCountForNoLaterBatch) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  ASSERT_EQ(Sent(fn::kOrder).size(), 2u);
  Advance(kRequestWaitMs - 2000);
  EXPECT_TRUE(Panel().RequestsOut());
  Advance(3000);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_TRUE(AnyBoxHas("2 笔委托没有收到应答"));

  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(1000));
  Panel().QuickBuy(10.00);
  ASSERT_EQ(Sent(fn::kOrder).size(), 4u) << "the next batch goes";
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_TRUE(Panel().RequestsOut()) << "late answers of the abandoned batch close nothing";
  EXPECT_EQ(Panel().m_nBatchFail, 0);
  Advance(1500);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(Panel().m_nBatchOk, 2);
}

TEST_F(OrderGuard, TheLogoutOfAnAccountWaitedForGivesUpItsPieces) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  ASSERT_TRUE(Panel().RequestsOut());
  harness_->Logout(Client(1));
  Advance(300);
  EXPECT_EQ(Panel().m_nBatchUnknown, 1);
  EXPECT_TRUE(Panel().RequestsOut()) << "the other account's answer is still awaited";
  Host().Requests().ReleaseDropped();
  Advance(300);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_TRUE(AnyBoxHas("1 笔委托没有收到应答"));
  Host().Requests().ClearPolicies();
}

TEST_F(OrderGuard, AGuardThatRunsOutTakesBackTheHeldPiecesUnsent) {
  ThrottledPieces();
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  const int pieces = Panel().m_nBatchSent;
  ASSERT_GE(pieces, 4);
  ASSERT_EQ(Sent(fn::kOrder).size(), 2u);
  ASSERT_EQ(Held(0) + Held(1), pieces - 2);
  Advance(kRequestWaitMs + 2000);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(Held(0) + Held(1), 0) << "the given-up click's pieces left the queues";
  EXPECT_EQ(Panel().m_nBatchUnknown, 2);
  EXPECT_EQ(Panel().m_nBatchNotSent, pieces - 2);
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
  const std::string box = hostsim::HostBoxes()[0].text;
  EXPECT_NE(box.find("2 笔委托没有收到应答"), std::string::npos) << box;
  EXPECT_NE(box.find(Format("%d 笔委托在等待发送时被取消", pieces - 2)), std::string::npos) << box;

  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(3000);
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u) << "nothing of the given-up click leaves later";
  EXPECT_EQ(hostsim::HostBoxes().size(), 1u);
}

TEST_F(OrderGuard, TheLogoutOfAnAccountTakesBackItsHeldPiecesAndTheRestGoOn) {
  ThrottledPieces();
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Panel().QuickBuy(10.00);
  const int pieces = Panel().m_nBatchSent;
  const int held1 = DropQueue(1);
  ASSERT_GE(held1, 1);
  harness_->Logout(Client(1));
  Advance(300);
  EXPECT_EQ(Panel().m_nBatchUnknown, 1) << "its piece that went";
  EXPECT_EQ(Panel().m_nBatchNotSent, held1);
  EXPECT_TRUE(Panel().RequestsOut()) << "the other account's pieces are still awaited";

  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(5000);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(static_cast<int>(Sent(fn::kOrder).size()), pieces - held1)
      << "the held pieces of the logged-out account never went";
  EXPECT_EQ(Panel().m_nBatchFail, 1) << "the released piece answers with a failure";
  EXPECT_EQ(Panel().m_nBatchOk, pieces - held1 - 2) << "the other account's held pieces went";
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
  const std::string box = hostsim::HostBoxes()[0].text;
  EXPECT_NE(box.find("1 笔委托没有收到应答"), std::string::npos) << box;
  EXPECT_NE(box.find(Format("%d 笔委托在等待发送时被取消", held1)), std::string::npos) << box;
}

// The account's session ended under the panel: its held pieces count as
// not sent and its piece that went as of unknown outcome (its answer, when
// it comes, counts for nothing), told once, and not as the lock.
TEST_F(OrderGuard, TheSessionsEndTellsItsHeldPiecesNotSentAndItsPieceOutUnknownOnce) {
  ThrottledPieces();
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  Panel().QuickBuy(10.00);
  const int pieces = Panel().m_nBatchSent;
  const int dropped = DropQueue(1);
  ASSERT_GE(dropped, 1);
  Advance(10000);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_EQ(Panel().m_nBatchNotSent, dropped);
  EXPECT_EQ(Panel().m_nBatchUnknown, 1);
  EXPECT_EQ(Panel().m_nBatchFail, 0);
  EXPECT_EQ(Panel().m_nBatchOk, pieces - dropped - 1);
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u) << "told once for the click";
  const std::string box = hostsim::HostBoxes()[0].text;
  EXPECT_NE(box.find("1 笔委托没有收到应答"), std::string::npos) << box;
  EXPECT_NE(box.find(Format("%d 笔委托在等待发送时被取消", dropped)), std::string::npos) << box;
  EXPECT_EQ(box.find("交易系统已经锁定"), std::string::npos) << box;
  Host().Requests().ClearPolicies();
}

}  // namespace
}  // namespace zn_test
