// The price locks of both sides: a locked side's price follows one level of
// the order book (qz_quotes.cpp) and its price edit is disabled. The lock
// buttons' menus (sub-menus 7 and 8 of menu 11440) lock and free a side;
// every change is stored in the system profile at once (node DORVAHAND of
// fyx), and the panel restores it when it opens.
//
// User-interface thread only.
#include <algorithm>

#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "services/price_lock_menu.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::Res;

constexpr COLORREF kLockedColour = 0x0000FF;
// Level 3 on edition 36: "买1上1" (buy) and "卖1下1" (sell).
constexpr UINT kStrBuyLevel3Ed36 = 10397;
constexpr UINT kStrSellLevel3Ed36 = 10396;
constexpr int kMaxLockLevel = 10;

// Captions by level: ask 1..5, bid 1..5, last price for a buy lock; the
// other way round for a sell lock.
constexpr UINT kBuyCaption[kMaxLockLevel + 1] = {10277, 10278, 10279, 10280, 10281, 10282,
                                                 10283, 10284, 10285, 10286, 11012};
constexpr UINT kSellCaption[kMaxLockLevel + 1] = {10282, 10283, 10284, 10285, 10286, 10277,
                                                  10278, 10279, 10280, 10281, 11012};

constexpr COLORREF kFreeColour = 0x000000;
constexpr UINT kStrFree = 10440;  // 未锁
// Edition 36 offers level 3 as one tick inside the own best level, in the
// wording of the code's decimals.
constexpr int kEditionTickInside = 36;
constexpr UINT kStrBuyTickCent = 11103, kStrBuyTickMil = 10435;    // 锁定买一上浮一分 / 一厘
constexpr UINT kStrSellTickCent = 11104, kStrSellTickMil = 10436;  // 锁定卖一下浮一分 / 一厘

}  // namespace

std::string CQzHQksDlg::LockCaption(BOOL buy, int level) {
  level = std::clamp(level, 0, kMaxLockLevel);
  UINT id = buy ? kBuyCaption[level] : kSellCaption[level];
  if (level == 3 && g_nEdition == kEditionTickInside) id = buy ? kStrBuyLevel3Ed36 : kStrSellLevel3Ed36;
  return GetResString(nullptr, id);
}

void CQzHQksDlg::LoadPriceLocks() {
  IAddinPort* port = m_helpers.pPort;
  ExchangeSysSetLong(port, TRUE, "fyx", "DORVAHAND", "BLOCKSELL", &m_bBlockSell, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", "DORVAHAND", "BLOCKBUY", &m_bBlockBuy, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", "DORVAHAND", "SELLMMP", &m_nSellMmp, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", "DORVAHAND", "BUYMMP", &m_nBuyMmp, 0);
  // Only a hand-edited profile holds a level outside the book; the quote
  // intake indexes the book by it, so it is brought into range here.
  m_nSellMmp = std::clamp(m_nSellMmp, 0, kMaxLockLevel);
  m_nBuyMmp = std::clamp(m_nBuyMmp, 0, kMaxLockLevel);

  struct Side {
    int locked;
    int level;
    BOOL buy;
    UINT price, spin;
  };
  const Side sides[] = {
      {m_bBlockSell, m_nSellMmp, FALSE, qz::kSellPrice, qz::kSellPriceSpin},
      {m_bBlockBuy, m_nBuyMmp, TRUE, qz::kBuyPrice, qz::kBuyPriceSpin},
  };
  for (const Side& s : sides) {
    if (!s.locked) continue;
    ShowLockButton(s.buy, LockCaption(s.buy, s.level), kLockedColour);
    for (UINT id : {s.price, s.spin})
      if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, FALSE);
  }
}

void CQzHQksDlg::OnBuyLockMenu() { ShowLockMenu(TRUE); }
void CQzHQksDlg::OnSellLockMenu() { ShowLockMenu(FALSE); }

void CQzHQksDlg::ShowLockMenu(BOOL buy) {
  const PriceLockCommands& cmds = buy ? kBuyLockCommands : kSellLockCommands;
  const char* tick = nullptr;
  if (g_nEdition == kEditionTickInside)
    tick = Res(m_nPriceDecimals == 2 ? (buy ? kStrBuyTickCent : kStrSellTickCent)
                                     : (buy ? kStrBuyTickMil : kStrSellTickMil));
  const int locked = buy ? m_bBlockBuy : m_bBlockSell;
  const int level = buy ? m_nBuyMmp : m_nSellMmp;
  UINT checked = cmds.unlock;
  if (locked) checked = level >= 0 && level <= kMaxLockLevel ? cmds.lock[level] : 0;
  // A level without an item (or whose item edition 36 took away) checks nothing.
  ShowPriceLockMenu(this, ::GetDlgItem(m_hWnd, static_cast<int>(buy ? qz::kBuyLockButton : qz::kSellLockButton)),
                    buy != FALSE, tick, checked);
}

