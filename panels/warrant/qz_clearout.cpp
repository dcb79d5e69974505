// The warrant panel's clear-out (F5, WM_CLEAROUT_SELL): every holding of the
// holdings list with a sellable quantity is sold in full at its bid-2
// price, once the user has confirmed. Only accounts of kind 22 have it. A
// holding whose code the host does not know is left out before anything
// is asked: it is never sold from the panel.
//
// The clear-out is one order batch: the tally is reset once, and each
// holding is split by the shared planner and sent at its own security's
// price decimals, into the batch's tally. A holding without a bid-2 price is
// left out, and so is one the order check refuses (said once in the host's
// box). The clear-out is one click on the order slot: the endings of its
// requests complete it (qz_replies.cpp), an answer never come with the
// click's deadline.
//
// User-interface thread only. The loop lets no message run; each quote
// read may wait for the host, but only for a bounded time. The holdings
// rows are copied under m_csGf before anything is sent.
#include <algorithm>
#include <string>
#include <vector>

#include "accounts/stock_quote.h"
#include "host/gui_utility.h"
#include "host/request_fields.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/sync.h"
#include "services/account_kinds.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::PanelOpen;
using qz::Res;

constexpr int kClearoutAccountKind = 22;
constexpr int kBid2Field = host::field::kBidPrice1 + 1;  // 911
constexpr int kSellSide = 1;

constexpr UINT kStrInfoCaption = 10001;      // 信息提示
constexpr UINT kStrClearoutStart = 10461;    // 开始清仓卖出...
constexpr UINT kStrNothingToSell = 10462;    // 清仓卖出,没有可卖股份...
constexpr UINT kStrClearoutConfirm = 10463;  // 你确定要清仓吗?...
constexpr UINT kStrClearoutEnd = 10464;      // 清仓卖出完毕...

// One holding to sell, copied from its holdings row.
struct ClearoutItem {
  std::string zqdm;
  long long nkmsl = 0;
  std::string gddm;
  std::string zjzh;
  std::string xwdm;
  int nzhlb = 0;
  std::string zqmc;
  int nscflag = 0;
  int decimals = 3;
};

}  // namespace

LRESULT CQzHQksDlg::OnClearoutSell(WPARAM, LPARAM) {
  if (m_nAccountKind != kClearoutAccountKind) return 0;
  // Nothing is sold under the lock, however the request came.
  if (!PassOrderGate()) return 0;
  if (LockRequest()) return 0;
  const WtClickScope click(this);
  const int rows = m_lstGf.GetItemCount();
  if (rows <= 0) return 0;
  WriteTraceLog(Res(kStrClearoutStart));

  std::vector<ClearoutItem> items;
  bool walked = true;
  {
    ScopedLock lock(m_csGf);
    items.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      if (!PanelOpen(this)) {
        walked = false;
        break;
      }
      const long long kmsl = m_lstGf.GetRowNkmsl(i);
      if (kmsl <= 0) continue;
      ClearoutItem item;
      item.zqdm = m_lstGf.GetRowZqdm(i);
      item.nkmsl = kmsl;
      item.gddm = m_lstGf.GetRowGddm(i);
      item.zjzh = m_lstGf.GetRowZjzh(i);
      item.xwdm = m_lstGf.GetRowXwdm(i);
      item.nzhlb = GetGddmZhlb(m_pClientInfo, item.gddm.c_str());
      item.zqmc = m_lstGf.GetRowZqmc(i);
      item.nscflag = m_lstGf.GetRowNscflag(i);
      items.push_back(std::move(item));
    }
  }
  // A walk cut short by the stop or the close asks nothing of the user.
  if (!walked) return 0;
  // Each holding goes at its own security's decimals; one the host does not
  // know is never sold.
  for (auto it = items.begin(); it != items.end();) {
    host::StockLookupInfo info{};
    if (GetCodeMarket(it->zqdm.c_str(), &info)) {
      it->decimals = info.decimals;
      ++it;
    } else {
      it = items.erase(it);
    }
  }
  if (items.empty()) {
    WriteTraceLog(Res(kStrNothingToSell));
    return 0;
  }

  // Only a plain OK sells: a box that failed (0) or was closed otherwise
  // is no consent. The box lets messages run: the lock screen may have come.
  const int answer = m_helpers.pGui != nullptr
                         ? m_helpers.pGui->MessageBox(Res(kStrClearoutConfirm), Res(kStrInfoCaption), MB_OKCANCEL,
                                                      m_hWnd, 0)
                         : 0;
  if (answer != IDOK || !PanelOpen(this) || !PassOrderGate()) return 0;

  // The entries were not read: the completion resets neither side.
  StartWtSending(-1, kStrClearoutEnd);

  for (const ClearoutItem& item : items) {
    if (!PanelOpen(this)) break;
    WtLine line;
    line.side = kSellSide;
    line.code = item.zqdm;
    line.name = item.zqmc;
    line.gddm = item.gddm;
    line.zjzh = item.zjzh;
    line.xwdm = item.xwdm;
    line.zhlb = item.nzhlb;
    line.decimals = item.decimals;
    line.priceTyped = false;  // the bid 2 as quoted, put in the code's decimals
    double price = -1.0;
    RequestStockQuote(m_pClientInfo, item.zqdm.c_str(), item.nscflag, &price, kBid2Field, FALSE);
    if (!(price > 0.0)) continue;  // no bid 2: this holding is left out
    line.price = price;
    // A run cut short (stop, close, lock) expects only the answers of what
    // went out; a holding the order check refuses is left out, and said.
    if (SendSplitOrder(line, item.nkmsl) == LineSent::kCut) break;
  }
  return 0;
}
