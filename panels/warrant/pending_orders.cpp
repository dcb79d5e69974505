// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

BOOL CQzHQksDlg::LockRequest() {
  return FALSE;
}

void CQzHQksDlg::SetBusyState(BOOL) {
}

void CQzHQksDlg::DoBuy() {
}

void CQzHQksDlg::DoSell() {
}

LRESULT CQzHQksDlg::OnHostReply(WPARAM, LPARAM) {
  return 0;
}

LRESULT CQzHQksDlg::OnHotkeyOrder(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::CancelSelectedWt() {
}

void CQzHQksDlg::CancelWtByKey(int) {
}

void CQzHQksDlg::OnDblclkWtList(NMHDR*, LRESULT*) {
}

void CQzHQksDlg::QuickBuy(double) {
}

void CQzHQksDlg::QuickSell(double) {
}

LRESULT CQzHQksDlg::OnClearoutSell(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::UpdateMaxBuyable() {
}

void CQzHQksDlg::QueryMaxSellable(int) {
}

void CQzHQksDlg::OnBuyAll() {
}

void CQzHQksDlg::OnSellAll() {
}

void CQzHQksDlg::OnBuyAllIn() {
}

void CQzHQksDlg::OnBuyFixedQty() {
}

void CQzHQksDlg::OnBuyFixedAmount() {
}

void CQzHQksDlg::OnSellAllOut() {
}

void CQzHQksDlg::OnSellFixedQty() {
}

void CQzHQksDlg::OnSellInParts() {
}

BOOL CQzHQksDlg::SendWtRequest(int, char, int, const std::string&, const std::string&, const std::string&, float,
                               int, const std::string&) {
  return FALSE;
}

void CQzHQksDlg::SendWtBatch(int, const std::string&, const std::string&, const std::string&, int,
                             const std::string&, const std::string&, double, int) {}

BOOL CQzHQksDlg::SendCdRequest(unsigned, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, BOOL) {
  return FALSE;
}

void CQzHQksDlg::MarkWtRowCancelled(BOOL, const std::string&, const std::string&) {}
