// Fills carried into the order lists (WM_CJ_REFRESH on 8670, the fill rows
// of 8864 and 8938), the fill details 8158 and the funds list 8863.
#include <string>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "host/reply_tags.h"
#include "tests/panels/multiaccount/cached_orders.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class Fills : public VipFixture {
 protected:
  CTradeListCtrl& Cancel() { return Panel().m_listCancel; }
  CTradeListCtrl& AllWt() { return Panel().m_listAllWt; }
  CTradeListCtrl& Etf() { return Panel().m_listEtfWt; }
  CTradeListCtrl& Cjmx() { return Panel().m_listCjmx; }
  // The key is the account together with the order number, because two accounts may use the same
  // number.
  static int RowOf(CTradeListCtrl& list, ClientInfo* rec, const char* wtbh) {
    return list.FindRowByOrderKey(rec->szRequestAccount, wtbh);
  }
  // False for a code that is missing, has a null record or has nothing sellable; the index is read
  // under its lock.
  static bool Holds(ClientInfo* rec) {
    ScopedLock lock(*rec->pGfLock);
    auto it = rec->GfIndex.find(kStock);
    return it != rec->GfIndex.end() && it->second && it->second->kmsl > 0;
  }
  // Holdings requests share one function number, so the low word of the tag picks out the sellable
  // queries. The count runs over the whole log; callers compare two counts.
  size_t SellableQueries() {
    size_t n = 0;
    for (const auto& s : Sent(host::fn::kHoldings))
      if (LOWORD(s.tag) == host::tag::kSellable) ++n;
    return n;
  }
};

// Two accounts of the group use the same order number: each row keeps its
// own account's fill and state.
TEST_F(Fills, EachCancellableRowTakesItsOwnAccountsOrder) {
  CacheOrder(First(), {.wtbh = "7001", .quantity = 1000, .fills = {{300, 10.00}}});
  CacheOrder(Second(), {.wtbh = "7001", .quantity = 1000});
  Panel().FillWtList(TRUE);
  ASSERT_GE(RowOf(Cancel(), First(), "7001"), 0);
  ASSERT_GE(RowOf(Cancel(), Second(), "7001"), 0);
  // Changes the cache after the rows were made, so only the refresh message below can bring the
  // 1000 into the list.
  FillCached(Second(), "7001", 1000, false);

  Panel().SendMessage(WM_CJ_REFRESH);
  const int mine = RowOf(Cancel(), First(), "7001");
  const int other = RowOf(Cancel(), Second(), "7001");
  EXPECT_EQ(Cancel().GetCellText(mine, 6), "300");
  EXPECT_EQ(Cancel().GetRowStatus(mine), 0) << "the open order stays";
  EXPECT_EQ(Cancel().GetCellText(other, 6), "1000");
  // A retired row has status 2 but is still in the list, so RowOf finds it; the dirty flag checked
  // below is set along with it.
  EXPECT_EQ(Cancel().GetRowStatus(other), 2) << "the filled order is retired";
  EXPECT_EQ(Panel().m_bCancelListDirty, 1);
  EXPECT_EQ(Panel().m_bCjRefreshing, 0);
}

