// The warrant panel's fills lists (detail and summary, added to from the
// new fills or rebuilt from all fills) and the fills refresh that gives the
// orders list its filled quantities and final states.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "accounts/fill_lists.h"
#include "accounts/fills_worker.h"
#include "panels/warrant/qz_panel.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/list_data.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {
namespace {

// Feeds fills to the panel by separate routes and reads the resulting list cells. NewFill
// registers a fill with the account's new fills, which FillCjList and FillCjSummary show;
// ChainFill hangs one on a cached order, where the full reload finds it. A test that needs both
// passes, or a summary, therefore supplies the same fill both ways. The refresh tests instead send
// WM_CJ_REFRESH and read the orders list. SetUp empties all three lists, so row counts start from
// zero.
class Fills : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Cj().DeleteAllRows();
    CjHz().DeleteAllRows();
    Panel().m_lstWt.DeleteAllRows();
    Panel().m_strPriceFmt = "%.3f";
  }
  CTradeListCtrl& Cj() { return Panel().m_lstCj; }
  CTradeListCtrl& CjHz() { return Panel().m_lstCjHz; }
  // The name is the same whatever the code, so a test about the kind of security varies the code
  // alone.
  void NewFill(const char* wtbh, const char* code, const CjData& c) {
    NewEtfWtRecord(Account(), &c, wtbh, "江铜CWB1", code);
  }
  // Gives -1 when no row carries the number, so callers assert on the result before they use it as
  // a row index.
  int SummaryRow(const std::string& wtbh) {
    for (int i = 0; i < CjHz().GetItemCount(); ++i)
      if (CjHz().GetRowWtbh(i) == wtbh) return i;
    return -1;
  }
};

TEST_F(Fills, AFillOfAnUnknownOrderHasNoOrderCellsAndTwoDecimals) {
  // Order 7001 was never cached, so the order's quantity and price cells stay empty. The amount is
  // 500 x 1.234 = 617.00, and the price is cut to 1.23 for display only.
  NewFill("7001", kWarrant, Fill(500, 1.234, "c1", 9, 31, 5));
  Panel().FillCjList();
  Panel().FillCjSummary();
  ASSERT_EQ(Cj().GetItemCount(), 1);
  EXPECT_EQ(Cj().GetCellText(0, 0), "江铜CWB1");
  EXPECT_EQ(Cj().GetCellText(0, 1), "买入");
  EXPECT_EQ(Cj().GetCellText(0, 2), "");
  EXPECT_EQ(Cj().GetCellText(0, 3), "");
  EXPECT_EQ(Cj().GetCellText(0, 4), "500");
  EXPECT_EQ(Cj().GetCellText(0, 5), "617.00");
  EXPECT_EQ(Cj().GetCellText(0, 6), "1.23");
  EXPECT_EQ(Cj().GetCellText(0, 7), "7001");
  EXPECT_EQ(Cj().GetCellText(0, 8), "c1");
  EXPECT_EQ(Cj().GetCellText(0, 9), "09:31:05");
  EXPECT_EQ(CjHz().GetItemCount(), 0) << "no summary without the order";
}

// The detail's 标志 cell names the fill's side, as the summary's does, not
// the host's status text of the fill ("成交"), in the new-fills pass and in
// the full reload alike.
TEST_F(Fills, TheDetailsSideCellNamesBuyOrSellNotTheFillsStatus) {
  CacheOrder(Account(), {"7601", kWarrant, "江铜CWB1", 1, 1000, 1.234});
  CjData sold = Fill(200, 1.234, "c1", 10, 0, 0, 1);
  // The status text differs from both side names, so a cell filled from it would show up in the
  // checks.
  std::snprintf(sold.szRemark, sizeof sold.szRemark, "%s", "成交");
  // The same fill goes in by both routes: the chain serves the full reload, the new-fills entry
  // serves FillCjList.
  ChainFill(Account(), "7601", sold);
  NewFill("7601", kWarrant, sold);
  Panel().FillCjList();
  ASSERT_EQ(Cj().GetItemCount(), 1);
  EXPECT_EQ(Cj().GetCellText(0, 1), "卖出");
  Panel().FillAllCjList();
  Advance(100);
  ASSERT_EQ(Cj().GetItemCount(), 1);
  EXPECT_EQ(Cj().GetCellText(0, 1), "卖出");
}

