// The panel's timers and its periodic housekeeping: the funds line over the
// group's accounts, the clock, the busy text and the pruning of finished
// rows of the cancellable-orders list.
//
// User-interface thread only.
#include <ctime>
#include <string>

#include "accounts/funds_figures.h"
#include "accounts/push_data_worker.h"
#include "accounts/request_records.h"
#include "api/fyx_helper.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/show_stock.h"
#include "services/sys_settings.h"

using zn::Res;

namespace {

constexpr UINT kStrFundsProfit = 10751;   // "可用: %.2f 参考盈亏: %.2f"
constexpr UINT kStrFundsBalance = 10752;  // "余额: %.2f"
constexpr UINT kStrFundsLine = 10753;     // "余额: %.2f  可用: %.2f"

constexpr int kBusyTicksShown = 5;
constexpr int kRequeryGapSeconds = 10;
constexpr int kPruneSortColumn = 9;

// Keeps a second prune pass from starting while one runs (a pass may pump
// messages through the list's sort).
int g_bZnPruneGuard = 0;

}  // namespace

void CZnjyHQksDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case zn::TIMER_FUNDS:
      if (!m_bClosing) {
        UpdateFundsLine();
        UpdateMaxBuyable();
      }
      break;
    case zn::TIMER_HOUSEKEEP:
      // The records' deadlines, on the clock the throttle's places run on
      // (the order-answer worker sweeps too).
      SweepRequestRecords(GetTickCount());
      if (!m_bLockedShown && m_helpers.pPort != nullptr && m_helpers.pPort->IsTradeLocked()) {
        m_bLockedShown = 1;
        PostMessage(zn::WM_TRADE_LOCKED, 0, 0);
      }
      SecondTick();
      break;
    case zn::TIMER_REQUERY:
      if (m_bQuoteAnswered && IsMainWindowVisible() && IsWindowVisible() &&
          fyx::CrtTime() - m_tLastQuoteQuery >= kRequeryGapSeconds) {
        m_bQuoteAnswered = 0;
        m_tLastQuoteQuery = 0;
        PostMessage(zn::WM_QUOTE_REQUERY, 0, 0);
      }
      break;
    case zn::TIMER_REQUERY_RETRY:
      KillTimer(id);
      PostMessage(zn::WM_QUOTE_REQUERY, 0, 0);
      break;
    case zn::TIMER_START:
      KillTimer(id);
      m_bPushClient = StartPushClient();
      if (m_helpers.pPort != nullptr)
        m_helpers.pPort->ReadStockData("", 0, host::kStockDataStatus, &m_szHostReg, 1, 0, 0, 0, 0);
      SetTimer(zn::TIMER_FUNDS, 100, nullptr);
      SetTimer(zn::TIMER_HOUSEKEEP, 1000, nullptr);
      PostMessage(WM_SETTINGS_RELOAD, 0, 0);
      RefreshAllLists();
      g_bPanelRefresh = 1;
      break;
    case zn::TIMER_FOCUS_BUY:
      KillTimer(id);
      FocusDlgItem(this, zn::kBuyPrice);
      break;
    case zn::TIMER_FOCUS_SELL:
      KillTimer(id);
      FocusDlgItem(this, zn::kSellPrice);
      break;
    case zn::TIMER_SELLABLE:
      KillTimer(id);
      QueryMaxSellable();
      break;
    default:
      break;
  }
  Default();
}

void CZnjyHQksDlg::UpdateFundsLine() {
  const int c = m_nCurrency;
  double available = 0.0, balance = 0.0, profit = 0.0;
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    FundsFigures z;
    if (!ReadFundsFigures(rec, c, &z)) continue;
    // Totals read on one side only would bend the sums.
    if ((z.total == 0 && z.stated > 0) || (z.total > 0 && z.stated == 0)) continue;
    available += z.available;
    balance += z.balance;
    profit += z.ReferenceProfit();
  }
  int withProfit = 0;
  {
    ScopedLock lock(SysSettingsLock);
    withProfit = SysSettings.bfdyk;
  }
  std::string a, b;
  if (withProfit) {
    a = Format(Res(kStrFundsProfit), available, profit);
    b = Format(Res(kStrFundsBalance), balance);
  } else {
    a = Format(Res(kStrFundsLine), balance, available);
  }
  // Only a changed text is set (the first pass sets both).
  if (!m_bFundsShown || a != m_strFundsA) {
    m_strFundsA = a;
    if (ILabelCtrl* l = m_lblFundsA.GetCtrl()) l->SetText(a.c_str());
    InvalidateDlgItem(this, zn::kFundsA);
  }
  if (!m_bFundsShown || b != m_strFundsB) {
    m_strFundsB = b;
    if (ILabelCtrl* l = m_lblFundsB.GetCtrl()) l->SetText(b.c_str());
    InvalidateDlgItem(this, zn::kFundsB);
  }
  m_bFundsShown = 1;
}

void CZnjyHQksDlg::SecondTick() {
  if (m_bClosing) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (ILabelCtrl* l = m_lblClock.GetCtrl())
    l->SetText(Format("%02d : %02d : %02d", now.wHour, now.wMinute, now.wSecond).c_str());

  const bool busyShown = ::IsWindowVisible(::GetDlgItem(m_hWnd, static_cast<int>(zn::kBusy))) != FALSE;
  const bool busy = RequestsOut();
  if (busy && m_nBusyTicks > 0) {
    if (++m_nBusyTicks >= kBusyTicksShown) {
      ShowItem(zn::kBusy, FALSE);
      ShowItem(zn::kFundsB, TRUE);
      m_nBusyTicks = 0;
    }
  } else if (!busy && busyShown) {
    ShowItem(zn::kBusy, FALSE);
    ShowItem(zn::kFundsB, TRUE);
  }

  if (m_listCd.GetItemCount() == 0 || g_bZnPruneGuard) return;
  auto blocked = [this] {
    return RequestsOut() || m_bCdFilling || m_bCjUpdating || m_bWtRowUpdating || m_bClosing ||
           g_hZnjyPanel.load() == nullptr;
  };
  if (blocked()) return;
  g_bZnPruneGuard = 1;
  // Pushed order events bring fills that no answer refreshed: the fill
  // columns catch up before the finished rows go.
  if (PushSeenFlag.load() != 0) OnCjRefresh(0, 0);
  m_listCd.EnableRedraw(false);
  for (int i = m_listCd.GetItemCount() - 1; i >= 0 && !blocked(); --i)
    if (m_listCd.GetRowStatus(i) == 2) m_listCd.DeleteRow(i);
  if (m_listCd.GetItemCount() == 0) {
    for (int i = 0; i < m_nCdCols; ++i) m_nCdColCur[i] = m_nCdColBase[i];
    ApplyCdWidths();
    m_listCd.EnableRedraw(true);
  } else {
    m_listCd.GetSortHeader().SortByColumn(kPruneSortColumn, 2);
  }
  g_bZnPruneGuard = 0;
}
