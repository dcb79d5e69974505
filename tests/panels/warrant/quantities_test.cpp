// The warrant panel's maximum quantities: the buyable quantity worked out
// from the available funds (not the balance, which still counts what open
// orders hold), the sellable quantity's holdings query (its shareholder code
// and fields, no query and no busy state for a code it cannot ask about, the
// busy state left when nothing went out), and the "全部" buttons.
#include <string>

#include <gtest/gtest.h>

#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

using Quantities = OrderPathFixture;

void SetFunds(ClientInfo* rec, double available, double balance) {
  ScopedLock lock(*rec->pFundsLock2);
  rec->Zj2.available[0] = available;
  rec->Zj2.balance[0] = balance;
}

struct FundsCase {
  const char* what;
  const char* code;
  double available, balance;
  const char* before;
  const char* shown;
};

TEST_F(Quantities, TheMaximumBuyableSpendsOnlyTheAvailableFunds) {
  const FundsCase cases[] = {
      // (5000 - 5) / 0.5 = 9990: what open orders hold is not spent again.
      {"part held by open orders", kWarrant, 5000.0, 100000.0, "", "9900"},
      {"all held by open orders", kWarrant, 0.0, 100000.0, "9900", ""},
      {"funds not known yet", kWarrant, 0.0, 0.0, "9900", "9900"},
      {"incomplete code", "58002", 5000.0, 5000.0, "123", "123"},
  };
  Panel().m_dFeeRate = 0.0003;
  for (const FundsCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetText(qz::kBuyCode, c.code);
    SetText(qz::kBuyPrice, "0.500");
    SetFunds(Account(), c.available, c.balance);
    Panel().m_strMaxBuy = c.before;
    SetText(qz::kMaxBuy, c.before);
    Panel().UpdateMaxBuyable();
    EXPECT_EQ(Panel().m_strMaxBuy, c.shown);
    EXPECT_EQ(Text(qz::kMaxBuy), c.shown);
  }
}

TEST_F(Quantities, TheSellableQueryAsksForTheSellCodesShareholderCode) {
  SetText(qz::kSellCode, kWarrant);
  Panel().QueryMaxSellable(0);
  auto sent = Sent(fn::kHoldings);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kAccountId), kAccountId);
  EXPECT_EQ(FieldOf(sent[0], f::kGddm), "A10001");
  EXPECT_EQ(FieldOf(sent[0], f::kAccountClass), std::to_string(Panel().m_sellGddmRow.nzhlb));
  Advance(200);

  // A code taken from a holdings row asks for that row's shareholder code,
  // even where the account's own code for the market differs.
  Host().Requests().ClearLog();
  Panel().m_bSellFromGf = 1;
  Panel().m_strSellGfGddm = "B99999";
  Panel().QueryMaxSellable(0);
  sent = Sent(fn::kHoldings);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kGddm), "B99999");
  EXPECT_STREQ(Panel().m_sellGddmRow.gddm, "B99999");
  Advance(200);
  EXPECT_EQ(Panel().m_bIdle, 1);
}

TEST_F(Quantities, NoSellableQueryForACodeItCannotAskAbout) {
  for (const char* code : {"58002", kStockSh}) {
    SCOPED_TRACE(code);
    SetText(qz::kSellCode, code);
    Panel().QueryMaxSellable(1);
    EXPECT_TRUE(Sent(fn::kHoldings).empty());
    EXPECT_EQ(Panel().m_bIdle, 1) << "no busy state without a query";
  }
}

TEST_F(Quantities, ASellableQueryThatCannotGoOutLeavesTheBusyStateAtOnce) {
  SetText(qz::kSellCode, kWarrant);
  IAddinPort* port = Panel().m_helpers.pPort;
  Panel().m_helpers.pPort = nullptr;
  EXPECT_FALSE(Panel().SendRowQuery(fn::kHoldings, 1, "A10001", 0));
  Panel().QueryMaxSellable(0);
  Panel().m_helpers.pPort = port;
  EXPECT_TRUE(Sent(fn::kHoldings).empty());
  EXPECT_EQ(Panel().m_bIdle, 1);
  EXPECT_EQ(Panel().m_strMaxSell, "");
}

TEST_F(Quantities, TheAllButtonsTakeTheMaximumShownIntoTheQuantity) {
  Panel().m_strMaxBuy = "9900";
  ClickItem(qz::kBuyAllButton);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Text(qz::kBuyQty), "9900");
  EXPECT_EQ(Panel().m_strBuyQty, "9900");
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyQty));
  int start = -1, end = -1;
  Panel().m_editBuyQty.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);

  // The shown "0" goes in as it is; no fresh query is asked for.
  Panel().m_strMaxSell = "0";
  ClickItem(qz::kSellAllButton);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Text(qz::kSellQty), "0");
  EXPECT_EQ(Panel().m_strSellQty, "0");
  EXPECT_EQ(::GetFocus(), Item(qz::kSellQty));
  EXPECT_TRUE(Sent(fn::kHoldings).empty());
}

}  // namespace
}  // namespace qz_test
