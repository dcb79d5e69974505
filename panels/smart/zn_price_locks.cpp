// The price locks: each side's price can be tied to one level of the book
// (its edit and spin disabled, every quote writes that level's price in;
// zn_code_setup.cpp), chosen from the lock button's menu and stored under
// ROOT/SysSet/fyx/DORVAQHAND. The panel starts unlocked.
//
// User-interface thread only.
#include <algorithm>
#include <string>

#include "host/addin_port.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/controls/commctrl.h"
#include "services/price_lock_menu.h"
#include "services/sys_settings.h"

using zn::Res;

namespace {

// Handles one lock per side, with the same code serving buy and sell through a BOOL. A click on a
// lock button opens the menu with the current state checked; the chosen command comes back through
// the side's command handler, which either locks or frees. Both paths update the side's flag and
// level members first, then store them, then bring the button caption, price controls and focus
// into line.
constexpr UINT kStrFree = 10747;  // "未锁"
constexpr int kMaxLevel = 10;
constexpr int kEditionTick = 36;

// Captions of the level values 0..10: the buy side's asks first, the sell
// side's bids first.
constexpr UINT kBuyCaption[11] = {10277, 10278, 10279, 10280, 10281, 10282, 10283, 10284, 10285, 10286, 11012};
// Holds the same ids as the buy table with its two groups of five swapped, so value 0 gives 10282
// here and 10277 there; only value 10 shares a caption.
constexpr UINT kSellCaption[11] = {10282, 10283, 10284, 10285, 10286, 10277, 10278, 10279, 10280, 10281, 11012};
constexpr UINT kBuyTickCaption = 10722, kSellTickCaption = 10721;

}  // namespace

void CZnjyHQksDlg::OnBuyLockMenu() { ShowLockMenu(TRUE); }
void CZnjyHQksDlg::OnSellLockMenu() { ShowLockMenu(FALSE); }

// The shared menu below the side's button; a level whose item edition 36
// took away checks nothing.
void CZnjyHQksDlg::ShowLockMenu(BOOL buy) {
  const PriceLockCommands& cmds = buy ? kBuyLockCommands : kSellLockCommands;
  const bool locked = buy ? m_bBuyLocked : m_bSellLocked;
  const int level = buy ? m_nBuyLockLevel : m_nSellLockLevel;
  UINT checked = cmds.unlock;
  // The range test guards the index into cmds.lock, because the level may not fit the table; 0
  // then stands for no checked item.
  if (locked) checked = level >= 0 && level <= kMaxLevel ? cmds.lock[level] : 0;
  const char* tick = g_nEdition == kEditionTick ? Res(buy ? 10742 : 10743) : nullptr;
  ShowPriceLockMenu(this, ::GetDlgItem(m_hWnd, static_cast<int>(buy ? zn::kBuyLockButton : zn::kSellLockButton)),
                    buy != FALSE, tick, checked);
}

void CZnjyHQksDlg::StorePriceLock(BOOL buy) {
  IAddinPort* port = m_helpers.pPort;
  ExchangeSysSetLong(port, FALSE, "fyx", "DORVAQHAND", buy ? "BLOCKBUY" : "BLOCKSELL",
                     buy ? &m_bBuyLocked : &m_bSellLocked, 0);
  ExchangeSysSetLong(port, FALSE, "fyx", "DORVAQHAND", buy ? "BUYMMP" : "SELLMMP",
                     buy ? &m_nBuyLockLevel : &m_nSellLockLevel, 0);
}

void CZnjyHQksDlg::SetPriceLock(BOOL buy, int level) {
  // Menu levels count from 1 and stored values from 0: 1 becomes 0, 4 becomes 3 and 11 becomes 10.
  // Anything below 1 also ends at 0.
  const int value = std::clamp(level >= 1 ? level - 1 : 0, 0, kMaxLevel);
  (buy ? m_nBuyLockLevel : m_nSellLockLevel) = value;
  (buy ? m_bBuyLocked : m_bSellLocked) = 1;
  // Must follow the two assignments, since it takes the flag and level from the members.
  StorePriceLock(buy);
  UINT caption = (buy ? kBuyCaption : kSellCaption)[value];
  if (g_nEdition == kEditionTick && value == 3) caption = buy ? kBuyTickCaption : kSellTickCaption;
  ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(buy ? zn::kBuyLockButton : zn::kSellLockButton)),
                  Res(caption));
  for (UINT id : {buy ? zn::kBuyPrice : zn::kSellPrice, buy ? zn::kBuyPriceSpin : zn::kSellPriceSpin})
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, FALSE);
  // Focus moves to the quantity because the price edit has just been disabled; its whole text is
  // selected, so typing replaces it.
  const UINT qty = buy ? zn::kBuyQty : zn::kSellQty;
  if (HWND e = ::GetDlgItem(m_hWnd, static_cast<int>(qty))) {
    ::SetFocus(e);
    ::SendMessage(e, EM_SETSEL, 0, -1);
    ::SendMessage(e, EM_SCROLLCARET, 0, 0);
  }
}

void CZnjyHQksDlg::FreePriceLock(BOOL buy) {
  (buy ? m_bBuyLocked : m_bSellLocked) = 0;
  (buy ? m_nBuyLockLevel : m_nSellLockLevel) = 0;
  StorePriceLock(buy);
  ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(buy ? zn::kBuyLockButton : zn::kSellLockButton)),
                  Res(kStrFree));
  // Enabling comes before SetFocus below, as a disabled window cannot take the keyboard focus.
  for (UINT id : {buy ? zn::kBuyPrice : zn::kSellPrice, buy ? zn::kBuyPriceSpin : zn::kSellPriceSpin})
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, TRUE);
  HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(buy ? zn::kBuyPrice : zn::kSellPrice));
  if (edit == nullptr) return;
  ::SetFocus(edit);
  // Pulls the edit's current text into the members, so the selection below works from the price on
  // screen.
  UpdateData(TRUE);
  zn::SelectPriceTail(this, buy ? zn::kBuyPrice : zn::kSellPrice, buy ? m_strBuyPrice : m_strSellPrice);
}

void CZnjyHQksDlg::OnBuyLockCommand(UINT id) {
  if (id == kBuyLockCommands.unlock) {
    FreePriceLock(TRUE);
  } else if (const int n = PriceLockLevelOf(kBuyLockCommands, id); n > 0) {
    SetPriceLock(TRUE, n);
  }
}

void CZnjyHQksDlg::OnSellLockCommand(UINT id) {
  if (id == kSellLockCommands.unlock) {
    FreePriceLock(FALSE);
  } else if (const int n = PriceLockLevelOf(kSellLockCommands, id); n > 0) {
    SetPriceLock(FALSE, n);
  }
}
