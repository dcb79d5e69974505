// The account group the panel works on ("KrVipHelper"'s groups and
// members), the accounts of that group as a fresh snapshot, their labels,
// the market and shareholder code of a security for an account, and the
// list reload that a group change starts.
//
// User-interface thread only. The snapshot is the registry's, taken under
// its lock and cut at 500 accounts; no account lock is held meanwhile.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "core/smart_panel_seams.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/text/format.h"
#include "services/account_snapshots.h"
#include "services/group_counts.h"
#include "services/host_objects.h"
#include "services/code_market.h"
#include "services/order_check.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"

using zn::Res;

namespace {

constexpr UINT kStrAllAccounts = 10757;  // "所有帐户"
constexpr const char* kGroupingFeature = "vips.multizhfz";

}  // namespace

BOOL CZnjyHQksDlg::IsZhInGroup(int kind, const char* accountId) const {
  if (m_strZhGroup.empty() || m_strZhGroup == Res(kStrAllAccounts)) return TRUE;
  const std::string id = accountId != nullptr ? accountId : "";
  for (const host::ZhGroupMember& m : m_zhMembers)
    if (static_cast<int>(m.kind) == kind && zn::FieldText(m.accountId, sizeof m.accountId) == id) return TRUE;
  return FALSE;
}

int CZnjyHQksDlg::GetGroupClients(ClientInfo** out) {
  if (g_bExit) return 0;
  ClientInfo* snapshot[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(snapshot, kSnapshotCapacity);
  int count = 0;
  for (int i = n - 1; i >= 0 && !g_bExit; --i)
    if (snapshot[i] != nullptr && IsZhInGroup(snapshot[i]->nKind, snapshot[i]->szAccountId.c_str()))
      out[count++] = snapshot[i];
  return count;
}

std::vector<ClientInfo*> CZnjyHQksDlg::GroupClients() {
  std::vector<ClientInfo*> out(kSnapshotCapacity, nullptr);
  out.resize(static_cast<size_t>(GetGroupClients(out.data())));
  return out;
}

void CZnjyHQksDlg::ReloadGroupMembers() {
  m_zhMembers.clear();
  IAddinPort* port = m_helpers.pPort;
  IHelper* vip = port != nullptr ? port->GetHelper(host::kHelperVip) : nullptr;
  if (vip == nullptr) return;
  int count = 0;
  if (host::VipGetGroupMembers(vip, m_strZhGroup.c_str(), nullptr, &count) == -1 &&
      (count = TakeGroupCount(count, kMostGroupMembers, "组员")) > 0) {
    std::vector<host::ZhGroupMember> members(static_cast<size_t>(count) + 1, host::ZhGroupMember{});
    host::VipGetGroupMembers(vip, m_strZhGroup.c_str(), members.data(), &count);
    members.resize(static_cast<size_t>(std::max(0, std::min(count, static_cast<int>(members.size())))));
    m_zhMembers = std::move(members);
  }
}

LRESULT CZnjyHQksDlg::OnZhGroupChanged(WPARAM, LPARAM lp) {
  const int sel = m_cbZhGroup.GetCurSel();
  const std::string previous =
      (sel != CB_ERR && sel < static_cast<int>(m_zhGroups.size())) ? m_zhGroups[static_cast<size_t>(sel)] : "";
  IAddinPort* port = m_helpers.pPort;
  IHelper* vip = port != nullptr ? port->GetHelper(host::kHelperVip) : nullptr;
  if (vip == nullptr) return 0;
  m_zhGroups.clear();
  int count = 0;
  int fallback = host::VipGetGroupNames(vip, nullptr, &count);
  std::vector<char> names;
  if (fallback == -1 && (count = TakeGroupCount(count, kMostGroupNames, "组")) > 0) {
    names.assign(static_cast<size_t>(count + 1) * host::kGroupNameSize, 0);
    fallback = host::VipGetGroupNames(vip, names.data(), &count);
    count = std::max(0, std::min(count, static_cast<int>(names.size() / host::kGroupNameSize)));
  } else {
    count = 0;
  }
  m_cbZhGroup.ResetContent();
  int pick = -1;
  for (int i = 0; i < count; ++i) {
    const std::string name = zn::FieldText(&names[static_cast<size_t>(i) * host::kGroupNameSize], host::kGroupNameSize);
    m_zhGroups.push_back(name);
    m_cbZhGroup.AddString(name.c_str());
    if (!previous.empty() && name == previous) pick = i;
  }
  // A fallback outside the table picks the first group (or none).
  if (pick < 0) pick = (fallback >= 0 && fallback < count) ? fallback : (count > 0 ? 0 : -1);
  m_cbZhGroup.SetCurSel(pick);
  m_strZhGroup = pick >= 0 ? m_zhGroups[static_cast<size_t>(pick)] : std::string();
  ReloadGroupMembers();
  if (lp == 1) ApplyZhLabels();
  RefreshAllLists();
  return 0;
}

void CZnjyHQksDlg::OnSelchangeZhGroup() {
  UpdateData(TRUE);
  const int sel = m_cbZhGroup.GetCurSel();
  if (sel == CB_ERR) return;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr || port->GetHelper(host::kHelperVip) == nullptr) return;
  if (sel < static_cast<int>(m_zhGroups.size())) m_strZhGroup = m_zhGroups[static_cast<size_t>(sel)];
  ReloadGroupMembers();
  ApplyZhLabels();
  RefreshAllLists();
}

