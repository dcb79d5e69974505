// Hands the trading dialogs to the commands in core/, which cannot include
// this folder.
#include "dialogs/dialog_factory.h"

#include "dialogs/cwcl_dlg.h"
#include "dialogs/fast_jy_dlg.h"
#include "dialogs/gp_def_zh_dlg.h"
#include "dialogs/jg_param_dlg.h"
#include "dialogs/gf_zyzs_dlg.h"
#include "dialogs/grid_jy_dlg.h"
#include <cstdio>

#include "platform/ui/afx_wnd.h"

namespace {

// The fields are set before DoModal because its first data exchange fills the controls from them.
// The result can also be kQuickOrderOutcomeUnknown, which a caller must not take for an order that
// was not placed.
INT_PTR RunQuickOrder(IAddin* owner, const QuickOrderSetup& setup) {
  CFastJyDlg dlg(owner, nullptr);
  dlg.m_nDirection = setup.nDirection;
  dlg.m_strZqdm = setup.strCode;
  dlg.m_strZqmc = setup.strName;
  dlg.m_strPrice = setup.strPrice;
  dlg.m_nPriceDecimals = setup.nDecimals;
  dlg.m_strQuantity = setup.strQuantity;
  // The constructor has already loaded a default title, which an empty one here must not wipe.
  if (!setup.strTitle.empty()) dlg.m_strTitle = setup.strTitle;
  return dlg.DoModal();
}

INT_PTR RunHoldingZyzs(IAddin* owner, HWND parent, const std::string& code, const std::string& name,
                       const std::vector<ClientInfo*>& accounts) {
  CGfZyzsDlg dlg(owner, parent ? CWnd::FromHandle(parent) : nullptr, 0);
  dlg.m_strZqdm = code;
  dlg.m_strZqmc = name;
  for (ClientInfo* account : accounts) {
    // The accounts fill from slot 0, so the count is also the next free index; those beyond the
    // capacity are dropped without notice.
    if (dlg.m_nClientCount >= CGfZyzsDlg::kMaxAccounts) break;
    dlg.m_apClient[dlg.m_nClientCount++] = account;
  }
  return dlg.DoModal();
}

INT_PTR RunGrid(IAddin* owner, const GridSetup& setup, int* action) {
  CGridJyDlg dlg(owner, nullptr);
  dlg.m_strZqdm = setup.strCode;
  dlg.m_strZqmc = setup.strName;
  dlg.m_strPrice = setup.strPrice;
  dlg.m_nPriceDecimals = setup.nDecimals;
  dlg.m_strQuantity = setup.strQuantity;
  if (!setup.strStep.empty()) dlg.m_strStep = setup.strStep;
  dlg.m_nSteps = setup.nSteps;
  dlg.m_bUseCurrent = setup.bUseCurrent;
  std::snprintf(dlg.m_szBranch, sizeof dlg.m_szBranch, "%s", setup.strBranch.c_str());
  std::snprintf(dlg.m_szAccountId, sizeof dlg.m_szAccountId, "%s", setup.strAccountId.c_str());
  dlg.m_nReverseMode = setup.nReverseMode;
  const INT_PTR result = dlg.DoModal();
  // Read while dlg still exists and whatever the modal result; action may be null.
  if (action) *action = dlg.m_nLastAction;
  return result;
}

CWnd* ParentOf(HWND parent) { return parent ? CWnd::FromHandle(parent) : nullptr; }

INT_PTR RunDefaultAccount(const HostHelpers& helpers, HWND parent, const std::string& code,
                          const std::string& name, int setcode) {
  CGpDefZhDlg dlg(helpers, ParentOf(parent));
  dlg.m_strZqdm = code;
  dlg.m_strZqmc = name;
  dlg.m_nSetcode = setcode;
  return dlg.DoModal();
}

INT_PTR RunJgParam(const HostHelpers& helpers, HWND parent) {
  CJgParamDlg dlg(helpers, ParentOf(parent));
  return dlg.DoModal();
}

// Slot 0 of the dialog stands for all accounts; the accounts go from 1.
bool RunPositionStrategy(const HostHelpers& helpers, HWND parent, const std::string& code,
                         const std::string& name, int setcode, const std::vector<ClientInfo*>& accounts) {
  CCwclDlg dlg(helpers, ParentOf(parent));
  dlg.m_strZqdm = code;
  dlg.m_strZqmc = name;
  dlg.m_nSetcode = setcode;
  for (ClientInfo* account : accounts) {
    // The increment comes before the store, so slot 0 stays null and the first account lands in
    // slot 1. With 500 accounts the last takes slot 500, which fits because the array has
    // kMaxAccounts + 1 entries.
    if (dlg.m_nClientCount >= CCwclDlg::kMaxAccounts) break;
    dlg.m_apClient[++dlg.m_nClientCount] = account;
  }
  dlg.DoModal();
  // The dialog stays open after a save and may then be left by cancel, so the flag, not the modal
  // result, tells whether a save was confirmed.
  return dlg.m_bSaved != 0;
}

const TradingDialogs kTable = [] {
  TradingDialogs t;
  t.quickOrder = &RunQuickOrder;
  t.holdingZyzs = &RunHoldingZyzs;
  t.grid = &RunGrid;
  t.defaultAccount = &RunDefaultAccount;
  t.jgParam = &RunJgParam;
  t.positionStrategy = &RunPositionStrategy;
  return t;
}();

// Must stay below kTable: objects of one source file are initialised in the order of their
// definitions, so the table is filled before its address is handed over.
const struct TradingDialogRegistration {
  TradingDialogRegistration() { SetTradingDialogs(&kTable); }
} registration;

}  // namespace

const TradingDialogs* TradingDialogTable() { return &kTable; }