// The current account's fills of the entered sell code ask for the
// sellable quantity once per change; another account's never.
TEST_F(Fills, FillsOfTheSellCodeRequeryTheSellableQuantityOncePerChange) {
  Host().Broker().SetHolding("20001", kStock, 1000, 9.0);
  // Waits for the holding to reach the cache, at most 100 passes of 200 ms, and then asserts it,
  // so that a timeout fails here and not in the steps.
  for (int i = 0; i < 100 && !Holds(First()); ++i) Advance(200);
  ASSERT_TRUE(Holds(First()));
  SetText(vip::kSellCode, kStock);
  // Lets the panel act on the entered code before the steps begin to count queries.
  Advance(300);
  CacheOrder(First(), {.wtbh = "7101", .code = kStock, .side = 1, .quantity = 1000, .fills = {{200, 10.00}}});
  CacheOrder(Second(), {.wtbh = "7102", .code = kStock, .side = 1, .quantity = 1000});
  Panel().FillWtList(TRUE);
  // The account is a member function pointer, called on the running fixture. The filled value is
  // the order's total so far, not an increment.
  struct Step {
    const char* what;
    ClientInfo* (VipFixture::*account)() const;
    const char* wtbh;
    int filled;
    size_t queries;
  };
  // Order 7101 starts at 200 filled. Going to 500 is a change and asks once, 500 again is none,
  // and 1000 asks once more; 7102 belongs to the other account and asks nothing.
  const Step steps[] = {
      {"a further fill of the current account", &VipFixture::First, "7101", 500, 1},
      {"no new fill", &VipFixture::First, "7101", 500, 0},
      {"another account's fill", &VipFixture::Second, "7102", 300, 0},
      {"the current account's order filled up", &VipFixture::First, "7101", 1000, 1},
  };
  for (const Step& s : steps) {
    FillCached((this->*s.account)(), s.wtbh, s.filled, false);
    // Taken just before the message; SendMessage returns after the handler has run, so the
    // difference is this refresh's own queries.
    const size_t before = SellableQueries();
    Panel().SendMessage(WM_CJ_REFRESH);
    EXPECT_EQ(SellableQueries() - before, s.queries) << s.what;
  }
  EXPECT_EQ(Cancel().GetRowStatus(RowOf(Cancel(), First(), "7101")), 2);
}

TEST_F(Fills, FillDetailsOfAnOrderAndOfASecurity) {
  // Of the four fills only the 300 and the 200 may show. The last one carries hour 10 and minute
  // 5, by which its row is found below.
  CacheOrder(First(), {.wtbh = "7201",
                       .quantity = 1000,
                       .fills = {{300, 10.00}, {0, 10.00}, {100, 10.00, "-1"}, {200, 10.01, nullptr, 10, 5}}});
  CacheOrder(Second(), {.wtbh = "7202", .side = 1, .price = 10.20, .quantity = 500, .fills = {{500, 10.20}}});
  CacheOrder(Second(), {.wtbh = "7203", .code = kStockSz, .quantity = 100, .fills = {{100, 12.00}}, .market = 0});

  Panel().ShowWtCjDetail(First(), "7201");
  Advance(50);
  ASSERT_EQ(Cjmx().GetItemCount(), 2) << "no fill of quantity 0, none numbered -1";
  // The list keeps its query: user value 1 is 0 for an order and 1 for a security, user value 5 is
  // the side, with -1 for no choice of side.
  EXPECT_EQ(Cjmx().GetUserValue1(), 0);
  EXPECT_EQ(Cjmx().GetBoundAccount(), First());
  EXPECT_EQ(Cjmx().GetBoundAccountName(), "7201");
  EXPECT_EQ(Cjmx().GetUserValue5(), -1);
  // The order of the two rows is not assumed; the time 10:05 tells which one is the fill of 200.
  const int late = Cjmx().GetCellText(0, 9) == "10:05" ? 0 : 1;
  EXPECT_EQ(Cjmx().GetCellText(late, 5), "200");
  EXPECT_EQ(Cjmx().GetCellText(late, 6), "10.010") << "no decimals indicator: three";
  EXPECT_EQ(Cjmx().GetCellText(late, 3), "1000");
  EXPECT_EQ(Cjmx().GetCellText(late, 7), "7201");
  // A COLORREF is 0x00BBGGRR, so 0x0000FF is red.
  EXPECT_EQ(Cjmx().GetCellTextColor(late, 1), 0x0000FFu) << "a buy is red";

  struct Case {
    int side;
    int rows;
  };
  // In market 1 the stock has the two valid buys of 7201 and the one sell of 7202: three rows for
  // both sides, two for buys, one for sells. 7203 is another security.
  for (const Case& c : {Case{-1, 3}, Case{0, 2}, Case{1, 1}}) {
    Panel().ShowCodeCjDetail(kStock, 1, c.side);
    Advance(50);
    EXPECT_EQ(Cjmx().GetItemCount(), c.rows) << "side " << c.side;
    EXPECT_EQ(Cjmx().GetUserValue1(), 1);
    EXPECT_EQ(Cjmx().GetBoundKey(), kStock);
    EXPECT_EQ(Cjmx().GetUserValue5(), c.side);
  }
  Panel().ShowCodeCjDetail(kStock, 0, -1);
  EXPECT_EQ(Cjmx().GetItemCount(), 0) << "the market counts";

  // A null account changes nothing; an account no longer in the group
  // (logged out, its record maybe gone) is never read.
  Panel().ShowWtCjDetail(First(), "7201");
  Panel().ShowWtCjDetail(nullptr, "7201");
  EXPECT_EQ(Cjmx().GetItemCount(), 2);
  EXPECT_EQ(Cjmx().GetBoundAccountName(), "7201");
  // Reading through an address such as 0x10 would fault, so the test passes only if the account is
  // looked up by its pointer value first. The list is then emptied, whereas a null account left it
  // as it was.
  auto* gone = reinterpret_cast<ClientInfo*>(static_cast<std::uintptr_t>(0x10));
  Panel().ShowWtCjDetail(gone, "7201");
  EXPECT_EQ(Cjmx().GetItemCount(), 0);
}

