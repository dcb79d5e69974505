// What the trigger engine and the dialogs tell the panel about presets
// (an ended batch, one added) and the take-profit/stop-loss dialog opened
// on a holding.
//
// The notices carry pointers; the panel reads none it cannot vouch for. An
// ended batch is taken only when the engine offered it (module/ymd_notices.h)
// and its entries are only compared with the rows' own pointers. An added
// preset is shown only when it is still in its account's list, and is
// copied under that account's preset lock.
//
// User-interface thread only.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "accounts/quote_reads.h"
#include "core/trading_dialogs.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "services/trace_log.h"

LRESULT CZnjyHQksDlg::OnYmdDone(WPARAM wp, LPARAM lp) {
  void** block = reinterpret_cast<void**>(wp);
  if (block == nullptr || !ClaimYmdNotice(block)) return 0;
  const std::unique_ptr<void*[]> owned(block);
  const int n = lp > 0 ? static_cast<int>(lp) : 0;
  auto* account = static_cast<ClientInfo*>(block[0]);
  const std::vector<ClientInfo*> group = GroupClients();
  if (n == 0 || account == nullptr || std::find(group.begin(), group.end(), account) == group.end()) return 0;
  if (m_listYmd.GetItemCount() == 0) return 0;
  const std::unordered_set<const void*> done(block + 1, block + 1 + n);
  m_listYmd.EnableRedraw(false);
  m_listYmd.SetUpdating(true);
  int removed = 0;
  for (int i = m_listYmd.GetItemCount() - 1; i >= 0 && removed < n; --i) {
    if (m_listYmd.GetRowPclientinfo(i) != account) continue;
    if (!done.count(m_listYmd.GetRowPymdInfo(i))) continue;
    m_listYmd.DeleteRow(i);
    ++removed;
  }
  m_listYmd.EnableRedraw(true);
  m_listYmd.SetUpdating(false);
  return 0;
}

LRESULT CZnjyHQksDlg::OnYmdAdded(WPARAM wp, LPARAM lp) {
  auto* stored = reinterpret_cast<YmdInfo*>(wp);
  auto* account = reinterpret_cast<ClientInfo*>(lp);
  if (stored == nullptr || account == nullptr) return 0;
  const std::vector<ClientInfo*> group = GroupClients();
  if (std::find(group.begin(), group.end(), account) == group.end() || account->pYmdLock == nullptr) return 0;
  YmdInfo copy;
  {
    ScopedLock lock(*account->pYmdLock);
    if (std::find(account->YmdList.begin(), account->YmdList.end(), stored) == account->YmdList.end()) return 0;
    copy = *stored;
  }
  if (copy.bqhflag) return 0;
  AddYmdRow(account, copy, stored);
  return 0;
}

// The rule is set for the row's account and every other group account that
// holds the code; the holdings are reloaded afterwards.
LRESULT CZnjyHQksDlg::OnOpenZyzs(WPARAM, LPARAM) {
  const int row = m_listGf.GetFirstSelectedRow();
  if (row < 0) return 0;
  ClientInfo* owner = m_listGf.GetRowPclientinfo(row);
  if (owner == nullptr) return 0;
  const TradingDialogs* dialogs = GetTradingDialogs();
  if (dialogs == nullptr || dialogs->holdingZyzs == nullptr) {
    WriteTraceLog("take-profit/stop-loss dialog: not built");
    return 0;
  }
  const std::string code = m_listGf.GetRowZqdm(row);
  std::vector<ClientInfo*> accounts{owner};
  for (ClientInfo* rec : GroupClients())
    if (rec != nullptr && rec != owner && IsCodeInAccountIndex(rec, code.c_str())) accounts.push_back(rec);
  dialogs->holdingZyzs(m_helpers.pOwner, m_hWnd, code, m_listGf.GetRowZqmc(row), accounts);
  LoadCachedGfList();
  return 0;
}
