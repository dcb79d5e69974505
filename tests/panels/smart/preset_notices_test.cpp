// The preset notices the panel takes (an ended batch claimed from the
// engine, one added preset that is still stored), the take-profit/stop-loss
// dialog opened on a holding and the automatic-trading settings button.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/smart_panel_seams.h"
#include "core/trading_dialogs.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "module/ymd_notices.h"
#include "accounts/account_indexes.h"
#include "accounts/fill_record.h"
#include "settings/auto_trade_factory.h"
#include "panels/smart/zn_shared.h"
#include "tests/panels/smart/smart_fixture.h"
#include "triggers/triggered_order.h"

namespace zn_test {
namespace {

static_assert(zn::WM_YMD_DONE == WM_YMD_DONE && zn::WM_YMD_ADDED == WM_YMD_ADDED,
              "the panel hears the engine's numbers");

class PresetNotices : public SmartFixture {
 protected:
  // A running preset stored in account i's list and shown as a row.
  YmdInfo* StorePreset(int i, const char* code) {
    YmdInfo y;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", code);
    y.BRUNNING = 1;
    y.wtsl = 100;
    y.cycle_type = 2;
    return AddYmdRecord(Account(i), y);
  }
  LRESULT SendDone(void** block, int n) {
    return ::SendMessage(PanelWnd(), zn::WM_YMD_DONE, reinterpret_cast<WPARAM>(block), n);
  }
  int Rows() { return Panel().m_listYmd.GetItemCount(); }
  // An order of kStock in account i's cache, as the workers leave it.
  WtRecord* CacheOrder(int i, const char* wtbh, int wtsl, double wtjg) {
    ClientInfo* rec = Account(i);
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", kStock);
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "浦发银行");
    r->wtsl = wtsl;
    r->wtjg = wtjg;
    r->zhlb = 1;
    ScopedLock lock(*rec->pWtLock);
    LinkAfterHead(rec->pWtList, r);
    rec->WtMap[r->wtbh] = r;
    ++rec->nWtCount;
    return r;
  }
};

TEST_F(PresetNotices, AnAddedPresetShowsOnlyWhileItIsStored) {
  const int before = Rows();
  YmdInfo* stored = StorePreset(0, kStock);
  ::SendMessage(PanelWnd(), zn::WM_YMD_ADDED, reinterpret_cast<WPARAM>(stored),
                reinterpret_cast<LPARAM>(Account(0)));
  ASSERT_EQ(Rows(), before + 1);
  EXPECT_EQ(Panel().m_listYmd.GetRowPymdInfo(0), stored);
  EXPECT_EQ(Panel().m_listYmd.GetRowZqdm(0), kStock);

  // A record no list holds, or an account outside the group, adds nothing.
  YmdInfo loose;
  ::SendMessage(PanelWnd(), zn::WM_YMD_ADDED, reinterpret_cast<WPARAM>(&loose), reinterpret_cast<LPARAM>(Account(0)));
  ClientInfo stranger;
  ::SendMessage(PanelWnd(), zn::WM_YMD_ADDED, reinterpret_cast<WPARAM>(stored), reinterpret_cast<LPARAM>(&stranger));
  EXPECT_EQ(Rows(), before + 1);
}

TEST_F(PresetNotices, AnOfferedBatchRemovesItsRowsAndIsFreedByThePanel) {
  YmdInfo* a = StorePreset(0, kStock);
  YmdInfo* b = StorePreset(1, kStock);
  Panel().RebuildYmdList();
  ASSERT_EQ(Rows(), 2);

  // A block nobody offered is neither read nor freed.
  void* forged[2] = {Account(0), a};
  SendDone(forged, 1);
  EXPECT_EQ(Rows(), 2);

  // The engine's block: only the matching row of that account goes.
  auto block = std::make_unique<void*[]>(2);
  block[0] = Account(0);
  block[1] = a;
  OfferYmdNotice(block.get());
  SendDone(block.get(), 1);
  EXPECT_FALSE(WithdrawYmdNotice(block.get())) << "the panel claimed it";
  block.release();  // freed by the panel
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_listYmd.GetRowPymdInfo(0), b);
}

