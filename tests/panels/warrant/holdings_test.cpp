// The warrant panel's holdings list: the reloads from the account's
// holdings cache and from the host's cached holdings answer, repricing from
// quotes, and the double-click that puts a holding on the sell side.
#include <string>

#include <gtest/gtest.h>

#include "panels/warrant/qz_panel.h"
#include "tests/panels/warrant/list_data.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {
namespace {

// Drives the warrant panel's holdings list directly and reads back its cells, colours and stored
// row values. Holdings reach the list either from the account's cache through LoadCachedGfList, or
// from the simulated broker through a refresh that worker threads complete. A cache reload sorts
// its rows by a posted message, so these tests pump the queue before they rely on row order. The
// parameterized cases then double-click a loaded row and check which entry fields on the two sides
// change.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;
constexpr const char* kWarrant2 = "580027";

class Holdings : public PanelFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because Gf() reaches the list through the panel; clearing
    // afterwards gives each test an empty list.
    PanelFixture::SetUp();
    Gf().DeleteAllRows();
  }
  CTradeListCtrl& Gf() { return Panel().m_lstGf; }
  // Compares the code stored with the row, not the cell text, and gives the first match or -1.
  // Tests look rows up this way where the sort decides the position.
  int RowOf(const std::string& code) {
    for (int i = 0; i < Gf().GetItemCount(); ++i)
      if (Gf().GetRowZqdm(i) == code) return i;
    return -1;
  }
  // The code column: 7, or 9 with the today columns of kind 16.
  int CodeColumn() const { return panel_->m_nAccountKind == 16 ? 9 : 7; }
};

TEST_F(Holdings, TheCachedHoldingsShowWarrantsWithSomethingToHold) {
  // Only the first entry may survive: the second is a warrant with zero quantity, the third has a
  // quantity but is a stock.
  SetCachedHoldings(Account(), {Holding(kWarrant, "江铜CWB1", 1000, 600, 1.1f, 1.234f, 3),
                                Holding(kWarrant2, "空仓权证", 0, 0, 1.0f, 1.0f),
                                Holding(kStockSh, "浦发银行", 100, 100, 9.0f, 10.0f)});
  Panel().LoadCachedGfList();
  fyx::ui::PumpUntilIdle();  // the sort
  ASSERT_EQ(Gf().GetItemCount(), 1);
  EXPECT_EQ(Gf().GetCellText(0, 0), "江铜CWB1");
  EXPECT_EQ(Gf().GetCellText(0, 1), "1000");
  EXPECT_EQ(Gf().GetCellText(0, 2), "600");
  EXPECT_EQ(Gf().GetCellText(0, 4), "1.234");  // the holding's three decimals
  EXPECT_EQ(Gf().GetCellText(0, 5), "1.100");
  EXPECT_EQ(Gf().GetCellText(0, CodeColumn()), kWarrant);
  EXPECT_EQ(Gf().GetCellText(0, CodeColumn() + 1), "A10001");
  EXPECT_EQ(Gf().GetRowNkmsl(0), 600);
  EXPECT_EQ(Gf().GetRowNzqsl(0), 1000);
  EXPECT_EQ(Gf().GetRowXsflag(0), 3);
  // COLORREF holds red in its low byte. The price 1.234 is above the cost 1.1, hence red.
  EXPECT_EQ(Gf().GetCellTextColor(0, 1), kRed);  // in profit
}

TEST_F(Holdings, AReloadIsOrderedBySellableLargestFirstAndAnEmptyCacheEmptiesIt) {
  SetCachedHoldings(Account(), {Holding(kWarrant, "江铜CWB1", 1000, 100, 1.3f, 1.2f),
                                Holding(kWarrant2, "第二权证", 5000, 5000, 1.0f, 1.2f)});
  Panel().LoadCachedGfList();
  fyx::ui::PumpUntilIdle();
  ASSERT_EQ(Gf().GetItemCount(), 2);
  EXPECT_EQ(Gf().GetRowZqdm(0), kWarrant2);
  // Row 1 is the warrant with 100 sellable, sorted behind the 5000; its price 1.2 is under its
  // cost 1.3.
  EXPECT_EQ(Gf().GetCellTextColor(1, 1), kBlue);  // at a loss
  SetCachedHoldings(Account(), {});
  Panel().LoadCachedGfList();
  EXPECT_EQ(Gf().GetItemCount(), 0);
}

