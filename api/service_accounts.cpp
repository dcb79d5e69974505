/*
 * Picks the accounts a service call works on and decides which pass a caller's filter.
 * CollectServiceAccounts narrows a snapshot of the accounts to a list; FetchGroupFilter turns a
 * group name into records that MatchAccountFilter can test against a broker number and account id.
 * An empty record vector makes MatchAccountFilter refuse, unless the filter text is empty or the
 * all-accounts text.
 */
#include "api/service_accounts.h"

#include "api/service_call.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "tessel/mlang/mlang.h"

int CollectServiceAccounts(IAddinPort* port, ClientInfo** list, int caseNo) {
  if (list == nullptr) return 0;
  HostRef<IKrClient> active(port != nullptr ? port->GetActiveClient() : nullptr);
  const bool byToken = caseNo == 1;
  if (byToken && !active) return 0;
  if (g_bExit) return 0;
  std::string activeToken;
  if (byToken) {
    const char* key = active->GetAccountKey2();
    activeToken = key != nullptr ? key : "";
  }
  ClientInfo* snapshot[kSnapshotCapacity];
  const int n = SnapshotAccounts(snapshot, kSnapshotCapacity);
  int count = 0;
  // With n = 5, snapshot[4] is looked at first. Once the list is full the walk stops, so the
  // lowest-indexed records are the ones left out.
  for (int i = n - 1; i >= 0 && count < kServiceAccountCapacity; --i) {
    if (g_bExit) return 0;
    ClientInfo* rec = snapshot[i];
    if (rec == nullptr) continue;
    if (rec->bSpecRef == 0) {
      if (AllAccountsMode == 0 && rec->nParam281 != 0) continue;
      if (byToken && rec->szToken != activeToken) continue;
    }
    list[count++] = rec;
  }
  return count;
}

BOOL MatchAccountFilter(std::string_view filterText, const ServiceAccountFilter* records, int count, int qsid,
                        std::string_view accountId) {
  if (filterText.empty()) return TRUE;
  const char* all = GetResString(nullptr, kStrAllAccounts);
  if (all != nullptr && filterText == all) return TRUE;
  if (records == nullptr || count < 1) return FALSE;
  for (int i = 0; i < count; ++i) {
    const ServiceAccountFilter& f = records[i];
    if (f.qsid == qsid && GetField(f.zjzh, sizeof(f.zjzh)) == accountId) return TRUE;
  }
  return FALSE;
}

std::vector<ServiceAccountFilter> FetchGroupFilter(IAddinPort* port, const std::string& group) {
  constexpr int kMaxFilterRecords = 100000;
  std::vector<ServiceAccountFilter> records;
  IHelper* vip = port ? port->GetHelper(host::kHelperVip) : nullptr;
  if (!vip) return records;
  // The helper reads the group name in the host's code page.
  std::vector<char> name(group.size() + 1, '\0');
  // The UTF-8 length plus a terminator is room enough: a Chinese character takes three bytes in
  // UTF-8 and two in code page 936.
  PutText(name.data(), name.size(), group);
  int count = 0;
  // The first call passes no buffer and asks for the count; here -1 means that the count was
  // given, not a failure.
  if (host::VipGetGroupMembers(vip, name.data(), nullptr, &count) != -1) return records;
  if (count <= 0 || count > kMaxFilterRecords) return records;
  records.assign(static_cast<std::size_t>(count) + 1, ServiceAccountFilter{});
  int got = count;
  host::VipGetGroupMembers(vip, name.data(), records.data(), &got);
  // got went in as the count. With count = 3, a returned 5 or -1 becomes 3, so the resize drops
  // the spare record and adds none; a record the helper left alone stays zeroed.
  if (got < 0 || got > count) got = count;
  records.resize(static_cast<std::size_t>(got));
  return records;
}

