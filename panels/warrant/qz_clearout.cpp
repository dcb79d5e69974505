// The warrant panel's clear-out (F5, WM_CLEAROUT_SELL): every holding of the
// holdings list with a sellable quantity is sold in full at its bid-2
// price, once the user has confirmed. Only accounts of kind 22 have it.
//
// The clear-out is one order batch: the tally is reset once, and each
// holding is split and sent as the order batch splits a quantity, adding
// its own plan to the batch's total. A holding without a bid-2 price is
// left out. The answers complete the run in OnHostReply when some are
// still outstanding after the loop.
//
// User-interface thread only. The loop lets no message run; each quote
// read may wait for the host, but only for a bounded time. The holdings
// rows are copied under m_csGf before anything is sent.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "accounts/stock_quote.h"
#include "host/gui_utility.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/kernel/sync.h"
#include "services/account_kinds.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr int kClearoutAccountKind = 22;
constexpr int kBid2Field = host::field::kBidPrice1 + 1;  // 911
constexpr int kSellSide = 1;

constexpr UINT kStrInfoCaption = 10001;      // 信息提示
constexpr UINT kStrSendFailed = 10417;       // 提交请求失败!
constexpr UINT kStrClearoutStart = 10461;    // 开始清仓卖出...
constexpr UINT kStrNothingToSell = 10462;    // 清仓卖出,没有可卖股份...
constexpr UINT kStrClearoutConfirm = 10463;  // 你确定要清仓吗?...
constexpr UINT kStrClearoutEnd = 10464;      // 清仓卖出完毕...

constexpr long long kLotsPerSplitUnit = 10000;  // QZVOL counts in 10,000 shares
// QZSJNUM beyond this is taken as this, as the order batch does.
constexpr int kMaxPartsPerChunk = 1000;

const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

bool PanelOpen(const CWnd* panel) {
  return !g_bExit && panel->m_hWnd != nullptr && g_hQzPanel.load() == panel->m_hWnd;
}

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
};

// How one holding goes: chunks of at most `chunk` shares, `parts` orders
// per chunk. A holding too large for one order is cut into orders the
// order request can carry, even without a split setting.
struct SplitPlan {
  bool split = false;
  long long chunk = 0;
  int parts = 1;
  long long orders = 0;  // the plan before the short-chunk corrections
};

SplitPlan PlanFor(long long quantity) {
  SplitPlan p;
  const long long maxChunk = static_cast<long long>(SysSettings.QZVOL) * kLotsPerSplitUnit;
  if (SysSettings.QZUSE && SysSettings.QZVOL >= 1 && quantity >= maxChunk) {
    p.split = true;
    p.chunk = std::min(maxChunk, qz_sizing::kMaxBatchQuantity);
    p.parts = std::clamp(SysSettings.QZSJNUM, 1, kMaxPartsPerChunk);
  } else {
    p.chunk = qz_sizing::kMaxBatchQuantity;
  }
  p.orders = (quantity + p.chunk - 1) / p.chunk * p.parts;
  return p;
}

}  // namespace

