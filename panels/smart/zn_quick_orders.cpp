// Quick orders from the book: a click on a book price offers up to five
// prices around it for buying and selling; choosing one sends, at once, one
// batch over every account of the group, each account's quantity by the
// side's sizing mode, split by the shared planner (accounts/order_split.h).
//
// Money first: each piece passes the order gate just before it goes (the
// host's lock stops the rest of the batch) and leaves by the order door,
// which checks it as it goes; a code the host does not know is never
// ordered; the pieces of an account add up to its quantity. The click ends
// when the door's records of its pieces have all ended (zn_replies.cpp).
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "accounts/order_door.h"
#include "accounts/order_split.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/text/format.h"
#include "platform/menus/afx_menu.h"
#include "platform/ui/message_box.h"
#include "services/book_price_menu.h"
#include "services/order_gate.h"
#include "services/sys_settings.h"

using zn::Res;

namespace {

constexpr UINT kStrBuyAt = 10748;      // "%s元 买入"
constexpr UINT kStrSellAt = 10749;     // "%s元 卖出"
constexpr UINT kStrSendFailed = 10738; // "提交请求失败!"
constexpr UINT kStrNothingToSell = 10750;
constexpr UINT kStrInfoCaption = 10001;
constexpr UINT kStrBusyTime = 10737;
constexpr UINT kStrBelowOneLot = 11336;  // no account's quantity reaches one lot

constexpr int kLowestLevel = 6, kHighestLevel = 15;
// Price labels of the levels 6 (bid 5) .. 15 (ask 5).
constexpr UINT kLevelLabel[10] = {1634, 1633, 1370, 1369, 1368, 1367, 1366, 1365, 1364, 1371};
constexpr int kMinOrder = 100;

}  // namespace

LRESULT CZnjyHQksDlg::OnHqPriceMenu(WPARAM wp, LPARAM lp) {
  if (lp < kLowestLevel || lp > kHighestLevel) return 0;
  const int level = static_cast<int>(lp);
  if (RequestsOut()) {
    ShowBusyText(kStrBusyTime, TRUE);
    return 0;
  }
  const double p = std::atof(Format(m_strPriceFormat.c_str(), static_cast<DWORD>(wp) * 0.001).c_str());
  if (!(p > 0)) return 0;
  std::fill(std::begin(m_dMenuPrice), std::end(m_dMenuPrice), 0.0);
  auto labelPrice = [this](int lvl) {
    std::string text;
    GetDlgItemText(static_cast<int>(kLevelLabel[lvl - kLowestLevel]), text);
    return text.empty() ? 0.0 : std::atof(text.c_str());
  };
  // The security's own ticks: 0.001 steps for a two-decimal stock would
  // offer each shown price up to ten times.
  const int ticks = m_nPriceDecimals == 2 ? 100 : 1000;
  int nAbove = 0, nBelow = 0;
  if (level != kHighestLevel) nAbove = TicksBetween(p, labelPrice(level + 1), ticks, true);
  if (level != kLowestLevel) nBelow = TicksBetween(p, labelPrice(level - 1), ticks, false);
  nAbove = std::max(nAbove, 0);
  nBelow = std::max(nBelow, 0);
  m_nMenuPrices = ChooseBookMenuPrices(p, nAbove, nBelow, 1.0 / ticks, m_dMenuPrice);

  CMenu menu;
  if (!menu.CreatePopupMenu()) return 0;
  for (int column = 0; column < 2; ++column) {
    const UINT first = column == 0 ? zn::kHqPriceBuyFirst : zn::kHqPriceSellFirst;
    const char* format = Res(column == 0 ? kStrBuyAt : kStrSellAt);
    for (int k = 0; k < m_nMenuPrices && zn::PanelOpen(this); ++k) {
      const UINT flags = MF_STRING | (column == 1 && k == 0 ? MF_MENUBARBREAK : 0);
      menu.AppendMenu(flags, first + static_cast<UINT>(k),
                      Format(format, Format(m_strPriceFormat.c_str(), m_dMenuPrice[k]).c_str()));
    }
  }
  RECT rc{};
  if (HWND label = ::GetDlgItem(m_hWnd, static_cast<int>(kLevelLabel[level - kLowestLevel]))) ::GetWindowRect(label, &rc);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
  return 0;
}

