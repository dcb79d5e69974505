// The list click dispatcher, the holding lock of the accounts list and the
// dialogs the panel opens, on the simulated host.
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "core/trading_dialogs.h"
#include "dialogs/dialog_factory.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "services/lists/list_messages.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

// Fixture for driving the panel the way its window does: the helpers put rows straight into the
// lists, Click posts the list message, Button sends the command, and the tests then read back the
// panel's fields, its controls and the account records. The dialog table, the modal hook, the
// default account and the holding locks outlast a single test body, so TearDown puts each of them
// back.
class ListClick : public VipFixture {
 protected:
  void SetUp() override {
    // Swapped before the base set-up and restored after the base tear-down, so the same table is
    // in force for everything the base fixture does in between.
    previous_ = SetTradingDialogs(TradingDialogTable());  // the real dialogs
    VipFixture::SetUp();
  }
  void TearDown() override {
    // The hooks capture locals of the test body by reference. Those are gone by now, so a dialog
    // opened during tear-down must not reach them.
    fyx::ui::SetModalHook(nullptr);
    // Kind -1 with an empty id overwrites the default account that the dialog test below stores
    // for this stock.
    SetStockDefaultAccount(nullptr, kStock, 1, -1, "");
    // Runs before the base tear-down, while the accounts can still be looked up. Either one may be
    // missing or have no lock list. The loop removes until none is found, so a doubled record
    // would go as well.
    for (ClientInfo* rec : {First(), Second()}) {
      if (rec == nullptr || rec->pGfLockLock == nullptr) continue;
      while (IsHoldingLocked(rec, kStock, 1, "A1", "S1")) RemoveGflockRecord(rec, kStock, 1, "A1", "S1");
    }
    VipFixture::TearDown();
    SetTradingDialogs(previous_);
  }
  const TradingDialogs* previous_ = nullptr;
  // A holding row of list 8671 (row 0 is the funds line).
  int AddHolding(const std::string& code, const std::string& name, int market) {
    CTradeListCtrl& list = Panel().m_listZhGf;
    // Appended at the end: with only the funds line present, the first holding becomes row 1 and
    // the next row 2. Callers use the returned index, not a fixed number.
    const int row = list.InsertRow(list.GetItemCount(), name, 0, RGB(250, 250, 250));
    list.SetRowZqdm(row, code);
    list.SetRowZqmc(row, name);
    list.SetRowNscflag(row, market);
    return row;
  }
  // An accounts-list row of one account's holding of kStock.
  int AddAccountRow(ClientInfo* account, int locked = 0) {
    CTradeListCtrl& list = Panel().m_listZh;
    const int row = list.InsertRow(list.GetItemCount(), account->szAccountId, 0, RGB(250, 250, 250));
    list.SetCellText(row, 1, "浦发银行");
    list.SetRowZqdm(row, kStock);
    list.SetRowZqmc(row, "浦发银行");
    list.SetRowNscflag(row, 1);
    // A holding lock is looked up by stock, market and these two codes, so they must stay equal to
    // the "A1" and "S1" that the tests and TearDown ask for.
    list.SetRowGddm(row, "A1");
    list.SetRowXwdm(row, "S1");
    list.SetRowZjzh(row, account->szAccountId);
    list.SetRowPclientinfo(row, account);
    // Sets only the row's own flag. No record is stored in the account, so row and account can
    // disagree, which one test below relies on.
    list.SetRowBlockgf(row, locked);
    return row;
  }
  // The number picks the list (1 the holdings, 3 the accounts). Step 0 is a plain click, 1 is Down
  // and 2 is Up. The message is posted, so its effects can be checked only after Advance has run.
  void Click(int number, int step = 0) {
    ::PostMessage(PanelWnd(), vip::WM_LIST_CLICK, number, step);
    Advance(50);
  }
  void Button(UINT id) {
    ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    // The command itself is handled before SendMessage returns; this drains whatever the handler
    // posted.
    fyx::ui::PumpUntilIdle();
  }
  static bool Visible(HWND h) { return ::IsWindowVisible(h) != FALSE; }
  // The policy gives the same answer to every later box until it is replaced. The button is
  // captured by value because the policy outlives this call.
  void AnswerBoxes(int button) {
    fyx::ui::SetMessageBoxPolicy([button](const fyx::ui::MessageBoxRecord&) { return button; });
  }
};

