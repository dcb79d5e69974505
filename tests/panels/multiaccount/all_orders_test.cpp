// The all-orders and ETF orders lists: rows from the order caches (one per
// cached order, ETF orders apart), the filter of orders cancelled without
// a fill, the cache's messages taken only for records still cached, and the
// double-click cancel that sends at most one request.
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "host/request_functions.h"
#include "panels/multiaccount/vip_order_texts.h"
#include "panels/multiaccount/vip_panel.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/cached_orders.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "tests/panels/warrant/list_data.h"

namespace vip_test {
namespace {

using qz_test::CacheOrder;

// The helpers act through the panel's own window messages, as a user's clicks would, so the tests
// run its handlers and not only its methods.
class AllOrders : public VipFixture {
 protected:
  CTradeListCtrl& List() { return Panel().m_listAllWt; }
  CTradeListCtrl& Etf() { return Panel().m_listEtfWt; }
  // Marks of a cached order, written under the account's order lock.
  void Mark(ClientInfo* rec, WtRecord* r, int filled, bool finished, bool etf = false, bool noCancel = false) {
    ScopedLock lock(*rec->pWtLock);
    // Only the record changes here and no notice is sent, so a test that wants the marks seen in a
    // list rebuilds it afterwards with Filter or FillAllWtList.
    r->cjsl = filled;
    r->bFinished = finished ? 1 : 0;
    r->bMarkA = etf ? 1 : 0;
    r->bNoCancel = noCancel ? 1 : 0;
  }
  // Gives the first row whose column 0 is the order number, or -1, which DoubleClick takes as
  // "select nothing".
  int RowOf(CTradeListCtrl& list, const std::string& wtbh) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetCellText(i, 0) == wtbh) return i;
    return -1;
  }
  // BM_SETCHECK changes the box without notifying its parent, so the BN_CLICKED command that
  // starts the rebuild is sent by hand.
  void Filter(bool on) {
    ::SendMessage(Item(vip::kFilterAllCdCheck), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kFilterAllCdCheck, BN_CLICKED),
                  reinterpret_cast<LPARAM>(Item(vip::kFilterAllCdCheck)));
    fyx::ui::PumpUntilIdle();
  }
  void DoubleClick(int row) {
    // Index -1 addresses every row. Without this a row selected by an earlier call would stay
    // selected, and DoubleClick(-1) would not test an empty selection.
    List().SetItemState(-1, 0, LVIS_SELECTED);
    if (row >= 0) List().SelectRow(row);
    // An NMHDR names the control but no row, so the order to cancel comes from the selection made
    // above.
    NMHDR nm{Item(vip::kAllWtList), vip::kAllWtList, NM_DBLCLK};
    ::SendMessage(PanelWnd(), WM_NOTIFY, vip::kAllWtList, reinterpret_cast<LPARAM>(&nm));
    Advance(20);
  }
};

TEST_F(AllOrders, EachCachedOrderAddsOneRowAtTheTop) {
  // The values are number, code, name, side (0 buy, 1 sell), quantity and price.
  CacheOrder(First(), {"7001", kStock, "浦发银行", 0, 1000, 10.5});
  CacheOrder(Second(), {"7002", kStock, "浦发银行", 1, 300, 10.25});
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetCellText(0, 0), "7002") << "the newest first";
  EXPECT_EQ(List().GetCellText(0, 4), "卖出");
  EXPECT_EQ(List().GetCellText(0, 6), "300");
  EXPECT_EQ(List().GetCellText(1, 5), "10.500") << "no decimals indicator: three";
  EXPECT_EQ(List().GetCellText(1, 9), "1000") << "open: all of it unfilled";
  EXPECT_TRUE(List().GetCellText(1, 10).empty());
  EXPECT_EQ(List().GetRowZqdm(1), kStock);
  // A COLORREF is laid out 0x00BBGGRR, so 0x0000FF is full red.
  EXPECT_EQ(List().GetCellTextColor(1, 3), static_cast<COLORREF>(0x0000FF)) << "a buy in red";
}