void CZnjyHQksDlg::ApplyZhLabels() {
  for (const host::ZhGroupMember& m : m_zhMembers) {
    ClientInfo* rec = FindAccountByTypeIdChecked(static_cast<int>(m.kind), zn::FieldText(m.accountId, sizeof m.accountId).c_str(), TRUE);
    if (rec == nullptr) continue;
    std::string label = zn::FieldText(m.displayText, sizeof m.displayText);
    if (label.size() > 99) label.resize(99);
    if (label.empty()) label = Format("%s %s", rec->szOemQstag.c_str(), rec->szAccountId.c_str());
    rec->szDisplayName = label;
  }
}

// The grouping page is the host's feature; the automatic-trading settings
// dialog comes through core's seam, which stays empty until the settings
// folder fills it.
void CZnjyHQksDlg::OnZhGroupSetup() {
  if (IAddinPort* port = m_helpers.pPort) port->RunFeature(kGroupingFeature, 1);
}

void CZnjyHQksDlg::OnAutoTradeSet() {
  AutoTradeDialogRunner run = GetAutoTradeDialogRunner();
  if (run == nullptr) {
    WriteTraceLog("automatic-trading settings dialog: not built");
    return;
  }
  // The order-price column follows the settings once they were saved.
  if (run(m_helpers, m_hWnd) == IDOK) RebuildYmdList();
}

void CZnjyHQksDlg::RefreshAllLists() {
  FillWtList();
  FillAllCjSummary();
  FillAllCjList();
  LoadCachedGfList();
  RebuildYmdList();
}

BOOL CZnjyHQksDlg::GetCodeMarket(const char* code, host::StockLookupInfo* info) {
  return LookupCodeMarket(m_helpers.pPort, code, info);
}

SHORT CZnjyHQksDlg::GetMarketGddm(ClientInfo* account, GddmRow* tpl, const char* code, int credit) {
  return MarketGddm(m_helpers.pPort, account, tpl, code, credit);
}

GddmRow CZnjyHQksDlg::TemplateFor(ClientInfo* account, const std::string& code, SHORT* chosen) {
  GddmRow tpl = FirstGddmRow(account);
  const SHORT r = GetMarketGddm(account, &tpl, code.c_str(), 0);
  if (chosen != nullptr) *chosen = r;
  tpl.gddm[sizeof tpl.gddm - 1] = '\0';
  return tpl;
}

BOOL CZnjyHQksDlg::IsNewNotifyId(std::uint32_t id) {
  for (int i = 0; i < m_nNotifyCount; ++i)
    if (m_nNotifyIds[i] == id) return FALSE;
  if (m_nNotifyNext == 49) m_nNotifyNext = 0;
  m_nNotifyIds[m_nNotifyNext++] = id;
  if (m_nNotifyCount < 50) ++m_nNotifyCount;
  if (m_nNotifyCount >= 49) {
    m_nNotifyCount = 0;
    std::memset(m_nNotifyIds, 0, sizeof m_nNotifyIds);
  }
  return TRUE;
}

// An order of a group account placed elsewhere. The record is shown only
// while it is still in the account's order cache, and is copied under the
// account's order lock: the pointer a message brings is never read before
// that.
LRESULT CZnjyHQksDlg::OnWtNotify(WPARAM wp, LPARAM lp) {
  const auto* order = reinterpret_cast<const WtRecord*>(wp);
  auto* account = reinterpret_cast<ClientInfo*>(lp);
  if (order == nullptr || account == nullptr || account->pWtLock == nullptr) return 0;
  const std::vector<ClientInfo*> group = GroupClients();
  if (std::find(group.begin(), group.end(), account) == group.end()) return 0;
  WtRecord copy;
  bool found = false;
  {
    ScopedLock lock(*account->pWtLock);
    for (const WtRecord* r = account->pWtList; r != nullptr && !found; r = r->pNext)
      if (r == order) {
        copy = *r;
        found = true;
      }
  }
  if (!found) return 0;
  copy.pNext = nullptr;
  copy.pCjList = nullptr;
  const int key = AddWtRow(account, copy.bsflag, zn::FieldText(copy.zqdm, sizeof copy.zqdm),
                           zn::FieldText(copy.zqmc, sizeof copy.zqmc), zn::FieldText(copy.gddm, sizeof copy.gddm),
                           copy.wtsl, copy.wtjg, copy.wPriceType, copy.zhlb, account->szAccountId,
                           zn::FieldText(copy.xwdm, sizeof copy.xwdm));
  SetWtRowStatus(key, zn::FieldText(copy.wtbh, sizeof copy.wtbh), "", 1);
  return 0;
}
