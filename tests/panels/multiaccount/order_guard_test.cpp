// An order click's requests and the host's lock: a click the lock stops says
// so and keeps what was typed, pieces held back by the account's throttle
// ask the lock as they leave and still end the click, and a click whose
// answers never come ends after the bounded wait, saying the outcome is
// unknown, while its late answers count for no later click. Its held pieces
// never leave after its deadline, its account's logout or the day's end:
// each is told as not sent, and the box says how many went. A click while
// another is out, or in a panel that never started, says why it sends
// nothing.
#include <functional>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/request_records.h"
#include "hostsim/sim_client.h"
#include "platform/kernel/clock.h"
#include "platform/ui/keys.h"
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
    First()->bControlSendReq = 1;
    First()->nReqNumPerSecond = 0;
  }
  // A buy of 25000 in pieces of one chunk each, one out and the rest held.
  int SplitBuyWithOneOut() {
    SysSettings.GPUSE = 1;
    SysSettings.GPVOL = 1;
    SysSettings.GPLSVOL = 0;
    SysSettings.GPSJNUM = 3;
    ThrottleFirst();
    EnterBuy("25000");
    Press(vip::kBuyQty, VK_RETURN);
    EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "the rest are held";
    return Panel().m_nWtExpected;
  }
  size_t Held(ClientInfo* rec) { return static_cast<size_t>(HeldRequestCount(rec)); }
  int Boxes(const std::string& what) {
    int n = 0;
    for (const std::string& text : BoxTexts()) n += text.find(what) != std::string::npos ? 1 : 0;
    return n;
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
  EXPECT_FALSE(Panel().OrderRequestsOut());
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
  EXPECT_FALSE(Panel().OrderRequestsOut()) << "the refused pieces closed the click";
  EXPECT_TRUE(AnyBoxHas("交易系统已经锁定"));
  EXPECT_EQ(Text(vip::kBuyQty), "25000");
  EXPECT_EQ(HeldRequestCount(First()), 0);
  EXPECT_EQ(ThrottlePlacesTaken(First()), 0);
  Port().SetTradeLocked(false);
}

TEST_F(OrderGuard, AnAnswerThatNeverComesFreesTheGuardAfterTheWaitAndCountsForNoLaterClick) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
  Advance(kRequestWaitMs - 2000);
  EXPECT_TRUE(Panel().OrderRequestsOut()) << "within the wait the click still waits";
  Advance(3000);
  EXPECT_FALSE(Panel().OrderRequestsOut());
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
  EXPECT_TRUE(Panel().OrderRequestsOut()) << "a late answer of the abandoned click closes nothing";
  EXPECT_EQ(Panel().m_nWtFailed, 0);
  Advance(1500);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  EXPECT_EQ(Panel().m_nWtOk, 1);
  EXPECT_TRUE(BoxTexts().empty());
}

// The order's account logs out before its answer: the click ends with the
// session its order was of, and is not told as of unknown outcome.
TEST_F(OrderGuard, TheLogoutOfTheAccountWaitedForEndsTheClick) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_TRUE(Panel().OrderRequestsOut());
  harness_->SetActive(client2_);
  harness_->Logout(client1_);
  Advance(300);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  EXPECT_FALSE(AnyBoxHas("结果未知"));
  Host().Requests().ClearPolicies();
}

