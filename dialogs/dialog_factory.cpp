// Hands the trading dialogs to the commands in core/, which cannot include
// this folder.
#include "dialogs/dialog_factory.h"

#include "dialogs/gf_zyzs_dlg.h"
#include "platform/ui/afx_wnd.h"

namespace {

INT_PTR RunHoldingZyzs(IAddin* owner, HWND parent, const std::string& code, const std::string& name,
                       const std::vector<ClientInfo*>& accounts) {
  CGfZyzsDlg dlg(owner, parent ? CWnd::FromHandle(parent) : nullptr, 0);
  dlg.m_strZqdm = code;
  dlg.m_strZqmc = name;
  for (ClientInfo* account : accounts) {
    if (dlg.m_nClientCount >= CGfZyzsDlg::kMaxAccounts) break;
    dlg.m_apClient[dlg.m_nClientCount++] = account;
  }
  return dlg.DoModal();
}

const TradingDialogs kTable = [] {
  TradingDialogs t;
  t.holdingZyzs = &RunHoldingZyzs;
  return t;
}();

const struct TradingDialogRegistration {
  TradingDialogRegistration() { SetTradingDialogs(&kTable); }
} registration;

}  // namespace

const TradingDialogs* TradingDialogTable() { return &kTable; }