TEST_F(PresetNotices, TheDialogOpensForTheRowsAccountAndTheOthersHoldingTheCode) {
  static std::vector<ClientInfo*> seen;
  static std::string seenCode, seenName;
  static int runs;
  seen.clear();
  runs = 0;
  TradingDialogs fake{};
  fake.holdingZyzs = [](IAddin*, HWND, const std::string& code, const std::string& name,
                        const std::vector<ClientInfo*>& accounts) -> INT_PTR {
    ++runs;
    seenCode = code;
    seenName = name;
    seen = accounts;
    return IDOK;
  };
  const TradingDialogs* previous = SetTradingDialogs(&fake);
  GfListItem held{};
  {
    ScopedLock lock(*Account(1)->pGfLock);
    Account(1)->GfIndex[kStock] = &held;
  }
  CTradeListCtrl& gf = Panel().m_listGf;
  gf.DeleteAllRows();
  ::SendMessage(PanelWnd(), zn::WM_OPEN_ZYZS, 0, 0);
  EXPECT_EQ(runs, 0) << "no selected holding, no dialog";

  const int row = gf.InsertRow(0, "10001", 0, zn::kCellBack);
  gf.SetRowPclientinfo(row, Account(0));
  gf.SetRowZqdm(row, kStock);
  gf.SetRowZqmc(row, "浦发银行");
  gf.SelectRow(row);
  ::SendMessage(PanelWnd(), zn::WM_OPEN_ZYZS, 0, 0);
  SetTradingDialogs(previous);
  {
    ScopedLock lock(*Account(1)->pGfLock);
    Account(1)->GfIndex.erase(kStock);
  }
  ASSERT_EQ(runs, 1);
  EXPECT_EQ(seenCode, kStock);
  EXPECT_EQ(seenName, "浦发银行");
  EXPECT_EQ(seen, (std::vector<ClientInfo*>{Account(0), Account(1)}));
}