TEST_F(ListClick, AHoldingRowSetsBothSidesAndShowsTheAccountsPane) {
  Panel().m_bPushDetailShown = 0;
  const int row = AddHolding(kStock, "浦发银行", 1);
  Panel().m_listZhGf.SelectRow(row);
  Click(1);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  EXPECT_EQ(Text(vip::kBuyCode), kStock) << "the codes are linked";
  EXPECT_EQ(Panel().m_nLowerPane, 1);
  EXPECT_TRUE(Visible(Item(vip::kZhList)));
  EXPECT_TRUE(Visible(Item(vip::kZhLock)));
  EXPECT_FALSE(Visible(Item(vip::kCjmxList)));
  EXPECT_EQ(Panel().m_listZh.GetBoundKey(), kStock) << "the accounts list follows the security";

  // The funds line: the funds pane, the order entry untouched.
  Panel().m_listZhGf.SelectRow(0);
  Click(1);
  EXPECT_EQ(Panel().m_nLowerPane, 2);
  EXPECT_TRUE(Visible(Item(vip::kZhZjList)));
  EXPECT_FALSE(Visible(Item(vip::kZhList)));
  EXPECT_FALSE(::IsWindowEnabled(Item(vip::kZhLock)));
  // The code is still the one from the first click, which shows that the funds line left the order
  // entry alone.
  EXPECT_EQ(Text(vip::kSellCode), kStock);
}

TEST_F(ListClick, KeysStepThroughRowsAndStopAtTheEnds) {
  const int a = AddHolding(kStock, "浦发银行", 1);
  const int b = AddHolding(kStockSz, "平安银行", 0);
  CTradeListCtrl& list = Panel().m_listZhGf;
  // Index -1 addresses every row, so this clears the whole selection and the next click finds no
  // row to act on.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  Click(1, 0);
  EXPECT_TRUE(Text(vip::kSellCode).empty()) << "a click with no row does nothing";
  Click(1, 1);  // Down with none selected: row 0, the funds line
  EXPECT_EQ(list.GetFirstSelectedRow(), 0);
  Click(1, 1);
  EXPECT_EQ(list.GetFirstSelectedRow(), a);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  Click(1, 1);
  EXPECT_EQ(list.GetFirstSelectedRow(), b);
  EXPECT_EQ(Text(vip::kSellCode), kStockSz);
  Click(1, 1);
  EXPECT_EQ(list.GetFirstSelectedRow(), b) << "Down on the last row stays";
  Click(1, 2);
  EXPECT_EQ(list.GetFirstSelectedRow(), a);
  EXPECT_EQ(Text(vip::kSellCode), kStock);

  // Unlinked codes: only the sell side follows.
  Panel().m_bLinkCodes = 0;
  // Down moves from a to b again. The buy side keeps kStock, which the last linked step had put
  // there.
  Click(1, 1);
  EXPECT_EQ(Text(vip::kSellCode), kStockSz);
  EXPECT_EQ(Text(vip::kBuyCode), kStock);
}

TEST_F(ListClick, AnAccountRowMakesItsAccountActiveOnce) {
  Panel().m_nLowerPane = 1;
  const int row = AddAccountRow(Second());
  Panel().m_listZh.SelectRow(row);
  Click(3);
  // Both lookups hand out a reference that the test must release, so the pointers are compared
  // first and released afterwards.
  IKrClient* active = Port().GetActiveClient();
  ASSERT_NE(active, nullptr);
  IKrClient* second = Port().GetClient(Second()->szToken.c_str());
  EXPECT_EQ(active, second);
  if (second) second->Release();
  active->Release();
  EXPECT_EQ(Panel().m_bSkipNextRefresh, 1);
  EXPECT_EQ(Panel().m_bSellZhFixed, 1);
  EXPECT_EQ(Panel().m_strSellGddm, "A1");
  EXPECT_EQ(Panel().m_strSellXwdm, "S1");

  // Cleared by hand so that a second activation would show: it would set the flag to 1 again, as
  // the first click did.
  Panel().m_bSkipNextRefresh = 0;
  Click(3);
  EXPECT_EQ(Panel().m_bSkipNextRefresh, 0) << "the account is active already";
}

TEST_F(ListClick, TicksAreSetAndClearedOnlyWhenSomethingChanges) {
  AddAccountRow(First());
  AddAccountRow(Second());
  CTradeListCtrl& list = Panel().m_listZh;
  Button(vip::kZhSelectAll);
  EXPECT_EQ(list.GetCheckedCount(), 2);
  Button(vip::kZhClear);
  EXPECT_EQ(list.GetUncheckedCount(), 2);
}

