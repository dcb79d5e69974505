// The funds line of the group (row 0 of the holdings summary), the settings
// reload, and the panel's tear-down at WM_DESTROY.
//
// User-interface thread only. The funds figures are written by the account
// workers under the account's funds lock; the line takes that lock only
// around one account's computation.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/funds_figures.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/files/profile.h"
#include "platform/text/format.h"
#include "services/panel_windows.h"
#include "services/sys_settings.h"
#include "services/user_ini.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrFundsLine = 10530;  // 余额:%.2f 可用:%.2f 盈亏:%.2f 市值:%.2f 资产:%.2f
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;

}  // namespace

void CVipHQksDlg::UpdateFundsLine() {
  if (m_listZhGf.GetSafeHwnd() == nullptr || m_listZhGf.GetItemCount() == 0) return;
  const int c = std::clamp(m_nCurrency, 0, kCurrencyGroups - 1);
  double balance = 0, available = 0, profit = 0, assets = 0;
  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  for (int i = 0; i < n && !g_bExit; ++i) {
    FundsFigures z;
    if (!ReadFundsFigures(accounts[i], c, &z)) continue;
    // An account whose totals are half read yet would bend the sums.
    if ((z.total == 0 && z.stated > 0) || (z.statedAsIs && z.total > 0 && z.stated == 0)) continue;
    profit += z.ReferenceProfit();
    available += z.available;
    balance += z.balance;
    assets += z.stated;
    if (!z.statedAsIs) assets += z.value;
  }
  int useAccounts = 0;
  {
    ScopedLock lock(SysSettingsLock);
    useAccounts = SysSettings.bfdyk;
  }
  // The holdings summary's figures, left by its last fill.
  const double shownProfit = useAccounts ? profit : m_dZhGfProfit;
  const char* format = GetResString(nullptr, kStrFundsLine);
  const std::string text =
      Format(format != nullptr ? format : "%.2f %.2f %.2f %.2f %.2f", balance, available, shownProfit,
             m_dZhGfValue, assets);
  if (text == m_strFundsLine) return;
  m_strFundsLine = text;
  const COLORREF colour = shownProfit > 0 ? kRed : (shownProfit < 0 ? kBlue : 0);
  m_listZhGf.SetRowEx(false, 0, 1, 0, text, colour, RGB(250, 250, 250));
  // The last column takes what the line needs beyond the other columns.
  ColumnWidths& widths = m_widths[kSlotZhGf];
  const int count = widths.count();
  if (count <= 0) return;
  int width = 0;
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_listZhGf.GetListFont());
    width = static_cast<int>(dc.GetTextExtent(text).cx * 0.9);
    dc.SelectObject(old);
  }
  int others = 0;
  for (int i = 0; i < count - 1; ++i) others += widths.widest()[i];
  const int last = std::max(widths.widest()[count - 1], width - others);
  if (m_listZhGf.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(count - 1), 0) != last)
    m_listZhGf.SetColumnWidth(count - 1, last);
}

LRESULT CVipHQksDlg::OnSettingsReload(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  if (port != nullptr)
    for (int group : {SYSSET_TRADESET, SYSSET_AUTOFC, SYSSET_OTHER, SYSSET_DORVACFG, SYSSET_FASTJY, SYSSET_FYX,
                      SYSSET_VIPCWCL, SYSSET_VIPCWCL_CUR})
      LoadSysSettings(port, group);
  ClientInfo* current = nullptr;
  {
    ScopedLock lock(AccountRegistryLock);
    current = g_pCurClient;
  }
  if (current != nullptr) {
    m_pClient = current;
    LoadFeeRate();
  }
  ShowData();
  return 0;
}

bool CVipHQksDlg::LoadFeeRate() {
  std::string account, fallback;
  {
    ScopedLock lock(AccountRegistryLock);
    const ClientInfo* current = g_pCurClient;
    if (current == nullptr) return false;
    account = current->szAccountId;
    fallback.assign(current->Config.FYXVIPCSFL, strnlen(current->Config.FYXVIPCSFL, sizeof current->Config.FYXVIPCSFL));
  }
  char text[100] = {};
  if (IAddinPort* port = m_helpers.pPort)
    ExchangeSysSetString(port, TRUE, "fyx", "vipfee", Format("F%s", account.c_str()).c_str(), text, sizeof text, "");
  std::string fee = text;
  if (std::atof(fee.c_str()) == 0.0) fee = fallback;
  m_dFeeRate = std::atof(fee.c_str()) * 0.0001;
  m_strFeeAccount = account;
  return true;
}

bool CVipHQksDlg::FeeAccountChanged() const {
  ScopedLock lock(AccountRegistryLock);
  return g_pCurClient != nullptr && g_pCurClient->szAccountId != m_strFeeAccount;
}

std::string CVipHQksDlg::UserIniPath(const char* userPath) { return UserCommIniPath(userPath); }

void CVipHQksDlg::OnDestroy() {
  Default();
  if (m_bDestroying) return;
  if (g_hVipPanelWnd.load() == m_hWnd) {
    UnregisterPanelWindow(m_hWnd);
    g_hVipPanelWnd = nullptr;
  } else if (m_pClient == nullptr) {
    return;  // the panel never started: nothing was registered
  }
  UpdateData(TRUE);
  m_bDestroying = 1;
  // What the panel still waits for is no one's now; a preset an Insert
  // sent may be at the broker.
  ForgetWindowRequests(m_hWnd);
  m_orderClick = m_cancelClick = 0;
  EndYmdSend(true);
  for (UINT_PTR id : {vip::TIMER_FUNDS, vip::TIMER_HOUSEKEEP, vip::TIMER_REQUERY, vip::TIMER_REQUERY_RETRY})
    KillTimer(id);
  g_bVipFirstQuery = 0;
  StopPushClient();
  IAddinPort* port = m_helpers.pPort;
  if (port != nullptr) {
    for (int group : {SYSSET_LASTZQDM, SYSSET_VOLFLAGS}) SaveSysSettings(port, group);
    if (IHelper* helper = GroupHelper()) host::VipRegisterGroupNotice(helper, m_hWnd, 0);
    WritePrivateProfileString("vipfyx", "lastzqdm", m_strLastCode, UserIniPath(port->GetUserPath()));
  }
  m_pZhMembers.clear();
  m_pZhGroupNames.clear();
  m_nZhMemberCount = m_nZhGroupCount = 0;
  m_bDestroying = 0;
}
