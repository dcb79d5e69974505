// The tip list's confirm and cancel buttons, and the order-thread hand-over
// they share with the double-click.
#include "module/list_records.h"
#include "triggers/auto_trade.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"

// tip_list_window.cpp: the order thread at the highest priority, through
// the start a test may replace.
Thread* StartTipOrderThread(THREAD_PROC proc, void* param);

namespace {

// What a cancelled (or placed) preset becomes.
void EndPreset(YmdInfo& y, const TriggeredOrder& t) {
  const bool sliced = y.mdfs == 1 && (y.mdtype == 7 || y.mdtype == 8);
  if (sliced) {
    // A dated window stays armed for its next slice until it has ended; an
    // every-day window keeps what it has.
    if (!y.bperday) y.BRUNNING = t.bWindowEnded ? 0 : 1;
  } else {
    y.BRUNNING = 0;
    y.bfinished = 1;
  }
  y.bbusy = 0;
}

void EndRule(ZyzsInfo& z) {
  z.bzy = 0;
  z.bzs = 0;
  z.bhl = 0;
  z.bbusy = 0;
}

void Confirm(TriggeredOrder& t) {
  if (t.nKind == kTriggeredPreset && t.pYmdInfo) t.pYmdInfo->bconfirmed = 1;
  if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) t.pZyzsInfo->bconfirmed = 1;
}

// No thread took the record: the preset or rule is free for the engine.
void Release(TriggeredOrder& t) {
  if (t.nKind == kTriggeredPreset && t.pYmdInfo) {
    t.pYmdInfo->bconfirmed = 0;
    t.pYmdInfo->bbusy = 0;
  }
  if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) {
    t.pZyzsInfo->bconfirmed = 0;
    t.pZyzsInfo->bbusy = 0;
  }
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

bool CYmdTipDlg::StartOrderThread(int row, TriggeredOrder* t) {
  // From the start on the thread owns t and may already have freed it.
  m_list.SetRowPymdInfo(row, nullptr);
  if (StartTipOrderThread(&AutoTradeProc, t)) return true;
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
  ForEachCheckedRecord(m_bConfirming, [this](int i, TriggeredOrder* t) {
    Confirm(*t);
    // Without a thread the row stays as it was, record and all.
    if (StartOrderThread(i, t)) m_list.SetRowStatus(i, kTipRowDone);
  });
}

void CYmdTipDlg::OnCancelChecked() {
  ForEachCheckedRecord(m_bCancelling, [this](int i, TriggeredOrder* t) {
    if (t->nKind == kTriggeredPreset && t->pYmdInfo) EndPreset(*t->pYmdInfo, *t);
    if (t->nKind == kTriggeredZyzs && t->pZyzsInfo) EndRule(*t->pZyzsInfo);
    m_list.SetRowPymdInfo(i, nullptr);
    delete t;
    m_list.SetRowStatus(i, kTipRowDone);
  });
}
