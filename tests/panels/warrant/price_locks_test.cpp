// The price locks: the stored locks on the lock buttons, the lock menus and
// their commands; and the four lists' columns.
#include <string>
#include <utility>
#include <vector>

#include "hostsim/controls.h"
#include "platform/menus/menu_driver.h"
#include "platform/menus/menu.h"
#include "services/lists/header_ctrl.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

// These tests hold back the opening of the panel, since it takes its locks from the stored
// settings while it opens. A test first writes the keys with Store, then calls OpenPanel itself;
// with the fixture's default the panel would already be up before the first key was written.
class PriceLockTest : public PanelFixture {
 protected:
  PriceLockTest() { openAtSetUp_ = false; }

  // FALSE makes the exchange write the value under the key; LockMenuTest's Stored passes TRUE to
  // read the same section back.
  void Store(const char* key, int value) {
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "DORVAHAND", key, &value, 0);
  }
  bool Enabled(UINT id) const { return ::IsWindowEnabled(Item(id)) != 0; }
};

// The stored level counts from the opposite side of the book. For a buy, 0 to 4 are 卖一 to 卖五, 5 to
// 9 are 买一 to 买五, and 10 is 现价; for a sell the two halves change places. So level 3 reads 卖四 on
// the buy button and 买四 on the sell button. An unlocked side shows 未锁 yet keeps its stored level,
// as 7 and 2 do in the cases.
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
  // The edition is a global that PanelFixture does not put back, so it is saved here and restored
  // after the loop; otherwise the 36 of one case could reach other tests.
  const int edition = g_nEdition;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buyCaption) + " / " + c.sellCaption);
    Store("BLOCKBUY", c.buyLocked);
    Store("BUYMMP", c.buyLevel);
    Store("BLOCKSELL", c.sellLocked);
    Store("SELLMMP", c.sellLevel);
    g_nEdition = c.edition;
    // The four keys and the edition have to be in place by now, because the captions, colours and
    // enabled states checked below come out of this opening.
    OpenPanel();
    EXPECT_EQ(Text(qz::kBuyLockButton), c.buyCaption);
    EXPECT_EQ(Text(qz::kSellLockButton), c.sellCaption);
    EXPECT_EQ(Panel().m_nBuyMmp, c.buyLevelKept);
    EXPECT_EQ(Panel().m_nSellMmp, c.sellLevelKept);
    EXPECT_EQ(Enabled(qz::kBuyPrice), c.buyLocked == 0);
    EXPECT_EQ(Enabled(qz::kBuyPriceSpin), c.buyLocked == 0);
    EXPECT_EQ(Enabled(qz::kSellPrice), c.sellLocked == 0);
    EXPECT_EQ(Enabled(qz::kSellPriceSpin), c.sellLocked == 0);
    // A COLORREF keeps red in its low byte, so 0x0000FF is red for a locked side; an unlocked one
    // has the black of 0.
    EXPECT_EQ(HostControl(qz::kBuyLockButton)->TextColor(), c.buyLocked ? 0x0000FFu : 0u);
    // The quantity edits stay usable either way.
    EXPECT_TRUE(Enabled(qz::kBuyQty));
    // OpenPanel asserts that no panel is open, so the next case can begin only after this close.
    ClosePanel();
  }
  g_nEdition = edition;
}

// Nothing is stored before the opening, so the flags come from the defaults used for absent keys,
// and both sides must start unlocked.
TEST_F(PriceLockTest, MissingKeysLeaveBothSidesUnlocked) {
  OpenPanel();
  EXPECT_EQ(Panel().m_bBlockBuy, 0);
  EXPECT_EQ(Panel().m_bBlockSell, 0);
  EXPECT_EQ(Text(qz::kBuyLockButton), "未锁");
  EXPECT_TRUE(Enabled(qz::kSellPrice));
}

// ---- the lock menus and their commands ----

class LockMenuTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so the failure has
    // to be asked for here before going on without a usable panel.
    if (HasFatalFailure()) return;
    fyx::menus::ClearShownMenus();
    edition_ = g_nEdition;
    // The panel is already open at this point. The menus and the captions set by their commands
    // read the edition when they are used, which is why a test can still switch it to 36 later.
    g_nEdition = 1;
  }
  void TearDown() override {
    fyx::menus::SetMenuChooser(nullptr);
    fyx::menus::ClearShownMenus();
    g_nEdition = edition_;
    PanelFixture::TearDown();
  }

  static UINT Button(bool buy) { return buy ? qz::kBuyLockButton : qz::kSellLockButton; }
  // Clicks the side's lock button and picks the item with that text (""
  // picks nothing); the chosen command arrives after the menu, posted.
  fyx::menus::ShownMenu Pick(bool buy, const std::string& text) {
    // Dropping the earlier records lets the size check below count the menus of this one click.
    fyx::menus::ClearShownMenus();
    fyx::menus::SetMenuChooser(text.empty() ? fyx::menus::MenuChooser() : fyx::menus::ChooseText(text));
    ClickItem(Button(buy));
    // The chosen command is posted, so it has to be pumped through before the caller looks at
    // captions, focus or stored values.
    fyx::ui::PumpUntilIdle();
    fyx::menus::SetMenuChooser(nullptr);
    const auto shown = fyx::menus::ShownMenus();
    if (shown.size() != 1) {
      // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
      // an empty menu handed back; callers that index its items check their number first.
      ADD_FAILURE() << "menus shown: " << shown.size();
      return {};
    }
    return shown[0];
  }
  int Stored(const char* key) {
    // The start value -99 and the default -1 both lie outside the flags 0 and 1 and the levels 0
    // to 10, so neither can pass for a stored value.
    int value = -99;
    ExchangeSysSetLong(&Port(), TRUE, "fyx", "DORVAHAND", key, &value, -1);
    return value;
  }
  bool Enabled(UINT id) const { return ::IsWindowEnabled(Item(id)) != 0; }
  std::pair<int, int> Selection(CEdit& edit) {
    int a = -1, z = -1;
    edit.GetSel(a, z);
    return {a, z};
  }
  // Returns the texts of all checked items in menu order, so comparing with a one-element vector
  // also proves that no second item is checked.
  static std::vector<std::string> Checked(const fyx::menus::ShownMenu& m) {
    std::vector<std::string> out;
    for (const auto& item : m.items)
      if (item.checked) out.push_back(item.text);
    return out;
  }

  int edition_ = 0;
};

