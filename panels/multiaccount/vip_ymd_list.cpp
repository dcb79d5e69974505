// The preset list's rows: one condition-preset row added, the marking of
// finished rows and the start of their clean-up.
//
// User-interface thread only.
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_ymd_rows.h"

void CVipHQksDlg::FinishYmdRow(int row) {
  if (row < 0 || row >= m_listYmd.GetItemCount()) return;
  m_listYmd.SetRowStatus(row, vip::YMDROW_FINISHED);
  m_bYmdHasFinished = 1;
  m_listYmd.DimRow(row);
}

void CVipHQksDlg::StartYmdCleanup() {
  if (m_bCleanupYmdPending || m_hWnd == nullptr) return;
  m_bCleanupYmdPending = 1;
  SetTimer(vip::TIMER_CLEANUP, 1000, nullptr);
}

void CVipHQksDlg::AddYmdRow(ClientInfo*, const YmdInfo&, YmdInfo*) {}
void CVipHQksDlg::BuildYmdList() {}
void CVipHQksDlg::UpdateYmdPriceTexts() {}
