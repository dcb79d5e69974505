// The panel's housekeeping on its own timers: every second the clock, the
// status notice and the prune pass that takes finished rows out of the
// orders list; every 100 ms the funds lines.
//
// User-interface thread only. The account's funds block and reference-profit
// terms are written by the account workers, so they are copied under their
// locks before anything is compared or formatted.
#include <cstring>

#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_list_rows.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/lists/header_ctrl.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::Res;

constexpr UINT kStrDayDataLoading = 10451;  // "正在初始化委托成交数据..."
constexpr UINT kStrAvailableNoRef = 10452;  // "可用: %.2f 参考盈亏: ..."
constexpr UINT kStrAvailableRef = 10453;    // "可用: %.2f 参考盈亏: %.2f"
constexpr UINT kStrBalance = 10454;         // "余额: %.2f"
constexpr UINT kStrBalanceAvailable = 10455;  // "余额: %.2f  可用: %.2f"

constexpr int kDayDataLoading = 4;  // the day's orders and fills are still to come
constexpr int kDayDataLoaded = 1;
constexpr int kBusyNoticeTicks = 5;  // the busy notice goes at this age
constexpr int kKindFundsOnly = 16;   // shows balance and available on one line unless bfdyk
constexpr int kSortDescending = 2;

// Bit-for-bit: a difference that does not show only costs a rebuild.
bool SameFunds(const ZjSummary& a, const ZjSummary& b) {
  return std::memcmp(a.available, b.available, sizeof a.available) == 0 &&
         std::memcmp(a.balance, b.balance, sizeof a.balance) == 0 &&
         std::memcmp(a.total, b.total, sizeof a.total) == 0 &&
         std::memcmp(a.holdings204, b.holdings204, sizeof a.holdings204) == 0 &&
         std::memcmp(a.sum280, b.sum280, sizeof a.sum280) == 0 &&
         std::memcmp(a.value205, b.value205, sizeof a.value205) == 0 && a.currencyMask == b.currencyMask &&
         std::memcmp(a.holdingsValue, b.holdingsValue, sizeof a.holdingsValue) == 0 &&
         std::memcmp(a.total310, b.total310, sizeof a.total310) == 0;
}

// Clears the process-wide prune guard on every way out of a pass.
struct PruneGuardRelease {
  ~PruneGuardRelease() { g_bPruneGuard = 0; }
};

}  // namespace

bool CQzHQksDlg::RefusedCodeShown() {
  if (m_strRefusedCode.empty()) return false;
  for (UINT id : {qz::kBuyCode, qz::kSellCode}) {
    std::string code;
    GetDlgItemText(static_cast<int>(id), code);
    TrimString(code);
    if (code == m_strRefusedCode) return true;
  }
  m_strRefusedCode.clear();
  return false;
}

void CQzHQksDlg::SecondTick() {
  if (m_bClosing) return;

  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string clock = Format("%02d : %02d : %02d", now.wHour, now.wMinute, now.wSecond);
  if (ILabelCtrl* label = m_lblClock.GetCtrl()) label->SetText(clock.c_str());
  InvalidateDlgItem(this, static_cast<int>(qz::kClock));

  const int dayData = m_pClientInfo != nullptr ? m_pClientInfo->nFillsQueryState.load() : 0;
  if (m_bLockShown) {
    m_lblStatus.ShowWindow(SW_HIDE);
    m_nBusyNoticeAge = 0;
  } else if (OrdersOut() || CancelsOut()) {
    if (m_nBusyNoticeAge > 0 && ++m_nBusyNoticeAge >= kBusyNoticeTicks) {
      m_lblStatus.ShowWindow(SW_HIDE);
      m_nBusyNoticeAge = 0;
    }
  } else if (RefusedCodeShown()) {
    // A refused code's notice stays while an edit still holds the code.
  } else {
    // Only a request ages the notice; once it is over the next notice starts
    // young again.
    m_nBusyNoticeAge = 0;
    if (m_lblStatus.IsWindowVisible() && dayData == kDayDataLoaded && !m_bLoadingLists) {
      m_lblStatus.ShowWindow(SW_HIDE);
    } else if (dayData == kDayDataLoading || m_bLoadingLists) {
      if (ILabelCtrl* label = m_lblStatus.GetCtrl()) label->SetText(Res(kStrDayDataLoading));
      m_lblStatus.Invalidate();
      m_lblStatus.ShowWindow(SW_SHOW);
    }
  }

  PruneFinishedRows();
}

