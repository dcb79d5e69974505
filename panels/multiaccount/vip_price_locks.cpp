// The price locks of both sides: a locked side's price follows one level of
// every order book the panel takes (ShowHqBook) and its price edit and spin
// are disabled. The lock buttons' menus (sub-menus 7 and 8 of menu 11440)
// lock and free a side; every change is stored at once in the system
// profile (node DORVAHHAND of fyx), and the panel restores it when it opens.
// A stored level outside the book's eleven reads as level 0 of its side.
//
// User-interface thread only.
#include <algorithm>

#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/price_lock_menu.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr const char* kNode = "DORVAHHAND";
constexpr COLORREF kLockedColour = 0x0000FF, kFreeColour = 0;
constexpr int kMaxLevel = 10;
constexpr int kEditionTickInside = 36;
constexpr UINT kStrFree = 10527;  // 未锁
// Captions by index: ask 1..5, bid 1..5, the current price for a buy lock;
// the other way round for a sell lock. Edition 36 names index 3 apart.
constexpr UINT kBuyCaption[kMaxLevel + 1] = {10277, 10278, 10279, 10280, 10281, 10282,
                                             10283, 10284, 10285, 10286, 11012};
constexpr UINT kSellCaption[kMaxLevel + 1] = {10282, 10283, 10284, 10285, 10286, 10277,
                                              10278, 10279, 10280, 10281, 11012};
constexpr UINT kBuyCaption36 = 10475, kSellCaption36 = 10474;  // 买1上1 / 卖1下1
constexpr UINT kBuyTickCent = 11105, kBuyTickMil = 10523;      // 锁定买一上浮一分 / 一厘
constexpr UINT kSellTickCent = 11106, kSellTickMil = 10524;    // 锁定卖一下浮一分 / 一厘

std::string Caption(bool buy, int index) {
  index = std::clamp(index, 0, kMaxLevel);
  if (index == 3 && g_nEdition == kEditionTickInside) return Res(buy ? kBuyCaption36 : kSellCaption36);
  return Res(buy ? kBuyCaption[index] : kSellCaption[index]);
}

}  // namespace