TEST_F(Fills, TheRefreshersRepeatTheLastQueryWhileTheLowerPaneShowsIt) {
  CacheOrder(First(), {.wtbh = "7211", .quantity = 1000, .fills = {{300, 10.00}}});
  Panel().ShowCodeCjDetail(kStock, 1, -1);
  ASSERT_EQ(Cjmx().GetItemCount(), 1);
  // The cache now holds a second matching fill, so a repeated query shows two rows and a skipped
  // one leaves the single old row.
  CacheOrder(Second(), {.wtbh = "7212", .quantity = 400, .fills = {{400, 10.00}}});
  Panel().m_nLowerPane = 2;
  Panel().RepeatCjmxQuery();
  EXPECT_EQ(Cjmx().GetItemCount(), 1) << "not shown: not repeated";
  Panel().m_nLowerPane = 0;
  Panel().RepeatCjmxQuery();
  EXPECT_EQ(Cjmx().GetItemCount(), 2);
}

TEST_F(Fills, TheFundsListShowsEachAccountInOneCurrency) {
  {
    // The balances are set under their lock. Index 1 is the currency that FillZjList(1) shows,
    // here dollars; index 0 is yuan.
    ScopedLock lock(*First()->pFundsLock1);
    First()->Zj1.balance[1] = 1234.5;
    First()->Zj1.holdings204[1] = -3;
  }
  Panel().FillZjList(1);
  CTradeListCtrl& list = Panel().m_listZhZj;
  ASSERT_EQ(list.GetItemCount(), 2);
  // With two accounts in the group, the row that is not the second account's is the first's; the
  // order of rows is not assumed.
  int row = list.GetRowPclientinfo(0) == First() ? 0 : 1;
  EXPECT_EQ(list.GetCellText(row, 1), "美元");
  EXPECT_EQ(list.GetCellText(row, 2), "1234.500");
  EXPECT_EQ(list.GetCellText(row, 4), "-3.000");
  // In COLORREF order 0xFF0000 is blue; the -3 set above makes the loss.
  EXPECT_EQ(list.GetCellTextColor(row, 0), 0xFF0000u) << "a loss is blue";
  Panel().FillZjList(0);
  row = list.GetRowPclientinfo(0) == First() ? 0 : 1;
  EXPECT_EQ(list.GetCellText(row, 1), "人民币");
  EXPECT_NE(list.GetCellText(row, 2).find('.'), std::string::npos);
  // Counts the point and what follows it: a text such as 0.00 has length 4 and its point at 1,
  // which gives 3, so two decimals. The dollar amounts above have three.
  EXPECT_EQ(list.GetCellText(row, 2).size() - list.GetCellText(row, 2).find('.'), 3u) << "two decimals";
  Panel().FillZjList(3);
  EXPECT_EQ(list.GetItemCount(), 0) << "no such currency";
}

