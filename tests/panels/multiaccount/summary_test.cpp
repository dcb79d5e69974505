// The summary list 9077: today's fills of the group per security, the day
// arbitrage, the net quantity and the day's profit at the current price
// (from the host's quote store, or by a quote query when the store lacks
// the security), merged with the history fills while "合并" is on.
#include <string>

#include <gtest/gtest.h>

#include "hostsim/history_fills.h"
#include "platform/kernel/clock.h"
#include "tests/panels/multiaccount/cached_orders.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class Summary : public VipFixture {
 protected:
  // The base SetUp is told not to open the panel, so that the history source is already installed
  // in the port when SetUp below opens it.
  Summary() { openAtSetUp_ = false; }
  void SetUp() override {
    VipFixture::SetUp();
    history_.Install(Port());
    OpenPanel();
    // The rate can only be set once the panel exists. The day arbitrage of 296.31 in the first
    // test rests on it.
    Panel().m_dFeeRate = 0.0003;
  }
  CTradeListCtrl& List() { return Panel().m_listMmtj; }
  int RowOf(const std::string& code) {
    for (int r = 0; r < List().GetItemCount(); ++r)
      if (List().GetRowZqdm(r) == code) return r;
    return -1;
  }
  // A security without a row gives a marker text, so a missing row shows up as a readable mismatch
  // and row -1 is never read.
  std::string Cell(const std::string& code, int column) {
    const int r = RowOf(code);
    return r >= 0 ? List().GetCellText(r, column) : "(no row)";
  }
  // The box is set before the message goes out: a WM_COMMAND sent by hand does not toggle the box
  // as a real click does, and the handler would find the old state.
  void ClickMerge(bool on) {
    ::CheckDlgButton(PanelWnd(), static_cast<int>(vip::kMergeHistoryCheck), on ? BST_CHECKED : BST_UNCHECKED);
    Panel().SendMessage(WM_COMMAND, MAKEWPARAM(vip::kMergeHistoryCheck, BN_CLICKED),
                        reinterpret_cast<LPARAM>(Item(vip::kMergeHistoryCheck)));
  }
  // The date is counted back from the test clock in steps of 86,400 seconds. The fill belongs to
  // the first account, and the code serves as its name too.
  void HistoryFill(const char* code, int side, double price, int quantity, int daysAgo) {
    hostsim::SimHistoryFills::Fill f;
    const CTime day(fyx::CrtTime() - daysAgo * 86400LL);
    f.year = day.GetYear();
    f.month = day.GetMonth();
    f.day = day.GetDay();
    f.hour = 10;
    f.code = code;
    f.name = code;
    f.side = side;
    f.price = price;
    f.quantity = quantity;
    f.accountId = "20001";
    f.kind = First()->nKind;
    history_.Add(f);
  }
  hostsim::SimHistoryFills history_;
};

// 1,000 bought at 10.00 over two accounts (one by its fills, one by the
// answered average), 600 sold at 10.50, fee 0.0003, current price 10.20.
TEST_F(Summary, TheDayOverTheGroupAtTheCurrentPriceFromEitherQuoteSource) {
  CacheOrder(First(), {.wtbh = "8001", .quantity = 600, .fills = {{600, 10.00}}});
  CacheOrder(Second(), {.wtbh = "8002", .quantity = 400, .answeredAverage = 10.00, .filled = 400});
  CacheOrder(First(), {.wtbh = "8003", .side = 1, .price = 10.40, .quantity = 600,
                       .fills = {{300, 10.40}, {300, 10.60}}});
  Host().Quotes().Move(kStock, 10.20);
  struct Source {
    const char* what;
    bool store;
    size_t queries;
  };
  for (const Source& s : {Source{"the quote store", true, 0}, Source{"a quote query", false, 1}}) {
    Port().SetQuotesConnected(s.store);
    // The hub's record of sent requests still holds those of the earlier round, so only the
    // difference tells what this refresh asked for.
    const size_t before = Sent(host::fn::kQuote).size();
    Panel().SendMessage(WM_USER + 21043);  // WM_FORCE_REFRESH
    Advance(50);
    EXPECT_EQ(Sent(host::fn::kQuote).size() - before, s.queries) << s.what;
    EXPECT_EQ(Cell(kStock, 1), "1000") << s.what;
    EXPECT_EQ(Cell(kStock, 2), "10.00");
    EXPECT_EQ(Cell(kStock, 3), "600");
    EXPECT_EQ(Cell(kStock, 4), "10.50");
    // The 600 shares traded both ways earn 600 × (10.50 - 10.00) = 300.00; the fee is 0.0003 ×
    // (6,000 + 6,300) = 3.69, which leaves 296.31.
    EXPECT_EQ(Cell(kStock, 5), "296.31") << "day arbitrage after fees";
    EXPECT_EQ(Cell(kStock, 6), "400");
    // 6,300 received less 10,000 paid plus the 400 still held at 10.20 (4,080) makes 380.00; no
    // fee is taken off in this column.
    EXPECT_EQ(Cell(kStock, 7), "380.00") << s.what;
    EXPECT_EQ(List().GetCellTextColor(RowOf(kStock), 0), 0x0000FFu);
    EXPECT_EQ(List().GetRowNbsflag(RowOf(kStock)), -1) << "a click shows both sides";
  }
}

