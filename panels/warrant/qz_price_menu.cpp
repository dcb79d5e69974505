// The order book's price menu: a click on a level's price label offers the
// prices between that level and its two neighbours, each once to buy and
// once to sell (two columns), and the chosen entry places a quick order at
// its price.
//
// The prices of the menu last built stay in m_dMenuPrice (five slots, the
// entries' order) until the next one is built; the command of an entry is
// resolved against them. Building a menu never takes the request slot.
//
// User-interface thread only.
#include <algorithm>
#include <string>

#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/menus/afx_menu.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/book_price_menu.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::Res;

constexpr int kLowestLevel = 6;    // 买五
constexpr int kHighestLevel = 15;  // 卖五
// The price label of each level, 6 (bid 5) up to 15 (ask 5).
constexpr UINT kLevelLabel[kHighestLevel - kLowestLevel + 1] = {1634, 1633, 1370, 1369, 1368,
                                                                1367, 1366, 1365, 1364, 1371};
constexpr UINT kStrBuyAt = 10441;   // %s元 买入
constexpr UINT kStrSellAt = 10442;  // %s元 卖出
constexpr int kSlots = 5;           // m_dMenuPrice
static_assert(sizeof(CQzHQksDlg::m_dMenuPrice) / sizeof(double) == kSlots);

}  // namespace

LRESULT CQzHQksDlg::OnHqPriceMenu(WPARAM wp, LPARAM lp) {
  if (lp < kLowestLevel || lp > kHighestLevel) return 0;
  const int level = static_cast<int>(lp);
  if (OrdersOut()) {
    ShowBusyNotice();  // the slot is taken: the busy notice only
    return 0;
  }
  const std::string& code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  if (!IsQzCode(code.c_str())) return 0;
  const double p = Atof(Format(m_strPriceFmt, static_cast<DWORD>(wp) * 0.001));
  if (!(p > 0)) return 0;

  std::fill(std::begin(m_dMenuPrice), std::end(m_dMenuPrice), 0.0);
  const int ticks = m_nPriceDecimals == 2 ? 100 : 1000;
  // A neighbour's label that is empty or not above 0 is no neighbour.
  auto labelPrice = [this](int lvl) {
    std::string text;
    GetDlgItemText(static_cast<int>(kLevelLabel[lvl - kLowestLevel]), text);
    return text.empty() ? 0.0 : Atof(text);
  };
  int nUp = 0, nDown = 0;
  if (level != kHighestLevel) nUp = TicksBetween(p, labelPrice(level + 1), ticks, true);
  if (level != kLowestLevel) nDown = TicksBetween(p, labelPrice(level - 1), ticks, false);
  // Only the evenly spread menu with both neighbours is built without
  // looking whether the panel is going away meanwhile.
  const bool watchClosing = nUp + nDown <= 4 || nUp == 0 || nDown == 0;
  const int count = ChooseBookMenuPrices(p, nUp, nDown, 1.0 / ticks, m_dMenuPrice);

  CMenu menu;  // destroyed when the handler ends
  if (!menu.CreatePopupMenu()) return 0;
  bool open = true;
  for (int column = 0; column < 2 && open; ++column) {
    const UINT first = column == 0 ? qz::kHqPriceBuyFirst : qz::kHqPriceSellFirst;
    const char* format = Res(column == 0 ? kStrBuyAt : kStrSellAt);
    for (int k = 0; k < count; ++k) {
      if (watchClosing && (g_bExit.load() != 0 || g_hQzPanel.load() == nullptr)) {
        open = false;
        break;
      }
      // The sell column starts with a column break and its separator line.
      const UINT flags = MF_STRING | (column == 1 && k == 0 ? MF_MENUBARBREAK : 0);
      menu.AppendMenu(flags, first + static_cast<UINT>(k), Format(format, Format(m_strPriceFmt, m_dMenuPrice[k])));
    }
  }

  RECT rc{};
  if (HWND label = ::GetDlgItem(m_hWnd, static_cast<int>(kLevelLabel[level - kLowestLevel])))
    ::GetWindowRect(label, &rc);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
  return 0;
}

void CQzHQksDlg::OnHqPriceBuy(UINT id) {
  const UINT slot = id - qz::kHqPriceBuyFirst;
  if (id < qz::kHqPriceBuyFirst || slot >= static_cast<UINT>(kSlots)) return;
  QuickBuy(m_dMenuPrice[slot]);
}

void CQzHQksDlg::OnHqPriceSell(UINT id) {
  const UINT slot = id - qz::kHqPriceSellFirst;
  if (id < qz::kHqPriceSellFirst || slot >= static_cast<UINT>(kSlots)) return;
  QuickSell(m_dMenuPrice[slot]);
}
