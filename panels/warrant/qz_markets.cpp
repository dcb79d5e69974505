// The warrant panel's markets and shareholder codes: which account class a
// security trades in (asked of the host), which of the account's ordinary
// shareholder codes goes with that class, and the panel's code rule.
//
// User-interface thread. The account's shareholder slots are written only
// at login, so they are read here without a lock.
#include <cstring>

#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/stock_data.h"
#include "panels/warrant/qz_panel.h"
#include "services/code_market.h"
#include "services/order_check.h"

BOOL CQzHQksDlg::IsQzCode(const char* code) const {
  if (m_pClientInfo && m_pClientInfo->FYXZCGP) return TRUE;
  if (!code) return FALSE;
  return std::strncmp(code, "03", 2) == 0 || std::strncmp(code, "580", 3) == 0;
}

BOOL CQzHQksDlg::GetCodeMarket(const char* code, host::StockLookupInfo* info) {
  return LookupCodeMarket(m_helpers.pPort, code, info);
}

SHORT CQzHQksDlg::GetMarketGddm(GddmRow* row, const char* code, int credit) {
  return MarketGddm(m_helpers.pPort, m_pClientInfo, row, code, credit);
}
