// The smart-trading panel's passes and list texts: the funds line over the
// group, the price written into a price edit, the order and holdings
// lists' decimals, the preset list's rebuild.
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "accounts/push_data_worker.h"
#include "core/smart_panel_seams.h"
#include "tests/panels/smart/smart_fixture.h"
#include "tests/panels/warrant/list_data.h"

namespace {

using zn_test::SmartFixture;

struct Figures {
  double balance = 0, available = 0, stated = 0, total = 0, profit = 0;
};

void Put(ClientInfo* rec, const Figures& f) {
  ScopedLock lock(*rec->pFundsLock1);
  rec->Zj1 = ZjSummary{};
  rec->Zj1.balance[0] = f.balance;
  rec->Zj1.available[0] = f.available;
  rec->Zj1.stated310[0] = f.stated;
  rec->Zj1.total[0] = f.total;
  rec->Zj1.holdings204[0] = f.profit;
}

TEST_F(SmartFixture, TheFundsLineProfitIsTheTotalsDifferencePlusTheHoldingsProfit) {
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.bfdyk = 1;
  }
  struct Case {
    const char* what;
    Figures second;
    const char* a;
  } cases[] = {
      {"the other account adds nothing", {}, "可用: 800.00 参考盈亏: 150.00"},
      {"a profit base of 0 while total assets are positive: left out", {5000, 5000, 5000, 0, 0},
       "可用: 800.00 参考盈亏: 150.00"},
      {"a positive profit base while total assets are 0: left out", {5000, 5000, 0, 5000, 0},
       "可用: 800.00 参考盈亏: 150.00"},
      {"both counted", {100, 100, 300, 200, -20}, "可用: 900.00 参考盈亏: 230.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(Account(0), {1000, 800, 1000, 900, 50});
    Put(Account(1), c.second);
    Panel().UpdateFundsLine();
    EXPECT_EQ(Panel().m_strFundsA, c.a);
  }
}

// The price that a quote writes into the focused price edit leaves its
// last digits selected, so the next keystrokes change only them.
TEST_F(SmartFixture, APriceWrittenIntoTheFocusedEditSelectsItsLastDigits) {
  SetUpBuyCode();
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.bwtjgws = TRUE;
    SysSettings.nwtjgws = 2;
  }
  SetText(zn::kBuyPrice, "");
  ::SetFocus(Item(zn::kBuyPrice));
  Panel().m_bFreshCode = 1;
  Panel().m_nActiveSide = 0;
  host::HqBookInfo book{};
  book.reference = 10.0f;
  book.last = 10.25f;
  for (int i = 0; i < 5; ++i) {
    book.askPrice[i] = 10.25f + 0.01f * static_cast<float>(i);
    book.bidPrice[i] = 10.24f - 0.01f * static_cast<float>(i);
  }
  Panel().FillPricesFromBook(book);
  ASSERT_EQ(Text(zn::kBuyPrice), "10.25");
  DWORD from = 0, to = 0;
  ::SendMessage(Item(zn::kBuyPrice), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 3u);
  EXPECT_EQ(to, 5u);
}

// The order list reads the order's decimals flag; the price's digits never
// decide.
TEST_F(SmartFixture, TheOrderListWritesThePriceByTheOrdersDecimalsFlag) {
  struct Case {
    const char* wtbh;
    int flag;
    double price;
    const char* text;
  } cases[] = {{"9101", 2, 10.5, "10.50"}, {"9102", 0, 10.5, "10.500"}, {"9103", 3, 1.2, "1.200"}};
  for (const Case& c : cases) {
    WtRecord* r = qz_test::CacheOrder(Account(0), {c.wtbh, kStock, "浦发银行", 0, 1000, c.price});
    ASSERT_NE(r, nullptr);
    ScopedLock lock(*Account(0)->pWtLock);
    r->qhxsflag = c.flag;
  }
  Panel().FillWtList();
  CTradeListCtrl& list = Panel().m_listCd;
  for (const Case& c : cases) {
    std::string shown = "(no row)";
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetCellText(i, 1) == c.wtbh) shown = list.GetCellText(i, 5);
    EXPECT_EQ(shown, c.text) << c.wtbh;
  }
}