// The click's deadline passes, or its account logs out, while pieces of it
// are still held by the throttle: those never leave, nothing of the click
// goes later, and the one box says how many went. Past the deadline the
// piece that went is of unknown outcome; out as its account logged out it
// is not (its session ended).
TEST_F(OrderGuard, HeldPiecesOfAnEndedClickNeverLeaveAndTheBoxSaysHowManyWent) {
  struct Case {
    const char* what;
    bool logout;
  };
  const Case cases[] = {{"the bounded wait ends", false}, {"its account logs out", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
    const int pieces = SplitBuyWithOneOut();
    ASSERT_GE(pieces, 3);
    ClientInfo* rec = First();
    ASSERT_EQ(Held(rec), static_cast<size_t>(pieces - 1));
    if (c.logout) {
      harness_->SetActive(client2_);
      harness_->Logout(client1_);
      Advance(300);
    } else {
      Advance(kRequestWaitMs + 2000);
      EXPECT_EQ(Held(rec), 0u) << "the held pieces left the queue unsent";
    }
    EXPECT_FALSE(Panel().OrderRequestsOut());
    EXPECT_EQ(Panel().m_nWtUnknown, c.logout ? 0 : 1) << "only the piece that went, and only past the wait";
    EXPECT_EQ(Panel().m_nWtDropped, pieces - 1);
    ASSERT_EQ(BoxTexts().size(), 1u) << "told once";
    const std::string box = BoxTexts()[0];
    EXPECT_EQ(box.find("结果未知") != std::string::npos, !c.logout) << box;
    EXPECT_NE(box.find("已发出 1 笔委托，另有 " + std::to_string(pieces - 1) + " 笔"), std::string::npos) << box;
    // The lost answer comes at last: nothing of the given-up click leaves.
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Advance(15000);
    EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "nothing of the click goes later";
    if (c.logout) break;  // the account is gone
    rec->bControlSendReq = 0;
  }
}

// Held pieces of one day never leave on the next. A click of 15000 in
// pieces of 3800 just before midnight, one order out at a time: the first
// piece's answer comes and the second leaves; the day changes with the
// second still out and two held (7,400 shares at yesterday's price). The
// held ones are dropped and told, the one out over midnight is of unknown
// outcome, and nothing more of the click leaves, then or later.
TEST_F(OrderGuard, HeldPiecesOfADayNeverLeaveOnTheNext) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 0;
  SysSettings.GPLSVOL = 38;  // pieces of 3800
  SysSettings.GPSJNUM = 1;
  ThrottleFirst();
  SYSTEMTIME st{};
  GetLocalTime(&st);
  fyx::JumpClock(((23 - st.wHour) * 3600 + (59 - st.wMinute) * 60 + (57 - st.wSecond)) * 1000LL);
  EnterBuy("15000");
  Host().Requests().ClearLog();
  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(1000));
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(OrderQuantities(), std::vector<int>{3800});
  ASSERT_EQ(Panel().m_nWtExpected, 4);
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());  // the pieces after the first
  Advance(1100);  // the first answer, and the second piece leaves
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 2u);
  GetLocalTime(&st);
  ASSERT_EQ(st.wHour, 23);
  ASSERT_EQ(Held(First()), 2u);
  Advance(3000);  // past midnight
  GetLocalTime(&st);
  ASSERT_EQ(st.wHour, 0);
  EXPECT_EQ(Held(First()), 0u);
  EXPECT_FALSE(Panel().OrderRequestsOut()) << "the day's end ended the click";
  EXPECT_EQ(Panel().m_nWtDropped, 2);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("已发出 2 笔委托，另有 2 笔等待发送的委托已取消"), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find("1 笔委托没有收到应答"), std::string::npos) << BoxTexts()[0];
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(40000);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 2u) << "nothing of yesterday's click leaves today";
  int open = 0;
  for (int row = 0; row < Panel().m_listCancel.GetItemCount(); ++row)
    open += Panel().m_listCancel.GetRowStatus(row) == 0 ? 1 : 0;
  EXPECT_LE(open, 2) << "the dropped pieces' rows are finished";
}

// A click while another click's guard is held sends nothing and says so;
// what was typed stays.
TEST_F(OrderGuard, AClickWhileTheGuardIsHeldSaysSo) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_TRUE(Panel().OrderRequestsOut());
  struct Case {
    const char* what;
    std::function<void()> click;
  };
  const Case cases[] = {
      {"Enter on the buy quantity",
       [&] {
         SetText(vip::kBuyQty, "500");
         Press(vip::kBuyQty, VK_RETURN);
       }},
      {"a quick buy at a book price", [&] { Panel().QuickBuy(10.00); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    c.click();
    EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("正在处理请求"), std::string::npos) << BoxTexts()[0];
  }
  EXPECT_EQ(Text(vip::kBuyQty), "500") << "what was typed stays";
  Advance(2500);
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

// A panel opened before any login never started: Enter there sends nothing
// and says why, keeping what was typed.
TEST_F(OrderGuard, APanelOpenedBeforeTheLoginsSaysWhyEnterSendsNothing) {
  ClosePanel();
  ClientInfo* current = nullptr;
  {
    ScopedLock lock(AccountRegistryLock);
    current = g_pCurClient;
    g_pCurClient = nullptr;
  }
  OpenPanel();
  {
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = current;
  }
  ASSERT_EQ(Panel().m_pClient, nullptr) << "the panel never started";
  fyx::ui::ClearRecordedMessageBoxes();
  SetText(vip::kBuyCode, kStock);
  SetText(vip::kBuyPrice, "10.00");
  SetText(vip::kBuyQty, "1000");
  Press(vip::kBuyQty, VK_RETURN);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("重新打开此面板"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(Text(vip::kBuyQty), "1000");
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

}  // namespace