void CZnjyHQksDlg::OnHqPriceBuy(UINT id) {
  const UINT slot = id - zn::kHqPriceBuyFirst;
  if (id < zn::kHqPriceBuyFirst || slot >= static_cast<UINT>(m_nMenuPrices)) return;
  QuickBuy(m_dMenuPrice[slot]);
}

void CZnjyHQksDlg::OnHqPriceSell(UINT id) {
  const UINT slot = id - zn::kHqPriceSellFirst;
  if (id < zn::kHqPriceSellFirst || slot >= static_cast<UINT>(m_nMenuPrices)) return;
  QuickSell(m_dMenuPrice[slot]);
}

BOOL CZnjyHQksDlg::PassOrderGate() {
  const bool open = OrderGateOpen(m_helpers.pPort, m_bOverlayShown != 0, [this] {
    m_bLockedShown = 1;  // the housekeeping's poll need not post it again
    m_bLockStopped = 1;
    OnTradeLocked(0, 0);
  });
  return open ? TRUE : FALSE;
}

BOOL CZnjyHQksDlg::SendPieces(ClientInfo* account, int side, const std::string& code, const std::string& name,
                              const GddmRow& tpl, long long quantity, double price, const std::string& zjzh,
                              const std::string& seat, const OrderTarget& target) {
  const OrderSplitPlan plan = SplitOrderQuantity(target.info.unitKind, code.c_str(), quantity);
  OrderSplitter pieces(plan, quantity);
  const auto open = [this] { return zn::PanelOpen(this); };
  const std::string gddm = zn::FieldText(tpl.gddm, sizeof tpl.gddm);
  m_notifyIds.Clear();
  while (pieces.Left() > 0) {
    if (!open() || !PassOrderGate()) return FALSE;
    const long long piece = pieces.Next(open);
    if (piece <= 0) return FALSE;
    m_notifyIds.IsNew(piece);
    ++m_nBatchSent;
    const int q = static_cast<int>(std::min<long long>(piece, 999999999));
    const int key = AddWtRow(account, side, code, name, gddm, q, price, 0, tpl.nzhlb, side == 1 ? zjzh : "",
                             side == 1 ? seat : "");
    const DoorResult sent =
        SendWtRequest(account, key, side, tpl.nzhlb, gddm, code, name, price, q, side == 1 ? seat : "",
                      target.info.unitKind);
    if (sent.Went()) continue;
    // Nothing went: the row and the click's box say why.
    ++m_nBatchFail;
    m_strLastError = sent.outcome == DoorOutcome::kNotSent ? std::string(Res(kStrSendFailed)) : sent.text;
    SetWtRowStatus(key, "", m_strLastError, 0);
    if (sent.outcome == DoorOutcome::kLocked) {
      m_bLockStopped = 1;
      OnTradeLocked(0, 0);
      return FALSE;
    }
    // The check refused this account's order: its other pieces would be
    // refused alike.
    if (sent.outcome == DoorOutcome::kRefused) return TRUE;
  }
  return TRUE;
}

