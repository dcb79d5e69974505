// The host's active-account event (declared with the logout in core/logout.h).
#include <algorithm>
#include <atomic>
#include <vector>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/logout.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"

namespace {

constexpr int kDisplayNameBuffer = 100;
constexpr size_t kDisplayNameLimit = 99;

// What depends on the current account: its display name as the host's
// multi-account helper gives it, its refresh spans and the worker periods,
// and its remote-order synchronisation from the settings.
void RefreshCurrent(IAddinPort* port, ClientInfo* rec) {
  if (IHelper* vip = port->GetHelper(host::kHelperVip)) {
    char name[kDisplayNameBuffer] = {};
    host::VipGetAccountDisplayName(vip, rec->nKind, rec->szAccountId.c_str(), name);
    name[kDisplayNameBuffer - 1] = '\0';
    // A helper that knows no name leaves the account's own.
    if (name[0] && rec->szDisplayName != name) SetText(rec->szDisplayName, name, kDisplayNameLimit);
  }
  const int base = rec->Config.FYXZXSXSJ;
  rec->CjRefreshSpan = std::max(base, SysSettings.CJSXSJ);
  rec->ZjRefreshSpan = std::max(base, SysSettings.ZJSXSJ);
  LowerWorkerPeriods(rec);
  rec->bAsyncWt = SysSettings.basyncwt;
  rec->nAsyncSpan = SysSettings.nasyncspan;
  if (rec->bAsyncWt) g_bOrderSync = 1;
}

}  // namespace

void CFyxAddin::OnActiveAccountChanged(IKrClient* client) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (g_bExit) return;
  IAddinPort* port = GetPort();
  if (!port) return;
  g_bHostDisabled = port->IsAddinDisabled();
  if (g_bHostDisabled || !client) return;

  IKrUser* user = AcquireClientUser(client);
  std::vector<ClientInfo*> records(kSnapshotCapacity);
  const int n = SnapshotAccounts(records.data());
  ClientInfo* current = nullptr;
  for (int i = 0; i < n && !g_bExit; ++i) {
    ClientInfo* rec = records[i];
    if (!rec) continue;
    if (!MatchesClient(rec, client, user)) {
      rec->bCurrent = 0;
      continue;
    }
    // The account that is already current keeps its mark; nothing changes.
    if (rec->bCurrent) continue;
    {
      ScopedLock lock(AccountRegistryLock);
      g_CurClientSettings = rec->Config;
      g_pCurClient = rec;
    }
    rec->bCurrent = 1;
    current = rec;
  }
  if (user) user->Release();
  if (!current) return;

  port->SetStateValue(host::kStateLoginRefresh, 0);
  LoadUserSettings();
  RefreshCurrent(port, current);
  for (const std::atomic<HWND>* view : {&YtdPanelWnd, &g_hVipPanelWnd, &QhYmdPanelWnd}) {
    const HWND window = view->load();
    if (window && IsWindow(window)) PostMessage(window, WM_CURACCOUNT_CHANGED, 0, 0);
  }
}
