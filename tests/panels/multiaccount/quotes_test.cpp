// The maximum buyable quantity from the account's funds and fee, the quote
// query that keeps failing and stops, short codes completed, and the keys:
// code hot keys (never a keypad digit), Up swallowed in the code edits,
// Enter on an empty buy quantity filling in the buyable total.
#include <string>

#include <cstdio>

#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

TEST_F(VipFixture, TheMaximumBuyableFollowsFundsFeeAndTradingUnit) {
  struct Case {
    double funds;
    double rate;
    int bondType;
    const char* price;
    const char* shown;
    std::uint32_t accountMax;
  };
  const Case cases[] = {
      {100000, 0.0003, -1, "10.00", "9900", 9900},
      {1, 0.0, -1, "0", "0", 9900},  // no price: the accounts are not looked at (kept)
      {100000, 0.0003, 0, "10.00", "9990", 9990},
      {1000, 0.0, -1, "10.00", "0", 0},
      {2e12, 0.0, -1, "10.00", "199999999900", 100000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " " + c.shown);
    {
      ScopedLock lock(*First()->pFundsLock1);
      First()->Zj1.available[0] = c.funds;
    }
    Panel().m_dFeeRate = c.rate;
    Panel().m_nBondType = c.bondType;
    Panel().m_nCurrency = 0;
    Panel().m_strBuyCode = kStock;
    Panel().m_strBuyPrice = c.price;
    Panel().ShowData();
    Panel().UpdateMaxBuyable();
    EXPECT_EQ(Text(vip::kMaxBuy), c.shown);
    EXPECT_EQ(First()->nMaxBuyQty, c.accountMax);
  }
}

TEST_F(VipFixture, AQuoteThatKeepsFailingStopsRetryingAndEmptiesTheBook) {
  SysSettings.HQRETRYNUM = 2;
  Type(vip::kBuyCode, kStock);
  Advance(500);
  ASSERT_FALSE(Text(vip::kBookLabels[9]).empty()) << "a book is shown";
  Host().Requests().ClearLog();
  Host().Requests().SetPolicy(host::fn::kQuote, hostsim::FunctionPolicy::Failure("行情不可用"));
  Panel().PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
  Advance(10000);
  // The first failure and the retries while within HQRETRYNUM, then no more.
  EXPECT_EQ(Sent(host::fn::kQuote).size(), 4u);
  EXPECT_EQ(Text(vip::kBookLabels[9]), "") << "the book is emptied";
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_REQUERY));
  EXPECT_EQ(Panel().m_nQuoteState, -1);
}

// A price past a float's range reads as the largest float, never as
// infinity: no book label shows "inf".
TEST_F(VipFixture, AQuotePriceBeyondAFloatShowsNoInfinityInTheBook) {
  ASSERT_TRUE(Host().Quotes().SetBook(kStock, {{1e39, 100}}, {{1e39, 100}}));
  Type(vip::kBuyCode, kStock);
  Advance(500);
  for (UINT id : vip::kBookLabels) EXPECT_EQ(Text(id).find("inf"), std::string::npos) << id << " " << Text(id);
}

TEST_F(VipFixture, AShortCodeIsCompletedOnBothSides) {
  SetText(vip::kBuyCode, "000");
  Press(vip::kBuyCode, VK_RETURN);
  EXPECT_EQ(Text(vip::kBuyCode), "600000");
  EXPECT_EQ(Text(vip::kSellCode), "600000");
  SetText(vip::kSellCode, "00001");
  Press(vip::kSellCode, VK_RETURN);
  EXPECT_EQ(Text(vip::kSellCode), "00001") << "five digits are no code";
}

TEST_F(VipFixture, CodeHotKeysLoadTheirCodeButAKeypadDigitTypes) {
  HotKeyTable.bUse[0] = 1;
  std::snprintf(HotKeyTable.szCode[0], sizeof HotKeyTable.szCode[0], "%s", kStockSz);
  Press(vip::kHistoryDays, '1', 0, true);  // the keypad's 1
  EXPECT_EQ(Text(vip::kBuyCode), "");
  Press(vip::kHistoryDays, '1');
  Advance(300);
  EXPECT_EQ(Text(vip::kBuyCode), kStockSz);
  EXPECT_EQ(Text(vip::kSellCode), kStockSz);
  HotKeyTable.bUse[0] = 0;
  // Up in a code edit is swallowed.
  Press(vip::kBuyCode, VK_UP);
  EXPECT_EQ(::GetFocus(), Item(vip::kBuyCode));
}

TEST_F(VipFixture, EnterOnAnEmptyBuyQuantityFillsInTheBuyableTotalAndASecondEnterBuys) {
  SysSettings.buyvol = 3000;
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Host().Requests().ClearLog();
  Press(vip::kBuyQty, VK_RETURN);
  EXPECT_EQ(Text(vip::kBuyQty), "3000") << "the smaller of the buyable and the fixed quantity";
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  Press(vip::kBuyQty, VK_RETURN);
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
  EXPECT_EQ(FieldOf(Sent(host::fn::kOrder)[0], host::field::kQuantity), "3000");
}

}  // namespace
