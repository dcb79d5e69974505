// Every order and cancel of the warrant panel leaves through the order door:
// the quick orders and the clear-out are checked as Enter is (a refusal is
// said in the host's box, nothing is sent, what was typed stays); an order
// whose answer never comes says so in its row, is never cancelled without
// its number, and its late answer or the next orders reload settles it; "a
// request is out" is what the door's records say.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "accounts/order_cache.h"
#include "module/order_record.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

constexpr const char* kNoGddm = "该帐户没有此市场的股东代码!";
constexpr const char* kOneUnknown = "1 笔委托没有收到应答，委托结果未知，请查看委托后再操作!";
constexpr const char* kNoOrderNumber = "该委托还没有委托编号，不能撤单，请等待委托应答后再撤单!";

// The account's only shareholder code is Shenzhen's; the warrant is
// Shanghai's.
class OtherMarketOnly : public OrderPathFixture {
 protected:
  OtherMarketOnly() {
    account_.kind = 22;  // the clear-out's kind
    account_.codes = {{0, "Z100011", ""}};
  }
  void SetUp() override {
    OrderPathFixture::SetUp();
    fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
    SysSettings.BUYVOLFLAG = 2;
    SysSettings.FIXBUYVOL = 1000;
    SysSettings.SELLVOLFLAG = 1;
    {
      ScopedLock lock(*Account()->pFundsLock2);
      Account()->Zj2.available[0] = Account()->Zj2.balance[0] = 100000;
    }
    // A holding of the warrant listed under the account's code, its bid 2 quoted.
    Broker().SetHolding(kAccountId, kWarrant, 500, 1.0);
    Panel().m_lstGf.DeleteAllRows();
    ListHolding(500, "Z100011");
    std::vector<hostsim::QuoteLevel> bids = {{1.230, 100000}, {1.229, 100000}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{1.240, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(kWarrant, bids, asks));
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
};

// Enter refused it already; the quick buy, the quick sell and the clear-out
// now refuse it the same way: the box says why, nothing is sent, no row is
// added, the slot is free and the entries keep what was typed.
TEST_F(OtherMarketOnly, EveryOrderOfTheCodesMarketIsRefusedAsEnterRefusesIt) {
  struct Case {
    const char* what;
    void (*click)(CQzHQksDlg&);
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"enter", [](CQzHQksDlg& p) { p.DoBuy(); }, {kNoGddm}},
      {"quick buy", [](CQzHQksDlg& p) { p.QuickBuy(1.234); }, {kNoGddm}},
      {"quick sell", [](CQzHQksDlg& p) { p.QuickSell(1.234); }, {kNoGddm}},
      {"clear-out", [](CQzHQksDlg& p) { p.SendMessage(WM_CLEAROUT_SELL, 0, 0); }, {"你确定要清仓吗?", kNoGddm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    EnterBuy(kWarrant, "1.234", "1000");
    Panel().m_nActiveSide = 0;
    c.click(Panel());
    Advance(200);
    std::vector<std::string> boxes = BoxTexts();
    if (boxes.size() == 2) boxes[0] = boxes[0].substr(0, std::string("你确定要清仓吗?").size());
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_TRUE(Sent(fn::kOrder).empty());
    EXPECT_EQ(WtRows(), 0);
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bIdle, 1);
    EXPECT_EQ(Text(qz::kBuyCode), kWarrant);
    EXPECT_EQ(Text(qz::kBuyPrice), "1.234");
    EXPECT_EQ(Text(qz::kBuyQty), "1000");
  }
}

class LostAnswer : public OrderPathFixture {
 protected:
  // The account's orders as a later answer of the host shows them: an open
  // buy of the warrant in its cache, then the workers' notice to reload.
  void OrdersAnswerWith(const char* wtbh, int quantity) {
    if (wtbh != nullptr) CacheOrder(wtbh, kWarrant, 0, quantity);
    ::SendMessage(PanelWnd(), WM_LIST_REFRESH, 1, 0);
    Advance(100);
  }
  int RowsShowing(const std::string& status) {
    int n = 0;
    for (int i = 0; i < WtRows(); ++i) n += Status(i) == status;
    return n;
  }
};

// An order whose answer never comes: its row says the outcome is unknown and
// stays open; a double-click on it sends no cancel (it has no number yet)
// and says why. What comes next settles the row: its late answer, or the
// next reload of the account's orders, which either shows the order (the
// row takes its number) or not (the row goes).
TEST_F(LostAnswer, ItsRowSaysSoIsNeverCancelledWithoutItsNumberAndWhatComesNextSettlesIt) {
  enum class Next { kLateAnswer, kOrdersWithIt, kOrdersWithout };
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    Next next;
    const char* quantity;  // each case its own, so that no order of one is another's
  };
  const Case cases[] = {
      {"answered long after", hostsim::FunctionPolicy::Delay(40000), Next::kLateAnswer, "1000"},
      {"the orders show it", hostsim::FunctionPolicy::Drop(), Next::kOrdersWithIt, "2000"},
      {"the orders do not show it", hostsim::FunctionPolicy::Drop(), Next::kOrdersWithout, "3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel().m_lstWt.DeleteAllRows();
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(fn::kOrder, c.policy);
    EnterBuy(kWarrant, "1.234", c.quantity);
    Panel().DoBuy();
    ASSERT_EQ(Sent(fn::kOrder).size(), 1u);
    for (DWORD t = 0; t < kRequestWaitMs + 2000 && BoxTexts().empty(); t += 100) Advance(100);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOneUnknown});
    Advance(5000);
    ASSERT_EQ(WtRows(), 1);
    EXPECT_EQ(Status(0), " 委托结果未知");
    EXPECT_EQ(Panel().m_lstWt.GetRowStatus(0), 0) << "it may be at the broker: the row stays";
    const auto key = Panel().m_lstWt.GetRowKey(0);
    EXPECT_FALSE(Panel().OrdersOut());

    fyx::ui::ClearRecordedMessageBoxes();
    Panel().m_lstWt.SelectRow(0);
    Panel().CancelSelectedWt();
    EXPECT_TRUE(Sent(fn::kCancel).empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoOrderNumber});
    EXPECT_FALSE(Panel().CancelsOut());
    EXPECT_EQ(Panel().m_bIdle, 1);

