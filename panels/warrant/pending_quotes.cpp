// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

void CQzHQksDlg::SendQuoteQuery() {
}

LRESULT CQzHQksDlg::OnQuoteRequery(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::ShowOrderBook(const host::HqBookInfo&) {
}

void CQzHQksDlg::ClearOrderBook() {
}

void CQzHQksDlg::OnKillfocusBuyPrice() {
}

void CQzHQksDlg::OnKillfocusSellPrice() {
}

LRESULT CQzHQksDlg::OnHqPriceDblClk(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnHqPriceMenu(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::OnHqPriceBuy(UINT) {
}

void CQzHQksDlg::OnHqPriceSell(UINT) {
}

BOOL CQzHQksDlg::StartPushClient() {
  return FALSE;
}

LRESULT CQzHQksDlg::OnPushQuote(WPARAM, LPARAM) {
  return 0;
}

BOOL CQzHQksDlg::OnCopyData(CWnd*, COPYDATASTRUCT*) {
  return FALSE;
}
