// The panel's timers: the start-up a moment after the window exists, the
// funds line, the one-second housekeeping, the quote re-query and its
// retry, deferred focus moves and queries, the clean-ups and the linked
// quotes. A one-shot timer is killed first thing in its own tick; ticks
// that work on lists skip while the host's trading screen is locked.
#include <cstring>

#include "accounts/request_records.h"
#include "api/fyx_helper.h"
#include "core/feature_entry.h"
#include "host/addin_port.h"
#include "host/feature.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"

namespace {

constexpr int kGeneralRecordKind = host::kStockDataStatus;
constexpr int kRequeryQuiet = 10;  // seconds after a mini-quote record

bool TradeLocked(IAddinPort* port) { return port != nullptr && port->IsTradeLocked() != 0; }

}  // namespace

void CVipHQksDlg::OnTimer(UINT_PTR id) {
  IAddinPort* port = m_helpers.pPort;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
    if (id == vip::TIMER_CLEANUP_HIST) m_bCleanupWtPending = 0;
    if (id == vip::TIMER_CLEANUP) m_bCleanupYmdPending = 0;
    return;
  }
  switch (id) {
    case vip::TIMER_START:
      KillTimer(id);
      RunStartSequence();
      return;
    case vip::TIMER_FUNDS:
      if (m_bDestroying) return;
      UpdateFundsLine();
      UpdateMaxBuyable();
      return;
    case vip::TIMER_HOUSEKEEP:
      // Requests past their click's deadline, of an earlier day or held
      // too long end now, each told to its window.
      if (RequestSweepWanted()) SweepRequestRecords(GetTickCount());
      if (TradeLocked(port)) return;
      SecondTick();
      return;
    case vip::TIMER_CLEANUP_HIST:
      if (!TradeLocked(port)) CleanupWtList();
      return;
    case vip::TIMER_CLEANUP:
      if (!TradeLocked(port)) CleanupYmdList();
      return;
    case vip::TIMER_FOCUS_BUY:
      KillTimer(id);
      FocusItem(vip::kBuyPrice);
      return;
    case vip::TIMER_FOCUS_SELL:
      KillTimer(id);
      FocusItem(vip::kSellPrice);
      return;
    case vip::TIMER_SELLABLE:
      KillTimer(id);
      QueryMaxSellable();
      return;
    case vip::TIMER_ZHGF:
      KillTimer(id);
      FillZhGfList();
      return;
    case vip::TIMER_REQUERY:
      OnRequeryTick();
      return;
    case vip::TIMER_REQUERY_RETRY:
      KillTimer(id);
      PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
      return;
    case vip::TIMER_LINKQUOTE:
      OnLinkQuoteTick();
      return;
    default:
      Default();
      return;
  }
}

void CVipHQksDlg::RunStartSequence() {
  if (m_bStarted) return;  // the start-up runs once
  m_bStarted = 1;
  IAddinPort* port = m_helpers.pPort;
  m_bPushClient = StartPushClient();
  if (port != nullptr) port->ReadStockData("", 0, kGeneralRecordKind, &m_hqCurrent, 1, 0, 0, 0, 0);
  SetTimer(vip::TIMER_FUNDS, 100, nullptr);
  SetTimer(vip::TIMER_HOUSEKEEP, 1000, nullptr);
  PostMessage(WM_SETTINGS_RELOAD, 0, 0);
  RefreshAllLists();
}

void CVipHQksDlg::OnRequeryTick() {
  if (!m_bQuoteQueryDue || !IsMainWindowVisible() || !IsWindowVisible()) return;
  const int now = static_cast<int>(fyx::CrtTime());
  if (now - m_tLastQuote < kRequeryQuiet) return;
  m_bQuoteQueryDue = 0;
  m_tLastQuote = 0;
  PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
}
