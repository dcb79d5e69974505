// The three dialogs the panel opens: the default trading account of a
// security (from the holdings or accounts list's menu), the institution
// parameters (button 9031) and the position strategy of a security (the
// holdings list's menu). Each runs modally through core/'s dialog seam and
// the panel refreshes only what it changed afterwards.
//
// User-interface thread only. No lock is held while a dialog runs; the
// panel's own timers and the workers' notices go on meanwhile.
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "accounts/quote_reads.h"
#include "core/trading_dialogs.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "services/sys_settings.h"

namespace {

constexpr int kFillsAmountColumn = 4;
constexpr int kDefZhColumn = 12;
constexpr int kMaxStrategyAccounts = 500;  // what the strategy dialog offers

}  // namespace

// The security of a request: the selected holding (source 1; FALSE for
// none or the funds line) or row 0 of the accounts list.
BOOL CVipHQksDlg::RequestSecurity(WPARAM source, std::string* code, std::string* name, int* market) {
  CTradeListCtrl& list = source == 1 ? m_listZhGf : m_listZh;
  int row = 0;
  if (source == 1) {
    row = m_listZhGf.GetFirstSelectedRow();
    if (row < 0 || m_listZhGf.GetRowNrowttype(row) != 0) return FALSE;
  }
  *code = list.GetRowZqdm(row);
  *name = list.GetRowZqmc(row);
  *market = list.GetRowNscflag(row);
  return TRUE;
}

LRESULT CVipHQksDlg::OnOpenDefZh(WPARAM wp, LPARAM) {
  std::string code, name;
  int market = 0;
  if (!RequestSecurity(wp, &code, &name, &market)) return 0;
  const TradingDialogs* dialogs = GetTradingDialogs();
  if (dialogs == nullptr || dialogs->defaultAccount == nullptr) {
    TraceNotBuilt("dialog", 7024);
    return 0;
  }
  if (dialogs->defaultAccount(m_helpers, m_hWnd, code, name, market) == IDOK) UpdateDefZhColumn(code, market);
  CTradeListCtrl& back = wp == 1 ? m_listZhGf : m_listZh;
  if (back.GetSafeHwnd() != nullptr) back.SetFocus();
  return 0;
}

void CVipHQksDlg::UpdateDefZhColumn(const std::string& code, int market) {
  if (m_listZhGf.GetSafeHwnd() == nullptr) return;
  const int rows = m_listZhGf.GetItemCount();
  int row = -1;
  for (int i = 0; i < rows && row < 0; ++i)
    if (m_listZhGf.GetRowZqdm(i) == code && m_listZhGf.GetRowNscflag(i) == market) row = i;
  if (row < 0) return;
  int kind = -1;
  char accountId[kDefaultAccountNameSize + 1] = {};
  GetStockDefaultAccountInfo(code.c_str(), market, &kind, accountId);
  const std::string text = kind == -1 ? std::string() : FindAccountByTypeIdStr(kind, accountId);
  m_listZhGf.SetCellText(row, kDefZhColumn, text, m_listZhGf.GetCellTextColor(row, kDefZhColumn),
                         m_listZhGf.GetBackgroundColor());
  int& widest = m_widths[kSlotZhGf].widest()[kDefZhColumn];
  const int width = ListTextWidth(m_listZhGf, text);
  if (width > widest) {
    widest = width;
    m_listZhGf.SetColumnWidth(kDefZhColumn, width);
  }
}

void CVipHQksDlg::OnJgParamSet() {
  const TradingDialogs* dialogs = GetTradingDialogs();
  if (dialogs == nullptr || dialogs->jgParam == nullptr) {
    TraceNotBuilt("dialog", 7028);
    return;
  }
  int before = 0;
  {
    ScopedLock lock(SysSettingsLock);
    before = SysSettings.bcjje;
  }
  if (dialogs->jgParam(m_helpers, m_hWnd) != IDOK) return;
  int after = 0;
  {
    ScopedLock lock(SysSettingsLock);
    after = SysSettings.bcjje;
  }
  if (after == before || m_listCjhz.GetSafeHwnd() == nullptr) return;
  m_listCjhz.SetColumnWidth(kFillsAmountColumn, after ? m_widths[kSlotCjhz].widest()[kFillsAmountColumn] : 0);
}

LRESULT CVipHQksDlg::OnOpenCwcl(WPARAM wp, LPARAM) {
  std::string code, name;
  int market = 0;
  if (!RequestSecurity(wp, &code, &name, &market)) return 0;
  const TradingDialogs* dialogs = GetTradingDialogs();
  if (dialogs == nullptr || dialogs->positionStrategy == nullptr) {
    TraceNotBuilt("dialog", 7032);
    return 0;
  }
  std::vector<ClientInfo*> group(500);
  const int count = GetGroupClients(group.data());
  // Pinned for the dialog's run: an account may log out meanwhile.
  std::vector<ClientInfo*> holders;
  std::vector<int> pins;
  for (int i = 0; i < count && !g_bExit && static_cast<int>(holders.size()) < kMaxStrategyAccounts; ++i) {
    if (!IsCodeInAccountIndex(group[i], code.c_str())) continue;
    int pin = TRUE;
    if (!PinAccount(group[i], &pin)) continue;
    holders.push_back(group[i]);
    pins.push_back(pin);
  }
  const bool saved = dialogs->positionStrategy(m_helpers, m_hWnd, code, name, market, holders);
  for (size_t i = 0; i < holders.size(); ++i) PinAccount(holders[i], &pins[i]);
  if (!saved || !PanelOpen()) return 0;
  // The holdings summary is rebuilt by the list refresh's own path.
  OnListRefreshRun(0, MAKELPARAM(0, 1));
  m_bSkipZhReselect = 0;
  FillZhList(market, code);
  return 0;
}
