// The order path: a quick buy from the book goes once per group account by
// the sizing mode, through the order gate; the batch's answers end it; a
// failed order is marked, lowers its account's count in flight once and is
// reported in one box; one batch at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "module/list_records.h"
#include "platform/menus/menu_driver.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

class Orders : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    SetUpFixedBuy(500);
  }
};

TEST_F(Orders, AQuickBuyGoesOncePerGroupAccount) {
  Panel().QuickBuy(10.00);
  Advance(500);
  const auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 2u);
  std::vector<std::string> accounts;
  for (const auto& s : sent) {
    accounts.push_back(FieldOf(s, f::kAccountId));
    EXPECT_EQ(FieldOf(s, f::kQuantity), "500");
    EXPECT_EQ(FieldOf(s, f::kCode), kStock);
  }
  EXPECT_NE(accounts[0], accounts[1]);
  EXPECT_EQ(WtRows(), 2);
  EXPECT_FALSE(Panel().RequestsOut()) << "the answers ended the batch";
  EXPECT_EQ(Panel().m_nBatchOk, 2);
}

TEST_F(Orders, UnderTheHostsLockNothingGoesAndTheLockScreenComesUp) {
  Port().SetTradeLocked(true);
  Panel().QuickBuy(10.00);
  Advance(200);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_EQ(Panel().m_bOverlayShown, 1);
  EXPECT_FALSE(Panel().RequestsOut());
  EXPECT_TRUE(::IsWindowVisible(Item(zn::kLockPassword)));
}

TEST_F(Orders, ACodeTheHostDoesNotKnowIsNeverOrdered) {
  Panel().m_strBuyCode = "999999";
  Panel().UpdateData(FALSE);
  Panel().QuickBuy(10.00);
  Advance(200);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_FALSE(Panel().RequestsOut());
}

TEST_F(Orders, AFailedOrderIsMarkedReportedAndCountedOnce) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  const int before0 = Account(0)->nPanelOrders[zn::kOrdersSlot].load();
  const int before1 = Account(1)->nPanelOrders[zn::kOrdersSlot].load();
  Panel().QuickBuy(10.00);
  Advance(50);  // before the housekeeping prunes the finished rows
  EXPECT_EQ(Account(0)->nPanelOrders[zn::kOrdersSlot].load(), before0);
  EXPECT_EQ(Account(1)->nPanelOrders[zn::kOrdersSlot].load(), before1);
  ASSERT_EQ(WtRows(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Panel().m_listCd.GetRowStatus(row), 2);
    EXPECT_NE(Panel().m_listCd.GetCellText(row, 7).find("资金不足"), std::string::npos);
  }
  const auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "one box for the batch";
  EXPECT_NE(boxes[0].text.find("您的申请处理失败"), std::string::npos);
  EXPECT_FALSE(Panel().RequestsOut());
}

TEST_F(Orders, ASecondBatchWhileOneIsOutShowsTheBusyText) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(3000));
  Panel().QuickBuy(10.00);
  Advance(50);
  ASSERT_TRUE(Panel().RequestsOut());
  Panel().QuickBuy(10.00);
  Advance(50);
  EXPECT_EQ(Sent(fn::kOrder).size(), 2u) << "the second batch sent nothing";
  EXPECT_TRUE(::IsWindowVisible(Item(zn::kBusy)));
  Advance(4000);
  EXPECT_FALSE(Panel().RequestsOut());
  Advance(2000);
  EXPECT_FALSE(::IsWindowVisible(Item(zn::kBusy)));
}

TEST_F(Orders, NothingToSellSaysSoAndFreesThePanel) {
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Panel().QuickSell(10.00);
  Advance(200);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  const auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "没有可卖股份!");
  EXPECT_FALSE(Panel().RequestsOut());
}

TEST_F(Orders, AQuickBuyBelowOneLotEverywhereSaysWhy) {
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  SysSettings.FIXBUYVOL = 50;
  Panel().UpdateMaxBuyable();
  Panel().QuickBuy(10.00);
  Advance(200);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  const auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "各帐户的可买数量都不足一手，委托未发出!");
  EXPECT_FALSE(Panel().RequestsOut());
}

