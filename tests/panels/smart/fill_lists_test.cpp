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

}  // namespace
}  // namespace zn_test