void CQzHQksDlg::PruneFinishedRows() {
  const int n = m_lstWt.GetItemCount();
  if (n <= 0 || g_bPruneGuard) return;
  g_bPruneGuard = 1;
  PruneGuardRelease release;

  auto busy = [this] {
    return CancelsOut() || m_bCjRefreshing || m_bWtFilling || OrdersOut() || m_bWtRowBusy || m_bClosing ||
           g_hQzPanel.load() == nullptr;
  };
  if (busy()) return;
  if (m_pClientInfo != nullptr && m_pClientInfo->bPushActive) {
    OnCjRefresh(0, 0);
    if (busy()) return;
  }

  m_lstWt.EnableRedraw(false);
  int deleted = 0;
  for (int i = n - 1; i >= 0; --i) {
    if (!m_bHasFinishedRows || busy()) break;
    // On a big list the read lets waiting messages run: what they changed is
    // checked again before the row goes.
    const int status = m_lstWt.GetRowStatus(i);
    if (status != qz_lists::kRowFinished) continue;
    if (busy()) break;
    if (m_lstWt.DeleteRow(i)) ++deleted;
  }
  if (busy()) {
    // The rows stay for the next tick; the list must not stay undrawn until
    // some later pass ends.
    m_lstWt.EnableRedraw(true);
    return;
  }
  // Rows that came or went while messages ran were not all looked at.
  if (m_lstWt.GetItemCount() == n - deleted) m_bHasFinishedRows = 0;

  if (m_lstWt.GetItemCount() > 0 && m_pWtHeader != nullptr) {
    // The posted sort switches drawing back on.
    m_pWtHeader->SortByColumn(0, kSortDescending);
    return;
  }
  if (m_lstWt.GetItemCount() <= 0) {
    for (int i = 0; i < m_nWtColCount && i < 50; ++i) {
      m_anWtColWidth[i] = m_anWtColInitWidth[i];
      m_lstWt.SetColumnWidth(i, m_anWtColWidth[i]);
    }
  }
  m_lstWt.EnableRedraw(true);
}

void CQzHQksDlg::UpdateFundsLine() {
  ClientInfo* rec = m_pClientInfo;
  if (rec == nullptr || rec->pFundsLock1 == nullptr || rec->pFundsLock2 == nullptr) return;
  ZjSummary zj;
  {
    ScopedLock lock(*rec->pFundsLock2);
    zj = rec->Zj2;
  }
  double terms[3];  // holdings, now, base
  {
    ScopedLock lock(*rec->pFundsLock1);
    terms[0] = rec->Currency0Totals[2];
    terms[1] = rec->Currency0Totals[1];
    terms[2] = rec->Currency0Totals[0];
  }
  const int bfdyk = SysSettings.bfdyk ? 1 : 0;
  const bool kindFundsOnly = m_nAccountKind == kKindFundsOnly;
  // A stored answer that changed only the profit terms shows too, and the
  // first answer of the account shows even when all its values are 0.
  const bool rebuild = (!m_bFundsShown && rec->bFundsLoaded) || !SameFunds(zj, m_zjCopy) ||
                       std::memcmp(terms, m_adRefYkCopy, sizeof terms) != 0 ||
                       (kindFundsOnly && m_nLastBfdyk != bfdyk);
  if (!rebuild) return;

  m_zjCopy = zj;
  std::memcpy(m_adRefYkCopy, terms, sizeof terms);
  m_bFundsShown = 1;
  m_nLastBfdyk = bfdyk;
  const double balance = zj.balance[0];
  const double available = zj.available[0];
  std::string line1, line2;
  if (kindFundsOnly && !bfdyk) {
    line1 = Format(Res(kStrBalanceAvailable), balance, available);
  } else {
    line2 = Format(Res(kStrBalance), balance);
    const double hold = terms[0], now = terms[1], base = terms[2];
    const bool unknown = (now == 0 && base >= 0) || (now > 0 && base == 0);
    if (unknown) {
      line1 = Format(Res(kStrAvailableNoRef), available);
      // Asks for the next tick to look again, for the kind that compares it.
      m_nLastBfdyk = !bfdyk;
    } else {
      line1 = Format(Res(kStrAvailableRef), available, hold + now - base);
    }
  }
  if (line1 != m_strFundsLine) {
    if (ILabelCtrl* label = m_lblFundsLine.GetCtrl()) label->SetText(line1.c_str());
    m_strFundsLine = line1;
    InvalidateDlgItem(this, static_cast<int>(qz::kFundsLine));
  }
  if (line2 != m_strBalanceLine) {
    if (ILabelCtrl* label = m_lblBalanceLine.GetCtrl()) label->SetText(line2.c_str());
    m_strBalanceLine = line2;
    InvalidateDlgItem(this, static_cast<int>(qz::kBalanceLine));
  }
}
