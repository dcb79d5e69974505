// The panel's account scope: the account groups of the host's group helper
// "KrVipHelper" (names and the chosen group's members, copied by the
// helper's two-call protocol), the scope test, the account choices every
// list filler and order sender rests on, the market and shareholder code
// of an order, and the short memory of recently used piece sizes.
//
// User-interface thread only. GetGroupClients starts from the registry's
// snapshot (taken under AccountRegistryLock by the snapshot itself); the
// pointers it returns are not pinned. GetSelectedClient holds one
// account's holdings lock at a time, only around its lookup.
#include <algorithm>
#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/account_snapshots.h"
#include "services/code_market.h"
#include "services/group_counts.h"
#include "services/order_check.h"
#include "services/shareholder_codes.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrAllAccounts = 10531;  // 所有帐户
constexpr int kMaxAccounts = 500;
constexpr int kNameLimit = 99;

std::string EntryText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

IHelper* CVipHQksDlg::GroupHelper() const {
  IAddinPort* port = m_helpers.pPort;
  return port != nullptr ? port->GetHelper("KrVipHelper") : nullptr;
}

// Group names: the first call without a buffer answers -1 and the count;
// the second fills count + 1 zeroed entries and answers the index to
// select. keep: a name to select again when it is still there.
void CVipHQksDlg::ReloadGroupNames(IHelper* helper, const std::string& keep) {
  m_pZhGroupNames.clear();
  m_nZhGroupCount = 0;
  m_comboZhGroup.ResetContent();
  int count = 0;
  if (host::VipGetGroupNames(helper, nullptr, &count) != -1 ||
      (count = TakeGroupCount(count, kMostGroupNames, "组")) == 0) {
    m_strZhGroup.clear();
    return;
  }
  m_pZhGroupNames.assign(static_cast<size_t>(count + 1) * host::kGroupNameSize, '\0');
  int filled = count;
  int select = host::VipGetGroupNames(helper, m_pZhGroupNames.data(), &filled);
  m_nZhGroupCount = count;
  int kept = -1;
  for (int i = 0; i < m_nZhGroupCount; ++i) {
    const std::string name = EntryText(&m_pZhGroupNames[static_cast<size_t>(i) * host::kGroupNameSize],
                                       host::kGroupNameSize - 1);
    m_comboZhGroup.AddString(name.c_str());
    if (kept < 0 && !keep.empty() && name == keep) kept = i;
  }
  if (kept >= 0) select = kept;
  // An index outside the list chooses no group: every account is in scope.
  if (select < 0 || select >= m_nZhGroupCount) {
    m_strZhGroup.clear();
    return;
  }
  m_comboZhGroup.SetCurSel(select);
  m_strZhGroup = EntryText(&m_pZhGroupNames[static_cast<size_t>(select) * host::kGroupNameSize],
                           host::kGroupNameSize - 1);
}

void CVipHQksDlg::ReloadGroupMembers(IHelper* helper) {
  m_pZhMembers.clear();
  m_nZhMemberCount = 0;
  int count = 0;
  if (host::VipGetGroupMembers(helper, m_strZhGroup.c_str(), nullptr, &count) != -1 ||
      (count = TakeGroupCount(count, kMostGroupMembers, "组员")) == 0)
    return;
  m_pZhMembers.assign(static_cast<size_t>(count + 1), host::ZhGroupMember{});
  int filled = count;
  host::VipGetGroupMembers(helper, m_strZhGroup.c_str(), m_pZhMembers.data(), &filled);
  m_nZhMemberCount = count;
}

void CVipHQksDlg::LoadZhGroups() {
  m_comboZhGroup.SendMessage(CB_SETITEMHEIGHT, 0, 16);
  m_comboZhGroup.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16);
  m_comboZhGroup.SendMessage(CB_SETDROPPEDWIDTH, 150, 0);
  m_comboZhGroup.ResetContent();
  m_pZhGroupNames.clear();
  m_pZhMembers.clear();
  m_nZhGroupCount = m_nZhMemberCount = 0;
  IHelper* helper = GroupHelper();
  if (helper == nullptr) return;
  ReloadGroupNames(helper, std::string());
  ReloadGroupMembers(helper);
  SetMemberNames();
}

void CVipHQksDlg::OnSelchangeZhGroup() {
  UpdateData(TRUE);
  const int sel = m_comboZhGroup.GetCurSel();
  IHelper* helper = GroupHelper();
  if (sel < 0 || helper == nullptr) return;
  if (!m_pZhGroupNames.empty() && sel < m_nZhGroupCount)
    m_strZhGroup = EntryText(&m_pZhGroupNames[static_cast<size_t>(sel) * host::kGroupNameSize],
                             host::kGroupNameSize - 1);
  ReloadGroupMembers(helper);
  SetMemberNames();
  RefreshAllLists();
}