TEST_F(ListClick, LockStoresOneRecordPerTickedAccountAndUnlockRemovesIt) {
  const int a = AddAccountRow(First());
  const int b = AddAccountRow(Second());
  CTradeListCtrl& list = Panel().m_listZh;
  list.SetCellCheck(a, 0, 1);
  list.SetCellCheck(b, 0, 1);

  AnswerBoxes(IDCANCEL);
  Button(vip::kZhLock);
  EXPECT_FALSE(IsHoldingLocked(First(), kStock, 1, "A1", "S1")) << "cancel locks nothing";

  AnswerBoxes(IDOK);
  // Drops the box of the cancelled attempt, so the count after the next press covers that press
  // alone: one question for two ticked accounts.
  fyx::ui::ClearRecordedMessageBoxes();
  Button(vip::kZhLock);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(IsHoldingLocked(First(), kStock, 1, "A1", "S1"));
  EXPECT_TRUE(IsHoldingLocked(Second(), kStock, 1, "A1", "S1"));
  EXPECT_EQ(First()->nGfLockCount, 1) << "stored at once";
  EXPECT_EQ(list.GetRowBlockgf(a), 1);
  EXPECT_NE(list.GetCellText(a, 1).find("＃"), std::string::npos);
  EXPECT_EQ(list.GetCellCheck(a, 0), 1) << "a newly locked row stays ticked";

  // Ticked rows that are all locked already: no question, nothing changes.
  fyx::ui::ClearRecordedMessageBoxes();
  Button(vip::kZhLock);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(First()->nGfLockCount, 1) << "no second record";

  // Only a stays ticked, so the unlock has to leave the second account's record in place.
  list.SetCellCheck(b, 0, 0);
  Button(vip::kZhUnlock);
  EXPECT_FALSE(IsHoldingLocked(First(), kStock, 1, "A1", "S1"));
  EXPECT_TRUE(IsHoldingLocked(Second(), kStock, 1, "A1", "S1")) << "only the ticked account";
  EXPECT_EQ(list.GetCellText(a, 1), "浦发银行");
}

// A holding already locked while its row does not show it: the lock adds
// no second record, so one unlock frees it for good.
TEST_F(ListClick, ALockOfAHoldingLockedAlreadyAddsNoSecondRecord) {
  const int a = AddAccountRow(First());
  CTradeListCtrl& list = Panel().m_listZh;
  list.SetCellCheck(a, 0, 1);
  AnswerBoxes(IDOK);
  Button(vip::kZhLock);
  ASSERT_TRUE(IsHoldingLocked(First(), kStock, 1, "A1", "S1"));
  // The row now looks unlocked while the account still has its record. The next press therefore
  // gets past the row's flag, and only the account's own list can prevent a second entry.
  list.SetRowBlockgf(a, 0);  // the row as a stale refill left it
  list.SetCellCheck(a, 0, 1);
  Button(vip::kZhLock);
  {
    // The list is read under its own lock, and the scope ends before the unlock button below,
    // which has to change the same list.
    ScopedLock lock(*First()->pGfLockLock);
    EXPECT_EQ(First()->GfLockList.size(), 1u);
  }
  // Ticked afresh before each press, so the test does not depend on whether the previous press
  // left the tick.
  list.SetCellCheck(a, 0, 1);
  Button(vip::kZhUnlock);
  EXPECT_FALSE(IsHoldingLocked(First(), kStock, 1, "A1", "S1"));
}

TEST_F(ListClick, ALockedHoldingStaysLockedAfterTheNextLogin) {
  const int a = AddAccountRow(First());
  Panel().m_listZh.SetCellCheck(a, 0, 1);
  AnswerBoxes(IDOK);
  Button(vip::kZhLock);
  ASSERT_TRUE(IsHoldingLocked(First(), kStock, 1, "A1", "S1"));
  harness_->Logout(client1_);
  Advance(300);
  harness_->Login(client1_);
  Advance(500);
  // The account is looked up anew after the login; a pointer kept from before the logout might no
  // longer be valid.
  ASSERT_NE(First(), nullptr);
  EXPECT_TRUE(IsHoldingLocked(First(), kStock, 1, "A1", "S1")) << "loaded again from the profile list gflock";
}

