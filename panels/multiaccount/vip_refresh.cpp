// The refresh of every list at once from what the module holds, the
// refresh button and the refresh requests: the button asks the fills
// and funds workers to query the shown accounts again at once (their
// notices then refresh the lists); the host's view refresh and the lists'
// menu refresh run the button's action unless the panel armed the one-shot
// suppression before it made another account the active one.
//
// User-interface thread only; the request flags are plain stores that the
// workers read and clear on their threads.
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"

void CVipHQksDlg::OnRefresh() {
  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  for (int i = 0; i < n && !g_bExit; ++i) {
    accounts[i]->bRefreshData = 1;
    accounts[i]->bRefreshFunds = 1;
  }
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

LRESULT CVipHQksDlg::OnListRefreshCmd(WPARAM, LPARAM) {
  if (m_bSkipNextRefresh) {
    m_bSkipNextRefresh = 0;
    return 0;
  }
  OnRefresh();
  return 0;
}

LRESULT CVipHQksDlg::OnRefreshSuppress(WPARAM, LPARAM) {
  m_bSkipNextRefresh = 1;
  return 0;
}

// Every list again from what the module holds (the caches and the lists'
// bindings), without asking the workers: at the start and whenever the set
// of shown accounts changes. One filler a line, in this order.
void CVipHQksDlg::RefreshAllLists() {
  if (m_bDestroying) return;
  FillWtList(TRUE);
  FillAllWtList();
  BuildYmdList();
  FillCjhzList();
  FillMmtjList();
  FillZhGfList();
  RefreshLowerPane();
  m_listHistoryCj.EnableRedraw(false);
  m_listHistoryCj.DeleteAllRows();
  m_listHistoryCj.EnableRedraw(true);
  FillHistoryCjList();
}

// The lower pane's list again, with what it last showed.
void CVipHQksDlg::RefreshLowerPane() {
  if (m_nLowerPane == 0) {
    RepeatCjDetail();
  } else if (m_nLowerPane == 1) {
    const std::string code = m_listZh.GetBoundKey();
    if (code.empty()) return;
    m_bSkipZhReselect = 0;
    FillZhList(m_listZh.GetUserValue4(), code);
  } else if (m_nLowerPane == 2) {
    FillZjList(0);
  }
}