LRESULT CVipHQksDlg::OnZhGroupChanged(WPARAM, LPARAM lp) {
  std::string shown;
  const int sel = m_comboZhGroup.GetCurSel();
  if (sel >= 0 && sel < m_nZhGroupCount && !m_pZhGroupNames.empty())
    shown = EntryText(&m_pZhGroupNames[static_cast<size_t>(sel) * host::kGroupNameSize], host::kGroupNameSize - 1);
  IHelper* helper = GroupHelper();
  if (helper == nullptr) return 0;
  ReloadGroupNames(helper, shown);
  ReloadGroupMembers(helper);
  if (lp == 1) SetMemberNames();
  RefreshAllLists();
  return 0;
}

void CVipHQksDlg::SetMemberNames() {
  for (int i = 0; i < m_nZhMemberCount && !g_bExit; ++i) {
    const host::ZhGroupMember& m = m_pZhMembers[static_cast<size_t>(i)];
    const std::string id = EntryText(m.accountId, sizeof m.accountId);
    ClientInfo* rec = FindAccountByTypeIdChecked(static_cast<int>(m.kind), id.c_str(), TRUE);
    if (rec == nullptr) continue;
    std::string name = EntryText(m.displayText, sizeof m.displayText);
    if (name.size() > kNameLimit) name.resize(kNameLimit);
    if (name.empty()) name = Format("%s %s", rec->szOemQstag.c_str(), rec->szAccountId.c_str());
    rec->szDisplayName = name;
  }
}

BOOL CVipHQksDlg::IsZhInGroup(std::uint32_t kind, const char* accountId) const {
  const char* all = GetResString(nullptr, kStrAllAccounts);
  if (m_strZhGroup.empty() || (all != nullptr && m_strZhGroup == all)) return TRUE;
  if (accountId == nullptr) return FALSE;
  for (int i = 0; i < m_nZhMemberCount; ++i) {
    const host::ZhGroupMember& m = m_pZhMembers[static_cast<size_t>(i)];
    if (m.kind == kind && EntryText(m.accountId, sizeof m.accountId) == accountId) return TRUE;
  }
  return FALSE;
}

int CVipHQksDlg::GetGroupClients(ClientInfo** out) {
  if (g_bExit || out == nullptr) return 0;
  ClientInfo* snapshot[kMaxAccounts] = {};
  const int n = SnapshotAccounts(snapshot, kMaxAccounts);
  int count = 0;
  for (int i = n - 1; i >= 0 && !g_bExit; --i) {
    ClientInfo* rec = snapshot[i];
    if (rec == nullptr || rec->nParam281 != 0 || rec->nParam500 != 0) continue;
    if (!IsZhInGroup(static_cast<std::uint32_t>(rec->nKind), rec->szAccountId.c_str())) continue;
    out[count++] = rec;
  }
  return count;
}

int CVipHQksDlg::GetCurrentClient(ClientInfo** out) {
  if (out == nullptr) return 0;
  ClientInfo* rec = CurrentAccount();
  if (rec == nullptr || rec->bLoggedIn.load() == 0) return 0;
  out[0] = rec;
  return 1;
}

int CVipHQksDlg::GetSelectedClient(ClientInfo** out) {
  if (g_bExit || out == nullptr) return 0;
  GddmRow row{};
  std::string xwdm, zjzh;
  long long sellable = 0;
  ClientInfo* chosen = nullptr;
  // The list row first; PickZhForOrder makes the same choice.
  int r = m_listZh.GetSafeHwnd() ? m_listZh.GetFirstSelectedRow() : -1;
  if (r < 0)
    for (int i = 0; m_listZh.GetSafeHwnd() && i < m_listZh.GetItemCount(); ++i)
      if (m_listZh.GetRowNkmsl(i) > 0) {
        r = i;
        break;
      }
  if (r >= 0 && m_listZh.GetRowZqdm(r) == m_strSellCode) {
    chosen = m_listZh.GetRowPclientinfo(r);
    if (chosen == nullptr || chosen->bLoggedIn.load() == 0) return 0;
    out[0] = chosen;
    return 1;
  }
  if (!PickZhForOrder(nullptr, m_strSellCode, &row, &xwdm, &zjzh, &sellable)) return 0;
  // PickZhForOrder found a holding: the account is the first that holds it.
  ClientInfo* group[kMaxAccounts] = {};
  const int n = GetGroupClients(group);
  for (int i = 0; i < n; ++i) {
    if (g_bExit) return 0;
    ClientInfo* rec = group[i];
    if (rec->pGfLock == nullptr) continue;
    ScopedLock lock(*rec->pGfLock);
    auto it = rec->GfIndex.find(m_strSellCode);
    if (it != rec->GfIndex.end() && it->second != nullptr && it->second->kmsl != 0) {
      out[0] = rec;
      return 1;
    }
  }
  return 0;
}

