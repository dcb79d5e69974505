// The history fills list 8923: one answer of the history service for the
// last ten days, the linked security or all, and WM_HISTORY_REFRESH.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/stock_data.h"
#include "hostsim/history_fills.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "tests/panels/multiaccount/cached_orders.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

// With lParam 1 the panel just empties the list; with 0 or 7 it also asks the history service
// again, and the new rows are there when SendMessage returns.
constexpr UINT kHistoryRefresh = WM_USER + 21026;

class HistoryFills : public VipFixture {
 protected:
  // Keeps the base SetUp from opening the panel, so that the history service is installed on the
  // port before OpenPanel runs.
  HistoryFills() { openAtSetUp_ = false; }
  void SetUp() override {
    VipFixture::SetUp();
    history_.Install(Port());
    OpenPanel();
  }
  CTradeListCtrl& List() { return Panel().m_listHistoryCj; }
  // Packs the day as one decimal number: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
  static int DateNumber(int daysAgo) {
    const CTime day(fyx::CrtTime() - daysAgo * 86400LL);
    return day.GetYear() * 10000 + day.GetMonth() * 100 + day.GetDay();
  }
  // Side 0 is listed as 买入 and side 1 as 卖出. The kind comes from the record First() returns, so
  // call this after the base SetUp.
  hostsim::SimHistoryFills::Fill Fill(const char* code, int side, double price, int quantity, int daysAgo) {
    hostsim::SimHistoryFills::Fill f;
    const CTime day(fyx::CrtTime() - daysAgo * 86400LL);
    f.year = day.GetYear();
    f.month = day.GetMonth();
    f.day = day.GetDay();
    f.hour = 9;
    f.minute = 31;
    f.second = 5;
    f.code = code;
    f.name = "名称";
    f.side = side;
    f.price = price;
    f.quantity = quantity;
    f.orderNumber = "W1";
    f.fillNumber = "C1";
    f.gddm = "A123";
    f.accountId = "20001";
    f.kind = First()->nKind;
    return f;
  }
  // An empty date finds the fill without one. The result is -1 when no row matches, so check it
  // before using it as a row number.
  int RowOfDate(const std::string& date) {
    for (int r = 0; r < List().GetItemCount(); ++r)
      if (List().GetCellText(r, 0) == date) return r;
    return -1;
  }
  hostsim::SimHistoryFills history_;
};

TEST_F(HistoryFills, OneRowPerFillOfTheLastTenDaysNewestFirst) {
  history_.Add(Fill(kStock, 0, 10.5, 300, 3));
  auto late = Fill(kStockSz, 1, 10.126, 200, 1);
  late.hour = 0;  // no time shown, also for a fill after midnight
  history_.Add(late);
  auto undated = Fill(kStock, 1, 9.9, 100, 2);
  undated.year = 0;
  history_.Add(undated);
  history_.Add(Fill(kStock, 0, 9.0, 100, 11));  // before the period

  Panel().SendMessage(kHistoryRefresh, 0, 0);
  Advance(50);
  const auto queries = history_.Queries();
  ASSERT_FALSE(queries.empty());
  // Market 0xFFFF with an empty code asks for all securities.
  EXPECT_EQ(queries.back().market, 0xFFFF);
  EXPECT_STREQ(queries.back().code, "");
  EXPECT_EQ(queries.back().lastDay, DateNumber(0));
  // The period reaches back to the day ten days ago, so the fill of 11 days ago lies one day
  // outside it.
  EXPECT_EQ(queries.back().firstDay, DateNumber(10));
  EXPECT_EQ(queries.back().count, Panel().m_nZhMemberCount);

  // Four fills were added: the one before the period is left out, while the undated one keeps its
  // row although no date places it in the period.
  ASSERT_EQ(List().GetItemCount(), 3);
  const CTime d1(fyx::CrtTime() - 86400), d3(fyx::CrtTime() - 3 * 86400);
  const std::string newest = Format("%04d-%02d-%02d", d1.GetYear(), d1.GetMonth(), d1.GetDay());
  EXPECT_EQ(List().GetCellText(0, 0), newest) << "sorted by date, newest first";
  const int r1 = RowOfDate(newest);
  EXPECT_EQ(List().GetCellText(r1, 1), "") << "hour 0: no time";
  EXPECT_EQ(List().GetCellText(r1, 4), "卖出");
  EXPECT_EQ(List().GetCellText(r1, 5), "10.13") << "always two decimals";
  // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is blue for the sale and 0x0000FF, checked
  // below, is red for the purchase.
  EXPECT_EQ(List().GetCellTextColor(r1, 6), 0xFF0000u);
  const int r3 = RowOfDate(Format("%04d-%02d-%02d", d3.GetYear(), d3.GetMonth(), d3.GetDay()));
  ASSERT_GE(r3, 0);
  EXPECT_EQ(List().GetCellText(r3, 1), "09:31:05");
  EXPECT_EQ(List().GetCellText(r3, 2), "20001");
  EXPECT_EQ(List().GetCellText(r3, 4), "买入");
  EXPECT_EQ(List().GetCellText(r3, 6), "300");
  EXPECT_EQ(List().GetCellText(r3, 7), "C1");
  EXPECT_EQ(List().GetCellText(r3, 8), "W1");
  EXPECT_EQ(List().GetCellText(r3, 10), "A123");
  EXPECT_EQ(List().GetRowZqdm(r3), kStock);
  EXPECT_EQ(List().GetRowRealzjzh(r3), "20001");
  EXPECT_EQ(List().GetCellTextColor(r3, 0), 0x0000FFu);
  EXPECT_GE(RowOfDate(""), 0) << "a fill without a date";
}