// The holdings list from the cached answers: B shares' money values keep
// three decimals.
TEST_F(SmartFixture, TheCachedHoldingsWriteBShareMoneyWithThreeDecimals) {
  ClientInfo* rec = Account(0);
  {
    ScopedLock lock(*rec->pGfLock);
    GfListItem a{}, b{};
    std::snprintf(a.zqdm, sizeof a.zqdm, "%s", "600000");
    a.zhlb = 1;
    a.gfsl = a.kmsl = 100;
    a.sz = 1234.5678;
    a.yk = -1.2345;
    a.nDecimals = 2;
    std::snprintf(b.zqdm, sizeof b.zqdm, "%s", "900901");
    b.zhlb = 3;
    b.gfsl = b.kmsl = 100;
    b.sz = 1234.5678;
    b.yk = -1.2345;
    b.nDecimals = 3;
    rec->GfIndex.clear();  // it points into the table replaced here
    rec->GfList = {a, b};
    rec->nGfCount = 2;
  }
  Panel().LoadCachedGfList();
  CTradeListCtrl& list = Panel().m_listGf;
  std::string sh, b;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetRowZqdm(i) == "600000") sh = list.GetCellText(i, 4) + " " + list.GetCellText(i, 7);
    if (list.GetRowZqdm(i) == "900901") b = list.GetCellText(i, 4) + " " + list.GetCellText(i, 7);
  }
  EXPECT_EQ(sh, "1234.57 -1.23");
  EXPECT_EQ(b, "1234.568 -1.234");
}

// Without pushed order events the answers' own refresh writes the fills;
// with them the one-second pass brings the fill columns up first.
TEST_F(SmartFixture, TheOneSecondPassRefreshesTheFillsOnlyWithPushedOrderEvents) {
  WtRecord* r = qz_test::CacheOrder(Account(0), {"9201", kStock, "浦发银行", 0, 1000, 10.0});
  ASSERT_NE(r, nullptr);
  Panel().FillWtList();
  CTradeListCtrl& list = Panel().m_listCd;
  auto filled = [&] {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetCellText(i, 1) == "9201") return list.GetCellText(i, 6);
    return std::string("(no row)");
  };
  ASSERT_EQ(filled(), "");
  {
    ScopedLock lock(*Account(0)->pWtLock);
    r->cjsl = 300;
  }
  const int seen = PushSeenFlag.load();
  PushSeenFlag = 0;
  Panel().SecondTick();
  EXPECT_EQ(filled(), "") << "no pushed events: the pass leaves the fills alone";
  PushSeenFlag = 1;
  Panel().SecondTick();
  EXPECT_EQ(filled(), "300");
  PushSeenFlag = seen;
}

INT_PTR CancelledRun(const HostHelpers&, HWND) { return IDCANCEL; }
INT_PTR ConfirmedRun(const HostHelpers&, HWND) { return IDOK; }

// The automatic-trading settings change the preset rows' texts only when
// they were saved; a rebuild stands the rows by their first column.
TEST_F(SmartFixture, ThePresetListIsRebuiltOnlyAfterSavedSettingsAndSortsByItsFirstColumn) {
  CTradeListCtrl& list = Panel().m_listYmd;
  const AutoTradeDialogRunner before = SetAutoTradeDialogRunner(&CancelledRun);
  list.InsertRow(0, "marker", 0, 0xFFFFFF);
  Panel().OnAutoTradeSet();
  EXPECT_EQ(list.GetItemCount(), 1) << "a cancelled dialog leaves the list";

  SortState& state = list.GetSortHeader().GetSortState();
  state.sortColumn = 3;
  state.direction = 1;
  SetAutoTradeDialogRunner(&ConfirmedRun);
  Panel().OnAutoTradeSet();
  Advance(50);
  EXPECT_EQ(list.GetItemCount(), 0) << "rebuilt from the (empty) preset lists";
  EXPECT_EQ(state.sortColumn, 0);
  EXPECT_EQ(state.direction, 2);
  SetAutoTradeDialogRunner(before);
}

}  // namespace
