// The warrant panel's list tabs (fills detail or fills summary), its refresh
// button and its settings button.
//
// The refresh button only raises the account's refresh requests and wakes
// the workers; the lists reload when the workers report back (WM_LIST_REFRESH).
//
// User-interface thread only.
#include "host/addin_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrFillsDetail = 10412;   // "成交明细"
constexpr UINT kStrFillsSummary = 10400;  // "成交汇总"
constexpr int kTabDetail = 0;
constexpr int kTabSummary = 1;
// The module's quick-order settings page in the host's option dialog.
constexpr const char* kSettingsFeature = "basic.fyxset_sxsj";

}  // namespace

void CQzHQksDlg::InitListTabs() {
  if (m_tabList.GetSafeHwnd() == nullptr) return;
  m_tabList.DeleteAllItems();
  m_tabList.InsertItem(kTabDetail, GetResString(nullptr, kStrFillsDetail));
  m_tabList.InsertItem(kTabSummary, GetResString(nullptr, kStrFillsSummary));
  m_tabList.SetCurSel(kTabSummary);
  m_nCurTab = kTabSummary;
  if (m_lstCj.GetSafeHwnd()) m_lstCj.ShowWindow(SW_HIDE);
  if (m_lstCjHz.GetSafeHwnd()) m_lstCjHz.ShowWindow(SW_SHOW);
}

void CQzHQksDlg::OnSelchangeListTab(NMHDR*, LRESULT* result) {
  UpdateData(TRUE);
  const int tab = m_tabList.GetCurSel();
  if (tab != m_nCurTab) {
    m_nCurTab = tab;
    const bool detail = tab == kTabDetail;
    m_lstCj.ShowWindow(detail ? SW_SHOW : SW_HIDE);
    m_lstCjHz.ShowWindow(detail ? SW_HIDE : SW_SHOW);
  }
  if (result) *result = 0;
}

void CQzHQksDlg::OnRefresh() {
  if (m_pClientInfo) {
    m_pClientInfo->bRefreshFunds = 1;
    m_pClientInfo->bRefreshData = 1;
  }
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

void CQzHQksDlg::OnSysSettings() {
  {
    ScopedLock lock(SysSettingsLock);
    m_nQzqcNumAtSettings = SysSettings.QZQCNUM;
  }
  if (m_helpers.pPort) m_helpers.pPort->RunFeature(kSettingsFeature, 1);
}
