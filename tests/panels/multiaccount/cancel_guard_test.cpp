// The cancels' guard: one cancel click of the panel at a time (a click
// while one is out says so and sends nothing), freed by the last answer, by
// the logout of the account it waits for, or after the bounded wait, with
// the outcome of what it gave up told once; the next cancel click works,
// and a late answer closes no later cancel.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/reply_tags.h"
#include "platform/ui/keys.h"
#include "services/request_guard.h"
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
  bool CancelOut() { return Panel().m_bCancelOut != 0 || Panel().m_bAllWtCancelOut != 0; }
};

TEST_F(CancelGuard, ALostCancelAnswerFreesTheGuardOnceAndTheNextCancelGoes) {
  struct Case {
    const char* what;
    std::function<void()> click;
    bool logout;  // the account logs out instead of the wait ending
  };
  const std::function<void()> row = [this] { DoubleClickRow(); };
  const std::function<void()> z = [this] { Press(vip::kHistoryDays, 'Z'); };
  const std::function<void()> all = [this] { DoubleClickAllOrders(); };
  const Case cases[] = {
      {"a double click on the cancellable row, the wait ends", row, false},
      {"Z over the group, the wait ends", z, false},
      {"a double click on the all-orders row, the wait ends", all, false},
      {"Z over the group, its account logs out", z, true},  // last: the account goes
  };
  for (const Case& c : cases) {
    const bool logout = c.logout;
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
    if (logout) {
      harness_->SetActive(client2_);
      harness_->Logout(client1_);
      Advance(300);
    } else {
      Advance(kRequestGuardWaitMs - 2000);
      EXPECT_TRUE(CancelOut()) << "within the wait it still waits";
      Advance(3000);
    }
    EXPECT_FALSE(CancelOut());
    EXPECT_EQ(Boxes("结果未知"), 1) << "told once";
    EXPECT_EQ(BoxTexts().size(), 1u);
    if (logout) {
      Host().Requests().ReleaseDropped();
      Host().Requests().ClearPolicies();
      Advance(300);
      continue;  // the orders went with the account
    }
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

}  // namespace
}  // namespace vip_test
