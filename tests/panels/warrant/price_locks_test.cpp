// The stored price locks on the lock buttons, and the four lists' columns.
#include <string>

#include "hostsim/controls.h"
#include "services/lists/header_ctrl.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

class PriceLockTest : public PanelFixture {
 protected:
  PriceLockTest() { openAtSetUp_ = false; }

  void Store(const char* key, int value) {
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "DORVAHAND", key, &value, 0);
  }
  bool Enabled(UINT id) const { return ::IsWindowEnabled(Item(id)) != 0; }
};

TEST_F(PriceLockTest, LockedSidesShowTheirLevelAndFreezeThePrice) {
  struct Case {
    int edition;
    int buyLocked, buyLevel, sellLocked, sellLevel;
    const char* buyCaption;
    const char* sellCaption;
    int buyLevelKept, sellLevelKept;
  };
  const Case cases[] = {
      {1, 1, 0, 1, 0, "卖一", "买一", 0, 0},
      {1, 1, 3, 1, 3, "卖四", "买四", 3, 3},
      {36, 1, 3, 1, 3, "买1上1", "卖1下1", 3, 3},
      {1, 1, 5, 1, 9, "买一", "卖五", 5, 9},
      {1, 1, 10, 1, 10, "现价", "现价", 10, 10},
      {1, 1, 4, 0, 7, "卖五", "未锁", 4, 7},
      {1, 0, 2, 1, 6, "未锁", "卖二", 2, 6},
      // Hand-edited levels outside the book are brought into it.
      {1, 1, 42, 1, -3, "现价", "买一", 10, 0},
  };
  const int edition = g_nEdition;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buyCaption) + " / " + c.sellCaption);
    Store("BLOCKBUY", c.buyLocked);
    Store("BUYMMP", c.buyLevel);
    Store("BLOCKSELL", c.sellLocked);
    Store("SELLMMP", c.sellLevel);
    g_nEdition = c.edition;
    OpenPanel();
    EXPECT_EQ(Text(qz::kBuyLockButton), c.buyCaption);
    EXPECT_EQ(Text(qz::kSellLockButton), c.sellCaption);
    EXPECT_EQ(Panel().m_nBuyMmp, c.buyLevelKept);
    EXPECT_EQ(Panel().m_nSellMmp, c.sellLevelKept);
    EXPECT_EQ(Enabled(qz::kBuyPrice), c.buyLocked == 0);
    EXPECT_EQ(Enabled(qz::kBuyPriceSpin), c.buyLocked == 0);
    EXPECT_EQ(Enabled(qz::kSellPrice), c.sellLocked == 0);
    EXPECT_EQ(Enabled(qz::kSellPriceSpin), c.sellLocked == 0);
    EXPECT_EQ(HostControl(qz::kBuyLockButton)->TextColor(), c.buyLocked ? 0x0000FFu : 0u);
    // The quantity edits stay usable either way.
    EXPECT_TRUE(Enabled(qz::kBuyQty));
    ClosePanel();
  }
  g_nEdition = edition;
}

TEST_F(PriceLockTest, MissingKeysLeaveBothSidesUnlocked) {
  OpenPanel();
  EXPECT_EQ(Panel().m_bBlockBuy, 0);
  EXPECT_EQ(Panel().m_bBlockSell, 0);
  EXPECT_EQ(Text(qz::kBuyLockButton), "未锁");
  EXPECT_TRUE(Enabled(qz::kSellPrice));
}

std::string Heading(CTradeListCtrl& list, int column) {
  char buf[200] = {};
  LVCOLUMN col{};
  col.mask = LVCF_TEXT;
  col.pszText = buf;
  col.cchTextMax = sizeof buf;
  list.SendMessage(LVM_GETCOLUMN, column, reinterpret_cast<LPARAM>(&col));
  return buf;
}

std::string Headings(CTradeListCtrl& list) {
  std::string all;
  for (int i = 0; i < list.GetColumnCount(); ++i) all += (i ? "," : "") + Heading(list, i);
  return all;
}

