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
#include <vector>

#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/menus/afx_menu.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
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
// Gap counts come from label texts; a silly price must not overflow them.
constexpr double kGapBound = 1e9;

// Tick prices strictly between p and a neighbour whose distance from p,
// times the factor m, is scaledDistance: int(d + 0.5) - 1, the fraction
// dropped towards zero.
int GapCount(double scaledDistance) {
  return static_cast<int>(std::clamp(scaledDistance + 0.5, -kGapBound, kGapBound)) - 1;
}

// The entries' prices from the top, at most five.
std::vector<double> MenuPrices(double p, double t, int nUp, int nDown) {
  std::vector<double> out;
  if (nUp + nDown <= 4) {
    // A neighbour on the wrong side of p (a stale or crossed book) makes one
    // count negative and lets the other grow past the slots; the prices
    // nearest the clicked one are kept.
    nUp = std::min(nUp, kSlots - 1);
    nDown = std::min(nDown, kSlots);
    for (int j = nUp; j >= 0; --j) out.push_back(p + j * t);
    for (int j = 1; j <= nDown; ++j) out.push_back(p - j * t);
    if (out.size() > static_cast<size_t>(kSlots)) out.resize(kSlots);
    return out;
  }
  constexpr double kThird = 0.3333333333333333;
  const double hi = p + nUp * t;    // one tick below the higher neighbour
  const double lo = p - nDown * t;  // one tick above the lower neighbour
  if (nDown == 0) {
    const double d = (hi - p) * kThird;
    return {hi, hi - t, p + 2 * d, p + d, p};
  }
  if (nUp == 0) {
    const double d = (p - lo) * kThird;
    return {p, p - d, p - 2 * d, lo + t, lo};
  }
  const double du = hi - p, dd = p - lo;
  if (du <= 1.1 * t) return {hi, p, p - dd * kThird, p - 2 * dd * kThird, lo};
  if (dd <= 1.1 * t) return {hi, hi - du * kThird, hi - 2 * du * kThird, p, lo};
  return {hi, (hi + p) * 0.5, p, (p + lo) * 0.5, lo};
}

static_assert(sizeof(CQzHQksDlg::m_dMenuPrice) / sizeof(double) == kSlots);

}  // namespace

LRESULT CQzHQksDlg::OnHqPriceMenu(WPARAM wp, LPARAM lp) {
  if (lp < kLowestLevel || lp > kHighestLevel) return 0;
  const int level = static_cast<int>(lp);
  if (m_bRequestBusy) {
    LockRequest();  // refuses while the slot is taken: the busy notice only
    return 0;
  }
  const std::string& code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  if (!IsQzCode(code.c_str())) return 0;
  const double p = Atof(Format(m_strPriceFmt, static_cast<DWORD>(wp) * 0.001));
  if (!(p > 0)) return 0;

  std::fill(std::begin(m_dMenuPrice), std::end(m_dMenuPrice), 0.0);
  const double t = m_nPriceDecimals == 2 ? 0.01 : 0.001;
  const double m = m_nPriceDecimals == 2 ? 100.0 : 1000.0;
  // A neighbour's label that is empty or not above 0 is no neighbour.
  auto labelPrice = [this](int lvl) {
    std::string text;
    GetDlgItemText(static_cast<int>(kLevelLabel[lvl - kLowestLevel]), text);
    return text.empty() ? 0.0 : Atof(text);
  };
  int nUp = 0, nDown = 0;
  if (level != kHighestLevel)
    if (const double u = labelPrice(level + 1); u > 0) nUp = GapCount(m * (u - p));
  if (level != kLowestLevel)
    if (const double w = labelPrice(level - 1); w > 0) nDown = GapCount(m * (p - w));

  const std::vector<double> prices = MenuPrices(p, t, nUp, nDown);
  // Only the evenly spread menu with both neighbours is built without
  // looking whether the panel is going away meanwhile.
  const bool watchClosing = nUp + nDown <= 4 || nUp == 0 || nDown == 0;
  const int count = std::min(static_cast<int>(prices.size()), kSlots);
  for (int k = 0; k < count; ++k) m_dMenuPrice[k] = prices[static_cast<size_t>(k)];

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