    std::string number;
    switch (c.next) {
      case Next::kLateAnswer:
        Advance(10000);
        for (const auto& a : Host().Requests().Answers())
          if (a.function == fn::kOrder) number = a.orderNumber;
        break;
      case Next::kOrdersWithIt:
        number = "7001";
        OrdersAnswerWith(number.c_str(), std::stoi(c.quantity));
        break;
      case Next::kOrdersWithout:
        OrdersAnswerWith(nullptr, 0);
        Advance(2000);  // the finished row goes with the housekeeping
        break;
    }
    EXPECT_EQ(RowsShowing(" 委托结果未知"), 0) << "settled";
    const int row = Panel().m_lstWt.FindRowByKey(key);
    if (number.empty()) {
      EXPECT_LT(row, 0) << "no open order of the account: the row went";
      continue;
    }
    ASSERT_GE(row, 0) << "the row takes the order's number";
    EXPECT_EQ(Panel().m_lstWt.GetRowWtbh(row), number);
    EXPECT_EQ(Panel().m_lstWt.GetRowStatus(row), 0);
    int listed = 0;
    for (int i = 0; i < WtRows(); ++i) listed += Panel().m_lstWt.GetRowWtbh(i) == number;
    EXPECT_EQ(listed, 1) << "no second row of the order";
    // Now it has its number: a double-click cancels that order.
    Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
    Panel().m_lstWt.SelectRow(row);
    Panel().CancelSelectedWt();
    const auto cancels = Sent(fn::kCancel);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(FieldOf(cancels[0], f::kOrderNumber), number);
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Advance(200);
  }
}

// A request of the panel's window is out while its record says so, however
// it went: the slot and the cancel run are reads of the records, and each
// is free again with the record's end.
TEST_F(LostAnswer, ThePanelIsBusyWhileItsRecordsSayARequestIsOut) {
  for (int lane : {kOrderLane, kCancelLane}) {
    SCOPED_TRACE(lane);
    Host().Requests().ClearLog();
    HoldRequest(lane);
    EXPECT_EQ(Panel().OrdersOut(), lane == kOrderLane);
    EXPECT_EQ(Panel().CancelsOut(), lane == kCancelLane);
    EnterBuy(kWarrant, "1.234", "1000");
    if (lane == kOrderLane)
      Panel().DoBuy();
    else
      Panel().CancelWtByKey(-1);
    EXPECT_TRUE(Sent(fn::kOrder).empty());
    EXPECT_EQ(Sent(fn::kCancel).size(), 1u) << "only the held one";
    EXPECT_EQ(Text(qz::kStatus), "正在处理请求，请稍候再试!");
    ReleaseHeld();
    EXPECT_FALSE(Panel().OrdersOut() || Panel().CancelsOut());
  }
  Panel().DoBuy();
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u);
}

}  // namespace
}  // namespace qz_test
