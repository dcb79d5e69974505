// The tip list's confirm and cancel buttons, and the order-thread hand-over
// they share with the double-click.
#include "module/list_records.h"
#include "accounts/account_registry.h"
#include "core/host_helpers.h"
#include "host/gui_utility.h"
#include "services/order_gate.h"
#include "tessel/mlang/mlang.h"
#include "triggers/record_end.h"
#include "triggers/tip_list.h"
#include "triggers/trader_own_orders.h"
#include "triggers/triggered_order.h"

// tip_list_window.cpp: the order thread at the highest priority, through
// the start a test may replace.
Thread* StartTipOrderThread(THREAD_PROC proc, void* param);

namespace {

constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrTradeLocked = 10061;  // 交易系统已经锁定,请解锁后继续交易!

// No thread took the record: the preset or rule is free for the engine.
void Release(TriggeredOrder& t) {
  ReleaseTriggeredRecord(t);
  t.hReplyWnd = nullptr;
  t.bReply = 0;
}

}  // namespace

TriggeredOrder* CYmdTipDlg::OwnedRecord(int row) {
  // The status first: its read may let messages through, and a handler run
  // there may take the record.
  const int status = m_list.GetRowStatus(row);
  if (status != kTipRowPreset && status != kTipRowZyzs) return nullptr;
  return static_cast<TriggeredOrder*>(m_list.GetRowPymdInfo(row));
}

bool CYmdTipDlg::RefusedByTheLock() {
  if (OrderGateOpen(m_pPort, false, {})) return false;
  if (m_helpers.pGui)
    m_helpers.pGui->MessageBox(GetResString(nullptr, kStrTradeLocked), GetResString(nullptr, kStrInfoCaption),
                               MB_OK | MB_ICONINFORMATION, GetSafeHwnd(), 0);
  return true;
}

bool CYmdTipDlg::StartOrderThread(int row, TriggeredOrder* t) {
  // The thread gets a pin of the account with the record, so that a logout
  // meanwhile frees nothing the routine still reads; it lets go at its end.
  int pin = TRUE;
  if (!PinAccount(t->pClientInfo, &pin)) {
    Release(*t);
    return false;
  }
  t->bAccountPinned = 1;
  // From the start on the thread owns t and may already have freed it.
  // Its orders are the trader's: each asks the host's lock as it leaves.
  m_list.SetRowPymdInfo(row, nullptr);
  if (StartTipOrderThread(&TraderOrderProc, t)) return true;
  t->bAccountPinned = 0;
  PinAccount(t->pClientInfo, &pin);
  Release(*t);
  m_list.SetRowPymdInfo(row, t);
  return false;
}

void CYmdTipDlg::ForEachCheckedRecord(BOOL& busy, const std::function<void(int, TriggeredOrder*)>& perRow) {
  if (m_bOrdering) return;
  m_bOrdering = TRUE;
  UpdateData(TRUE);
  const int n = m_list.GetItemCount();
  if (n <= 0 || m_list.GetCheckedCount() <= 0) {
    m_bOrdering = FALSE;
    return;
  }
  m_list.SetUpdating(true);
  busy = TRUE;
  for (int i = 0; i < n; ++i) {
    if (!m_list.GetCellCheck(i, 0)) continue;
    if (TriggeredOrder* t = OwnedRecord(i)) perRow(i, t);
  }
  m_list.SetUpdating(false);
  m_bOrdering = FALSE;
  busy = FALSE;
  StartCleanupTimer();
}

void CYmdTipDlg::OnConfirmChecked() {
  if (m_bOrdering) return;
  UpdateData(TRUE);
  if (m_list.GetItemCount() <= 0 || m_list.GetCheckedCount() <= 0) return;
  if (RefusedByTheLock()) return;
  ForEachCheckedRecord(m_bConfirming, [this](int i, TriggeredOrder* t) {
    ConfirmTriggeredRecord(*t);
    // Without a thread the row stays as it was, record and all.
    if (StartOrderThread(i, t)) m_list.SetRowStatus(i, kTipRowDone);
  });
}

void CYmdTipDlg::OnCancelChecked() {
  ForEachCheckedRecord(m_bCancelling, [this](int i, TriggeredOrder* t) {
    EndTriggeredRecord(*t);
    m_list.SetRowPymdInfo(i, nullptr);
    delete t;
    m_list.SetRowStatus(i, kTipRowDone);
  });
}
