// The panel's timers, all on its own window and the user-interface thread:
// the deferred start, the funds line (100 ms), the housekeeping (1 s, with
// the trading-screen lock poll), the quote re-query and its retry, the
// delayed focus moves, the sellable re-query after a cancel and the delayed
// hot-key orders. The funds line and the housekeeping are in
// qz_housekeeping.cpp.
#include "accounts/request_records.h"
#include "api/fyx_helper.h"
#include "host/addin_port.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrListsLoading = 10402;  // "开始初始化列表内容..."
constexpr UINT kStrListsLoaded = 10403;   // "完成初始化列表内容..."
// The account's first full pass of orders and fills is still to come.
constexpr int kFirstFullPass = 4;

}  // namespace

void CQzHQksDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case qz::TIMER_HOTKEY_BUY:
    case qz::TIMER_HOTKEY_SELL:
      // The order is placed after the key handling has returned.
      KillTimer(id);
      PostMessage(WM_HOTKEY_ORDER, id == qz::TIMER_HOTKEY_BUY ? 0 : 1, 0);
      break;
    case qz::TIMER_FUNDS:
      if (!m_bClosing) {
        UpdateFundsLine();
        UpdateMaxBuyable();
      }
      break;
    case qz::TIMER_HOUSEKEEP:
      // No click waits for ever on answers that never come.
      if (!m_bClosing) SweepRequestRecords(GetTickCount());
      // Once per lock: the flag is cleared by the unlock.
      if (!m_bClosing && !m_bTradeLockPosted && m_helpers.pPort != nullptr && m_helpers.pPort->IsTradeLocked()) {
        m_bTradeLockPosted = 1;
        PostMessage(WM_TRADE_LOCKED, 0, 0);
      }
      SecondTick();
      break;
    case qz::TIMER_START:
      RunStartSequence();
      break;
    case qz::TIMER_FOCUS_BUY:
    case qz::TIMER_FOCUS_SELL:
      KillTimer(id);
      if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(id == qz::TIMER_FOCUS_BUY ? qz::kBuyPrice
                                                                                     : qz::kSellPrice)))
        ::SetFocus(edit);
      break;
    case qz::TIMER_SELLABLE:
      // After a cancel of the sell code's order its shares are sellable again.
      KillTimer(id);
      QueryMaxSellable(0);
      break;
    case qz::TIMER_REQUERY:
      OnRequeryTimer();
      break;
    case qz::TIMER_REQUERY_RETRY:
      KillTimer(id);
      OnRequeryRetryTimer();
      break;
    default:
      break;
  }
  Default();
}

void CQzHQksDlg::RunStartSequence() {
  KillTimer(qz::TIMER_START);
  m_bPushRunning = StartPushClient();
  if (IAddinPort* port = m_helpers.pPort)
    port->ReadStockData("", 0, host::kStockDataStatus, &m_hostQuoteRec, 1, 0, 0, 0, 0);
  SetTimer(qz::TIMER_FUNDS, 100, nullptr);
  SetTimer(qz::TIMER_HOUSEKEEP, 1000, nullptr);
  // Settings and the fee rate are reloaded once this sequence has ended.
  PostMessage(WM_SETTINGS_RELOAD, 0, 0);

  WriteTraceLog(GetResString(nullptr, kStrListsLoading));
  m_bLoadingLists = 1;
  SecondTick();  // the notice that the day's data are loading
  if (m_pClientInfo != nullptr && m_pClientInfo->nFillsQueryState.load() != kFirstFullPass) {
    FillWtList();
    FillAllCjSummary();
    FillAllCjList();
  }
  LoadCachedGfList();
  m_bLoadingLists = 0;
  WriteTraceLog(GetResString(nullptr, kStrListsLoaded));
}
