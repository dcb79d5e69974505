// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

void CQzHQksDlg::OnClose() {
}

void CQzHQksDlg::OnDestroy() {
}

COLORREF CQzHQksDlg::GetPriceColor(const char*) const {
  return 0;
}

void CQzHQksDlg::LoadPriceLocks() {
}

void CQzHQksDlg::InitQueryLists() {
}

void CQzHQksDlg::InitFonts() {
}

void CQzHQksDlg::RestoreWindowPos() {
}

void CQzHQksDlg::SaveWindowPos() {
}

void CQzHQksDlg::OnSize(UINT, int, int) {
}

BOOL CQzHQksDlg::OnEraseBkgnd(CDC*) {
  return FALSE;
}

HBRUSH CQzHQksDlg::OnCtlColor(CDC*, CWnd*, UINT) {
  return nullptr;
}

void CQzHQksDlg::OnMouseMove(UINT, CPoint) {
}

void CQzHQksDlg::OnLButtonDown(UINT, CPoint) {
}

void CQzHQksDlg::OnTimer(UINT_PTR) {
}

void CQzHQksDlg::OnBuyLockMenu() {
}

void CQzHQksDlg::OnSellLockMenu() {
}

void CQzHQksDlg::OnBuyLockCommand(UINT) {
}

void CQzHQksDlg::OnSellLockCommand(UINT) {
}

LRESULT CQzHQksDlg::OnSettingsReload(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnAccountState(WPARAM, LPARAM) {
  return 0;
}

IMPLEMENT_DYNAMIC(CQzHQksDlg, CSkinDialog)

BEGIN_MESSAGE_MAP(CQzHQksDlg, CSkinDialog)
END_MESSAGE_MAP()

CQzHQksDlg::CQzHQksDlg(void* owner, CWnd* parent) : CSkinDialog(qz::kDialogId, parent), m_pOwner(owner) {}
CQzHQksDlg::~CQzHQksDlg() = default;
void CQzHQksDlg::DoDataExchange(CDataExchange*) {}
BOOL CQzHQksDlg::OnInitDialog() { return FALSE; }