void CQzHQksDlg::OnBuyLockCommand(UINT id) {
  if (id == kBuyLockCommands.unlock) {
    OnBuyUnlock();
  } else if (const int n = PriceLockLevelOf(kBuyLockCommands, id); n > 0) {
    SetBuyPriceLock(n);
  }
}

void CQzHQksDlg::OnSellLockCommand(UINT id) {
  if (id == kSellLockCommands.unlock) {
    OnSellUnlock();
  } else if (const int n = PriceLockLevelOf(kSellLockCommands, id); n > 0) {
    SetSellPriceLock(n);
  }
}

void CQzHQksDlg::SetBuyPriceLock(int n) { SetPriceLock(TRUE, n); }
void CQzHQksDlg::SetSellPriceLock(int n) { SetPriceLock(FALSE, n); }
void CQzHQksDlg::OnBuyUnlock() { FreePriceLock(TRUE); }
void CQzHQksDlg::OnSellUnlock() { FreePriceLock(FALSE); }

void CQzHQksDlg::StorePriceLock(BOOL buy) {
  IAddinPort* port = m_helpers.pPort;
  // A failed write leaves the lock in force for this panel only.
  ExchangeSysSetLong(port, FALSE, "fyx", "DORVAHAND", buy ? "BLOCKBUY" : "BLOCKSELL",
                     buy ? &m_bBlockBuy : &m_bBlockSell, 0);
  ExchangeSysSetLong(port, FALSE, "fyx", "DORVAHAND", buy ? "BUYMMP" : "SELLMMP", buy ? &m_nBuyMmp : &m_nSellMmp, 0);
}

void CQzHQksDlg::ShowLockButton(BOOL buy, const std::string& caption, COLORREF colour) {
  CButtonEx& button = buy ? m_btnBuyLock : m_btnSellLock;
  if (IButtonExCtrl* ctrl = button.GetCtrl()) {
    ctrl->SetText(caption.c_str());
    ctrl->SetTextColor(colour);
  } else {
    ::SetDlgItemText(m_hWnd, static_cast<int>(buy ? qz::kBuyLockButton : qz::kSellLockButton), caption.c_str());
  }
}

void CQzHQksDlg::SetPriceLock(BOOL buy, int n) {
  // The menus give 1..11; the level stays inside the book whatever comes.
  const int level = std::clamp(n > 0 ? n - 1 : 0, 0, kMaxLockLevel);
  (buy ? m_nBuyMmp : m_nSellMmp) = level;
  (buy ? m_bBlockBuy : m_bBlockSell) = 1;
  StorePriceLock(buy);
  ShowLockButton(buy, LockCaption(buy, level), kLockedColour);
  for (UINT id : {buy ? qz::kBuyPrice : qz::kSellPrice, buy ? qz::kBuyPriceSpin : qz::kSellPriceSpin})
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, FALSE);
  CEdit& qty = buy ? m_editBuyQty : m_editSellQty;
  if (qty.GetSafeHwnd() == nullptr) return;
  qty.SetFocus();
  qty.SetSel(0, -1);
  qty.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CQzHQksDlg::FreePriceLock(BOOL buy) {
  (buy ? m_bBlockBuy : m_bBlockSell) = 0;
  (buy ? m_nBuyMmp : m_nSellMmp) = 0;
  StorePriceLock(buy);
  ShowLockButton(buy, Res(kStrFree), kFreeColour);
  for (UINT id : {buy ? qz::kBuyPrice : qz::kSellPrice, buy ? qz::kBuyPriceSpin : qz::kSellPriceSpin})
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, TRUE);
  CEdit& edit = buy ? m_editBuyPrice : m_editSellPrice;
  if (edit.GetSafeHwnd() == nullptr) return;
  edit.SetFocus();
  UpdateData(TRUE);
  const std::string& price = buy ? m_strBuyPrice : m_strSellPrice;
  if (price.empty()) return;
  // The tail the user retypes most (the last nwtjgws digits), or all of it.
  const int len = edit.GetWindowTextLength();
  const int from = SysSettings.bwtjgws ? std::max(len - SysSettings.nwtjgws, 0) : 0;
  edit.SetSel(std::min(from, len), len);
  edit.SendMessage(EM_SCROLLCARET, 0, 0);
}
