// The holdings summary: one row per security summed over the group's
// accounts, the funds line kept on row 0, and the units to trade to reach
// a position strategy's target.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/list_records.h"
#include "services/account_lists.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

CwclInfo Ratio(int ngzbs) {
  CwclInfo s;
  s.cwtype = 1;
  s.minjg = 5.00;
  s.maxjg = 50.00;
  s.minvol = 100;
  s.maxvol = 10000;
  s.ngzbs = ngzbs;
  return s;
}

CwclInfo Worth() {
  CwclInfo s;
  s.cwtype = 2;
  s.sz_minjg = 10.0;
  s.sz_maxjg = 20.0;
  s.maxsz = 100000;  // worth at the lower price
  s.minsz = 20000;   // worth at the upper price
  s.ngzbs = 0;
  return s;
}

ZhGfInfo Held(double price, long long quantity) {
  ZhGfInfo z;
  z.price = price;
  z.quantity = quantity;
  return z;
}

// The module is loaded for its string table.
using PositionDifference = VipFixture;

TEST_F(PositionDifference, TargetsAlongTheRangeAndCutToWholeUnits) {
  struct Case {
    const char* what;
    CwclInfo strategy;
    double price;
    long long quantity;
    std::string text;
  } cases[] = {
      {"inside the range: target 5050, 2950 cut to 2900", Ratio(-1), 27.50, 8000, "卖2900"},
      {"above the range: target minvol", Ratio(-1), 60.00, 100, ""},
      {"below the range: target maxvol, buy the rest", Ratio(-1), 5.00, 8000, "买2000"},
      {"units of 10 when ngzbs is not negative", Ratio(0), 27.50, 8000, "卖2950"},
      {"less than one unit shows nothing", Ratio(-1), 27.50, 5099, ""},
      {"a negative difference is cut toward zero", Ratio(-1), 27.50, 4800, "买200"},
      {"price at zero shows nothing", Ratio(-1), 0.0, 8000, ""},
      {"market value: worth 60000 at 15.00 is 4000 units", Worth(), 15.00, 5000, "卖1000"},
      {"market value: above the range 20000 worth", Worth(), 25.00, 0, "买800"},
  };
  for (const Case& c : cases) EXPECT_EQ(PositionDiffText(Held(c.price, c.quantity), c.strategy), c.text) << c.what;

  CwclInfo flat = Ratio(-1);
  flat.maxjg = flat.minjg;
  EXPECT_EQ(PositionDiffText(Held(5.0, 8000), flat), "") << "a degenerate range";
  CwclInfo none;
  EXPECT_EQ(PositionDiffText(Held(10.0, 8000), none), "") << "no strategy kind";
}

class HoldingsSummary : public VipFixture {
 protected:
  void ReadHoldings() {
    for (ClientInfo* rec : {First(), Second()}) {
      rec->bRefreshData = 1;
      rec->bRefreshFunds = 1;
    }
    g_bFundsWake = 1;
    g_bFillsWake = 1;
    Advance(15000);  // the workers read the new positions
  }
  int RowOf(const std::string& code) {
    CTradeListCtrl& list = Panel().m_listZhGf;
    for (int r = 1; r < list.GetItemCount(); ++r)
      if (list.GetRowZqdm(r) == code) return r;
    return -1;
  }
  std::string Cell(int row, int column) { return Panel().m_listZhGf.GetCellText(row, column); }
};

TEST_F(HoldingsSummary, OneRowPerSecuritySummedOverTheGroupAndTheFundsLineStays) {
  ASSERT_TRUE(Host().Broker().SetHolding("20001", kStock, 1000, 10.00));
  ASSERT_TRUE(Host().Broker().SetHolding("20002", kStock, 1000, 12.00));
  ASSERT_TRUE(Host().Broker().SetHolding("20002", kStockSz, 300, 11.00));
  ReadHoldings();
  CTradeListCtrl& list = Panel().m_listZhGf;
  ASSERT_GE(list.GetItemCount(), 1);
  const std::string fundsLine = Cell(0, 0);
  Panel().FillZhGfList();

  ASSERT_EQ(list.GetItemCount(), 3) << "the funds line and two securities";
  EXPECT_EQ(Cell(0, 0), fundsLine) << "row 0 is the funds line's";
  const int row = RowOf(kStock);
  ASSERT_GE(row, 1);
  EXPECT_EQ(Cell(row, 1), "2000");
  EXPECT_EQ(Cell(row, 8), "11.00") << "cost weighted by quantity";
  EXPECT_EQ(Cell(row, 11), kStock);
  EXPECT_EQ(Cell(row, 10), "") << "no strategy";
  EXPECT_EQ(Cell(row, 5), "");
  EXPECT_DOUBLE_EQ(Panel().m_dZhGfValue, 2000 * 10.00 + 300 * 12.00) << "the value of every holding";

  // Sold out at the broker: its row goes, the other stays, row 0 stays.
  ASSERT_TRUE(Host().Broker().SetHolding("20002", kStockSz, 0, 11.00));
  ReadHoldings();
  Panel().FillZhGfList();
  EXPECT_EQ(RowOf(kStockSz), -1);
  EXPECT_GE(RowOf(kStock), 1);
  EXPECT_EQ(Cell(0, 0).empty(), fundsLine.empty());
}

// Sold out, no money frozen: the host's total equals the available funds,
// which makes the funds parse compute the total from the funds row; the
// balance counts once, and so the funds line's assets.
TEST_F(HoldingsSummary, AfterASellOutTheTotalAssetsCountTheBalanceOnce) {
  ASSERT_TRUE(Host().Broker().SetHolding("20001", kStock, 3000, 10.00));
  ReadHoldings();
  ASSERT_TRUE(Host().Broker().SetHolding("20001", kStock, 0, 10.00));
  First()->bRefreshData = 1;
  First()->bRefreshFunds = 1;
  g_bFundsWake = 1;
  g_bFillsWake = 1;
  // The first parse that finds the holding gone is the one that computes.
  for (int i = 0; i < 300 && First()->nGfCount.load() != 0; ++i) Advance(50);
  ASSERT_EQ(First()->nGfCount.load(), 0);
  Advance(20);  // that parse's funds part
  double balance = 0, total = 0;
  {
    ScopedLock lock(*First()->pFundsLock1);
    balance = First()->Zj1.balance[0];
    total = First()->Zj1.total[0];
  }
  ASSERT_GT(balance, 0);
  EXPECT_DOUBLE_EQ(total, balance);
}

TEST_F(HoldingsSummary, AStrategyShowsItsKindAndTheDifference) {
  ASSERT_TRUE(Host().Broker().SetHolding("20001", kStock, 3000, 10.00));
  ReadHoldings();
  {
    ScopedLock lock(PositionStrategyLock);
    CwclInfo& s = PositionStrategyList.emplace_back();
    std::snprintf(s.zqdm, sizeof s.zqdm, "%s", kStock);
    s.setcode = 1;
    s.cwtype = 1;
    s.minjg = 5.0;
    s.maxjg = 15.0;
    s.minvol = 0;
    s.maxvol = 2000;  // at 10.00: target 1000
    s.ngzbs = -1;
  }
  Panel().FillZhGfList();
  {
    ScopedLock lock(PositionStrategyLock);
    PositionStrategyList.clear();
  }
  const int row = RowOf(kStock);
  ASSERT_GE(row, 1);
  EXPECT_EQ(Cell(row, 10), "等仓位比");
  EXPECT_EQ(Cell(row, 5), "卖2000");
}

}  // namespace
}  // namespace vip_test
