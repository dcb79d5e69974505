// The L key of the cancellable-orders list: the selected open order's row
// is withdrawn from the list (retired, dimmed, removed by the next
// one-second pass). Nothing is sent to the host.
//
// Money: the order stays live at the broker, so its cached record is left
// as it is: marking it finished would show a live order as done in every
// list and keep the automatic cancelling away from it.
//
// User-interface thread only.
#include "panels/multiaccount/vip_panel.h"

namespace {
constexpr int kRowOpen = 0, kRowFinished = 2;
}  // namespace

LRESULT CVipHQksDlg::OnCancelKey(WPARAM, LPARAM) {
  if (m_bRequestOut) return 0;
  m_bRequestOut = 1;
  if (m_listCancel.GetSafeHwnd() != nullptr && ::GetFocus() == m_listCancel.GetSafeHwnd()) {
    const int row = m_listCancel.GetFirstSelectedRow();
    if (row >= 0 && m_listCancel.GetRowStatus(row) == kRowOpen && m_listCancel.GetRowPclientinfo(row) != nullptr) {
      m_listCancel.SetRowStatus(row, kRowFinished);
      m_bCancelListDirty = 1;
      m_listCancel.DimRow(row);
    }
  }
  m_bRequestOut = 0;
  return 0;
}
