// The click's guard and the host's lock: a click the lock stops says so and
// keeps what was typed, pieces held back by the account's throttle ask the
// lock as they leave and still close the click, and a click whose answers
// never come frees its guard after the bounded wait or its account's logout,
// saying the outcome is unknown, while its late answers count for no later
// click. What a click gives up it gives up whole: its held pieces leave the
// queue unsent and the box says how many went. A click while the guard is
// held, or in a panel that never started, says why it sends nothing; the
// order check asks the host once per click.
#include "accounts/request_records.h"
#include <functional>
#include <string>
#include <vector>

#include "accounts/request_throttle.h"
#include "accounts/account_registry.h"
#include "hostsim/sim_client.h"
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
  EXPECT_EQ(HeldRequestCount(First()), 0);
  EXPECT_EQ(ThrottlePlacesTaken(First()), 0);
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

// The guard gives up (the bounded wait, or its account's logout) while
// pieces of the click are still held by the throttle: those leave the
// queue unsent (the guard takes them out itself after the wait; the logout
// has emptied the queue and told the window before the panel hears of it),
// nothing of the click goes later, and the one box says how many went.
TEST_F(OrderGuard, AGuardThatGivesUpTakesItsHeldPiecesOutAndSaysHowManyWent) {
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
      // The logout empties the queue first and the throttle tells the
      // window of each piece, before the panel hears of the logout.
      std::vector<DWORD> tags;
      DropHeldRequests(rec, PanelWnd(), [&](DWORD tag) {
        tags.push_back(tag);
        return true;
      });
      for (DWORD tag : tags)
        ::PostMessage(PanelWnd(), WM_HELD_REQUEST_REFUSED, kHeldDropped, static_cast<LPARAM>(tag));
      harness_->SetActive(client2_);
      harness_->Logout(client1_);
      Advance(300);
    } else {
      Advance(kRequestGuardWaitMs + 2000);
      EXPECT_EQ(Held(rec), 0u) << "the held pieces left the queue unsent";
    }
    EXPECT_EQ(Panel().m_bRequestOut, 0);
    EXPECT_EQ(Panel().m_nWtUnknown, 1) << "only the piece that went is of unknown outcome";
    EXPECT_EQ(Panel().m_nWtDropped, pieces - 1);
    ASSERT_EQ(BoxTexts().size(), 1u) << "told once";
    const std::string box = BoxTexts()[0];
    EXPECT_NE(box.find("1 笔委托没有收到应答"), std::string::npos) << box;
    EXPECT_NE(box.find("已发出 1 笔委托，另有 " + std::to_string(pieces - 1) + " 笔"), std::string::npos) << box;
    // The lost answer comes at last: it frees a place, and nothing of the
    // given-up click leaves.
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Advance(15000);
    EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "nothing of the click goes later";
    if (c.logout) break;  // the account is gone
    rec->bControlSendReq = 0;
  }
}

// A held piece whose account's queue was emptied (a logout, the day's
// reset) counts as not sent: the click still closes, and the trader is told
// once, with no word of the host's lock.
TEST_F(OrderGuard, APieceTheQueueDroppedCountsAsNotSentAndIsToldOnce) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  const int pieces = SplitBuyWithOneOut();
  ASSERT_GE(pieces, 3);
  // The throttle empties the queue and tells the window of each piece.
  std::vector<DWORD> tags;
  ASSERT_EQ(DropHeldRequests(First(), PanelWnd(),
                             [&](DWORD tag) {
                               tags.push_back(tag);
                               return true;
                             }),
            pieces - 1);
  for (DWORD tag : tags) ::PostMessage(PanelWnd(), WM_HELD_REQUEST_REFUSED, kHeldDropped, static_cast<LPARAM>(tag));
  Advance(100);
  EXPECT_EQ(Panel().m_nWtDropped, pieces - 1);
  EXPECT_EQ(Panel().m_bRequestOut, 1) << "the piece that went is still waited for";
  EXPECT_TRUE(BoxTexts().empty());
  Advance(2500);
  EXPECT_EQ(Panel().m_bRequestOut, 0);
  EXPECT_EQ(Panel().m_nWtOk, 1);
  EXPECT_EQ(Panel().m_nWtFailed, 0);
  ASSERT_EQ(BoxTexts().size(), 1u) << "once per click";
  EXPECT_NE(BoxTexts()[0].find("另有 " + std::to_string(pieces - 1) + " 笔"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(Boxes("交易系统已经锁定"), 0);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
}

// A click while another click's guard is held sends nothing and says so;
// what was typed stays.
TEST_F(OrderGuard, AClickWhileTheGuardIsHeldSaysSo) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  EnterBuy("1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Panel().m_bRequestOut, 1);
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
  EXPECT_EQ(Panel().m_bRequestOut, 0);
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
  EXPECT_EQ(Panel().m_bRequestOut, 0);
}

// The order check asks the host's lookup once per click, not once more for
// each account and piece.
TEST_F(OrderGuard, OneClickAsksTheHostsLookupOnce) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 3;
  EnterBuy("25000");
  hostsim::SimUser* user = client1_->User();
  const int before = user->StockLookups();
  Press(vip::kBuyQty, VK_RETURN);
  const int asked = user->StockLookups() - before;
  EXPECT_GE(Sent(host::fn::kOrder).size(), 3u);
  EXPECT_EQ(asked, 1);
  Advance(1000);
}

}  // namespace
