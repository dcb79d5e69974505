// The warrant panel's cancellable-orders list: rows of the panel's own
// orders and their completion by the host's answers, the reload from the
// order cache, and the two-step list refresh the workers ask for.
#include <string>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "panels/warrant/qz_panel.h"
#include "platform/ui/message_queue.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/list_data.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {
namespace {

// Follows rows of the cancellable-orders list from being added, through the answers to orders and
// cancels, to the reload from the account's order cache. A new row is known only by its key; once
// an answer brings an order number, account and number together identify it, and the reload uses
// them to update a row instead of adding a second one. Refreshing takes two steps: WM_LIST_REFRESH
// decides what is needed and posts WM_LIST_REFRESH_RUN, which does the reloading. The count of
// expected panel orders in nPanelOrders is shared with these steps, so the fixture resets it along
// with the rows.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kBack = 0xFAFAFA;

class OrderRows : public PanelFixture {
 protected:
  CTradeListCtrl& Wt() { return Panel().m_lstWt; }
  // Returns the row's key, not its position; Row() turns the key into the current position.
  int AddBuy(const char* code = kWarrant, int qty = 1000, double price = 1.234) {
    return Panel().AddWtRow(0, code, "江铜CWB1", "A10001", qty, price, 0, 1, "", "");
  }
  int Row(int key) { return Wt().FindRowByKey(static_cast<std::uint32_t>(key)); }
  bool RunPosted() {
    MSG msg;
    // PM_NOREMOVE leaves the message queued, so looking for it does not cancel the run.
    return ::PeekMessage(&msg, PanelWnd(), WM_LIST_REFRESH_RUN, WM_LIST_REFRESH_RUN, PM_NOREMOVE) != FALSE;
  }
  void SetUp() override {
    PanelFixture::SetUp();
    Wt().DeleteAllRows();
    Account()->nPanelOrders[0] = 0;
  }
};

TEST_F(OrderRows, RowKeysWrapToZeroBelow29999) {
  // Two keys before the wrap: 29997 and 29998 are given out, then the sequence restarts at 0
  // without using 29999.
  Panel().m_nWtRowSeq = 29997;
  const int a = AddBuy(), b = AddBuy(), c = AddBuy();
  EXPECT_EQ(a, 29997);
  EXPECT_EQ(b, 29998);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(Row(a), 0);
  EXPECT_EQ(Row(b), 1);
  EXPECT_EQ(Row(c), 2);
}

TEST_F(OrderRows, AnAddedRowShowsTheOrderAndWaitsForItsAnswer) {
  Panel().m_strPriceFmt = "%.3f";
  const int buy = AddBuy(kWarrant, 2000, 1.234);
  const int sell = Panel().AddWtRow(1, kWarrant, "江铜CWB1", "A10001", 500, 1.25, 0, 1, "", "");
  // Stays set until an answer arrives; SetWtRowStatus clears it, even when the row is gone by
  // then.
  EXPECT_EQ(Panel().m_bWtRowBusy, 1);
  const int r = Row(buy);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(Wt().GetCellText(r, 0), "");
  EXPECT_EQ(Wt().GetCellText(r, 1), "江铜CWB1");
  EXPECT_EQ(Wt().GetCellText(r, 2), "买入");
  EXPECT_EQ(Wt().GetCellText(r, 3), "2000");
  EXPECT_EQ(Wt().GetCellText(r, 4), "1.234");
  EXPECT_EQ(Wt().GetCellText(r, 7), kWarrant);
  // Until the host answers, the row holds "0" as its order number while the visible number cell
  // stays blank.
  EXPECT_EQ(Wt().GetRowWtbh(r), "0");
  EXPECT_EQ(Wt().GetRowZqdm(r), kWarrant);
  EXPECT_EQ(Wt().GetRowGddm(r), "A10001");
  EXPECT_EQ(Wt().GetRowNbsflag(r), 0);
  EXPECT_EQ(Wt().GetRowStatus(r), 0);
  EXPECT_EQ(Wt().GetCellTextColor(r, 3), kRed);
  EXPECT_EQ(Wt().GetRowCells(r)[3].backColor, kBack);
  EXPECT_EQ(Wt().GetCellText(Row(sell), 2), "卖出");
  EXPECT_EQ(Wt().GetCellTextColor(Row(sell), 3), kBlue);
}

// How an order answer completes the row.
struct AnswerCase {
  const char* what;
  const char* wtbh;
  const char* status;
  // Matters only without an order number: the numbered case passes FALSE and still counts as
  // taken.
  BOOL accepted;
  const char* shown;
  // 0 is an open row; 2 is a finished one, which is also dimmed and sets m_bHasFinishedRows.
  int rowStatus;
  int panelOrdersLeft;  // of 3
};

class OrderAnswers : public OrderRows, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OrderAnswers, CompleteTheRow) {
  const AnswerCase& c = GetParam();
  const int key = AddBuy();
  Account()->nPanelOrders[0] = 3;
  // For the refused case the empty number and FALSE finish the row with the caller's text, and the
  // expected orders drop from 3 to 2. The other two leave the count at 3, since their order is
  // still to come.
  Panel().SetWtRowStatus(key, c.wtbh, c.status, c.accepted);
  const int r = Row(key);
  ASSERT_GE(r, 0);
  EXPECT_EQ(Wt().GetCellText(r, 6), c.shown);
  EXPECT_EQ(Wt().GetRowStatus(r), c.rowStatus);
  EXPECT_EQ(Wt().GetRowCells(r)[0].dimmed != 0, c.rowStatus == 2);
  EXPECT_EQ(Panel().m_bHasFinishedRows, c.rowStatus == 2 ? 1 : 0);
  EXPECT_EQ(Account()->nPanelOrders[0].load(), c.panelOrdersLeft);
  EXPECT_EQ(Panel().m_bWtRowBusy, 0);
  EXPECT_EQ(Wt().GetCellText(r, 0), c.wtbh);
  // A row without a number cannot be looked up by order key, so this applies to the numbered case
  // only.
  if (*c.wtbh) {
    EXPECT_EQ(Wt().FindRowByOrderKey(Account()->szAccountId, c.wtbh), r);
    EXPECT_EQ(Wt().GetRowWtbh(r), c.wtbh);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OrderAnswers,
    ::testing::Values(AnswerCase{"numbered", "8801", "ignored", FALSE, " 已报", 0, 3},
                      AnswerCase{"refused", "", "资金不足", FALSE, " 资金不足", 2, 2},
                      // Taken without a number: not a failure, whatever text the caller still holds.
                      AnswerCase{"accepted", "", "stale error", TRUE, " 已报", 0, 3}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OrderRows, AnAnswerWhoseRowIsGoneOnlyLowersTheExpectedOrders) {
  const int key = AddBuy();
  Wt().DeleteAllRows();
  Account()->nPanelOrders[0] = 2;
  Panel().SetWtRowStatus(key, "8801", "");
  EXPECT_EQ(Wt().GetItemCount(), 0);
  // A numbered answer normally leaves the count alone, but with no row to complete it falls from 2
  // to 1.
  EXPECT_EQ(Account()->nPanelOrders[0].load(), 1);
  EXPECT_EQ(Panel().m_bWtRowBusy, 0);
  Panel().SetCdRowStatus(key, TRUE, "撤单已提交");  // nothing to mark
  EXPECT_EQ(Wt().GetItemCount(), 0);
}

TEST_F(OrderRows, ACancelAnswerShowsItsTextAndMayFinishTheRow) {
  // Two rows, so that finishing one is seen to leave the other open. The flag alone decides; the
  // text is shown either way.
  const int open = AddBuy(), done = AddBuy();
  Panel().SetCdRowStatus(open, FALSE, "撤单失败");
  Panel().SetCdRowStatus(done, TRUE, "撤单已提交");
  EXPECT_EQ(Wt().GetCellText(Row(open), 6), " 撤单失败");
  EXPECT_EQ(Wt().GetRowStatus(Row(open)), 0);
  EXPECT_EQ(Wt().GetCellText(Row(done), 6), " 撤单已提交");
  EXPECT_EQ(Wt().GetRowStatus(Row(done)), 2);
  EXPECT_NE(Wt().GetRowCells(Row(done))[0].dimmed, 0);
}

TEST_F(OrderRows, TheReloadAddsOpenWarrantOrdersOfTheCacheOnce) {
  // The edition picks the wording for an unfilled order: 0 shows 未成交, and 1, set further down,
  // shows 已报.
  g_nEdition = 0;
  // 1000 of 3000 filled, so the order is still open and is listed as partly filled.
  CacheOrder(Account(), {"9001", kWarrant, "江铜CWB1", 0, 3000, 1.234, 1000});
  CacheOrder(Account(), {"9002", kWarrant, "江铜CWB1", 1, 500, 1.25});
  CacheOrder(Account(), {"9003", kStockSh, "浦发银行", 0, 100, 10.0});           // not a warrant
  CacheOrder(Account(), {"9004", kWarrant, "江铜CWB1", 0, 100, 1.2, 100});         // filled: not open
  CacheOrder(Account(), {"9005", kWarrant, "江铜CWB1", 0, 100, 1.2, 0, true});     // finished
  Panel().FillWtList();
  ASSERT_EQ(Wt().GetItemCount(), 2);
  const std::string account = Account()->szAccountId;
  const int a = Wt().FindRowByOrderKey(account, "9001");
  const int b = Wt().FindRowByOrderKey(account, "9002");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Wt().GetCellText(a, 0), "9001");
  EXPECT_EQ(Wt().GetCellText(a, 3), "3000");
  EXPECT_EQ(Wt().GetCellText(a, 4), "1.234");
  EXPECT_EQ(Wt().GetCellText(a, 5), "1000");
  EXPECT_EQ(Wt().GetCellText(a, 6), " 部分成交");
  EXPECT_EQ(Wt().GetCellText(b, 4), "1.25");
  // A filled quantity of zero is shown as a blank cell, not as "0".
  EXPECT_EQ(Wt().GetCellText(b, 5), "");
  EXPECT_EQ(Wt().GetCellText(b, 6), " 未成交");
  EXPECT_EQ(Wt().GetCellTextColor(b, 1), kBlue);

  // Again: the rows stay, no key is taken, only filled quantity and state change.
  g_nEdition = 1;
  // A name the cache does not hold: it survives only if the reload leaves this cell of an existing
  // row alone.
  Wt().SetCellText(a, 1, "kept");
  const int seq = Panel().m_nWtRowSeq;
  Panel().FillWtList();
  EXPECT_EQ(Wt().GetItemCount(), 2);
  EXPECT_EQ(Panel().m_nWtRowSeq, seq);
  EXPECT_EQ(Wt().GetCellText(a, 1), "kept");
  EXPECT_EQ(Wt().GetCellText(b, 6), " 已报");
}

TEST_F(OrderRows, AnOwnRowAnsweredWithItsNumberIsNotListedTwice) {
  const int key = AddBuy();
  // Gives the row the number under which the reload will meet the same order in the cache.
  Panel().SetWtRowStatus(key, "9101", "");
  CacheOrder(Account(), {"9101", kWarrant, "江铜CWB1", 0, 1000, 1.234, 200});
  Panel().FillWtList();
  ASSERT_EQ(Wt().GetItemCount(), 1);
  EXPECT_EQ(Wt().GetCellText(0, 5), "200");
  // The key is unchanged, so the panel's own row was updated and not replaced.
  EXPECT_EQ(Wt().GetRowKey(0), static_cast<std::uint32_t>(key));
}

TEST_F(OrderRows, ColumnWidthsGrowWithTextsAndAReloadStartsFromTheHeaders) {
  CQzHQksDlg& p = Panel();
  ASSERT_GT(p.m_nWtColCount, 1);
  const int header = p.m_anWtColInitWidth[1];
  p.AddWtRow(0, kWarrant, "一个很长很长很长很长的证券名称", "A10001", 100, 1.0, 0, 1, "", "");
  const int grown = p.m_anWtColWidth[1];
  EXPECT_GT(grown, header);
  p.AddWtRow(0, kWarrant, "短", "A10001", 100, 1.0, 0, 1, "", "");
  EXPECT_EQ(p.m_anWtColWidth[1], grown);  // never narrower
  // With the long name gone, only a reset to the header widths can bring the column back.
  Wt().DeleteAllRows();
  p.FillWtList();
  EXPECT_EQ(p.m_anWtColWidth[1], header);
}

// WM_LIST_REFRESH only notes the request: what it posts for the run.
struct RefreshCase {
  const char* what;
  // 2 asks for the orders only if the account has some; the run then receives 1.
  WPARAM orders;
  // The low word chooses the fills to reload, the high word the holdings.
  LPARAM flags;
  bool cacheHasOrders;
  bool posted;
  WPARAM runOrders;
};

class ListRefresh : public OrderRows, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(ListRefresh, PostsTheRunOnlyWhenSomethingIsToReload) {
  const RefreshCase& c = GetParam();
  // Empties the queue first, so that a run posted earlier is not taken for this notice's.
  fyx::ui::PumpUntilIdle();
  if (c.cacheHasOrders) CacheOrder(Account(), {"9201", kWarrant, "江铜CWB1"});
  // Set by hand so that the count the notice goes by matches the case, whatever the cache did with
  // it.
  Account()->nWtCount = c.cacheHasOrders ? 1 : 0;
  Panel().SendMessage(WM_LIST_REFRESH, c.orders, c.flags);
  EXPECT_EQ(Wt().GetItemCount(), 0) << "nothing is reloaded inside the notice";
  MSG msg{};
  const bool posted = ::PeekMessage(&msg, PanelWnd(), WM_LIST_REFRESH_RUN, WM_LIST_REFRESH_RUN, PM_NOREMOVE);
  EXPECT_EQ(posted, c.posted);
  if (posted) {
    EXPECT_EQ(msg.wParam, c.runOrders);
    EXPECT_EQ(msg.lParam, c.flags);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, ListRefresh,
    ::testing::Values(RefreshCase{"nothing", 0, 0, true, false, 0},
                      RefreshCase{"ordersIfAnyEmpty", 2, 0, false, false, 0},
                      RefreshCase{"ordersIfAny", 2, 0, true, true, 1},
                      RefreshCase{"fillsOnly", 0, 1, false, true, 0},
                      RefreshCase{"holdingsOnly", 0, static_cast<LPARAM>(MAKELONG(0, 1)), false, true, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OrderRows, TheRunReloadsTheOrdersListWhenAsked) {
  CacheOrder(Account(), {"9301", kWarrant, "江铜CWB1"});
  Account()->nWtCount = 1;
  Panel().SendMessage(WM_LIST_REFRESH, 2, 0);
  // Delivers the posted run; the notice alone would leave the list empty.
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Wt().GetItemCount(), 1);
}

TEST_F(OrderRows, TheRunLeavesTheOrdersListAloneWithoutItsFlag) {
  CacheOrder(Account(), {"9401", kWarrant, "江铜CWB1", 0, 1000, 1.234, 300});
  ChainFill(Account(), "9401", Fill(300, 1.23, "c1"));
  // Sent directly, skipping the notice. Fills kind 2 loads both the detail list and the summary,
  // while wParam 0 keeps the cached open order out of the orders list.
  Panel().SendMessage(WM_LIST_REFRESH_RUN, 0, static_cast<LPARAM>(MAKELONG(2, 1)));
  EXPECT_EQ(Wt().GetItemCount(), 0);
  EXPECT_EQ(Panel().m_lstCj.GetItemCount(), 1);
  EXPECT_EQ(Panel().m_lstCjHz.GetItemCount(), 1);

  // Emptied first, so a row found after the unknown kind 3 could only come from that run.
  Panel().m_lstCj.DeleteAllRows();
  Panel().SendMessage(WM_LIST_REFRESH_RUN, 0, 3);  // no fills kind of that number
  EXPECT_EQ(Panel().m_lstCj.GetItemCount(), 0);
}

TEST_F(OrderRows, AClosingPanelTakesNoRefresh) {
  fyx::ui::PumpUntilIdle();
  CacheOrder(Account(), {"9501", kWarrant, "江铜CWB1"});
  // Both steps have to check the flag, because a run may already be queued when the panel starts
  // to close.
  Panel().m_bClosing = 1;
  Panel().SendMessage(WM_LIST_REFRESH, 1, 0);
  EXPECT_FALSE(RunPosted());
  Panel().SendMessage(WM_LIST_REFRESH_RUN, 1, 0);
  EXPECT_EQ(Wt().GetItemCount(), 0);
  // Put back so that the fixture takes down a panel that is not marked as closing.
  Panel().m_bClosing = 0;
}

}  // namespace
}  // namespace qz_test