TEST_F(Summary, WhatCountsOnWhichSide) {
  CacheOrder(First(), {.wtbh = "8101", .code = kStockSz, .quantity = 500, .fills = {{500, 12.00}}, .market = 0});
  CacheOrder(First(), {.wtbh = "8102", .side = 6, .quantity = 200, .fills = {{200, 10.00}}});
  CacheOrder(First(), {.wtbh = "8103", .side = 0, .quantity = 300, .fills = {{300, 10.00}}, .etf = true});
  CacheOrder(First(), {.wtbh = "8104", .side = 0, .quantity = 300});
  // This code is not one of the two securities the fixture gives the host, and the order tells its
  // filled quantity but no price.
  CacheOrder(First(), {.wtbh = "8105", .code = "600999", .quantity = 100, .filled = 100});
  Host().Quotes().Move(kStockSz, 12.50);
  Panel().FillMmtjList();
  Advance(50);
  // Bought only, current price known.
  EXPECT_EQ(Cell(kStockSz, 3), "0");
  EXPECT_EQ(Cell(kStockSz, 5), "");
  // Nothing was sold, so the arbitrage cell is empty rather than zero, while the 500 held gain 500
  // × (12.50 - 12.00) = 250.00.
  EXPECT_EQ(Cell(kStockSz, 6), "500");
  EXPECT_EQ(Cell(kStockSz, 7), "250.00");
  // Kind 6 is a sell; the ETF order and the unfilled one are left out.
  EXPECT_EQ(Cell(kStock, 1), "0");
  EXPECT_EQ(Cell(kStock, 3), "200");
  // Filled, neither fills nor an average, no price to be had.
  EXPECT_EQ(Cell("600999", 2), "0.00");
  EXPECT_EQ(Cell("600999", 7), "0.00");
  EXPECT_EQ(List().GetItemCount(), 3);
}

TEST_F(Summary, MergedHistoryAddsItsSecuritiesAndWeighsTheAverages) {
  HistoryFill(kStock, 0, 9.80, 1000, 2);
  HistoryFill(kStockSz, 1, 12.00, 200, 2);
  CacheOrder(First(), {.wtbh = "8201", .quantity = 1000, .fills = {{1000, 10.00}}});
  SetText(vip::kHistoryDays, "5");
  ClickMerge(true);
  Advance(50);
  EXPECT_EQ(SysSettings.tjlscj, 1);
  EXPECT_FALSE(::IsWindowEnabled(Item(vip::kHistoryDays))) << "the day count is fixed while merged";
  EXPECT_EQ(Cell(kStock, 1), "2000");
  // (1,000 × 9.80 + 1,000 × 10.00) / 2,000 = 9.90: the history fill weighs by its quantity like a
  // fill of today.
  EXPECT_EQ(Cell(kStock, 2), "9.90");
  EXPECT_EQ(Cell(kStockSz, 3), "200") << "traded only in the history period";

  ClickMerge(false);
  Advance(50);
  EXPECT_EQ(SysSettings.tjlscj, 0);
  EXPECT_TRUE(::IsWindowEnabled(Item(vip::kHistoryDays)));
  EXPECT_EQ(Cell(kStock, 1), "1000");
  EXPECT_EQ(RowOf(kStockSz), -1);
}

TEST_F(Summary, TheDayCountTakesDigitsOnlyAndRebuildsNothing) {
  CacheOrder(First(), {.wtbh = "8301", .quantity = 100, .fills = {{100, 10.00}}});
  Panel().FillMmtjList();
  ASSERT_EQ(List().GetItemCount(), 1);
  // Cached after the list was built, this order would appear as a second row if typing the day
  // count rebuilt the list; the count of 1 below depends on it.
  CacheOrder(First(), {.wtbh = "8302", .code = kStockSz, .quantity = 100, .fills = {{100, 12.00}}, .market = 0});
  const size_t asked = history_.Queries().size();
  // The field is emptied first, so that the typed digit is its whole text.
  SetText(vip::kHistoryDays, "");
  Type(vip::kHistoryDays, "7");
  EXPECT_EQ(SysSettings.nlscjnum, 7);
  Type(vip::kHistoryDays, "a");
  EXPECT_EQ(Text(vip::kHistoryDays), "7") << "a letter is refused";
  EXPECT_EQ(SysSettings.nlscjnum, 7);
  EXPECT_EQ(List().GetItemCount(), 1) << "no list rebuilt";
  EXPECT_EQ(history_.Queries().size(), asked) << "no history asked for";
}

}  // namespace
}  // namespace vip_test