TEST_F(PanelFixture, ListsGetTheColumnsOfTheirQueries) {
  CQzHQksDlg& p = Panel();
  EXPECT_EQ(Headings(p.m_lstWt), "序号,证券名称,标志,委托量,委托价,成交量,状态,证券代码");
  EXPECT_EQ(Headings(p.m_lstCj), "证券名称,标志,委托量,委托价,成交量,成交金额,成交价,序号,成交编号,成交时间,成交流水");
  EXPECT_EQ(Headings(p.m_lstCjHz), "证券名称,标志,合同号,委托价,委托量,成交均价,成交量,未成量");
  // Not a credit account: no bought-today and sold-today columns.
  EXPECT_EQ(Headings(p.m_lstGf), "证券名称,证券数量,可卖数量,最新市值,当前价,成本价,浮动盈亏,证券代码,股东代码");
  EXPECT_EQ(p.m_nWtColCount, 8);
  EXPECT_EQ(p.m_nCjColCount, 11);
  EXPECT_EQ(p.m_nCjHzColCount, 8);
  EXPECT_EQ(p.m_nGfColCount, 9);
  EXPECT_EQ(p.m_pWtHeader, &p.m_lstWt.GetSortHeader());
  EXPECT_EQ(p.m_pGfHeader, &p.m_lstGf.GetSortHeader());
  EXPECT_EQ(p.m_lstWt.GetTitle(), "撤单查询");
  EXPECT_EQ(p.m_lstGf.GetTitle(), "股份查询");
  EXPECT_EQ(p.m_lstWt.GetRefreshMessage(), static_cast<int>(WM_LIST_REFRESHCMD));
  EXPECT_EQ(p.m_lstCj.GetNotifyWnd(), PanelWnd());

  // Widths are the titles' own: four characters twice two, and both
  // records start equal.
  EXPECT_GT(p.m_anWtColWidth[2], 0);
  EXPECT_EQ(p.m_anWtColWidth[1], 2 * p.m_anWtColWidth[2]);
  for (int i = 0; i < p.m_nWtColCount; ++i) EXPECT_EQ(p.m_anWtColWidth[i], p.m_anWtColInitWidth[i]) << i;
  EXPECT_EQ(p.m_anWtColWidth[p.m_nWtColCount], 0);

  // Compare kinds by field: order number long (number type 1), quantity
  // integer, price decimal, name text.
  const auto& wt = p.m_pWtHeader->GetSortState().kind;
  EXPECT_EQ(wt[0], kKindLong);
  EXPECT_EQ(wt[1], kKindText);
  EXPECT_EQ(wt[3], kKindInteger);
  EXPECT_EQ(wt[4], kKindDecimal);
  const auto& gf = p.m_pGfHeader->GetSortState().kind;
  EXPECT_EQ(gf[1], kKindInteger);  // 证券数量
  EXPECT_EQ(gf[4], kKindText);     // 当前价: field 949 is none of the numbers
  EXPECT_EQ(gf[6], kKindDecimal);  // 浮动盈亏
  EXPECT_EQ(gf[7], kKindText);     // 证券代码 moved up
  const auto& cj = p.m_pCjHeader->GetSortState().kind;
  EXPECT_EQ(cj[8], kKindLong);   // 成交编号
  EXPECT_EQ(cj[10], kKindLong);  // 成交流水, the serial-number field
}

class CreditPanelTest : public PanelFixture {
 protected:
  CreditPanelTest() { account_.kind = 16; }
};

TEST_F(CreditPanelTest, HoldingsShowTodaysBuysAndSells) {
  EXPECT_EQ(Headings(Panel().m_lstGf),
            "证券名称,证券数量,可卖数量,最新市值,当前价,成本价,浮动盈亏,今买数量,今卖数量,证券代码,股东代码");
  EXPECT_EQ(Panel().m_nGfColCount, 11);
  const auto& gf = Panel().m_pGfHeader->GetSortState().kind;
  EXPECT_EQ(gf[7], kKindInteger);
  EXPECT_EQ(gf[8], kKindInteger);
  EXPECT_EQ(gf[9], kKindText);
}

}  // namespace
