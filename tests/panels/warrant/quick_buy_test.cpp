// The warrant panel's quick buy beyond the sizing table of orders_test.cpp:
// it spends the available funds, never a count wrapped to 32 bits, orders
// at the price the code's decimals show, takes the code of the side the user
// is on, and does nothing while the slot is taken or the lock screen shown.
// And the strategy radios, each stored at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

class QuickBuy : public OrderPathFixture {
 protected:
  void SetUp() override {
    OrderPathFixture::SetUp();
    Advance(1500);  // the first funds answer is in
    Panel().m_strPriceFmt = "%.3f";
    Panel().m_nActiveSide = 0;
    Panel().m_strBuyCode = kWarrant;
    Host().Requests().ClearLog();
  }
  void SetFunds(double available, double balance) {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.available[0] = available;
    Account()->Zj2.balance[0] = balance;
  }
};

TEST_F(QuickBuy, AllFundsSpendsTheAvailableFundsNotTheBalance) {
  SysSettings.BUYVOLFLAG = 1;
  SetFunds(5000.0, 100000.0);
  Panel().QuickBuy(0.500);
  EXPECT_EQ(OrderQuantities(), std::vector<int>{9900});  // (5000 - 5) / 0.5 in lots
}

// Exact cases come out exact: 705.00 less the minimum fee of 5 at 0.070
// buys 10,000 (in doubles 700 / 0.07 is 9999.99...), both in the maximum
// shown and in the all-funds buy; a fixed amount likewise.
TEST_F(QuickBuy, AnAmountThatPaysExactlyForALotBuysThatLot) {
  struct Case {
    const char* what;
    int mode;
    double available, fixedMoney, price;
    int quantity;
  };
  const Case cases[] = {
      {"all funds", 1, 705.0, 0.0, 0.070, 10000},
      {"all funds, a fen short", 1, 704.99, 0.0, 0.070, 9900},
      {"fixed amount", 3, 100000.0, 700.0, 0.070, 10000},
      {"fixed amount, 2-decimal price", 3, 100000.0, 1290.0, 0.129, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    SysSettings.BUYVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.FIXBUYMONEY = c.fixedMoney;
    SetFunds(c.available, c.available);
    Panel().QuickBuy(c.price);
    EXPECT_EQ(OrderQuantities(), std::vector<int>{c.quantity});
    Advance(300);
  }
  SetFunds(705.0, 705.0);
  SetText(qz::kBuyCode, kWarrant);
  SetText(qz::kBuyPrice, "0.070");
  Panel().UpdateMaxBuyable();
  EXPECT_EQ(Text(qz::kMaxBuy), "10000");
}

TEST_F(QuickBuy, ACountBeyond32BitsIsCappedNotWrapped) {
  // 4,999,995,000 shares would wrap to 705,027,704 in 32 bits.
  SysSettings.BUYVOLFLAG = 1;
  SetFunds(5000000.0, 5000000.0);
  Panel().QuickBuy(0.001);
  EXPECT_EQ(OrderQuantities(), std::vector<int>{999999900});
}

TEST_F(QuickBuy, TheOrderGoesAtThePriceTheDecimalsShow) {
  SysSettings.BUYVOLFLAG = 3;
  SysSettings.FIXBUYMONEY = 5000.0;
  Panel().QuickBuy(1.2004);  // 1.200: 4166 shares, 4100 in lots
  auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kPrice).substr(0, 5), "1.200");
  EXPECT_EQ(FieldOf(sent[0], f::kQuantity), "4100");
  Advance(300);

  // A price that reads as zero with the code's decimals orders nothing.
  Host().Requests().ClearLog();
  Panel().QuickBuy(0.0004);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(Panel().OrdersOut());
}

TEST_F(QuickBuy, TheSellSidesCodeIsBoughtWhenTheUserIsOnIt) {
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  Panel().m_strBuyCode = "580027";
  Panel().m_strSellCode = kWarrant;
  Panel().m_nActiveSide = 1;
  Panel().QuickBuy(1.234);
  auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kCode), kWarrant);
  EXPECT_EQ(FieldOf(sent[0], f::kDirection), "0");
}

TEST_F(QuickBuy, NothingIsOrderedWhileTheSlotIsTakenOrTheLockScreenShown) {
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  HoldRequest(kOrderLane);
  Panel().QuickBuy(1.234);
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_TRUE(Panel().OrdersOut()) << "the slot stays with the run that took it";
  ReleaseHeld();
  EXPECT_FALSE(Panel().OrdersOut());

  Panel().m_bLockShown = 1;
  Panel().QuickBuy(1.234);
  Panel().m_bLockShown = 0;
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(Panel().OrdersOut());
}

TEST_F(QuickBuy, TheRunHoldsTheSlotUntilItsLastAnswer) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(300));
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  Panel().QuickBuy(1.234);
  ASSERT_EQ(Sent(fn::kOrder).size(), 1u);
  EXPECT_TRUE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 0);
  Panel().QuickBuy(1.234);
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u) << "a second gesture meanwhile is refused";
  for (int i = 0; i < 20 && Panel().OrdersOut(); ++i) Advance(100);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  EXPECT_EQ(Panel().m_nWtOk, 1);
}

TEST_F(QuickBuy, EachStrategyRadioIsStoredAtOnce) {
  const struct {
    UINT radio;
    int mode;
  } cases[] = {{qz::kBuyAllIn, 1}, {qz::kBuyFixedQty, 2}, {qz::kBuyFixedAmount, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SetText(qz::kBuyQty, "500");
    ClickItem(c.radio);
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(SysSettings.BUYVOLFLAG, c.mode);
    EXPECT_EQ(Text(qz::kBuyQty), "");
    SysSettings.BUYVOLFLAG = 0;
    LoadSysSettings(&Port(), SYSSET_BUYVOLFLAG);
    EXPECT_EQ(SysSettings.BUYVOLFLAG, c.mode);
  }
}

}  // namespace
}  // namespace qz_test