TEST_F(Fills, TwoNewFillsOfOneOrderGiveTwoDetailRowsAndOneWeightedSummary) {
  CacheOrder(Account(), {"7101", kWarrant, "江铜CWB1", 0, 1000, 1.234});
  ChainFill(Account(), "7101", Fill(100, 1.200, "c1"));
  ChainFill(Account(), "7101", Fill(300, 1.240, "c2"));
  NewFill("7101", kWarrant, Fill(100, 1.200, "c1"));
  NewFill("7101", kWarrant, Fill(300, 1.240, "c2"));
  Panel().FillCjList();
  Panel().FillCjSummary();
  ASSERT_EQ(Cj().GetItemCount(), 2);
  EXPECT_EQ(Cj().GetCellText(0, 2), "1000");
  EXPECT_EQ(Cj().GetCellText(0, 3), "1.234");  // the order's decimals
  ASSERT_EQ(CjHz().GetItemCount(), 1);
  EXPECT_EQ(CjHz().GetCellText(0, 2), "7101");
  EXPECT_EQ(CjHz().GetCellText(0, 5), "1.230");  // (100 x 1.20 + 300 x 1.24) / 400
  EXPECT_EQ(CjHz().GetCellText(0, 6), "400");
  // What is left of the order: 1000 - 400 = 600.
  EXPECT_EQ(CjHz().GetCellText(0, 7), "600");
}

TEST_F(Fills, ALaterFillUpdatesTheSummaryRowInPlace) {
  CacheOrder(Account(), {"7201", kWarrant, "江铜CWB1", 0, 1000, 1.234});
  ChainFill(Account(), "7201", Fill(200, 1.200, "c1"));
  NewFill("7201", kWarrant, Fill(200, 1.200, "c1"));
  Panel().FillCjSummary();
  const int r = SummaryRow("7201");
  ASSERT_GE(r, 0);
  // A marker in a cell that an update does not touch: it survives only if the row is updated, and
  // would be lost if the row were deleted and added again.
  CjHz().SetCellText(r, 1, "kept");
  FreeAccountAuxList(Account());  // the next analysis starts a new list
  ChainFill(Account(), "7201", Fill(800, 1.300, "c2"));
  NewFill("7201", kWarrant, Fill(800, 1.300, "c2"));
  Panel().FillCjSummary();
  ASSERT_EQ(CjHz().GetItemCount(), 1);
  EXPECT_EQ(CjHz().GetCellText(r, 1), "kept");
  // The average covers the order's whole chain, not just the latest fill: (200 x 1.20 + 800 x
  // 1.30) / 1000 = 1.280. The first fill still counts although the list of new fills was freed in
  // between.
  EXPECT_EQ(CjHz().GetCellText(r, 5), "1.280");
  EXPECT_EQ(CjHz().GetCellText(r, 6), "1000");
  // Nothing is left of the order, and a remainder of zero is shown as an empty cell.
  EXPECT_EQ(CjHz().GetCellText(r, 7), "");
}

TEST_F(Fills, TheFullReloadSkipsCancellationsAndShowsParkedFillsOnce) {
  CacheOrder(Account(), {"7301", kWarrant, "江铜CWB1", 0, 1000, 1.234});
  ChainFill(Account(), "7301", Fill(400, 1.234, "c1", 10, 0, 1));
  ChainFill(Account(), "7301", Fill(100, 1.234, "-1", 10, 0, 2), false);  // a cancellation record
  const CjData parked = Fill(50, 1.1, "p1", 10, 0, 3);
  // Number 7399 has no cached order, so this fill gets a detail row without order cells and no
  // summary row.
  AddEtfWtRecord(Account(), &parked, "7399", "江铜CWB1", kWarrant);
  // A leftover row that the reload must remove; otherwise the count below would be three.
  Cj().InsertRow(0, "stale", 0, 0);
  Panel().FillAllCjList();
  Panel().FillAllCjSummary();
  ASSERT_EQ(Cj().GetItemCount(), 2);
  // Rows are recognised by their fill number, so the test does not depend on the order in which
  // the reload adds them.
  bool sawOrderFill = false, sawParked = false;
  for (int i = 0; i < Cj().GetItemCount(); ++i) {
    const std::string number = Cj().GetCellText(i, 8);
    if (number == "c1") {
      sawOrderFill = true;
      EXPECT_EQ(Cj().GetCellText(i, 2), "1000");
      EXPECT_EQ(Cj().GetCellText(i, 3), "1.234");
      EXPECT_EQ(Cj().GetCellText(i, 6), "1.23");
    }
    if (number == "p1") {
      sawParked = true;
      EXPECT_EQ(Cj().GetCellText(i, 2), "");
      EXPECT_EQ(Cj().GetCellText(i, 7), "7399");
    }
  }
  EXPECT_TRUE(sawOrderFill);
  EXPECT_TRUE(sawParked);
  ASSERT_EQ(CjHz().GetItemCount(), 1);
  EXPECT_EQ(CjHz().GetCellText(0, 5), "1.23");  // the full summary shows two decimals
  // The cancellation's 100 is not added in; counting it would give 500.
  EXPECT_EQ(CjHz().GetCellText(0, 6), "400");
}