TEST_F(HistoryFills, LinkedQuotesAskForTheLinkedSecurityOnly) {
  struct Case {
    const char* code;
    unsigned market;
    const char* asked;
    unsigned askedMarket;
  };
  // With an empty code the link names no security: the query then falls back to all of them, and
  // the link's market 1 gives way to 0xFFFF.
  for (const Case& c : {Case{kStock, 1, kStock, 1}, Case{"", 1, "", 0xFFFF}}) {
    host::LinkStockInfo link{};
    std::snprintf(link.code, sizeof link.code, "%s", c.code);
    link.market = static_cast<std::uint16_t>(c.market);
    // The member is a raw buffer that holds a LinkStockInfo at its start; clearing it whole keeps
    // bytes of the previous case out of this one.
    std::memset(Panel().m_linkHq, 0, sizeof Panel().m_linkHq);
    std::memcpy(Panel().m_linkHq, &link, sizeof link);
    Panel().m_bLinkQuote = 1;
    Panel().SendMessage(kHistoryRefresh, 0, 0);
    ASSERT_FALSE(history_.Queries().empty());
    EXPECT_STREQ(history_.Queries().back().code, c.asked) << c.code;
    EXPECT_EQ(history_.Queries().back().market, c.askedMarket) << c.code;
  }
}

TEST_F(HistoryFills, TheRefreshMessageEmptiesRefillsAndReloadsTheMergedHistory) {
  history_.Add(Fill(kStock, 0, 10.0, 100, 1));
  struct Case {
    const char* what;
    LPARAM lp;
    bool merge;
    int rows;
    size_t queries;  // the history list's, and the fills list's while merged
  };
  const Case cases[] = {
      {"only empty", 1, false, 0, 0},
      {"refill", 0, false, 1, 1},
      {"refill and reload the merged history", 7, true, 1, 2},
  };
  for (const Case& c : cases) {
    Panel().m_bMergeHistory = c.merge ? 1 : 0;
    // Put back before each message, so that a reload in one case cannot change what the next one
    // starts from.
    Panel().m_nHistoryDaysLoaded = 5;
    Panel().m_strHistoryDays = "5";
    // Queries pile up over the cases, so the difference is compared and not the total.
    const size_t before = history_.Queries().size();
    Panel().SendMessage(kHistoryRefresh, 0, c.lp);
    EXPECT_EQ(List().GetItemCount(), c.rows) << c.what;
    EXPECT_EQ(history_.Queries().size() - before, c.queries) << c.what;
  }
}

// Every failure leaves the list empty; a torn tail is left out; nothing is
// read beyond the buffer the panel gave.
TEST_F(HistoryFills, AShortOrMalformedAnswerLeavesOnlyWholeRecords) {
  struct Case {
    const char* what;
    int records, trailing;
    int firstSize, secondSize;
    int rows;
  };
  constexpr int kAsGiven = hostsim::SimHistoryFills::kAsGiven;
  // With no records the trailing bytes are the whole answer, hence 200 and 168 in the first two
  // cases. A second size of 1 << 20 still yields the one real record, while a negative second size
  // or a huge first size drops even that.
  const Case cases[] = {
      {"169 to 298 bytes", 0, 200, kAsGiven, kAsGiven, 0},
      {"below the least answer", 0, 168, kAsGiven, kAsGiven, 0},
      {"two records and a torn third", 2, 150, kAsGiven, kAsGiven, 2},
      {"a second size beyond the buffer", 1, 0, kAsGiven, 1 << 20, 1},
      {"a negative second size", 1, 0, kAsGiven, -5, 0},
      {"an absurd first size", 1, 0, 0x7FFFFFF0, kAsGiven, 0},
  };
  for (const Case& c : cases) {
    // Fills of the previous case would otherwise be counted again.
    history_.Reset();
    for (int i = 0; i < c.records; ++i) history_.Add(Fill(kStock, 0, 10.0, 100, 1 + i));
    history_.SetTrailing(c.trailing);
    history_.SetSizes(c.firstSize, c.secondSize);
    Panel().SendMessage(kHistoryRefresh, 0, 0);
    // The negative size comes right after a case that left one row, so its 0 also shows that old
    // rows go when an answer fails.
    EXPECT_EQ(List().GetItemCount(), c.rows) << c.what;
  }
}

}  // namespace
}  // namespace vip_test
