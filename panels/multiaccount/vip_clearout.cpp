// The clear-out (WM_CLEAROUT_SELL): every security of the holdings list
// with a sellable quantity is sold at its bid-2 price on the one account
// the panel sells from, once the trader has confirmed.
//
// Money: the holdings list sums the group's accounts and carries no
// shareholder or seat code, so each order sells only the chosen account's
// own sellable quantity of the security, with that holding's own
// shareholder code, seat and funds account, copied under the account's
// holdings lock; a security the account does not hold is left out. Every
// piece goes by the order door, which checks it and asks the host's lock as
// it goes; the clear-out is a click of the panel's and ends with the last of
// its requests. Nothing goes without the confirmation, whoever posted the
// message. The host's lock is asked before the confirmation (a locked screen
// is not asked to confirm) and again after it; either way a lock that stops
// the clear-out says so.
//
// User-interface thread only. The quote read may wait for the host, for a
// bounded time.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "accounts/order_split.h"
#include "accounts/stock_quote.h"
#include "host/gui_utility.h"
#include "host/request_fields.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "services/order_gate.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;
constexpr UINT kStrClearoutStart = 10578;    // 开始清仓卖出...
constexpr UINT kStrNothingToSell = 10579;    // 清仓卖出,没有可卖股份...
constexpr UINT kStrClearoutConfirm = 10580;  // 你确定要对当前帐户清仓吗?...
constexpr UINT kStrClearoutEnd = 10581;      // 清仓卖出完毕...
constexpr UINT kStrTradeLocked = 10061;      // 交易系统已经锁定,请解锁后继续交易!
constexpr int kBid2Field = host::field::kBidPrice1 + 1;  // 911
constexpr char kSellSide = 1;

std::string Cut(const char* text, size_t room) { return std::string(text, strnlen(text, room)); }

// One holding of the selling account to sell.
struct ClearoutItem {
  std::string zqdm, zqmc, gddm, zjzh, xwdm;
  long long nkmsl = 0;
  int nzhlb = 0;
  int nscflag = 0;
};

}  // namespace

LRESULT CVipHQksDlg::OnClearoutSell(WPARAM, LPARAM) {
  if (!OrderClickMayStart()) return 0;
  const ClickInHand hand(this);
  ClientInfo* picked[500] = {};
  ClientInfo* account = GetSelectedClient(picked) > 0 ? picked[0] : nullptr;
  const int rows = m_listZhGf.GetSafeHwnd() != nullptr ? m_listZhGf.GetItemCount() : 0;
  if (account == nullptr || account->bLoggedIn.load() == 0 || account->bReady.load() == 0 || rows == 0 ||
      account->pGfLock == nullptr)
    return 0;
  WriteTraceLog(Res(kStrClearoutStart));

  std::vector<ClearoutItem> items;
  // A security is sold once, however many rows name it.
  std::set<std::string> planned;
  for (int i = 0; i < rows && PanelOpen(); ++i) {
    if (m_listZhGf.GetRowNrowttype(i) != 0 || m_listZhGf.GetRowNkmsl(i) <= 0) continue;
    ClearoutItem item;
    item.zqdm = m_listZhGf.GetRowZqdm(i);
    if (!planned.insert(item.zqdm).second) continue;
    item.zqmc = m_listZhGf.GetRowZqmc(i);
    item.nscflag = m_listZhGf.GetRowNscflag(i);
    {
      ScopedLock lock(*account->pGfLock);
      auto it = account->GfIndex.find(item.zqdm);
      if (it == account->GfIndex.end() || it->second == nullptr || it->second->kmsl <= 0) continue;
      const GfListItem& h = *it->second;
      item.nkmsl = h.kmsl;
      item.gddm = Cut(h.gddm, sizeof h.gddm);
      item.xwdm = Cut(h.xwdm, sizeof h.xwdm);
      item.zjzh = Cut(h.zjzh, sizeof h.zjzh);
      item.nzhlb = h.zhlb;
    }
    items.push_back(std::move(item));
  }
  if (items.empty() || !PanelOpen()) {
    if (items.empty()) WriteTraceLog(Res(kStrNothingToSell));
    return 0;
  }

  // Only a plain OK sells; the box lets messages run, so the panel and the
  // host's lock are asked again after it.
  const auto locked = [this] {
    Tell(Res(kStrTradeLocked));
    return 0;
  };
  if (!OrderGateOpen(m_helpers.pPort, false, [] {})) return locked();
  const int answer = m_helpers.pGui != nullptr
                         ? m_helpers.pGui->MessageBox(Res(kStrClearoutConfirm), Res(kStrInfoCaption), MB_OKCANCEL,
                                                      m_hWnd, 0)
                         : 0;
  if (answer != IDOK || !PanelOpen()) return 0;
  if (!OrderGateOpen(m_helpers.pPort, false, [] {})) return locked();

  SetBusyState(FALSE);
  StartOrderRequests(-1);  // the entries were not read: the end resets neither side
  for (const ClearoutItem& item : items) {
    if (!PanelOpen()) break;
    // Each holding is priced in its own decimals and unit kind, never the
    // panel's security's; one the host does not know is left out.
    host::StockLookupInfo info{};
    if (!GetCodeMarket(item.zqdm.c_str(), &info)) {
      WriteTraceLog(("清仓卖出: 证券代码未知 " + item.zqdm).c_str());
      continue;
    }
    double price = -1.0;
    RequestStockQuote(account, item.zqdm.c_str(), item.nscflag, &price, kBid2Field, FALSE);
    if (!(price > 0.0)) continue;  // no bid 2: left out
    WtLine line;
    line.account = account;
    line.side = kSellSide;
    line.code = item.zqdm.substr(0, 9);
    line.name = item.zqmc;
    line.gddm = item.gddm;
    line.zjzh = item.zjzh;
    line.xwdm = item.xwdm;
    line.market = item.nzhlb;
    line.price = price;
    line.decimals = info.decimals == 2 ? 2 : 3;
    line.unitKind = info.unitKind;
    line.priceWorkedOut = true;
    if (!SendPlannedOrder(line, item.nkmsl, ClearoutSplitPlan(info.unitKind, line.code.c_str(), item.nkmsl))) break;
  }
  WriteTraceLog(Res(kStrClearoutEnd));
  FinishSending();
  return 0;
}