TEST_F(Fills, OrdersTheFillListNamesAreRewrittenInTheirOwnRows) {
  // The average comes from the fills: (400 * 10.00 + 600 * 10.10) / 1000 = 10.06, shown as 10.060.
  CacheOrder(First(), {.wtbh = "7301", .quantity = 1000, .fills = {{400, 10.00}, {600, 10.10}}});
  CacheOrder(First(), {.wtbh = "7302", .quantity = 300, .fills = {{100, 10.00}}, .etf = true});
  CacheOrder(First(), {.wtbh = "7303", .side = 1, .quantity = 500, .finished = true});
  CacheOrder(First(), {.wtbh = "7304", .quantity = 100, .fills = {{100, 10.00}}});
  CacheOrder(Second(), {.wtbh = "7304", .quantity = 300, .fills = {{200, 10.00}}});
  // Filled by the broker's count but without a fill record and with an answered average of 0, so
  // there is no price to show and the cell must stay blank.
  CacheOrder(First(), {.wtbh = "7305", .quantity = 100, .answeredAverage = 0, .filled = 100});
  for (const char* wtbh : {"7301", "7302", "7303", "7304", "7305"}) NameInFillList(First(), wtbh, kStock, 1);
  NameInFillList(Second(), "7304", kStock, 1);
  // The filter must be off for the first fill, so that the cancelled 7303 gets a row which the
  // later pass can retire.
  Panel().m_bFilterAllCancelled = 0;
  Panel().FillAllWtList();
  const int rowsBefore = AllWt().GetItemCount();

  Panel().RefreshCjWtRows();
  EXPECT_EQ(AllWt().GetItemCount(), rowsBefore) << "rows found, none added twice";
  int r = RowOf(AllWt(), First(), "7301");
  ASSERT_GE(r, 0);
  EXPECT_EQ(AllWt().GetCellText(r, 7), "10.060") << "no decimals indicator: three";
  EXPECT_EQ(AllWt().GetCellText(r, 8), "1000");
  EXPECT_EQ(AllWt().GetCellText(r, 9), "");
  EXPECT_EQ(RowOf(AllWt(), First(), "7302"), -1);
  EXPECT_GE(RowOf(Etf(), First(), "7302"), 0) << "an ETF order's row is in 8938";
  r = RowOf(AllWt(), First(), "7303");
  ASSERT_GE(r, 0);
  // 7303 is finished with nothing filled, so its whole 500 counts as cancelled.
  EXPECT_EQ(AllWt().GetCellText(r, 10), "500") << "cancelled, filter off: stays";
  EXPECT_EQ(AllWt().GetRowStatus(r), 0);
  EXPECT_EQ(AllWt().GetCellText(RowOf(AllWt(), First(), "7304"), 8), "100");
  EXPECT_EQ(AllWt().GetCellText(RowOf(AllWt(), Second(), "7304"), 8), "200");
  EXPECT_EQ(AllWt().GetCellText(RowOf(AllWt(), First(), "7305"), 7), "") << "no fills, no average";

  // Filter on: the cancelled order without a fill is retired.
  Panel().m_bFilterAllCancelled = 1;
  // Only the filter has changed since the last pass, so the new status comes from it. The row is
  // marked 2 and left for the clean-up, which is why it is still found.
  Panel().RefreshCjWtRows();
  r = RowOf(AllWt(), First(), "7303");
  ASSERT_GE(r, 0);
  EXPECT_EQ(AllWt().GetRowStatus(r), 2);
  EXPECT_EQ(Panel().m_bWtCleanupPending, 1);
  EXPECT_EQ(Panel().m_bCleanupWtPending, 1) << "the clean-up timer runs";

  // One order's row by its account.
  FillCached(Second(), "7304", 300, false);
  // Order number 7304 exists in both accounts; only the row of the given account may move from 200
  // to 300, while the other stays at 100.
  Panel().RefreshWtRow("7304", Second());
  EXPECT_EQ(AllWt().GetCellText(RowOf(AllWt(), Second(), "7304"), 8), "300");
  EXPECT_EQ(AllWt().GetCellText(RowOf(AllWt(), First(), "7304"), 8), "100");
}

}  // namespace
}  // namespace vip_test