TEST_F(AllOrders, TheCachesMessageIsTakenOnlyForARecordStillCached) {
  // A record on the stack that is never linked into the account's cache, sent with a genuine
  // account; the fake account below is the reverse case, sent with a genuine record.
  WtRecord stray;
  std::snprintf(stray.wtbh, sizeof stray.wtbh, "%s", "6666");
  ::SendMessage(PanelWnd(), WM_WT_CACHED, reinterpret_cast<WPARAM>(&stray), reinterpret_cast<LPARAM>(First()));
  ClientInfo fake;
  WtRecord* cached = CacheOrder(First(), {"7003", kStock, "浦发银行", 0, 100, 10.0});
  ASSERT_NE(cached, nullptr);
  // Counted after CacheOrder, whose own notice has already added the row of 7003; the messages
  // below must leave this number as it is.
  const int before = List().GetItemCount();
  ::SendMessage(PanelWnd(), WM_WT_CACHED, reinterpret_cast<WPARAM>(cached), reinterpret_cast<LPARAM>(&fake));
  ::SendMessage(PanelWnd(), WM_WT_CACHED, 0, reinterpret_cast<LPARAM>(First()));
  EXPECT_EQ(List().GetItemCount(), before) << "no row for a stray record or account";
  EXPECT_EQ(RowOf(List(), "6666"), -1);
  ::SendMessage(PanelWnd(), WM_WT_CACHED, reinterpret_cast<WPARAM>(cached), reinterpret_cast<LPARAM>(First()));
  EXPECT_EQ(List().GetItemCount(), before) << "the same record again: still one row";
  EXPECT_GE(RowOf(List(), "7003"), 0);

  // The outside notice carries pointers and is not taken.
  const int cancelRows = Panel().m_listCancel.GetItemCount();
  ::SendMessage(PanelWnd(), WM_USER + 21001, reinterpret_cast<WPARAM>(cached), reinterpret_cast<LPARAM>(First()));
  EXPECT_EQ(Panel().m_listCancel.GetItemCount(), cancelRows);
}

TEST_F(AllOrders, TheRebuildFiltersUnfilledCancelsAndSendsEtfOrdersApart) {
  Mark(First(), CacheOrder(First(), {"7010", kStock, "浦发银行", 0, 500, 10.0}), 0, true);    // cancelled, no fill
  Mark(First(), CacheOrder(First(), {"7011", kStock, "浦发银行", 0, 400, 10.0}), 400, true);  // filled
  // Also cancelled without a fill, so its row in the ETF list shows that the filter does not reach
  // that list.
  Mark(Second(), CacheOrder(Second(), {"7012", kStock, "浦发银行", 1, 200, 10.0}), 0, true, true);  // ETF
  Filter(true);
  EXPECT_TRUE(SysSettings.BALLCD);
  EXPECT_EQ(RowOf(List(), "7010"), -1) << "filtered";
  const int filled = RowOf(List(), "7011");
  ASSERT_GE(filled, 0);
  EXPECT_EQ(List().GetCellText(filled, 8), "400");
  EXPECT_TRUE(List().GetCellText(filled, 9).empty());
  // Column 10 is the cancelled quantity of a finished order, ordered less filled: 400 - 400 gives
  // "0" here, and 500 - 0 gives "500" for 7010 below. Column 9, the open quantity, is empty once
  // an order is finished.
  EXPECT_EQ(List().GetCellText(filled, 10), "0");
  EXPECT_EQ(RowOf(List(), "7012"), -1) << "an ETF order is not in the all-orders list";
  EXPECT_GE(RowOf(Etf(), "7012"), 0) << "and shows in its own list whatever the filter";

  Filter(false);
  EXPECT_FALSE(SysSettings.BALLCD);
  // Looked up again because each rebuild can move the rows.
  const int cancelled = RowOf(List(), "7010");
  ASSERT_GE(cancelled, 0);
  EXPECT_TRUE(List().GetCellText(cancelled, 9).empty());
  EXPECT_EQ(List().GetCellText(cancelled, 10), "500");
}

TEST_F(AllOrders, ADoubleClickCancelsAnOpenOrderOnceAndNothingElse) {
  Mark(First(), CacheOrder(First(), {"7020", kStock, "浦发银行", 0, 500, 10.0}), 500, true);  // done
  // Still open and unfilled, so the no-cancel mark alone must stop the cancel.
  Mark(First(), CacheOrder(First(), {"7021", kStock, "浦发银行", 0, 500, 10.0}), 0, false, false, true);
  CacheOrder(First(), {"7022", kStock, "浦发银行", 1, 500, 10.0});
  // The marks were written straight into the records, so the rows are rebuilt before they are
  // clicked.
  Panel().FillAllWtList();
  // The log adds up from here on, so each later check also covers the clicks before it.
  Host().Requests().ClearLog();
  DoubleClick(-1);
  DoubleClick(RowOf(List(), "7020"));
  DoubleClick(RowOf(List(), "7021"));
  EXPECT_TRUE(Sent(host::fn::kCancel).empty()) << "none selected, finished, or marked no-cancel";

  const int open = RowOf(List(), "7022");
  // The order itself stays open; only the row's status 2 holds the cancel back, and setting 0
  // again makes the same row cancellable.
  List().SetRowStatus(open, 2);
  DoubleClick(open);
  EXPECT_TRUE(Sent(host::fn::kCancel).empty()) << "a retired row";
  List().SetRowStatus(open, 0);

  // With the answer dropped the first cancel stays out, so the second click meets a request still
  // waiting. An early answer would leave that case untested.
  Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Drop());
  DoubleClick(open);
  DoubleClick(open);
  const auto sent = Sent(host::fn::kCancel);
  ASSERT_EQ(sent.size(), 1u) << "one cancel while the first is out";
  EXPECT_EQ(FieldOf(sent[0], host::field::kOrderNumber), "7022");
}

}  // namespace
}  // namespace vip_test

