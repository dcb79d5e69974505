// The stored price locks of both sides, shown on the two lock buttons.
#include <algorithm>

#include "panels/warrant/qz_panel.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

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

}  // namespace

std::string CQzHQksDlg::LockCaption(BOOL buy, int level) {
  level = std::clamp(level, 0, kMaxLockLevel);
  UINT id = buy ? kBuyCaption[level] : kSellCaption[level];
  if (level == 3 && g_nEdition == 36) id = buy ? kStrBuyLevel3Ed36 : kStrSellLevel3Ed36;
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
    CButtonEx* button;
    UINT buttonId, price, spin;
  };
  const Side sides[] = {
      {m_bBlockSell, m_nSellMmp, FALSE, &m_btnSellLock, qz::kSellLockButton, qz::kSellPrice, qz::kSellPriceSpin},
      {m_bBlockBuy, m_nBuyMmp, TRUE, &m_btnBuyLock, qz::kBuyLockButton, qz::kBuyPrice, qz::kBuyPriceSpin},
  };
  for (const Side& s : sides) {
    if (!s.locked) continue;
    const std::string caption = LockCaption(s.buy, s.level);
    if (IButtonExCtrl* ctrl = s.button->GetCtrl()) {
      ctrl->SetText(caption.c_str());
      ctrl->SetTextColor(kLockedColour);
    } else {
      ::SetDlgItemText(m_hWnd, static_cast<int>(s.buttonId), caption.c_str());
    }
    for (UINT id : {s.price, s.spin})
      if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, FALSE);
  }
}

// The lock menus and their commands come with the price-lock step.
void CQzHQksDlg::OnBuyLockMenu() {}
void CQzHQksDlg::OnSellLockMenu() {}
void CQzHQksDlg::OnBuyLockCommand(UINT) {}
void CQzHQksDlg::OnSellLockCommand(UINT) {}