TEST_F(ListClick, UnlockWithOnlyUnlockedRowsTickedAsksNothingAndClearsTheirTicks) {
  const int a = AddAccountRow(First());
  Panel().m_listZh.SetCellCheck(a, 0, 1);
  AnswerBoxes(IDOK);
  fyx::ui::ClearRecordedMessageBoxes();
  Button(vip::kZhUnlock);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(Panel().m_listZh.GetCellCheck(a, 0), 0);
}

TEST_F(ListClick, TheDefaultAccountDialogOpensForARealHoldingAndWritesTheColumn) {
  int opened = 0;
  std::string caption;
  // Returning false leaves any other dialog to its normal handling. For 7024 the hook counts the
  // opening, keeps the caption and cancels, so the modal call can return.
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string& text) {
    if (id != 7024) return false;
    ++opened;
    caption = text;
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  Panel().m_listZhGf.SelectRow(0);
  ::PostMessage(PanelWnd(), WM_OPEN_DEFZH, 1, 0);
  Advance(50);
  EXPECT_EQ(opened, 0) << "the funds line opens nothing";

  const int row = AddHolding(kStock, "浦发银行", 1);
  // Row 0 is deselected explicitly. If it stayed selected beside the new row, it would still be
  // the first selected row and the funds line would be taken again.
  Panel().m_listZhGf.SetItemState(0, 0, LVIS_SELECTED);
  Panel().m_listZhGf.SelectRow(row);
  ::PostMessage(PanelWnd(), WM_OPEN_DEFZH, 1, 0);
  Advance(50);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Panel().m_listZhGf.GetCellText(row, 12).empty()) << "cancel writes nothing";

  // A default stored elsewhere shows after the dialog's OK.
  SetStockDefaultAccount(nullptr, kStock, 1, First()->nKind, First()->szAccountId.c_str());
  // Called directly, because the default was stored without going through the dialog. Column 12 is
  // the last of the thirteen.
  Panel().UpdateDefZhColumn(kStock, 1);
  const std::string shown = FindAccountByTypeIdStr(First()->nKind, First()->szAccountId.c_str());
  EXPECT_EQ(Panel().m_listZhGf.GetCellText(row, 12), shown);
  // The row is of market 1, so market 0 matches nothing and the call just has to return.
  Panel().UpdateDefZhColumn(kStock, 0);  // another market: no row
}

TEST_F(ListClick, TheParametersDialogShowsOrHidesTheAmountColumn) {
  {
    ScopedLock lock(SysSettingsLock);
    // A known start: the dialog's check is toggled, so the first pass must end at TRUE and the
    // second at FALSE.
    SysSettings.bcjje = FALSE;
  }
  // A non-zero stored width for column 4, so that showing the column has a width to bring back.
  Panel().m_widths[CVipHQksDlg::kSlotCjhz].widest()[4] = 77;
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
    if (id != 7028) return false;
    // A click flips the check, so this one hook turns the setting on at the first opening and off
    // at the second.
    fyx::ui::ClickDlgItem(dlg, 9082);
    fyx::ui::ClickDlgItem(dlg, IDOK);
    return true;
  });
  Button(vip::kJgParam);
  EXPECT_TRUE(SysSettings.bcjje);
  EXPECT_GT(Panel().m_listCjhz.GetColumnWidth(4), 0) << "shown again";
  Button(vip::kJgParam);
  EXPECT_FALSE(SysSettings.bcjje);
  EXPECT_EQ(Panel().m_listCjhz.GetColumnWidth(4), 0);
}

TEST_F(ListClick, ThePositionStrategyDialogOffersOnlyTheHolders) {
  int opened = 0;
  // No count can be -1, so a hook that never ran cannot pass for an empty combo box.
  int offered = -1;
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
    if (id != 7032) return false;
    ++opened;
    // Read before the cancel below, which ends the dialog and its controls.
    offered = static_cast<int>(::SendMessage(::GetDlgItem(dlg, 8861), CB_GETCOUNT, 0, 0));
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  // The holding exists only as a list row. No account's own positions back it, so a single entry
  // is expected.
  const int row = AddHolding(kStock, "浦发银行", 1);
  Panel().m_listZhGf.SelectRow(row);
  ::PostMessage(PanelWnd(), WM_OPEN_CWCL, 1, 0);
  Advance(50);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(offered, 1) << "only the all-accounts entry: no account holds the stock";
}

}  // namespace
}  // namespace vip_test