TEST_F(Holdings, ARepriceRewritesValuePriceAndProfitOfThatCode) {
  SetCachedHoldings(Account(), {Holding(kWarrant, "江铜CWB1", 1000, 1000, 1.2f, 1.2f),
                                Holding(kWarrant2, "第二权证", 500, 500, 1.0f, 1.0f)});
  Panel().LoadCachedGfList();
  fyx::ui::PumpUntilIdle();
  // A 2-decimal code in the entries: the warrant's row keeps its own three.
  Panel().m_nPriceDecimals = 2;
  // Looked up only after the pump, since the sort may move rows.
  const int r = RowOf(kWarrant), other = RowOf(kWarrant2);
  const std::string otherPrice = Gf().GetCellText(other, 4);
  Panel().UpdateGfPrice(kWarrant, 0.0005f);  // below a tick: nothing
  EXPECT_EQ(Gf().GetCellText(r, 4), "1.200");
  Panel().UpdateGfPrice(kWarrant, 1.25f);
  // 1000 units at 1.25 are worth 1250.00; against the cost of 1.2 the profit is 0.05 * 1000 =
  // 50.00.
  EXPECT_EQ(Gf().GetCellText(r, 3), "1250.00");
  EXPECT_EQ(Gf().GetCellText(r, 4), "1.250");
  EXPECT_EQ(Gf().GetCellText(r, 6), "50.00");
  EXPECT_EQ(Gf().GetCellTextColor(r, 4), kRed);
  EXPECT_EQ(Gf().GetCellText(other, 4), otherPrice);
  // Back at cost there is neither profit nor loss, so the colour must return to black rather than
  // stay red.
  Panel().UpdateGfPrice(kWarrant, 1.2f);
  EXPECT_EQ(Gf().GetCellTextColor(r, 4), kBlack);
}

TEST_F(Holdings, TheHostsCachedAnswerReloadsTheListAfterARefresh) {
  ASSERT_TRUE(Broker().SetHolding(kAccountId, kWarrant, 3000, 1.1));
  ASSERT_TRUE(Broker().SetHolding(kAccountId, kStockSh, 100, 9.0));
  Panel().OnRefresh();
  // The answer arrives through workers, so this polls in steps of 200, at most 50 times, and stops
  // once the row appears.
  for (int i = 0; i < 50 && RowOf(kWarrant) < 0; ++i) Advance(200);
  const int r = RowOf(kWarrant);
  ASSERT_GE(r, 0) << "the workers' holdings notice reloads the list";
  EXPECT_EQ(RowOf(kStockSh), -1);
  EXPECT_EQ(Gf().GetCellText(r, 1), "3000");
  // The answer gives no decimals: the security's own three are shown.
  EXPECT_EQ(Gf().GetCellText(r, 5), "1.100");
  // The comparison tolerates only a few units in the last place of a double, so a cost narrowed to
  // float on the way would fail.
  EXPECT_DOUBLE_EQ(Gf().GetRowCbj(r), 1.1);
}

struct DblClickCase {
  const char* what;
  int link;
  // True when the code link is on: the buy side then takes the holding's code and loses its price
  // and maximum.
  bool buySideChanges;
};

class HoldingDblClick : public Holdings, public ::testing::WithParamInterface<DblClickCase> {};

TEST_P(HoldingDblClick, PutsTheHoldingOnTheSellSide) {
  const DblClickCase& c = GetParam();
  SetCachedHoldings(Account(), {Holding(kWarrant, "江铜CWB1", 1000, 1000, 1.2f, 1.2f)});
  Panel().LoadCachedGfList();
  fyx::ui::PumpUntilIdle();
  CQzHQksDlg& p = Panel();
  p.m_bLinkCode = c.link;
  // Stale values on both sides make a cleared field distinguishable from one that was left alone.
  p.m_strBuyCode = "000001";
  p.m_strBuyPrice = "9.99";
  p.m_strMaxBuy = "100";
  p.m_strSellPrice = "1.00";
  p.m_strMaxSell = "5";
  Gf().SelectRow(0);
  // 7 is a marker: the handler must overwrite it with 0 once it has a selected row.
  LRESULT result = 7;
  p.OnDblclkGfList(nullptr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(p.m_strSellCode, kWarrant);
  EXPECT_EQ(p.m_strSellPrice, "");
  EXPECT_EQ(p.m_strMaxSell, "");
  EXPECT_EQ(p.m_bSellFromGf, TRUE);
  EXPECT_EQ(p.m_strSellGfGddm, "A10001");
  EXPECT_EQ(p.m_strSellGfZjzh, "10001");
  EXPECT_EQ(p.m_strBuyCode, c.buySideChanges ? kWarrant : "000001");
  EXPECT_EQ(p.m_strBuyPrice, c.buySideChanges ? "" : "9.99");
  EXPECT_EQ(p.m_strMaxBuy, c.buySideChanges ? "" : "100");
}

INSTANTIATE_TEST_SUITE_P(Links, HoldingDblClick,
                         ::testing::Values(DblClickCase{"linked", 1, true}, DblClickCase{"unlinked", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The two early exits differ: without a selection the result keeps its 7, while a selected row
// that carries no code sets it to 0. Both leave the sell code alone.
TEST_F(Holdings, ADoubleClickWithoutSelectionOrCodeChangesNothing) {
  CQzHQksDlg& p = Panel();
  p.m_strSellCode = "580099";
  LRESULT result = 7;
  p.OnDblclkGfList(nullptr, &result);
  EXPECT_EQ(result, 7);
  Gf().InsertRow(0, "no code", 0, 0);
  Gf().SelectRow(0);
  p.OnDblclkGfList(nullptr, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(p.m_strSellCode, "580099");
}

}  // namespace
}  // namespace qz_test
