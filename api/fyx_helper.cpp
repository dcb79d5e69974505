#include "api/fyx_helper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/push_data_worker.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "host/push_records.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_snapshots.h"
#include "services/sys_settings.h"

IMPLEMENT_DYNCREATE(CKrFyxHelper, CObject)

namespace {

bool Stopping() { return g_bExit.load() != 0; }

// A panel handle that still names a window: a handle left behind by a
// closed panel must not carry our message to whatever window has it now.
bool Exists(HWND window) { return window != nullptr && IsWindow(window); }

// The logged-in accounts, last first, each pinned while visit runs on it;
// a refused pin skips the account. Stops when the module starts to stop.
// The caller's thread holds no record afterwards.
template <class Visit>
void ForEachAccount(Visit visit) {
  std::vector<ClientInfo*> snapshot(kSnapshotCapacity);
  const int n = Stopping() ? 0 : SnapshotAccounts(snapshot.data(), kSnapshotCapacity);
  for (int i = n - 1; i >= 0 && !Stopping(); --i) {
    ClientInfo* rec = snapshot[i];
    if (!rec || !rec->bLoggedIn) continue;
    int pin = TRUE;
    if (!PinAccount(rec, &pin)) continue;
    visit(rec);
    PinAccount(rec, &pin);
  }
  LetGoOfAccounts();
}

}  // namespace

void RecomputeRefreshIntervals(bool pushMode) {
  const int fillsSetting = SettingValue(pushMode ? SysSettings.CJSXSJ_TS : SysSettings.CJSXSJ);
  const int fundsSetting = SettingValue(pushMode ? SysSettings.ZJSXSJ_TS : SysSettings.ZJSXSJ);
  int fills = INT_MAX, funds = INT_MAX;
  bool any = false;
  ForEachAccount([&](ClientInfo* rec) {
    if (rec->Config.QYTSZXSXSJ) {
      const int least = pushMode ? rec->Config.TSFYXZXSXSJ : rec->Config.FYXZXSXSJNormal;
      rec->Config.FYXZXSXSJ = least;
      rec->CjRefreshSpan = std::max(least, fillsSetting);
      rec->ZjRefreshSpan = std::max(least, fundsSetting);
    }
    fills = std::min(fills, rec->CjRefreshSpan.load());
    funds = std::min(funds, rec->ZjRefreshSpan.load());
    any = true;
  });
  g_nFillsPeriod = any ? fills : -1;
  g_nFundsPeriod = any ? funds : -1;
}

CKrFyxHelper::CKrFyxHelper() { m_helpers = HostHelpers{}; }

CKrFyxHelper::~CKrFyxHelper() = default;

IFeatureEntry* CKrFyxHelper::GetFeatureEntry() { return reinterpret_cast<IFeatureEntry*>(m_helpers.nUserData); }

void CKrFyxHelper::SetFeatureEntry(IFeatureEntry* entry) { m_helpers.nUserData = reinterpret_cast<INT_PTR>(entry); }

void CKrFyxHelper::Release() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  delete this;
}

BOOL CKrFyxHelper::Initialise() {
  // Attach looks the five helpers up again, or clears words 0 to 5 without
  // a port.
  m_helpers.Attach(m_helpers.pPort);
  return TRUE;
}

INT_PTR CKrFyxHelper::BroadcastSettingsReload() {
  INT_PTR last = 0;
  for (HWND panel : {g_hQzPanel.load(), g_hZnjyPanel.load(), g_hVipPanelWnd.load()})
    if (Exists(panel)) last = PostMessage(panel, WM_SETTINGS_RELOAD, 0, 0);
  return last;
}

BOOL CKrFyxHelper::SubmitPushData(DWORD kind, const void* record, int recordSize, const void* block,
                                  int blockSize) {
  const DWORD submitted = GetTickCount();
  if (Stopping() || !record || recordSize != static_cast<int>(kPushRecordSize) || kind > kPushKindLast)
    return FALSE;
  std::uint32_t size = 0;
  std::memcpy(&size, record, sizeof size);
  if (size != kPushRecordSize) return FALSE;
  switch (kind) {
    case host::kPushChannelUp:
      PushMode = 1;
      StartPushDataWorker();
      RecomputeRefreshIntervals(true);
      break;
    case host::kPushChannelDown:
      // The worker keeps running; only the intervals go back.
      PushMode = 0;
      RecomputeRefreshIntervals(false);
      break;
    case host::kPushOrderEvent:
      if (!block || blockSize != static_cast<int>(kPushBlockSize)) return FALSE;
      break;
    default:
      break;
  }
  // Refused, with nothing queued, while no worker runs (no channel-up since
  // the last logout of all accounts).
  if (!g_pPushDataThread.load()) return FALSE;
  return QueuePushJob(kind, record, recordSize, block, blockSize, kind == host::kPushOrderEvent ? submitted : 0);
}

void CKrFyxHelper::MarkAccountsForRefresh() {
  ForEachAccount([](ClientInfo* rec) {
    rec->bRefreshData = 1;
    rec->bRefreshFunds = 1;
  });
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

void CKrFyxHelper::SetRefreshOnNextLogin() { RefreshOnNextLogin = 1; }

INT_PTR CKrFyxHelper::ReloadPresetOrders() {
  if (HWND panel = g_hVipPanelWnd.load(); Exists(panel)) return PostMessage(panel, WM_YMD_RELOAD, 0, 0);
  auto* owner = dynamic_cast<CFyxAddin*>(m_helpers.pOwner);
  if (!owner || Stopping()) return 0;
  ClientInfo* rec = CurrentAccount();
  int pin = TRUE;
  if (!rec || !PinAccount(rec, &pin)) return 0;
  {
    ScopedLock lock(*rec->YmdFileLock);
    owner->LoadYmdFiles(rec);
  }
  PinAccount(rec, &pin);
  return 1;
}

INT_PTR CKrFyxHelper::RefreshHistory(WPARAM wp, LPARAM lp) {
  HWND panel = g_hVipPanelWnd.load();
  return Exists(panel) ? PostMessage(panel, WM_HISTORY_REFRESH, wp, lp) : 0;
}

INT_PTR CKrFyxHelper::Slot24(INT_PTR kind, INT_PTR record, INT_PTR recordSize, INT_PTR block, INT_PTR blockSize) {
  // Words that do not fit their field are refused, not cut to a valid value.
  auto asInt = [](INT_PTR w) { return w < INT_MIN || w > INT_MAX ? -1 : static_cast<int>(w); };
  if (kind < 0 || kind > static_cast<INT_PTR>(kPushKindLast)) return FALSE;
  return SubmitPushData(static_cast<DWORD>(kind), reinterpret_cast<const void*>(record), asInt(recordSize),
                        reinterpret_cast<const void*>(block), asInt(blockSize));
}

INT_PTR CKrFyxHelper::CallService(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) {
  MarkAccountsForRefresh();
  return 0;
}

INT_PTR CKrFyxHelper::CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) {
  SetRefreshOnNextLogin();
  return 0;
}
