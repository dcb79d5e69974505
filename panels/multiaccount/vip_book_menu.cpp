// The order book's price labels: the price menu (up to five prices around
// the clicked one, each to buy and to sell at once through the panel's
// quick orders) and the double-click that puts the price into the order
// entry (a bid on the sell side, an ask on the buy side).
//
// Money: a menu command buys or sells only a price the menu just offered
// (a command beyond the menu's items does nothing); the quick orders start
// only when no other click is out and go by the order door. No menu while an
// order click is in hand or out.
//
// User-interface thread only.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "panels/multiaccount/vip_panel.h"
#include "platform/menus/afx_menu.h"
#include "platform/text/format.h"
#include "services/book_price_menu.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrBuyAt = 10528;   // "%s元 买入"
constexpr UINT kStrSellAt = 10529;  // "%s元 卖出"
constexpr int kLowestLevel = 6, kHighestLevel = 15, kLastBid = 10;
// Price labels of the levels 6 (bid 5) .. 15 (ask 5).
constexpr UINT kLevelLabel[10] = {1634, 1633, 1370, 1369, 1368, 1367, 1366, 1365, 1364, 1371};

}  // namespace

double CVipHQksDlg::LevelPrice(int level) {
  std::string text;
  GetDlgItemText(static_cast<int>(kLevelLabel[level - kLowestLevel]), text);
  return text.empty() ? 0.0 : std::atof(text.c_str());
}

LRESULT CVipHQksDlg::OnHqPriceMenu(WPARAM wp, LPARAM lp) {
  const int level = static_cast<int>(lp);
  if (level < kLowestLevel || level > kHighestLevel || m_nClickInHand > 0 || OrderRequestsOut()) return 0;
  const double p = std::atof(Format(m_strPriceFmt, static_cast<DWORD>(wp) * 0.001).c_str());
  if (!(p > 0)) return 0;
  std::fill(std::begin(m_dMenuPrice), std::end(m_dMenuPrice), 0.0);
  m_nMenuPrices = 0;
  const int ticks = m_nPriceDecimals == 2 ? 100 : 1000;
  const int nAbove = level != kHighestLevel ? TicksBetween(p, LevelPrice(level + 1), ticks, true) : 0;
  const int nBelow = level != kLowestLevel ? TicksBetween(p, LevelPrice(level - 1), ticks, false) : 0;
  const int count = ChooseBookMenuPrices(p, nAbove, nBelow, 1.0 / ticks, m_dMenuPrice);

  CMenu menu;
  if (count <= 0 || !menu.CreatePopupMenu()) return 0;
  int built = 0;
  for (int column = 0; column < 2; ++column) {
    const UINT first = column == 0 ? vip::kHqPriceBuyFirst : vip::kHqPriceSellFirst;
    const char* format = Res(column == 0 ? kStrBuyAt : kStrSellAt);
    for (int k = 0; k < count && PanelOpen(); ++k) {
      const UINT flags = MF_STRING | (column == 1 && k == 0 ? MF_MENUBARBREAK : 0);
      menu.AppendMenu(flags, first + static_cast<UINT>(k), Format(format, Format(m_strPriceFmt, m_dMenuPrice[k])));
      if (column == 0) built = k + 1;
    }
  }
  m_nMenuPrices = built;
  RECT rc{};
  if (HWND label = ::GetDlgItem(m_hWnd, static_cast<int>(kLevelLabel[level - kLowestLevel])))
    ::GetWindowRect(label, &rc);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
  menu.DestroyMenu();
  return 0;
}

void CVipHQksDlg::OnHqPriceBuy(UINT id) {
  const UINT slot = id - vip::kHqPriceBuyFirst;
  if (id < vip::kHqPriceBuyFirst || slot >= static_cast<UINT>(m_nMenuPrices)) return;
  QuickBuy(m_dMenuPrice[slot]);
}

void CVipHQksDlg::OnHqPriceSell(UINT id) {
  const UINT slot = id - vip::kHqPriceSellFirst;
  if (id < vip::kHqPriceSellFirst || slot >= static_cast<UINT>(m_nMenuPrices)) return;
  QuickSell(m_dMenuPrice[slot]);
}

void CVipHQksDlg::SelectPriceTail(UINT id, const std::string& text) {
  int keep = 2;
  {
    ScopedLock lock(SysSettingsLock);
    keep = SysSettings.nwtjgws;
  }
  const int length = static_cast<int>(text.size());
  if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(id))) {
    ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(std::max(length - keep, 0)), length);
    ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
  }
}

LRESULT CVipHQksDlg::OnHqPriceDblClk(WPARAM wp, LPARAM lp) {
  const int level = static_cast<int>(lp);
  if (level < kLowestLevel || level > kHighestLevel) return 0;
  const std::string price = Format(m_strPriceFmt, static_cast<DWORD>(wp) * 0.001);
  m_strSellPrice = price;
  m_strBuyPrice = price;
  if (level <= kLastBid) {
    ShowData();
    SelectPriceTail(vip::kSellPrice, price);
    m_bFillSellQty = 1;
    QueryMaxSellable();
    FocusItem(vip::kSellQty);
    return 0;
  }
  m_bFillSellQty = 0;
  ShowData();
  SelectPriceTail(vip::kBuyPrice, price);
  if (!(std::atof(m_strBuyQty.c_str()) > 0)) {
    unsigned long long quantity = 0;
    ClientInfo* current[500] = {};
    if (GetCurrentClient(current) > 0 && current[0] != nullptr) {
      UpdateMaxBuyable();
      int buyvol = 0;
      {
        ScopedLock lock(SysSettingsLock);
        buyvol = SysSettings.buyvol;
      }
      quantity = std::min<unsigned long long>(current[0]->nMaxBuyQty, static_cast<unsigned int>(buyvol));
      current[0]->nAllocBuyQty = static_cast<std::uint32_t>(quantity);
    }
    m_strBuyQty = Format("%u", static_cast<unsigned int>(quantity));
    ShowData();
  }
  FocusItem(vip::kBuyQty);
  if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(vip::kBuyQty))) ::SendMessage(edit, EM_SETSEL, 0, -1);
  return 0;
}
