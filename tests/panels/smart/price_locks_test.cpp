// Price locks: a locked side is written from its book level on every
// quote, its edit disabled; unlocking frees it; the state is stored.
#include <string>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

using PriceLocks = SmartFixture;

TEST_F(PriceLocks, ALockedSideTakesItsLevelOnEveryQuote) {
  SetUpBuyCode();
  Panel().OnBuyLockCommand(32860);  // 锁定卖二: level value 1, ask 2
  EXPECT_FALSE(::IsWindowEnabled(Item(zn::kBuyPrice)));
  EXPECT_EQ(Text(zn::kBuyLockButton), "卖二");
  SetText(zn::kBuyPrice, "9.00");
  host::HqBookInfo book{};
  book.reference = 10.0f;
  book.last = 10.0f;
  for (int i = 0; i < 5; ++i) {
    book.askPrice[i] = 10.01f + 0.01f * static_cast<float>(i);
    book.bidPrice[i] = 10.00f - 0.01f * static_cast<float>(i);
  }
  Panel().ShowOrderBook(book);
  EXPECT_EQ(Text(zn::kBuyPrice), "10.02");

  Panel().OnBuyLockCommand(32858);
  EXPECT_TRUE(::IsWindowEnabled(Item(zn::kBuyPrice)));
  EXPECT_EQ(Text(zn::kBuyLockButton), "未锁");
  // Free again: a positive price the trader holds is kept.
  Panel().ShowOrderBook(book);
  EXPECT_EQ(Text(zn::kBuyPrice), "10.02");
}

// Edition 36: level 3 locks one tick inside the other side's best price
// (bid 1 + tick to buy, ask 1 - tick to sell); an empty best price leaves
// the last price.
TEST_F(PriceLocks, EditionThirtySixLocksOneTickInside) {
  const int edition = g_nEdition;
  g_nEdition = 36;
  SetUpBuyCode();
  Type(zn::kSellCode, kStock);
  Advance(1500);
  Panel().OnBuyLockCommand(32862);
  Panel().OnSellLockCommand(32868);
  EXPECT_EQ(Text(zn::kBuyLockButton), "买1上1");
  EXPECT_EQ(Text(zn::kSellLockButton), "卖1下1");
  host::HqBookInfo book{};
  book.reference = 10.0f;
  book.last = 10.05f;
  for (int i = 0; i < 5; ++i) {
    book.askPrice[i] = 10.10f + 0.01f * static_cast<float>(i);
    book.bidPrice[i] = 10.00f - 0.01f * static_cast<float>(i);
  }
  Panel().m_bLinkCode = 1;
  Panel().ShowOrderBook(book);
  EXPECT_EQ(Text(zn::kBuyPrice), "10.01");
  EXPECT_EQ(Text(zn::kSellPrice), "10.09");
  book.askPrice[0] = 0.0f;
  Panel().ShowOrderBook(book);
  EXPECT_EQ(Text(zn::kSellPrice), "10.05") << "no ask: the last price, not one tick below nothing";
  g_nEdition = edition;
}

TEST_F(PriceLocks, TheLockIsStoredUnderItsNode) {
  Panel().OnSellLockCommand(32866);  // 锁定买二
  int locked = 0, level = -1;
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "DORVAQHAND", "BLOCKSELL", &locked, 0);
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "DORVAQHAND", "SELLMMP", &level, 0);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(level, 1);
}

// A price past a float's range reads as the largest float, never as
// infinity: no book label shows "inf", as in the other panels.
TEST_F(PriceLocks, AQuotePriceBeyondAFloatShowsNoInfinityInTheBook) {
  ASSERT_TRUE(Host().Quotes().SetBook(kStock, {{1e39, 100}}, {{1e39, 100}}));
  SetUpBuyCode();
  for (const UINT* ids : {zn::kBidPrice, zn::kAskPrice})
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Text(ids[k]).find("inf"), std::string::npos) << ids[k] << " " << Text(ids[k]);
}

}  // namespace
}  // namespace zn_test