TEST_F(Fills, OnlyAccountKind26HidesFillsOfOtherSecurities) {
  NewFill("7401", kStockSh, Fill(100, 10.0, "s1"));
  Panel().FillCjList();
  EXPECT_EQ(Cj().GetItemCount(), 1);
  // Emptied so that the next count comes from the second pass alone.
  Cj().DeleteAllRows();
  Panel().m_nAccountKind = 26;
  Panel().FillCjList();
  EXPECT_EQ(Cj().GetItemCount(), 0);
}

// The fills refresh of the orders list: a row of a cached order.
struct StateCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* what;
  int filled;
  // Together with filled this decides the state: finished with 300 of 1000 filled is a part
  // cancellation, finished with 0 a full one.
  bool finished;
  int edition;
  // The leading space belongs to the expected cell text.
  const char* state;
  // Also true for a completely filled order whose finished flag is still false.
  bool rowFinished;
};

class FillsRefresh : public Fills, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FillsRefresh, GivesTheRowItsState) {
  const StateCase& c = GetParam();
  // The edition changes only the wording for an untouched order in these cases.
  g_nEdition = c.edition;
  CacheOrder(Account(), {"7501", kWarrant, "江铜CWB1", 0, 1000, 1.234, c.filled, c.finished});
  // AddWtRow returns a key, not a row index, so the row is looked up again by that key after the
  // refresh.
  const int key = Panel().AddWtRow(0, kWarrant, "江铜CWB1", "A10001", 1000, 1.234, 0, 1, "", "");
  // Gives the row the cached order's number, which ties the two together for the refresh.
  Panel().SetWtRowStatus(key, "7501", "");
  // SendMessage returns only after the handler has run, so the cells can be read at once.
  Panel().SendMessage(WM_CJ_REFRESH);
  CTradeListCtrl& wt = Panel().m_lstWt;
  const int r = wt.FindRowByKey(static_cast<std::uint32_t>(key));
  ASSERT_GE(r, 0);
  EXPECT_EQ(wt.GetCellText(r, 6), c.state);
  EXPECT_EQ(wt.GetCellText(r, 5), c.filled > 0 ? std::to_string(c.filled) : "");
  EXPECT_EQ(wt.GetRowStatus(r), c.rowFinished ? 2 : 0);
  EXPECT_EQ(Panel().m_bCjRefreshing, 0);
}

INSTANTIATE_TEST_SUITE_P(States, FillsRefresh,
                         ::testing::Values(StateCase{"allFilled", 1000, false, 0, " 全部成交", true},
                                           StateCase{"partCancelled", 300, true, 0, " 部分撤单", true},
                                           StateCase{"cancelled", 0, true, 0, " 全部撤单", true},
                                           StateCase{"partFilled", 300, false, 0, " 部分成交", false},
                                           StateCase{"untouched", 0, false, 0, " 未成交", false},
                                           StateCase{"untouchedEdition1", 0, false, 1, " 已报", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Fills, AFinishedRowIsLeftAloneByTheNextRefresh) {
  WtRecord* order = CacheOrder(Account(), {"7601", kWarrant, "江铜CWB1", 0, 1000, 1.234, 1000});
  ASSERT_NE(order, nullptr);
  const int key = Panel().AddWtRow(0, kWarrant, "江铜CWB1", "A10001", 1000, 1.234, 0, 1, "", "");
  Panel().SetWtRowStatus(key, "7601", "");
  Panel().SendMessage(WM_CJ_REFRESH);
  {
    // The cached order is changed under the account's lock, and the scope releases it before the
    // next refresh is sent.
    ScopedLock lock(*Account()->pWtLock);
    order->cjsl = 10;  // would read " 部分成交" if looked at again
  }
  Panel().SendMessage(WM_CJ_REFRESH);
  EXPECT_EQ(Panel().m_lstWt.GetCellText(0, 6), " 全部成交");
}

}  // namespace
}  // namespace qz_test