TEST_F(LockMenuTest, ALevelChosenLocksTheSideAndIsStoredAtOnce) {
  struct Case {
    bool buy;
    const char* item;
    int level;
    const char* caption;
  };
  const Case cases[] = {
      {true, "锁定卖三", 2, "卖三"},  {true, "锁定卖一", 0, "卖一"},  {true, "锁定买二", 6, "买二"},
      {true, "锁定现价", 10, "现价"}, {false, "锁定买五", 4, "买五"}, {false, "锁定卖一", 5, "卖一"},
      {false, "锁定现价", 10, "现价"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buy ? "buy " : "sell ") + c.item);
    CEdit& qty = c.buy ? Panel().m_editBuyQty : Panel().m_editSellQty;
    qty.SetWindowText("3000");
    // The locks pile up from case to case: the last buy case leaves the buy side locked at level
    // 10, and the sell cases that follow must leave exactly that in place. Hence the other side is
    // noted before the pick rather than assumed to be unlocked.
    const int otherLocked = c.buy ? Panel().m_bBlockSell : Panel().m_bBlockBuy;
    const int otherLevel = c.buy ? Panel().m_nSellMmp : Panel().m_nBuyMmp;
    const auto menu = Pick(c.buy, c.item);
    EXPECT_EQ(menu.chosen, fyx::menus::FindCommand(menu, c.item));
    EXPECT_EQ(Text(Button(c.buy)), c.caption);
    EXPECT_EQ(HostControl(Button(c.buy))->TextColor(), 0x0000FFu);
    EXPECT_FALSE(Enabled(c.buy ? qz::kBuyPrice : qz::kSellPrice));
    EXPECT_FALSE(Enabled(c.buy ? qz::kBuyPriceSpin : qz::kSellPriceSpin));
    EXPECT_EQ(::GetFocus(), qty.GetSafeHwnd());
    // The focus moves to the quantity with its whole text selected, the four characters of 3000,
    // so typing replaces it.
    EXPECT_EQ(Selection(qty), std::make_pair(0, 4));
    // Read while the panel is still open, which shows that the choice is stored by the command and
    // does not wait for the close.
    EXPECT_EQ(Stored(c.buy ? "BLOCKBUY" : "BLOCKSELL"), 1);
    EXPECT_EQ(Stored(c.buy ? "BUYMMP" : "SELLMMP"), c.level);
    EXPECT_EQ(c.buy ? Panel().m_nBuyMmp : Panel().m_nSellMmp, c.level);
    // The other side is left as it was.
    EXPECT_EQ(c.buy ? Panel().m_bBlockSell : Panel().m_bBlockBuy, otherLocked);
    EXPECT_EQ(c.buy ? Panel().m_nSellMmp : Panel().m_nBuyMmp, otherLevel);
  }
}

TEST_F(LockMenuTest, TheMenuOpensBelowItsButtonWithTheCurrentStateChecked) {
  // Unlocked: "不锁定".
  auto menu = Pick(true, "");
  ASSERT_EQ(menu.items.size(), 10u);
  EXPECT_EQ(Checked(menu), std::vector<std::string>{"不锁定"});
  EXPECT_TRUE(menu.items[1].separator);
  EXPECT_EQ(menu.owner, PanelWnd());
  RECT rc{};
  ::GetWindowRect(Item(qz::kBuyLockButton), &rc);
  EXPECT_EQ(menu.at.x, rc.left);
  // GetWindowRect gives screen coordinates, and the menu's position is in them too: left edges
  // aligned, two pixels under the button.
  EXPECT_EQ(menu.at.y, rc.bottom + 2);
  EXPECT_EQ(menu.chosen, 0u);
  EXPECT_EQ(Text(qz::kBuyLockButton), "未锁");  // nothing picked, nothing changed

  struct Case {
    bool buy;
    int level;
    const char* checked;  // nullptr: no item offers the level
  };
  const Case cases[] = {
      {true, 0, "锁定卖一"},  {true, 4, "锁定卖五"},  {true, 5, "锁定买一"}, {true, 6, "锁定买二"},
      {true, 10, "锁定现价"}, {true, 7, nullptr},     {true, 9, nullptr},     {false, 0, "锁定买一"},
      {false, 6, "锁定卖二"}, {false, 10, "锁定现价"}, {false, 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buy ? "buy " : "sell ") + std::to_string(c.level));
    (c.buy ? Panel().m_bBlockBuy : Panel().m_bBlockSell) = 1;
    (c.buy ? Panel().m_nBuyMmp : Panel().m_nSellMmp) = c.level;
    // The lock members were set directly and nothing is picked, so the check mark must be worked
    // out from them at each opening. A level can be valid without being on the menu: buy level 7
    // (买三) has no item, and then nothing is checked.
    menu = Pick(c.buy, "");
    EXPECT_EQ(Checked(menu), c.checked ? std::vector<std::string>{c.checked} : std::vector<std::string>{});
  }
  // The loaded menus went with their handlers.
  const size_t live = fyx::menus::LiveMenuCount();
  // One more opening must leave the count of live menus unchanged, whatever it was before.
  Pick(false, "");
  EXPECT_EQ(fyx::menus::LiveMenuCount(), live);
}