TEST_F(PresetNotices, TheAutomaticTradingButtonOpensTheSettingsDialog) {
  ASSERT_EQ(GetAutoTradeDialogRunner(), AutoTradeDialogEntry());
  int opened = 0;
  fyx::ui::SetModalHook([&](HWND dialog, int id, const std::string&) {
    if (id != 7009 || opened > 0) return false;
    ++opened;
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  ClickItem(zn::kAutoTradeButton);
  Advance(50);
  fyx::ui::SetModalHook(nullptr);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// A rebuilt row tells the price its kind fires at by the settings; a new
// row the plain label; an opening order its opening price.
TEST_F(PresetNotices, RebuiltRowsTellTheSettingsOrderPrice) {
  SysSettings.zzmrjg = 4;     // 卖一价
  SysSettings.subzzmrjg = 1;  // 加
  SysSettings.zzmrdw = 2;
  SysSettings.zsmcjg = 6;     // 买一价, no adjustment
  SysSettings.subzsmcjg = 0;
  struct Case {
    int mdtype, mdfs, bsflag, xsflag;
    double opening;
    const char* kind;
    const char* price;
  };
  const Case cases[] = {{0, 0, 0, 2, 0, "追涨买入", "卖一价加2分"},
                        {0, 0, 0, 3, 0, "追涨买入", "卖一价加2厘"},
                        {3, 0, 1, 2, 0, "止损卖出", "买一价"},
                        {1, 2, 0, 2, 9.87, "开盘买", "9.87"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    YmdInfo y;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", kStock);
    y.BRUNNING = 1;
    y.wtsl = 100;
    y.mdtype = c.mdtype;
    y.mdfs = c.mdfs;
    y.bsflag = static_cast<SHORT>(c.bsflag);
    y.xsflag = c.xsflag;
    y.dspeckwtjg = c.opening;
    YmdInfo* stored = AddYmdRecord(Account(0), y);
    ASSERT_NE(stored, nullptr);
    Panel().RebuildYmdList();
    CTradeListCtrl& list = Panel().m_listYmd;
    int row = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetRowPymdInfo(i) == stored) row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.GetCellText(row, 3), c.kind);
    EXPECT_EQ(list.GetCellText(row, 5), c.price);
    if (c.mdfs == 2) {
      EXPECT_EQ(list.GetCellText(row, 4), "");
    }
  }
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// An order of a group account placed elsewhere shows in the cancellable
// orders while the account's cache holds it; a pointer the cache does not
// hold, or an account outside the panel's accounts, shows nothing.
TEST_F(PresetNotices, AnOrderPlacedElsewhereShowsWhileTheCacheHoldsIt) {
  ClientInfo* rec = Account(1);
  WtRecord* r = CacheOrder(1, "778899", 700, 9.9);
  const int before = WtRows();
  WtRecord loose;
  ::SendMessage(PanelWnd(), zn::WM_WT_NOTIFY, reinterpret_cast<WPARAM>(&loose), reinterpret_cast<LPARAM>(rec));
  ClientInfo stranger;
  ::SendMessage(PanelWnd(), zn::WM_WT_NOTIFY, reinterpret_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&stranger));
  EXPECT_EQ(WtRows(), before);
  ::SendMessage(PanelWnd(), zn::WM_WT_NOTIFY, reinterpret_cast<WPARAM>(r), reinterpret_cast<LPARAM>(rec));
  ASSERT_EQ(WtRows(), before + 1);
  bool shown = false;
  for (int c = 0; c < Panel().m_listCd.GetColumnCount(); ++c)
    if (Panel().m_listCd.GetCellText(0, c) == "778899") shown = true;
  EXPECT_TRUE(shown) << "the row carries the order number";
  EXPECT_EQ(Panel().m_listCd.GetCellText(0, 0), "20002");
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// A fills answer's latest fills join the fills list on top of what it
// shows, and the summary gains one row per order, rewritten (not repeated)
// when the order fills again.
TEST_F(PresetNotices, TheLatestFillsJoinTheListsAndTheSummaryKeepsOneRowAnOrder) {
  ClientInfo* rec = Account(0);
  WtRecord* order = CacheOrder(0, "5501", 1000, 10.0);
  auto fill = [&](const char* number, int qty, double price) {
    {
      ScopedLock lock(*rec->pWtLock);
      auto* c = new CjInfo();
      std::snprintf(c->cjbh, sizeof c->cjbh, "%s", number);
      c->cjsl = qty;
      c->cjjg = price;
      c->pNext = order->pCjList;
      order->pCjList = c;
      order->cjsl += qty;
    }
    auto* f = new EtfWtRecord();
    std::snprintf(f->wtbh, sizeof f->wtbh, "%s", "5501");
    std::snprintf(f->zqmc, sizeof f->zqmc, "%s", "浦发银行");
    std::snprintf(f->cj.cjbh, sizeof f->cj.cjbh, "%s", number);
    f->cj.cjsl = qty;
    f->cj.cjjg = price;
    ScopedLock lock(*rec->pFillListLock);
    for (EtfWtRecord* p = rec->pFillList; p;) {  // the analysis keeps only the last answer's
      EtfWtRecord* next = p->pNext;
      delete p;
      p = next;
    }
    rec->pFillList = f;
  };
  CTradeListCtrl& cj = Panel().m_listCj;
  CTradeListCtrl& hz = Panel().m_listCjHz;
  const int cjBefore = cj.GetItemCount(), hzBefore = hz.GetItemCount();
  fill("F1", 300, 10.0);
  ::SendMessage(PanelWnd(), zn::WM_LIST_REFRESH_RUN, 0, 1);
  ASSERT_EQ(cj.GetItemCount(), cjBefore + 1);
  EXPECT_EQ(cj.GetCellText(0, 8), "F1");
  EXPECT_EQ(cj.GetCellText(0, 3), "1000") << "the order's quantity from its cached copy";
  ASSERT_EQ(hz.GetItemCount(), hzBefore + 1);
  EXPECT_EQ(hz.GetCellText(0, 7), "300");
  EXPECT_EQ(hz.GetCellText(0, 8), "700");

  fill("F2", 100, 10.4);
  ::SendMessage(PanelWnd(), zn::WM_LIST_REFRESH_RUN, 0, 1);
  ASSERT_EQ(cj.GetItemCount(), cjBefore + 2) << "the earlier fill's row stays";
  EXPECT_EQ(cj.GetCellText(0, 8), "F2");
  EXPECT_EQ(cj.GetCellText(1, 8), "F1");
  ASSERT_EQ(hz.GetItemCount(), hzBefore + 1) << "one row an order";
  EXPECT_EQ(hz.GetCellText(0, 7), "400");
  EXPECT_EQ(hz.GetCellText(0, 6), "10.10");
}

}  // namespace
}  // namespace zn_test