namespace vip_test {
namespace {

// A rebuild lists the group's caches walked account by account, the walk's
// last order first, as rows cached one by one at the top would stand.
TEST_F(AllOrders, ARebuildListsTheWalksLastOrderFirst) {
  CacheOrder(First(), {"7020", kStock, "浦发银行", 0, 100, 10.0});
  CacheOrder(First(), {"7021", kStock, "浦发银行", 1, 100, 10.0});
  CacheOrder(Second(), {"7022", kStock, "浦发银行", 0, 100, 10.0});
  CacheOrder(First(), {"7023", kStock, "浦发银行", 0, 100, 10.0});
  auto column0 = [this] {
    std::string all;
    // A space follows every number, so the expected text ends in one too.
    for (int i = 0; i < List().GetItemCount(); ++i) all += List().GetCellText(i, 0) + " ";
    return all;
  };
  // Each click rebuilds the list, and the second leaves the filter off. Rows merely added at
  // caching time would read 7023 7022 7021 7020.
  Filter(true);
  Filter(false);
  // Read backwards this is the walk: 7022 of the second account, then 7020, 7023, 7021 of the
  // first, where a new order is linked just behind the list's head, 7020.
  EXPECT_EQ(column0(), "7021 7023 7020 7022 ");
}

}  // namespace
}  // namespace vip_test

namespace vip_test {
namespace {

TEST_F(AllOrders, AnOrderOfAnAccountOutsideTheChosenGroupGetsNoRow) {
  CacheOrder(First(), {"7030", kStock, "浦发银行", 0, 100, 10.0});
  ASSERT_GE(RowOf(List(), "7030"), 0) << "every account is in scope at first";
  Panel().m_strZhGroup = "甲组";  // a group that none of the accounts is in
  // Set directly on the panel with no rebuild, so only the notice of the next cached order meets
  // the new scope.
  Panel().m_nZhMemberCount = 0;
  CacheOrder(First(), {"7031", kStock, "浦发银行", 0, 100, 10.0});
  EXPECT_EQ(RowOf(List(), "7031"), -1);
}

}  // namespace
}  // namespace vip_test

namespace vip_test {
namespace {

// The rebuild lets messages through every few hundred orders; an order's
// cache notice handled then has written its row already.
TEST_F(AllOrders, AnOrderCachedWhileARebuildLetsMessagesThroughKeepsOneRow) {
  WtRecord* noticed = nullptr;
  for (int i = 0; i < 450; ++i) {
    const std::string number = std::to_string(8000 + i);
    // Qualified because the plain name means qz_test's helper here. This one takes side, price and
    // quantity in that order, and no name.
    WtRecord* r = vip_test::CacheOrder(First(), {number.c_str(), kStock, 0, 10.0, 100});
    if (i == 10) noticed = r;
  }
  ASSERT_NE(noticed, nullptr);
  ::PostMessage(PanelWnd(), WM_WT_CACHED, reinterpret_cast<WPARAM>(noticed), reinterpret_cast<LPARAM>(First()));
  Panel().FillAllWtList();
  int rows = 0;
  // Counts every match, since RowOf stops at the first and would not reveal a second row of 8010.
  for (int i = 0; i < List().GetItemCount(); ++i) rows += List().GetCellText(i, 0) == "8010" ? 1 : 0;
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(List().GetItemCount(), 450);
}

// Two decimals only when the order's own indicator says so; the price's
// digits never decide.
TEST(OrderPriceTexts, TheOrdersIndicatorChoosesTheDecimals) {
  struct Case {
    int xsflag;
    double price;
    // Indicator 2 cuts 1.234 to "1.23", while 0, 3 and 4 all give three decimals, so 9.87 with 4
    // becomes "9.870".
    const char* text;
  } cases[] = {{2, 10.5, "10.50"}, {3, 10.5, "10.500"}, {0, 10.5, "10.500"}, {0, 1.234, "1.234"},
               {2, 1.234, "1.23"},  {4, 9.87, "9.870"}};
  for (const Case& c : cases) {
    WtCopy o;
    o.xsflag = c.xsflag;
    EXPECT_EQ(vip::OrderPriceText(o, c.price), c.text) << c.xsflag << " " << c.price;
  }
}

}  // namespace
}  // namespace vip_test