TEST_F(LockMenuTest, EditionThirtySixOffersOneTickInsideTheBestLevel) {
  g_nEdition = 36;
  struct Case {
    bool buy;
    int decimals;
    const char* item;
    const char* caption;
  };
  const Case cases[] = {
      {true, 2, "锁定买一上浮一分", "买1上1"},
      {true, 3, "锁定买一上浮一厘", "买1上1"},
      {false, 2, "锁定卖一下浮一分", "卖1下1"},
      {false, 3, "锁定卖一下浮一厘", "卖1下1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The tick in the item's text follows the price decimals: two give 一分 (0.01), three give 一厘
    // (0.001). The caption is the same for both.
    Panel().m_nPriceDecimals = c.decimals;
    const auto menu = Pick(c.buy, c.item);
    ASSERT_EQ(menu.items.size(), 9u);  // the fifth level's item is gone
    EXPECT_EQ(menu.items[5].text, c.item);
    EXPECT_EQ(menu.items[5].id, c.buy ? 32862u : 32868u);
    EXPECT_EQ(menu.items[6].text, c.buy ? "锁定买一" : "锁定卖一");
    EXPECT_EQ(fyx::menus::FindCommand(menu, c.buy ? "锁定卖五" : "锁定买五"), 0u);
    EXPECT_EQ(Text(Button(c.buy)), c.caption);
    // Level 3 has a second meaning here: edition 1 shows it as 卖四 or 买四, edition 36 as one tick
    // inside the best price.
    EXPECT_EQ(Stored(c.buy ? "BUYMMP" : "SELLMMP"), 3);
    // Opened again it checks the item; a stored fifth level checks none.
    EXPECT_EQ(Checked(Pick(c.buy, "")), std::vector<std::string>{c.item});
    (c.buy ? Panel().m_nBuyMmp : Panel().m_nSellMmp) = 4;
    EXPECT_TRUE(Checked(Pick(c.buy, "")).empty());
  }
}

// With the tail setting on, the selection starts at the text length less the tail, but not before
// 0: 1.234 has five characters, so a tail of 2 selects 3 to 5 and a tail of 9 selects all of it.
// With the setting off the tail number is ignored and the whole text is selected.
TEST_F(LockMenuTest, UnlockFreesTheSideAndSelectsThePriceTail) {
  struct Case {
    bool buy;
    BOOL tailSetting;
    int tail;
    const char* price;
    std::pair<int, int> selection;
  };
  const Case cases[] = {
      {true, TRUE, 2, "1.234", {3, 5}},
      {false, TRUE, 2, "1.234", {3, 5}},
      {true, FALSE, 2, "1.234", {0, 5}},  // the whole text
      {true, TRUE, 9, "1.234", {0, 5}},   // a tail longer than the text
      {false, TRUE, 2, "", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buy ? "buy " : "sell ") + c.price);
    // Locking first gives the unlock something to undo: the flag goes from 1 to 0 and the stored
    // level from 10 back to 0.
    Pick(c.buy, "锁定现价");
    ASSERT_EQ(Stored(c.buy ? "BLOCKBUY" : "BLOCKSELL"), 1);
    SysSettings.bwtjgws = c.tailSetting;
    SysSettings.nwtjgws = c.tail;
    CEdit& edit = c.buy ? Panel().m_editBuyPrice : Panel().m_editSellPrice;
    ::SetWindowText(edit.GetSafeHwnd(), c.price);
    // Clears the selection, so that the one found afterwards was made by the unlock command.
    edit.SetSel(0, 0);
    const auto menu = Pick(c.buy, "不锁定");
    EXPECT_EQ(menu.chosen, c.buy ? qz::kBuyUnlock : qz::kSellUnlock);
    EXPECT_EQ(Text(Button(c.buy)), "未锁");
    EXPECT_EQ(HostControl(Button(c.buy))->TextColor(), 0u);
    EXPECT_TRUE(Enabled(c.buy ? qz::kBuyPrice : qz::kSellPrice));
    EXPECT_TRUE(Enabled(c.buy ? qz::kBuyPriceSpin : qz::kSellPriceSpin));
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    EXPECT_EQ(Selection(edit), c.selection);
    EXPECT_EQ(c.buy ? Panel().m_strBuyPrice : Panel().m_strSellPrice, c.price);
    EXPECT_EQ(Stored(c.buy ? "BLOCKBUY" : "BLOCKSELL"), 0);
    EXPECT_EQ(Stored(c.buy ? "BUYMMP" : "SELLMMP"), 0);
  }
}

