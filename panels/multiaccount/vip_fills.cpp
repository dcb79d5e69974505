// The fill details of an order or a security (list 8158) and the funds of
// every account (list 8863).
#include <string>

#include "panels/multiaccount/vip_panel.h"

void CVipHQksDlg::ShowWtCjDetail(ClientInfo* account, const std::string&) {
  if (account == nullptr) return;
  TraceNotBuilt("order fill details", vip::kCjmxList);
}

void CVipHQksDlg::ShowCodeCjDetail(const std::string&, int, int) {
  TraceNotBuilt("security fill details", vip::kCjmxList);
}

void CVipHQksDlg::FillZjList(int) { TraceNotBuilt("funds list", vip::kZhZjList); }
