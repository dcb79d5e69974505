// The tip list's row updates: the double-click that places one row at
// once, the removal notices of the trigger workers, and the reply of an
// order thread a double-click started.
#include <cstdint>
#include <string>

#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "module/globals.h"
#include "triggers/record_end.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"

namespace {

constexpr const char kReplyKeyField[] = "replykey";

std::string KeyOf(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

void CYmdTipDlg::SetReplyKey(int row, const TriggeredOrder* t) {
  const std::string key = m_list.RowFieldKey(row, kReplyKeyField);
  if (!key.empty()) m_list.SetRowField(key, KeyOf(t));
}

std::string CYmdTipDlg::ReplyKey(int row) const {
  std::string value;
  const std::string key = m_list.RowFieldKey(row, kReplyKeyField);
  if (key.empty() || !m_list.LookupRowField(key, value)) return {};
  return value;
}

// Row fields are keyed by the row's cell array, which a later row may
// reuse: a key left behind would mark that row as handed over.
void CYmdTipDlg::ClearReplyKey(int row) {
  const std::string key = m_list.RowFieldKey(row, kReplyKeyField);
  if (!key.empty()) m_list.SetRowField(key, "");
}

void CYmdTipDlg::OnDblclkList(NMHDR*, LRESULT* result) {
  const int r = m_list.GetFirstSelectedRow();
  if (r < 0) return;
  const int status = m_list.GetRowStatusOr1(r);
  if (status != kTipRowPreset && status != kTipRowZyzs) return;  // done or handed over
  if (!m_list.GetRowPymdInfo(r) || RefusedByTheLock()) return;
  m_bConfirming = TRUE;
  auto* t = static_cast<TriggeredOrder*>(m_list.GetRowPymdInfo(r));
  if (!t) {
    m_bConfirming = FALSE;
    return;
  }
  ConfirmTriggeredRecord(*t);
  t->hReplyWnd = g_hTipListWnd.load();
  t->bReply = 1;
  // Marked before the start: the thread's reply may come at once.
  SetReplyKey(r, t);
  m_list.SetRowStatus(r, kTipRowHandedOver);
  if (StartOrderThread(r, t)) {
    if (result) *result = 0;
  } else {
    ClearReplyKey(r);
    m_list.SetRowStatus(r, status);
  }
  m_bConfirming = FALSE;
}

LRESULT CYmdTipDlg::EndRowsOf(WPARAM wp, LPARAM lp, int waitingStatus, int kind, BOOL& busy) {
  // Only a block its sender offered is one (module/ymd_notices.h).
  void** block = reinterpret_cast<void**>(wp);
  if (!block || !ClaimYmdNotice(block)) return 0;
  const int n = static_cast<int>(lp);
  const int m = m_list.GetItemCount();
  busy = TRUE;
  m_list.EnableRedraw(false);
  m_list.SetUpdating(true);
  bool found = false;
  const auto* account = static_cast<const ClientInfo*>(block[0]);
  for (int k = 0; k < n; ++k) {
    const void* record = block[1 + k];
    for (int i = m - 1; i >= 0; --i) {
      if (m_list.GetRowStatus(i) != waitingStatus) continue;
      if (m_list.GetRowPclientinfo(i) != account) continue;
      auto* t = static_cast<TriggeredOrder*>(m_list.GetRowPymdInfo(i));
      if (!t || t->nKind != kind) continue;
      const void* listed = kind == kTriggeredPreset ? static_cast<const void*>(t->pYmdInfo)
                                                    : static_cast<const void*>(t->pZyzsInfo);
      if (listed != record) continue;
      // The row held the record for the engine; it lets go so the sender
      // can remove it.
      ReleaseTriggeredRecord(*t);
      m_list.SetRowPymdInfo(i, nullptr);
      m_list.SetRowStatus(i, kTipRowDone);
      delete t;
      found = true;
    }
  }
  delete[] block;
  m_list.SetUpdating(false);
  m_list.EnableRedraw(true);
  busy = FALSE;
  if (found) StartCleanupTimer();
  return 0;
}

LRESULT CYmdTipDlg::OnYmdDone(WPARAM wp, LPARAM lp) {
  return EndRowsOf(wp, lp, kTipRowPreset, kTriggeredPreset, m_bYmdDoneUpdating);
}

LRESULT CYmdTipDlg::OnZyzsChanged(WPARAM wp, LPARAM lp) {
  return EndRowsOf(wp, lp, kTipRowZyzs, kTriggeredZyzs, m_bZyzsUpdating);
}

LRESULT CYmdTipDlg::OnYmdPrompt(WPARAM wp, LPARAM) {
  const int m = m_list.GetItemCount();
  if (m == 0) return 0;
  m_bCancelling = TRUE;
  m_list.SetUpdating(true);
  // The address is only compared: the thread has freed the record.
  const std::string key = KeyOf(reinterpret_cast<const void*>(wp));
  for (int i = 0; i < m; ++i) {
    if (m_list.GetRowStatus(i) != kTipRowHandedOver || ReplyKey(i) != key) continue;
    ClearReplyKey(i);
    m_list.SetRowStatus(i, kTipRowDone);
    break;
  }
  m_list.SetUpdating(false);
  m_bCancelling = FALSE;
  StartCleanupTimer();
  return 0;
}

void CYmdTipDlg::EndAccountRows(const ClientInfo* rec) {
  if (!rec || !m_list.GetSafeHwnd()) return;
  const int m = m_list.GetItemCount();
  if (m == 0) return;
  m_bYmdDoneUpdating = TRUE;
  m_list.SetUpdating(true);
  bool found = false;
  for (int i = 0; i < m; ++i) {
    // By the record's account: the list no longer gives a logged-out one.
    TriggeredOrder* t = OwnedRecord(i);
    if (!t || t->pClientInfo != rec) continue;
    ReleaseTriggeredRecord(*t);
    m_list.SetRowPymdInfo(i, nullptr);
    m_list.SetRowStatus(i, kTipRowDone);
    delete t;
    found = true;
  }
  m_list.SetUpdating(false);
  m_bYmdDoneUpdating = FALSE;
  if (found) StartCleanupTimer();
}