// Splits and sends one holding's whole quantity as the order batch does,
// into the run's tally. FALSE when the run was cut short (module stopping,
// panel closing); *attempted counts the orders tried so far in the run.
static BOOL SendClearoutItem(CQzHQksDlg& dlg, const ClearoutItem& item, double price, int* attempted) {
  const SplitPlan plan = PlanFor(item.nkmsl);
  dlg.m_bWtSplit = plan.split ? 1 : 0;
  // Saturating: no real holding comes near, but the tally must not wrap.
  dlg.m_nWtTotal = static_cast<int>(
      std::min<long long>(static_cast<long long>(dlg.m_nWtTotal) + plan.orders, std::numeric_limits<int>::max()));
  const int m = plan.parts;
  long long rest = item.nkmsl;
  while (rest > 0) {
    if (!PanelOpen(&dlg)) return FALSE;
    long long chunk = std::min(rest, plan.chunk);
    rest -= chunk;
    for (int j = 0; chunk > 0 && j < m; ++j) {
      if (!PanelOpen(&dlg)) return FALSE;
      long long part = chunk;
      if (j == m - 1) {
        part = chunk;
      } else if (j == 0 && chunk < plan.chunk) {
        dlg.m_nWtTotal += 1 - m;  // a short last chunk goes as one order
      } else {
        int r = 0;
        while (PanelOpen(&dlg)) {
          Sleep(1);
          r = fyx::CrtRand() % 50;
          if (r >= 10) break;
        }
        if (r < 10) return FALSE;
        part = r * chunk / 100 / 100 * 100;
        if (part == 0) {
          // Too little left to cut into lots: the rest goes as the chunk's
          // last part, so no quantity is dropped.
          part = chunk;
          dlg.m_nWtTotal -= m - 1 - j;
        }
      }
      chunk -= part;
      ++*attempted;
      const int quantity = static_cast<int>(part);  // at most one order's worth (the plan's chunk)
      const int key = dlg.AddWtRow(kSellSide, item.zqdm, item.zqmc, item.gddm, quantity, price, 0, item.nzhlb,
                                   item.zjzh, item.xwdm);
      if (!dlg.SendWtRequest(key, static_cast<char>(kSellSide), item.nzhlb, item.gddm, item.zqdm, item.zqmc,
                             static_cast<float>(price), quantity, item.xwdm)) {
        ++dlg.m_nWtFail;
        dlg.m_strWtError = Res(kStrSendFailed);
        dlg.SetWtRowStatus(key, "", dlg.m_strWtError);
      }
    }
  }
  return TRUE;
}

LRESULT CQzHQksDlg::OnClearoutSell(WPARAM, LPARAM) {
  if (m_nAccountKind != kClearoutAccountKind) return 0;
  // Nothing is sold under the lock screen, however the request came.
  if (m_bLockShown) return 0;
  if (LockRequest()) return 0;
  const int rows = m_lstGf.GetItemCount();
  if (rows <= 0) {
    m_bRequestBusy = 0;
    return 0;
  }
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
  if (!walked) {
    m_bRequestBusy = 0;
    return 0;
  }
  if (items.empty()) {
    WriteTraceLog(Res(kStrNothingToSell));
    m_bRequestBusy = 0;
    return 0;
  }

  // Only a plain OK sells: a box that failed (0) or was closed otherwise
  // is no consent. The box lets messages run: the lock screen may have come.
  const int answer = m_helpers.pGui != nullptr
                         ? m_helpers.pGui->MessageBox(Res(kStrClearoutConfirm), Res(kStrInfoCaption), MB_OKCANCEL,
                                                      m_hWnd, 0)
                         : 0;
  if (answer != IDOK || m_bLockShown || !PanelOpen(this)) {
    m_bRequestBusy = 0;
    return 0;
  }

  SetBusyState(FALSE);
  m_nWtOk = 0;
  m_nWtFail = 0;
  m_nWtTotal = 0;
  m_bWtAllSent = 0;
  m_bWtSplit = 0;
  m_strWtError.clear();
  // The entries were not read: the completion resets neither side.
  m_nWtSide = -1;
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));

  int attempted = 0;
  bool cutShort = false;
  for (const ClearoutItem& item : items) {
    if (!PanelOpen(this)) {
      cutShort = true;
      break;
    }
    double price = -1.0;
    RequestStockQuote(m_pClientInfo, item.zqdm.c_str(), item.nscflag, &price, kBid2Field, FALSE);
    if (!(price > 0.0)) continue;  // no bid 2: this holding is left out
    if (!SendClearoutItem(*this, item, price, &attempted)) {
      cutShort = true;
      break;
    }
  }
  // A run cut short expects only the answers of what went out.
  if (cutShort) m_nWtTotal = attempted;
  items.clear();
  m_bWtAllSent = 1;

  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(Res(kStrClearoutEnd));
    if (g_hQzPanel.load() == m_hWnd) {
      m_bRequestBusy = 0;
      SetBusyState(TRUE);
    }
  }
  return 0;
}
