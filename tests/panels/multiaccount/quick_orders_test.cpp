// Quick orders at a book price: the institution quantity capped by what the
// account may buy or sell, at the chosen price, the entries left alone, and
// the one guard they share with every order of the panel.
#include <string>
#include <vector>

#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

namespace f = host::field;
using vip_test::VipFixture;

class QuickOrders : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Panel().m_strBuyCode = Panel().m_strSellCode = kStock;
    // The book shown is the code's: its prices may be ordered.
    Panel().m_strHqBuyCode = Panel().m_strHqSellCode = kStock;
    Panel().m_strBuyQty = "700";
    Panel().m_strBuyPrice = "9.90";
    Panel().ShowData();
    Panel().m_nFocusEdit = 0;
    Panel().m_strPriceFmt = "%.2f";
    Panel().m_nPriceDecimals = 2;
    SysSettings.buyvol = 10000;
    SysSettings.sellvol = 10000;
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
};

TEST_F(QuickOrders, AQuickBuyOrdersTheSmallerOfTheFixedQuantityAndTheBuyable) {
  struct Case {
    std::uint32_t maxBuy;
    size_t orders;
    const char* quantity;
  };
  const Case cases[] = {{3500, 1, "3500"}, {80, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxBuy);
    Host().Requests().ClearLog();
    First()->nMaxBuyQty = c.maxBuy;
    Panel().QuickBuy(10.123);
    const auto sent = Sent(host::fn::kOrder);
    ASSERT_EQ(sent.size(), c.orders);
    if (c.orders) {
      EXPECT_EQ(FieldOf(sent[0], f::kQuantity), c.quantity);
      EXPECT_EQ(FieldOf(sent[0], f::kPrice), "10.12") << "the price in the security's format";
    }
    Advance(500);
    EXPECT_FALSE(Panel().OrderRequestsOut());
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"各帐户的可买数量都不足一手，委托未发出!"})
      << "a quick buy with nothing to buy says why";
  EXPECT_EQ(Text(vip::kBuyQty), "700") << "the entries keep what the user typed";
  EXPECT_EQ(Text(vip::kBuyPrice), "9.90");
}

// Pieces that could not be sent at all end the quick order with a word.
TEST_F(QuickOrders, AQuickBuyWhosePiecesAllFailedSaysSo) {
  First()->nMaxBuyQty = 3500;
  const std::string token = First()->szToken;
  First()->szToken = "no-such-client";
  Panel().QuickBuy(10.00);
  First()->szToken = token;
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrderRequestsOut());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("您的申请处理失败"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(Text(vip::kBuyQty), "700");
}

TEST_F(QuickOrders, AQuickSellWithNothingHeldSaysSoAndTheGuardIsShared) {
  Panel().m_nFocusEdit = 1;
  Panel().m_strSellCode = Panel().m_strHqSellCode = kStockSz;
  Panel().QuickSell(12.00);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "没有可卖股份!");
  EXPECT_FALSE(Panel().OrderRequestsOut());
  // While an order of the panel waits, a quick order does nothing.
  const DWORD held = HoldRequestOut();
  First()->nMaxBuyQty = 5000;
  Panel().m_nFocusEdit = 0;
  Panel().QuickBuy(10.00);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EndHeldOut(held);
}

}  // namespace
