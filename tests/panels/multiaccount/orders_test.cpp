// Order entry to the host and back: a code set up and its book shown, a
// buy sent for the current account (split by the shared planner), its row
// in the cancellable-orders list with the order number the host gave, the
// guard that keeps a second click out, the entries refused, and a sell
// from the account that holds the security.
#include <numeric>
#include <string>
#include <vector>

#include "host/reply_tags.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

namespace f = host::field;
using vip_test::VipFixture;

class Orders : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  // Types the code, lets the quote come, then the quantity.
  void EnterBuy(const std::string& code, const std::string& qty) {
    Type(vip::kBuyCode, code);
    Advance(500);
    SetText(vip::kBuyQty, qty);
  }
  int Rows() { return Panel().m_listCancel.GetItemCount(); }
  // The second account holds 800 of the Shenzhen security, and its
  // workers have read it.
  void SecondHoldsSz() {
    Host().Broker().SetHolding("20002", kStockSz, 800, 11.0);
    Second()->bRefreshData = 1;
    Second()->bRefreshFunds = 1;
    g_bFundsWake = 1;
    g_bFillsWake = 1;
    Advance(15000);
  }
};

TEST_F(Orders, ACodeSetsUpBothSidesAndTheBookFillsThePrices) {
  Type(vip::kBuyCode, "60000");
  Advance(300);
  EXPECT_TRUE(Sent(host::fn::kQuote).empty()) << "five digits set nothing up";
  EXPECT_EQ(Text(vip::kSellCode), "60000");
  Type(vip::kBuyCode, "0");
  Advance(500);
  ASSERT_EQ(Sent(host::fn::kQuote).size(), 1u);
  EXPECT_EQ(FieldOf(Sent(host::fn::kQuote)[0], f::kCode), kStock);
  EXPECT_EQ(Text(vip::kBuyName), "浦发银行");
  EXPECT_EQ(Text(vip::kSellName), "浦发银行");
  EXPECT_FALSE(Text(vip::kBuyPrice).empty()) << "the book's ask 1 is the buy price";
  EXPECT_EQ(::GetFocus(), Item(vip::kBuyPrice)) << "the focus moved 100 ms after the sixth digit";
  EXPECT_NE(Text(vip::kMaxBuy), "");
}

TEST_F(Orders, EnterOnTheBuyQuantitySendsOneOrderAndItsRowGetsTheNumber) {
  EnterBuy(kStock, "1000");
  const std::string price = Text(vip::kBuyPrice);
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  Press(vip::kBuyQty, VK_RETURN);
  EXPECT_EQ(Text(vip::kBuyQty), "") << "the quantity empties as the order starts";
  const auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kQuantity), "1000");
  EXPECT_EQ(FieldOf(orders[0], f::kCode), kStock);
  EXPECT_EQ(FieldOf(orders[0], f::kDirection), "0");
  EXPECT_EQ(FieldOf(orders[0], f::kAccountId), "20001") << "a buy goes to the current account";
  EXPECT_EQ(FieldOf(orders[0], f::kGddm), "A20001") << "the account's Shanghai code";
  EXPECT_EQ(orders[0].tag & 0xFFFF, host::tag::kOrder);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_listCancel.GetRowWtbh(0), "0") << "the number comes with the answer";
  EXPECT_TRUE(Panel().OrderRequestsOut());
  Advance(1000);
  EXPECT_NE(Panel().m_listCancel.GetRowWtbh(0), "0");
  EXPECT_FALSE(Panel().m_listCancel.GetRowWtbh(0).empty());
  EXPECT_FALSE(Panel().OrderRequestsOut()) << "the last answer frees the guard";
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(FieldOf(orders[0], f::kPrice), price);
}

TEST_F(Orders, ASecondClickWhileTheFirstIsOutDoesNothing) {
  EnterBuy(kStock, "500");
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  Press(vip::kBuyQty, VK_RETURN);
  SetText(vip::kBuyPrice, "10.00");
  SetText(vip::kBuyQty, "500");
  Panel().DoBuy();
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
  Advance(1000);
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(Orders, MissingEntriesSendNothingAndFreeTheGuard) {
  struct Case {
    const char* code;
    const char* price;
    const char* qty;
    UINT focus;
  };
  const Case cases[] = {
      {"60000", "10.00", "100", vip::kBuyCode},
      {kStock, "", "100", vip::kBuyPrice},
      {kStock, "0", "100", vip::kBuyPrice},
      {kStock, "10.00", "", vip::kBuyQty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.price + "/" + c.qty);
    Panel().m_strBuyCode = c.code;
    Panel().m_strBuyPrice = c.price;
    Panel().m_strBuyQty = c.qty;
    Panel().ShowData();
    Panel().DoBuy();
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
    EXPECT_FALSE(Panel().OrderRequestsOut());
    EXPECT_EQ(::GetFocus(), Item(c.focus));
  }
}

TEST_F(Orders, ALargeBuyIsSplitByTheSharedPlannerAndNothingIsLost) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 3;
  EnterBuy(kStock, "25000");
  Press(vip::kBuyQty, VK_RETURN);
  const std::vector<int> q = OrderQuantities();
  ASSERT_GE(q.size(), 3u);
  EXPECT_EQ(std::accumulate(q.begin(), q.end(), 0), 25000) << "the pieces add up to the order";
  for (int piece : q) EXPECT_EQ(piece % 100, 0) << piece;
  EXPECT_EQ(Rows(), static_cast<int>(q.size()));
  EXPECT_EQ(Panel().m_nWtExpected, static_cast<int>(q.size()));
  Advance(2000);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  EXPECT_EQ(Panel().m_nWtOk, static_cast<int>(q.size()));
}

