// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

void CQzHQksDlg::InitListTabs() {
}

void CQzHQksDlg::OnSelchangeListTab(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::OnRefresh() {
}

void CQzHQksDlg::OnSysSettings() {
}

LRESULT CQzHQksDlg::OnListRefresh(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnListRefreshRun(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnListRefreshCmd(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnCjRefresh(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::OnDblclkGfList(NMHDR*, LRESULT*) {
}

int CQzHQksDlg::AddWtRow(int, const std::string&, const std::string&, const std::string&, int, double, int, int,
                         const std::string&, const std::string&) {
  return -1;
}

void CQzHQksDlg::SetWtRowStatus(int, const std::string&, const std::string&) {}
void CQzHQksDlg::SetCdRowStatus(int, BOOL, const std::string&) {}
void CQzHQksDlg::FillWtList() {}
void CQzHQksDlg::FillGfList() {}
void CQzHQksDlg::LoadCachedGfList() {}
void CQzHQksDlg::UpdateGfPrice(const std::string&, float) {}
void CQzHQksDlg::FillCjList() {}
void CQzHQksDlg::FillCjSummary() {}
void CQzHQksDlg::FillAllCjList() {}
void CQzHQksDlg::FillAllCjSummary() {}