// The book's price menu of a two-decimal stock steps in its own ticks:
// every shown price once, in each column.
TEST_F(Orders, TheBookMenuOffersEachPriceOnceInTheStocksTicks) {
  struct MenuCase {
    int decimals;
    const char* above;
    const char* below;
    std::vector<std::string> want;
  };
  const MenuCase cases[] = {
      {2, "10.01", "9.99", {"10.00"}},
      {2, "10.03", "9.99", {"10.02", "10.01", "10.00"}},
      {2, "10.10", "9.99", {"10.09", "10.08", "10.06", "10.03", "10.00"}},
      {3, "1.003", "0.999", {"1.002", "1.001", "1.000"}},
  };
  constexpr UINT kLabel[10] = {1634, 1633, 1370, 1369, 1368, 1367, 1366, 1365, 1364, 1371};
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.above);
    Panel().m_nPriceDecimals = c.decimals;
    Panel().m_strPriceFormat = c.decimals == 2 ? "%.2f" : "%.3f";
    for (UINT id : kLabel) ::SetWindowText(Item(id), "");
    ::SetWindowText(Item(kLabel[11 - 6]), c.above);
    ::SetWindowText(Item(kLabel[9 - 6]), c.below);
    fyx::menus::ClearShownMenus();
    const WPARAM clicked = c.decimals == 2 ? 10000 : 1000;
    ::SendMessage(PanelWnd(), host::WM_HQ_PRICE_CLICK, clicked, 10);
    fyx::ui::PumpUntilIdle();
    const auto shown = fyx::menus::ShownMenus();
    ASSERT_EQ(shown.size(), 1u);
    std::vector<std::string> buy, sell;
    for (const auto& item : shown[0].items) {
      const size_t cut = item.text.find("元 ");
      (item.text.find("买入") != std::string::npos ? buy : sell).push_back(item.text.substr(0, cut));
    }
    EXPECT_EQ(buy, c.want);
    EXPECT_EQ(sell, c.want);
  }
  fyx::menus::ClearShownMenus();
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

using Quotes = SmartFixture;

// A late answer for the code shown before changes nothing of the new code:
// not its name (which presets keep), not its book, not its prices.
TEST_F(Quotes, ALateAnswerForTheEarlierCodeIsDropped) {
  SetUpBuyCode();
  Host().Requests().SetPolicy(host::fn::kQuote, hostsim::FunctionPolicy::Delay(1000));
  ASSERT_TRUE(Panel().SendQuoteQuery(kStock));
  Advance(10);
  Host().Requests().SetPolicy(host::fn::kQuote, hostsim::FunctionPolicy::Drop());
  SetText(zn::kBuyCode, kStockSz);
  Advance(1500);
  EXPECT_EQ(Panel().m_strBuyCode, kStockSz);
  EXPECT_EQ(Text(zn::kBuyName), "");
  EXPECT_EQ(Panel().m_strBuyHqName, "浦发银行") << "only the earlier answer for 600000 set it";
  EXPECT_EQ(Text(zn::kBuyPrice), "");
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// The second account trades only in Shenzhen: a buy of a Shanghai security
// is not sent for it with its Shenzhen shareholder code.
class MarketCodes : public SmartFixture {
 public:
  MarketCodes() { accounts_[1].codes = {hostsim::ShareholderCode{0, "0200020", ""}}; }
};

TEST_F(MarketCodes, AnAccountWithoutACodeOfTheMarketGetsNoOrder) {
  SetUpBuyCode();
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 500;
  Panel().UpdateMaxBuyable();
  Panel().QuickBuy(10.00);
  Advance(200);
  const auto sent = Sent(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], host::field::kAccountId), "10001");
}

// The spread gives an account that cannot take the order no share: the
// whole total is stored over the accounts that can.
TEST_F(MarketCodes, TheSpreadGivesAnAccountWithoutACodeOfTheMarketNoShare) {
  SetUpBuyCode();
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 5000;
  Panel().UpdateMaxBuyable();
  auto stored = [this](int i) {
    long long sum = 0;
    ClientInfo* rec = Account(i);
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* y : rec->YmdList) sum += y->wtsl;
    return sum;
  };
  const long long before0 = stored(0), before1 = stored(1);
  SetText(zn::kBuyPrice, "10.20");
  SetText(zn::kBuyQty, "5000");
  ClickItem(zn::kChaseBuy);
  Advance(50);
  EXPECT_EQ(stored(0) - before0, 5000) << "the whole total";
  EXPECT_EQ(stored(1), before1);
}

}  // namespace
}  // namespace zn_test