TEST_F(Orders, ARefusedOrderSaysWhyAndFinishesItsRow) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  EnterBuy(kStock, "1000");
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("您的申请处理失败"), std::string::npos);
  EXPECT_NE(BoxTexts()[0].find("资金不足"), std::string::npos);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_listCancel.GetRowStatus(0), 2) << "finished, dimmed";
  EXPECT_FALSE(Panel().OrderRequestsOut());
  Advance(1500);
  EXPECT_EQ(Rows(), 0) << "the housekeeping deletes the finished row";
}

// A click ends one way, whichever way its requests ended: one the broker
// answered leaves the price for the next order and empties the quantity;
// one of which nothing left (no client for the account) keeps what was
// typed, price and quantity, and says why.
TEST_F(Orders, AClickEndsOneWayWhetherItsAnswersCameOrNothingLeft) {
  struct Case {
    const char* what;
    bool reached;  // the request reached the broker, which refused it
    const char* qtyAfter;
  };
  const Case cases[] = {{"the broker refused it", true, ""}, {"nothing left", false, "1000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
    EnterBuy(kStock, "1000");
    const std::string price = Text(vip::kBuyPrice);
    ASSERT_FALSE(price.empty());
    const std::string token = First()->szToken;
    if (!c.reached) First()->szToken = "no-such-client";
    Press(vip::kBuyQty, VK_RETURN);
    First()->szToken = token;
    Advance(500);
    EXPECT_FALSE(Panel().OrderRequestsOut());
    EXPECT_EQ(Text(vip::kBuyPrice), price) << "the price stays for the next order";
    EXPECT_EQ(Text(vip::kBuyQty), c.qtyAfter);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("您的申请处理失败"), std::string::npos) << BoxTexts()[0];
    Host().Requests().ClearPolicies();
  }
}

// The lock stops a buy and a sell alike, and is what the trader is told (a
// sell that the lock stopped had something to sell).
TEST_F(Orders, TheHostsTradingLockStopsTheOrderAndIsSaid) {
  SecondHoldsSz();
  struct Case {
    const char* what;
    UINT code, qty;
    const char* security;
  };
  const Case cases[] = {{"a buy", vip::kBuyCode, vip::kBuyQty, kStock}, {"a sell", vip::kSellCode, vip::kSellQty, kStockSz}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    Type(c.code, c.security);
    Advance(500);
    SetText(c.qty, "800");
    Port().SetTradeLocked(true);
    Press(c.qty, VK_RETURN);
    Port().SetTradeLocked(false);
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"交易系统已经锁定,请解锁后继续交易!"});
    EXPECT_EQ(Text(c.qty), "800") << "what was typed stays";
    Advance(500);
    EXPECT_FALSE(Panel().OrderRequestsOut());
  }
}

// Funds of 500 buy no lot at 10.00: nothing goes, the trader is told why and
// the entries keep what was typed.
class PoorOrders : public Orders {
 protected:
  PoorOrders() { first_.funds = second_.funds = 500; }
};

TEST_F(PoorOrders, ABuyBelowOneLotEverywhereSaysWhyAndKeepsTheEntries) {
  EnterBuy(kStock, "1000");
  Advance(500);
  const std::string price = Text(vip::kBuyPrice);
  Press(vip::kBuyQty, VK_RETURN);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"各帐户的可买数量都不足一手，委托未发出!"});
  EXPECT_EQ(Text(vip::kBuyQty), "1000");
  EXPECT_EQ(Text(vip::kBuyPrice), price);
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(Orders, NothingToSellSaysSo) {
  Type(vip::kSellCode, kStockSz);
  Advance(500);
  SetText(vip::kSellQty, "100");
  Press(vip::kSellQty, VK_RETURN);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "没有可卖股份!");
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(Orders, ASellGoesToTheAccountThatHoldsTheSecurity) {
  SecondHoldsSz();
  Type(vip::kSellCode, kStockSz);
  Advance(500);
  SetText(vip::kSellQty, "1000");
  Press(vip::kSellQty, VK_RETURN);
  const auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kAccountId), "20002");
  EXPECT_EQ(FieldOf(orders[0], f::kDirection), "1");
  EXPECT_EQ(FieldOf(orders[0], f::kQuantity), "800") << "capped by what the account can sell";
}

}  // namespace
