// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

BOOL CQzHQksDlg::PreTranslateMessage(MSG*) {
  return FALSE;
}

void CQzHQksDlg::OnChangeBuyCode() {
}

void CQzHQksDlg::OnChangeSellCode() {
}

void CQzHQksDlg::OnChangeBuyQty() {
}

void CQzHQksDlg::OnChangeSellQty() {
}

void CQzHQksDlg::OnChangeBuyPrice() {
}

void CQzHQksDlg::OnChangeSellPrice() {
}

void CQzHQksDlg::OnSetfocusBuyCode() {
}

void CQzHQksDlg::OnSetfocusSellCode() {
}

void CQzHQksDlg::OnSetfocusBuyQty() {
}

void CQzHQksDlg::OnSetfocusSellQty() {
}

void CQzHQksDlg::OnSetfocusBuyPrice() {
}

void CQzHQksDlg::OnSetfocusSellPrice() {
}

void CQzHQksDlg::OnDeltaposBuyPrice(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::OnDeltaposBuyQty(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::OnDeltaposSellPrice(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::OnDeltaposSellQty(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::OnLinkCheck() {
}

void CQzHQksDlg::OnLinkLabel() {
}

void CQzHQksDlg::OnChangeOffsetEdit(UINT) {
}

void CQzHQksDlg::OnBuyOffset() {
}

void CQzHQksDlg::OnSellOffset() {
}

BOOL CQzHQksDlg::IsQzCode(const char*) const {
  return FALSE;
}

void CQzHQksDlg::SetupBuyCode() {
}

void CQzHQksDlg::SetupSellCode() {
}

int CQzHQksDlg::GetCodeMarket(const char*) {
  return 0;
}

BOOL CQzHQksDlg::GetMarketGddm(int, GddmRow*) {
  return FALSE;
}

LRESULT CQzHQksDlg::OnTradeLocked(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::OnUnlock() {
}

void CQzHQksDlg::OnUnlockExit() {
}

void CQzHQksDlg::OnSoftKeyboard() {
}