BOOL CZnjyHQksDlg::CheckQuickOrder(const std::string& code, double* price, OrderTarget* target) {
  OrderAsk ask;
  ask.code = code;
  OrderRefusal why = OrderRefusal::kNone;
  // The price clicked is one of the book shown: it is the ordered code's
  // only when that book is the code's, and goes in the code's own decimals.
  if (code.size() != 6 || code != m_strBookCode) {
    why = OrderRefusal::kOtherBook;
  } else {
    ask.checkPrice = false;
    why = CheckOrder(m_helpers.pPort, ask, target);
    *price = std::atof(Format(Format("%%.%df", target->decimals), *price).c_str());
    ask.price = *price;
    if (why == OrderRefusal::kNone && !(*price > 0)) why = OrderRefusal::kBadPrice;
  }
  if (why == OrderRefusal::kNone) return TRUE;
  if (m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(OrderRefusalText(why, ask, *target).c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION,
                               m_hWnd, 0);
  return FALSE;
}

void CZnjyHQksDlg::QuickBuy(double price) {
  if (LockRequest()) return;
  const bool sellSide = m_nActiveSide == 1;
  const std::string code = sellSide ? m_strSellCode : m_strBuyCode;
  const std::string name = sellSide ? m_strSellName : m_strBuyName;
  OrderTarget target;
  if (!CheckQuickOrder(code, &price, &target)) return;
  SetBusyState(FALSE);
  m_nBatchSide = 0;
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  int lots = 0;  // accounts whose quantity reaches one lot
  for (ClientInfo* rec : GroupClients()) {
    if (!zn::PanelOpen(this)) break;
    const long long q = BuyCapFor(rec, price);
    if (q < kMinOrder) continue;
    ++lots;
    // An account without a shareholder code of the security's market gets
    // no order (the first template's code belongs to another market).
    SHORT chosen = 0;
    const GddmRow tpl = TemplateFor(rec, code, &chosen);
    if (chosen < 0) continue;
    if (!SendPieces(rec, 0, code, name, tpl, q, price, "", "", target)) break;
  }
  m_bBatchDone = 1;
  EndClickIfAnswered();
  if (lots == 0 && m_nBatchSent == 0 && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(Res(kStrBelowOneLot), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CZnjyHQksDlg::QuickSell(double price) {
  if (LockRequest()) return;
  const bool sellSide = m_nActiveSide == 1;
  const std::string code = sellSide ? m_strSellCode : m_strBuyCode;
  const std::string name = sellSide ? m_strSellName : m_strBuyName;
  OrderTarget target;
  if (!CheckQuickOrder(code, &price, &target)) return;
  SetBusyState(FALSE);
  m_nBatchSide = 1;
  ULONG fixVol = 0;
  double ratio = 0;
  int parts = 3;
  {
    ScopedLock lock(SysSettingsLock);
    fixVol = SysSettings.FIXSELLVOL;
    ratio = SysSettings.sellkmlbl;
    parts = SysSettings.QZQCNUM;
  }
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  for (ClientInfo* rec : GroupClients()) {
    if (!zn::PanelOpen(this)) break;
    SHORT chosen = 0;
    const GddmRow tpl = TemplateFor(rec, code, &chosen);
    if (chosen < 0) continue;
    const std::string gddm = zn::FieldText(tpl.gddm, sizeof tpl.gddm);
    std::string seat, zjzh;
    GetHoldingSeat(rec, code, gddm, &seat, &zjzh);
    const long long s = WorkOf(rec).sellable;
    long long q = 0;
    switch (m_nSellMode) {
      case 0: q = s; break;
      case 1: q = std::min<long long>(fixVol, s); break;
      case 3: q = static_cast<long long>(static_cast<double>(s) * ratio); break;
      case 2: {
        int e = FindSplitEntry(code, gddm);
        if (e < 0) e = AddSplitEntry(code, gddm);
        int n = e >= 0 ? m_nSplitCount[e] : parts;
        if (n == 0) n = parts;
        q = n <= 1 ? s : UnitRounded(s / n);
        if (q == 0) q = s;
        const int left = n > 1 ? n - 1 : parts;
        if (e >= 0) m_nSplitCount[e] = left;
        ShowSellProgress(parts, left);
        break;
      }
      default: q = 0; break;
    }
    // Never more than the account can sell.
    q = std::min(q, s);
    if (q <= 0) continue;
    if (!SendPieces(rec, 1, code, name, tpl, q, price, zjzh, seat, target)) break;
  }
  m_bBatchDone = 1;
  EndClickIfAnswered();
  if (m_nBatchSent == 0 && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(Res(kStrNothingToSell), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}
