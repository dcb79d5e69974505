// The cancels' click: one cancel click of the panel at a time (a click
// while one is out says so and sends nothing), ended by the last of its
// requests: answered, lost after the bounded wait (its outcome told once),
// or out as its account logged out (no one's to wait for, and not of
// unknown outcome); the next cancel click works, and a late answer ends no
// later cancel, of the same row neither.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/reply_tags.h"
#include "platform/ui/keys.h"
#include "accounts/request_records.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class CancelGuard : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Type(vip::kBuyCode, kStock);
    Advance(500);
    for (const char* qty : {"1000", "2000"}) Buy(qty);
    Advance(8000);  // both orders in the account's cache and the all-orders list
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  void Buy(const std::string& qty) {
    Panel().m_strBuyCode = kStock;
    Panel().m_strBuyPrice = "9.50";  // below the market: stays open
    Panel().ShowData();
    SetText(vip::kBuyQty, qty);
    Press(vip::kBuyQty, VK_RETURN);
    Advance(300);
  }
  void DoubleClickRow() {
    Panel().m_listCancel.SelectRow(0);
    NMHDR nm{Item(vip::kCancelList), vip::kCancelList, NM_DBLCLK};
    Panel().SendMessage(WM_NOTIFY, vip::kCancelList, reinterpret_cast<LPARAM>(&nm));
  }
  void DoubleClickAllOrders() {
    Panel().FillAllWtList();
    Panel().m_listAllWt.SelectRow(0);
    Panel().CancelSelectedAllWt();
  }
  size_t Cancels() { return Sent(host::fn::kCancel).size(); }
  int Boxes(const std::string& what) {
    int n = 0;
    for (const std::string& text : BoxTexts()) n += text.find(what) != std::string::npos ? 1 : 0;
    return n;
  }
  bool CancelOut() { return Panel().CancelRequestsOut(); }
};

TEST_F(CancelGuard, ALostCancelAnswerEndsTheClickOnceAndTheNextCancelGoes) {
  struct Case {
    const char* what;
    std::function<void()> click;
  };
  const std::function<void()> row = [this] { DoubleClickRow(); };
  const std::function<void()> z = [this] { Press(vip::kHistoryDays, 'Z'); };
  const std::function<void()> all = [this] { DoubleClickAllOrders(); };
  const Case cases[] = {
      {"a double click on the cancellable row", row},
      {"Z over the group", z},
      {"a double click on the all-orders row", all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Drop());
    c.click();
    const size_t sent = Cancels();
    ASSERT_GE(sent, 1u);
    ASSERT_TRUE(CancelOut());
    // Another cancel click meanwhile: said, nothing sent.
    Press(vip::kHistoryDays, 'Z');
    DoubleClickRow();
    EXPECT_EQ(Cancels(), sent);
    EXPECT_EQ(Boxes("正在处理请求"), 2);
    fyx::ui::ClearRecordedMessageBoxes();
    Advance(kRequestWaitMs - 2000);
    EXPECT_TRUE(CancelOut()) << "within the wait it still waits";
    Advance(3000);
    EXPECT_FALSE(CancelOut());
    EXPECT_EQ(Boxes("结果未知"), 1) << "told once";
    EXPECT_EQ(BoxTexts().size(), 1u);
    // The next cancel click goes, and the late answer of the one given up
    // does not close it.
    Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Delay(1000));
    fyx::ui::ClearRecordedMessageBoxes();
    Panel().FillWtList(TRUE);
    DoubleClickRow();
    EXPECT_EQ(Cancels(), sent + 1) << "the next cancel click goes";
    Host().Requests().ReleaseDropped();
    Advance(300);
    EXPECT_TRUE(CancelOut()) << "a late answer closes no later cancel";
    Advance(1000);
    EXPECT_FALSE(CancelOut());
    EXPECT_TRUE(BoxTexts().empty());
    // Fresh open orders for the next case.
    Host().Requests().ClearPolicies();
    Buy("1000");
    Buy("2000");
    Advance(8000);
    Panel().FillWtList(TRUE);
  }
}

// A cancel of a row given up after the wait, a second cancel of the same
// row, and then the first one's late answer: it ends nothing of the
// second's, and changes the row no more, since the second is the row's.
TEST_F(CancelGuard, ALateAnswerOfARowsCancelEndsNoNewerCancelOfTheRow) {
  Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Drop());
  DoubleClickRow();
  ASSERT_EQ(Cancels(), 1u);
  const DWORD key = Panel().m_listCancel.GetRowKey(0);
  Advance(kRequestWaitMs + 2000);
  ASSERT_FALSE(CancelOut());
  ASSERT_EQ(Boxes("结果未知"), 1);
  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Delay(2000));
  DoubleClickRow();
  ASSERT_EQ(Cancels(), 2u);
  ASSERT_EQ(Panel().m_listCancel.GetRowKey(0), key) << "the same row";
  EXPECT_EQ(Sent(host::fn::kCancel)[1].tag, Sent(host::fn::kCancel)[0].tag) << "its tag names the row alike";
  Host().Requests().ReleaseDropped("柜台拒绝");  // the first one's late answer
  Advance(300);
  EXPECT_TRUE(CancelOut()) << "the late answer ended nothing of the newer cancel";
  EXPECT_EQ(Panel().m_listCancel.GetRowStatus(0), 0);
  Advance(2000);
  EXPECT_FALSE(CancelOut());
  EXPECT_EQ(Panel().m_listCancel.GetRowStatus(0), 2) << "the newer cancel's answer is the row's";
  EXPECT_TRUE(BoxTexts().empty());
}

// Z over two throttled accounts, one order of each out and the others
// held, and one account logs out: the other's cancels still go; nobody is
// told "outcome unknown" of the account that went, whose cancels ended
// with its session.
TEST_F(CancelGuard, AnAccountLoggingOutWhileAnothersCancelsAreHeldLetsTheOthersGo) {
  harness_->SetActive(client2_);
  Advance(500);
  for (const char* qty : {"1000", "2000"}) Buy(qty);
  harness_->SetActive(client1_);
  Advance(8000);
  Panel().FillWtList(TRUE);
  for (ClientInfo* rec : {First(), Second()}) {
    rec->bControlSendReq = 1;
    rec->nReqNumPerSecond = 0;  // one out at a time
  }
  Host().Requests().ClearLog();
  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Delay(2000));
  Press(vip::kHistoryDays, 'Z');
  auto of = [this](const char* account) {
    size_t n = 0;
    for (const auto& s : Sent(host::fn::kCancel)) n += s.accountId == account ? 1 : 0;
    return n;
  };
  ASSERT_EQ(of("20001"), 1u);
  ASSERT_EQ(of("20002"), 1u);
  ASSERT_EQ(HeldRequestCount(Second()), 1);
  harness_->SetActive(client2_);
  harness_->Logout(client1_);
  Advance(300);
  EXPECT_TRUE(CancelOut()) << "the other account's cancels are still out";
  Advance(6000);
  EXPECT_EQ(of("20002"), 2u) << "the other account's held cancel went";
  EXPECT_EQ(of("20001"), 1u);
  EXPECT_FALSE(CancelOut());
  EXPECT_EQ(Boxes("结果未知"), 0) << BoxTexts().size();
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace vip_test
