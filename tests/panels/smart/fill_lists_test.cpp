// The full refill of the fills list 8158: the fills chained to the cached
// orders, then the account's ETF list (fills parked until their order is
// cached) with the order's quantity and price left empty; a parked fill
// that has found its order shows once, from the order's chain.
#include <string>

#include <gtest/gtest.h>

#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "module/order_record.h"
#include "tests/panels/smart/smart_fixture.h"
#include "tests/panels/warrant/list_data.h"

namespace zn_test {
namespace {

class FillLists : public SmartFixture {
 protected:
  CTradeListCtrl& List() { return Panel().m_listCj; }
  int RowsOf(const std::string& wtbh) {
    int n = 0;
    for (int i = 0; i < List().GetItemCount(); ++i) n += List().GetCellText(i, 7) == wtbh ? 1 : 0;
    return n;
  }
  int RowOf(const std::string& wtbh) {
    for (int i = 0; i < List().GetItemCount(); ++i)
      if (List().GetCellText(i, 7) == wtbh) return i;
    return -1;
  }
};

TEST_F(FillLists, TheFullRefillAddsTheParkedFillsOnceAndWithoutAnOrder) {
  ClientInfo* rec = Account(0);
  const CjData parked = qz_test::Fill(300, 10.05, "F9001");
  AddEtfWtRecord(rec, &parked, "9001", "浦发银行", kStock);

  Panel().FillAllCjList();
  const int row = RowOf("9001");
  ASSERT_GE(row, 0) << "a fill waiting for its order is listed";
  EXPECT_EQ(List().GetCellText(row, 5), "300");
  EXPECT_EQ(List().GetCellText(row, 6), "10.05");
  EXPECT_TRUE(List().GetCellText(row, 3).empty()) << "no order quantity without the order";
  EXPECT_TRUE(List().GetCellText(row, 4).empty());
  EXPECT_EQ(List().GetCellTextColor(row, 3), static_cast<COLORREF>(0));
  EXPECT_EQ(List().GetRowPclientinfo(row), rec);

  // The order comes: the fill moves into its chain and is listed from there.
  qz_test::CacheOrder(rec, {"9001", kStock, "浦发银行", 0, 1000, 10.05});
  UpdateEtfWtState(rec, "9001");
  Panel().FillAllCjList();
  EXPECT_EQ(RowsOf("9001"), 1) << "the applied fill is not shown twice";
  const int chained = RowOf("9001");
  ASSERT_GE(chained, 0);
  EXPECT_EQ(List().GetCellText(chained, 3), "1000") << "now with its order";
}

// Order and fill prices by the order's decimals flag, in the fills list
// and the fill summary.
TEST_F(FillLists, PricesFollowTheOrdersDecimalsFlag) {
  ClientInfo* rec = Account(0);
  struct Case {
    const char* wtbh;
    int flag;
    const char* text;
  } cases[] = {{"9301", 2, "10.50"}, {"9302", 0, "10.500"}};
  for (const Case& c : cases) {
    WtRecord* r = qz_test::CacheOrder(rec, {c.wtbh, kStock, "浦发银行", 0, 1000, 10.5});
    ASSERT_NE(r, nullptr);
    {
      ScopedLock lock(*rec->pWtLock);
      r->qhxsflag = c.flag;
    }
    qz_test::ChainFill(rec, c.wtbh, qz_test::Fill(100, 10.5, (std::string("F") + c.wtbh).c_str()));
  }
  Panel().FillAllCjList();
  Panel().FillAllCjSummary();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wtbh);
    const int row = RowOf(c.wtbh);
    ASSERT_GE(row, 0);
    EXPECT_EQ(List().GetCellText(row, 4), c.text) << "order price";
    EXPECT_EQ(List().GetCellText(row, 6), c.text) << "fill price";
    CTradeListCtrl& summary = Panel().m_listCjHz;
    std::string price = "(no row)";
    for (int i = 0; i < summary.GetItemCount(); ++i)
      if (summary.GetRowWtbh(i) == c.wtbh) price = summary.GetCellText(i, 4) + " " + summary.GetCellText(i, 6);
    EXPECT_EQ(price, std::string(c.text) + " " + c.text) << "summary: order price and average";
  }
}

}  // namespace
}  // namespace zn_test