BOOL CVipHQksDlg::PickZhForOrder(ClientInfo*, const std::string& code, GddmRow* row, std::string* xwdm,
                                 std::string* zjzh, long long* sellable) {
  if (xwdm) xwdm->clear();
  if (zjzh) zjzh->clear();
  if (sellable) *sellable = 0;
  if (g_bExit) return FALSE;
  auto fill = [&](const std::string& gddm, int market, const std::string& seat, const std::string& funds,
                  long long qty) {
    if (row) {
      std::memset(row->gddm, 0, sizeof row->gddm);
      std::strncpy(row->gddm, gddm.c_str(), sizeof row->gddm - 1);
      row->nzhlb = static_cast<SHORT>(market);
    }
    if (xwdm) *xwdm = seat;
    if (zjzh) *zjzh = funds;
    if (sellable) *sellable = qty;
  };
  int r = m_listZh.GetSafeHwnd() ? m_listZh.GetFirstSelectedRow() : -1;
  if (r < 0)
    for (int i = 0; m_listZh.GetSafeHwnd() && i < m_listZh.GetItemCount(); ++i)
      if (m_listZh.GetRowNkmsl(i) > 0) {
        r = i;
        break;
      }
  if (r >= 0 && m_listZh.GetRowZqdm(r) == m_strSellCode) {
    fill(m_listZh.GetRowGddm(r), m_listZh.GetRowNscflag(r), m_listZh.GetRowXwdm(r), m_listZh.GetRowZjzh(r),
         m_listZh.GetRowNkmsl(r));
    return TRUE;
  }
  ClientInfo* group[kMaxAccounts] = {};
  const int n = GetGroupClients(group);
  for (int i = 0; i < n; ++i) {
    if (g_bExit) return FALSE;
    ClientInfo* rec = group[i];
    if (rec->pGfLock == nullptr) continue;
    std::string gddm, seat, funds;
    long long qty = 0;
    int market = 0;
    {
      ScopedLock lock(*rec->pGfLock);
      auto it = rec->GfIndex.find(code);
      if (it == rec->GfIndex.end() || it->second == nullptr || it->second->kmsl == 0) continue;
      const GfListItem& h = *it->second;
      gddm = EntryText(h.gddm, sizeof h.gddm);
      seat = EntryText(h.xwdm, sizeof h.xwdm);
      funds = EntryText(h.zjzh, sizeof h.zjzh);
      qty = h.kmsl;
      market = h.zhlb;
    }
    fill(gddm, market, seat, funds, qty);
    return TRUE;
  }
  return FALSE;
}

BOOL CVipHQksDlg::GetCodeMarket(const char* code, host::StockLookupInfo* info) {
  return LookupCodeMarket(m_helpers.pPort, code, info);
}

SHORT CVipHQksDlg::GetMarketGddm(ClientInfo* account, GddmRow* row, const char* code, int credit) {
  return MarketGddm(m_helpers.pPort, account, row, code, credit);
}

BOOL CVipHQksDlg::IsNewNotifyId(int value) { return m_notifyIds.IsNew(value) ? TRUE : FALSE; }

void CVipHQksDlg::ClearNotifyIds() { m_notifyIds.Clear(); }

LRESULT CVipHQksDlg::OnAccountState(WPARAM wp, LPARAM) {
  // The record may be gone already: it is read only while registered.
  ClientInfo* given = reinterpret_cast<ClientInfo*>(wp);
  if (given == nullptr || m_bDestroying) return 0;
  ClientInfo* snapshot[kMaxAccounts] = {};
  const int n = SnapshotAccounts(snapshot, kMaxAccounts);
  for (int i = 0; i < n; ++i) {
    if (snapshot[i] != given) continue;
    if (IsZhInGroup(static_cast<std::uint32_t>(given->nKind), given->szAccountId.c_str())) RefreshAllLists();
    return 0;
  }
  // A logged-out account is no longer in the snapshot: the lists drop it
  // and what was withdrawn from its orders is forgotten. Its requests were
  // ended by the logout itself, each told to the panel as its record's
  // ending (vip_replies.cpp).
  m_withdrawnWts.erase(given);
  RefreshAllLists();
  return 0;
}

BOOL CVipHQksDlg::GetHoldingCwcl(ClientInfo* account, const char* code, SHORT market, CwclInfo* out) {
  if (account == nullptr || code == nullptr || out == nullptr || account->pCwclLock == nullptr) return FALSE;
  const std::string key = Format("%d%s", market, code);
  ScopedLock lock(*account->pCwclLock);
  auto it = account->CwclIndex.find(key);
  if (it == account->CwclIndex.end() || it->second == nullptr) return FALSE;
  *out = *it->second;
  return TRUE;
}