TEST_F(LockMenuTest, AReopenedPanelKeepsTheLocksChosen) {
  Pick(false, "锁定卖二");
  Pick(true, "锁定买一");
  ClosePanel();
  OpenPanel();
  EXPECT_EQ(Text(qz::kSellLockButton), "卖二");
  EXPECT_EQ(Text(qz::kBuyLockButton), "买一");
  EXPECT_FALSE(Enabled(qz::kSellPrice));
  EXPECT_FALSE(Enabled(qz::kBuyPrice));
  // 卖二 on the sell side is the second level of the far half, 5 + 1 = 6; 买一 on the buy side is that
  // half's first, 5.
  EXPECT_EQ(Panel().m_nSellMmp, 6);
  EXPECT_EQ(Panel().m_nBuyMmp, 5);
}

// The setter takes a number counted from 1 and keeps it less one, held within 0 to 10: 1 gives 0
// and 11 gives 10, while 12 would give 11 and is brought back to 10. Even a number outside the
// range locks the side and is stored in its corrected form.
TEST_F(LockMenuTest, TheSettersKeepTheLevelInsideTheBook) {
  const struct {
    int n, level;
  } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {11, 10}, {12, 10}, {1000, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Panel().SetSellPriceLock(c.n);
    EXPECT_EQ(Panel().m_nSellMmp, c.level);
    EXPECT_EQ(Stored("SELLMMP"), c.level);
    EXPECT_EQ(Panel().m_bBlockSell, 1);
  }
}

std::string Heading(CTradeListCtrl& list, int column) {
  char buf[200] = {};
  LVCOLUMN col{};
  col.mask = LVCF_TEXT;
  col.pszText = buf;
  col.cchTextMax = sizeof buf;
  // The list view copies the title into buf, at most cchTextMax characters; the zeroed buffer
  // yields an empty string if it copies nothing.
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
  // 证券名称 has four characters and 标志 two, so the first column must be exactly twice as wide.
  EXPECT_EQ(p.m_anWtColWidth[1], 2 * p.m_anWtColWidth[2]);
  for (int i = 0; i < p.m_nWtColCount; ++i) EXPECT_EQ(p.m_anWtColWidth[i], p.m_anWtColInitWidth[i]) << i;
  // The entry just past the last column stays 0.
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
  // The kind has to be set in the constructor, because SetUp logs the account in and opens the
  // panel with it.
  CreditPanelTest() { account_.kind = 16; }
};

TEST_F(CreditPanelTest, HoldingsShowTodaysBuysAndSells) {
  EXPECT_EQ(Headings(Panel().m_lstGf),
            "证券名称,证券数量,可卖数量,最新市值,当前价,成本价,浮动盈亏,今买数量,今卖数量,证券代码,股东代码");
  EXPECT_EQ(Panel().m_nGfColCount, 11);
  const auto& gf = Panel().m_pGfHeader->GetSortState().kind;
  EXPECT_EQ(gf[7], kKindInteger);
  EXPECT_EQ(gf[8], kKindInteger);
  // The two added columns take places 7 and 8, so 证券代码 moves from 7 to 9 and its text compare kind
  // must move with it.
  EXPECT_EQ(gf[9], kKindText);
}

}  // namespace