void CVipHQksDlg::LoadPriceLocks() {
  IAddinPort* port = m_helpers.pPort;
  ExchangeSysSetLong(port, TRUE, "fyx", kNode, "BLOCKSELL", &m_bSellLocked, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", kNode, "BLOCKBUY", &m_bBuyLocked, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", kNode, "SELLMMP", &m_nSellLockLevel, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", kNode, "BUYMMP", &m_nBuyLockLevel, 0);
  // A damaged profile: the index only ever addresses the book's levels.
  for (int* level : {&m_nSellLockLevel, &m_nBuyLockLevel})
    if (*level < 0 || *level > kMaxLevel) *level = 0;
  for (bool buy : {false, true}) {
    if (!(buy ? m_bBuyLocked : m_bSellLocked)) continue;
    ShowLockButton(buy, Caption(buy, buy ? m_nBuyLockLevel : m_nSellLockLevel), kLockedColour);
    EnableItem(buy ? vip::kBuyPrice : vip::kSellPrice, FALSE);
    EnableItem(buy ? vip::kBuyPriceSpin : vip::kSellPriceSpin, FALSE);
  }
  ScopedLock lock(SysSettingsLock);
  m_bBuyReverse = SysSettings.BFSSELL;
  m_bSellReverse = SysSettings.BFSBUY;
}

void CVipHQksDlg::ShowLockButton(bool buy, const std::string& caption, COLORREF colour) {
  CButtonEx& button = buy ? m_btnBuyLock : m_btnSellLock;
  if (IButtonExCtrl* ctrl = button.GetCtrl()) {
    ctrl->SetText(caption.c_str());
    ctrl->SetTextColor(colour);
  } else {
    SetDlgItemText(static_cast<int>(buy ? vip::kBuyLockButton : vip::kSellLockButton), caption.c_str());
  }
}

void CVipHQksDlg::OnBuyLockMenu() { ShowLockMenu(true); }
void CVipHQksDlg::OnSellLockMenu() { ShowLockMenu(false); }

void CVipHQksDlg::ShowLockMenu(bool buy) {
  const PriceLockCommands& cmds = buy ? kBuyLockCommands : kSellLockCommands;
  const bool ed36 = g_nEdition == kEditionTickInside;
  const char* tick = nullptr;
  if (ed36)
    tick = Res(m_nPriceDecimals == 2 ? (buy ? kBuyTickCent : kSellTickCent) : (buy ? kBuyTickMil : kSellTickMil));
  const int index = buy ? m_nBuyLockLevel : m_nSellLockLevel;
  UINT checked = cmds.unlock;
  // A level without an item (or whose item edition 36 took away) checks nothing.
  if (buy ? m_bBuyLocked : m_bSellLocked) checked = (ed36 && index == 4) ? 0 : cmds.lock[index];
  ShowPriceLockMenu(this, ::GetDlgItem(m_hWnd, static_cast<int>(buy ? vip::kBuyLockButton : vip::kSellLockButton)),
                    buy, tick, checked);
}

void CVipHQksDlg::OnBuyLockCommand(UINT id) {
  if (id == kBuyLockCommands.unlock) return FreePriceLock(true);
  if (const int level = PriceLockLevelOf(kBuyLockCommands, id)) SetBuyPriceLock(level);
}

void CVipHQksDlg::OnSellLockCommand(UINT id) {
  if (id == kSellLockCommands.unlock) return FreePriceLock(false);
  if (const int level = PriceLockLevelOf(kSellLockCommands, id)) SetSellPriceLock(level);
}

void CVipHQksDlg::SetBuyPriceLock(int level) { SetPriceLock(true, level); }
void CVipHQksDlg::SetSellPriceLock(int level) { SetPriceLock(false, level); }

void CVipHQksDlg::StorePriceLock(bool buy) {
  IAddinPort* port = m_helpers.pPort;
  ExchangeSysSetLong(port, FALSE, "fyx", kNode, buy ? "BLOCKBUY" : "BLOCKSELL", buy ? &m_bBuyLocked : &m_bSellLocked,
                     0);
  ExchangeSysSetLong(port, FALSE, "fyx", kNode, buy ? "BUYMMP" : "SELLMMP",
                     buy ? &m_nBuyLockLevel : &m_nSellLockLevel, 0);
}

void CVipHQksDlg::SetPriceLock(bool buy, int level) {
  const int index = std::clamp(level > 0 ? level - 1 : 0, 0, kMaxLevel);
  (buy ? m_nBuyLockLevel : m_nSellLockLevel) = index;
  (buy ? m_bBuyLocked : m_bSellLocked) = 1;
  StorePriceLock(buy);
  ShowLockButton(buy, Caption(buy, index), kLockedColour);
  EnableItem(buy ? vip::kBuyPrice : vip::kSellPrice, FALSE);
  EnableItem(buy ? vip::kBuyPriceSpin : vip::kSellPriceSpin, FALSE);
  CEdit& qty = buy ? m_editBuyQty : m_editSellQty;
  qty.SetFocus();
  qty.SendMessage(EM_SETSEL, 0, -1);
  qty.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVipHQksDlg::FreePriceLock(bool buy) {
  (buy ? m_bBuyLocked : m_bSellLocked) = 0;
  (buy ? m_nBuyLockLevel : m_nSellLockLevel) = 0;
  StorePriceLock(buy);
  ShowLockButton(buy, Res(kStrFree), kFreeColour);
  EnableItem(buy ? vip::kBuyPrice : vip::kSellPrice, TRUE);
  EnableItem(buy ? vip::kBuyPriceSpin : vip::kSellPriceSpin, TRUE);
  CEdit& price = buy ? m_editBuyPrice : m_editSellPrice;
  price.SetFocus();
  UpdateData(TRUE);
  const std::string& text = buy ? m_strBuyPrice : m_strSellPrice;
  if (text.empty()) return;
  int from = 0;
  {
    ScopedLock lock(SysSettingsLock);
    if (SysSettings.bwtjgws) from = std::max(static_cast<int>(text.size()) - SysSettings.nwtjgws, 0);
  }
  price.SendMessage(EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(text.size()));
  price.SendMessage(EM_SCROLLCARET, 0, 0);
}

// The locked price of a side from a book by its level (the current or the
// reference price when the level's price is 0, or for the current-price
// level); 0 when the book gives none.
double CVipHQksDlg::LockPrice(bool buy, const host::HqBookInfo& book) const {
  const int index = std::clamp(buy ? m_nBuyLockLevel : m_nSellLockLevel, 0, kMaxLevel);
  const bool locked = buy ? m_bBuyLocked : m_bSellLocked;
  const double tick = m_nPriceDecimals == 2 ? 0.01 : 0.001;
  double price = 0.0;
  if (index < 10) {
    const bool own = index < 5;  // the buy side's first five are the asks
    const float* levels = (own == buy) ? book.askPrice : book.bidPrice;
    price = levels[own ? index : index - 5];
    if (locked && index == 3 && g_nEdition == kEditionTickInside)
      price = buy ? book.bidPrice[0] + tick : book.askPrice[0] - tick;
  }
  if (Atof(Format(m_strPriceFmt, price)) == 0.0 || index == 10) {
    if (book.last > 0.001f)
      price = book.last;
    else if (book.reference > 0.001f)
      price = book.reference;
    else
      price = 0.0;
  }
  return price;
}
