#include "core/fyx_addin.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "accounts/answer_registry.h"
#include "core/app.h"
#include "core/feature_table.h"
#include "core/job_listener.h"
#include "core/logout.h"
#include "core/push_listener.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/files/profile.h"
#include "platform/gdi/objects.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

// The host interfaces the module is built against, in the order the host
// reads them.
constexpr InterfaceRecord kInterfaceRecords[] = {
    {"IAddinPort", "6.12", kInterfaceRecordKind},
    {"IXMLProfile", "6.01", kInterfaceRecordKind},
    {"IGallery", "6.02", kInterfaceRecordKind},
    {"IAddin", "6.03", kInterfaceRecordKind},
    {"IFeatureEntry", "6.05", kInterfaceRecordKind},
    {"IFeature", "6.03", kInterfaceRecordKind},
    {"IHelper", "6.06", kInterfaceRecordKind},
    {"IKrSkinUtility", "6.03", kInterfaceRecordKind},
    {"IKrGUIUtility", "6.07", kInterfaceRecordKind},
    {"IKrComm", "6.03", kInterfaceRecordKind},
    {"IKrClient", "6.11", kInterfaceRecordKind},
    {"IKrUser", "6.05", kInterfaceRecordKind},
    {"IKrJob", "6.08", kInterfaceRecordKind},
    {"IControl", "6.01", kInterfaceRecordKind},
    {"IFeatureForMainView", "6.03", kInterfaceRecordKind},
    {"IFeatureForPopView", "6.03", kInterfaceRecordKind},
    {"IFeatureForOption", "6.02", kInterfaceRecordKind},
};

constexpr COLORREF kGrey = 0xC0C0C0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kHasTlOn = 2;
constexpr size_t kSecurityTypeHashSize = 3000;

}  // namespace

CFyxAddin::CFyxAddin() {
  m_interfaces.assign(std::begin(kInterfaceRecords), std::end(kInterfaceRecords));
  g_brGrey = CreateSolidBrush(kGrey);
  g_brWhite = CreateSolidBrush(kWhite);
  for (const FeatureRow& row : FeatureTable())
    AddFeature(row.kind, row.flags, row.id, row.title, row.command, row.className, row.dialogId);
}

CFyxAddin::~CFyxAddin() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Accounts still logged in at unload leave as at a host logout, so their
  // lists are saved and the workers end before the module goes.
  ShutDownAccounts(*this);
  g_bExit = 1;
  if (GetPort()) RegisterHelpers(FALSE);
  DeleteObject(g_brGrey);
  DeleteObject(g_brWhite);
  g_brGrey = nullptr;
  g_brWhite = nullptr;
  if (IAddinPort* port = GetPort(); port && listenersAdded_) {
    port->RemoveJobListener(this);
    port->RemovePushListener(this);
  }
  // The account maps are process-wide and only point at records the
  // logout frees; the main window is the host's.
  m_wndMain.Detach();
}

CFeatureEntry* CFyxAddin::AddFeature(int kind, int flags, const char* id, UINT_PTR title,
                                     FeatureCommand handler, const char* className, UINT dialogId) {
  auto* entry = new CFeatureEntry(this, kind, flags, id, title, handler, className, dialogId);
  m_features.Add(entry);
  return entry;
}

const char* CFyxAddin::GetTitle() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return GetResString(nullptr, kStrModuleTitle);
}

BOOL CFyxAddin::Initialise(IAddinPort* port, int, int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  m_host.Attach(port);
  m_wndMain.Detach();
  if (HWND main = port ? port->GetMainWnd() : nullptr) m_wndMain.Attach(main);
  g_bInactive = port ? port->IsAddinDisabled() : 0;
  if (g_bInactive) return FALSE;
  if (!port) return TRUE;

  port->AddJobListener(this);
  port->AddPushListener(this);
  listenersAdded_ = true;
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    ClientMap.clear();
    ClientMap.reserve(kAccountMapHashSize);
    AccountRegistry.clear();
    AccountRegistry.reserve(kAccountMapHashSize);
  }
  {
    CSingleLock lock(&SecurityTypeCacheLock, TRUE);
    SecurityTypeCache.clear();
    SecurityTypeCache.reserve(kSecurityTypeHashSize);
  }
  {
    CSingleLock lock(&LogoutMapLock, TRUE);
    LogoutMap.clear();
    LogoutMap.reserve(kAccountMapHashSize);
  }
  // The registry owns its records and their requests: free them, not
  // just their keys.
  EmptyAnswerRegistry();
  {
    CSingleLock lock(&AnswerRegistryLock, TRUE);
    AnswerRegistry.reserve(kAnswerRegistryHashSize);
  }
  LoadEditionNumber();
  g_bQzFirstQuery = 1;
  g_bZnjyFirstQuery = 1;
  g_bVipFirstQuery = 1;
  {
    CSingleLock lock(&StockDefaultAccountLock, TRUE);
    StockDefaultAccountMap.clear();
    StockDefaultAccountList.clear();
  }
  {
    CSingleLock lock(&PositionStrategyLock, TRUE);
    PositionStrategyMap.clear();
    PositionStrategyList.clear();
    PositionStrategyCount = 0;
  }
  std::memset(g_szListUser, 0, sizeof g_szListUser);
  {
    CSingleLock lock(&PairedOrderInfoLock, TRUE);
    PairedOrderInfoMap.clear();
  }

  const char* home = port->GetHomePath();
  std::string cfg = Format("%sconnect.cfg", home ? home : "");
  if (static_cast<int>(GetPrivateProfileInt("VERSION", "HasTl", 0, cfg)) == kHasTlOn) g_bHasTl = 1;
  return TRUE;
}

void CFyxAddin::LoadEditionNumber() {
  IAddinPort* port = GetPort();
  g_nEdition = port->GetConfigObject(port->GetConfigName());
}

void* CFyxAddin::GetModuleState() { return AfxGetStaticModuleState(); }

int CFyxAddin::OnNotify(int code, INT_PTR a, INT_PTR, INT_PTR, INT_PTR) {
  if (code == host::kNotifyResourceModule) {
    SwitchResourceModule(a);
    return 0;
  }
  if (g_bExit) return 0;
  if (code == host::kNotifyUserReady || code == host::kNotifyUserNotReady) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    MarkUserAccounts(reinterpret_cast<IKrUser*>(a), code == host::kNotifyUserReady ? 1 : 0);
  }
  return 0;
}

void CFyxAddin::MarkUserAccounts(IKrUser* user, int ready) {
  if (!user) return;
  const char* key = user->GetUserKey();
  const std::string userKey = key ? key : "";
  // Each record sits under several keys; visit it once. Records are freed
  // only by the logout, on this same thread, so the snapshot stays valid.
  std::vector<ClientInfo*> records;
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    std::unordered_set<ClientInfo*> seen;
    for (const auto& [k, rec] : AccountRegistry)
      if (rec && seen.insert(rec).second) records.push_back(rec);
  }
  for (auto it = records.rbegin(); it != records.rend() && !g_bExit; ++it) {
    ClientInfo* rec = *it;
    if (rec->bLoggedIn && rec->szUserKey == userKey) rec->bReady = ready;
  }
}

// ---- listeners ----

void CFyxAddin::OnJobSending(IKrJob* job) { ::OnJobSending(GetPort(), job); }
void CFyxAddin::OnJobAnswered(IKrJob* job) { ::OnJobAnswered(GetPort(), job); }
void CFyxAddin::OnPushRecord(IKrPushRecord* record) { ::OnPushRecord(GetPort(), record); }

// ---- commands whose handlers come with their own features ----
// Each one is replaced by its handler in the file of that feature.

int CFyxAddin::CommandNotBuilt(CFeatureEntry* entry) {
  if (entry) entry->Trace("is a command that is not built yet");
  return 0;
}

// OnHoldingZyzsCommand, OnQuickBuyCommand, OnQuickSellCommand,
// OnGridQuickOrder and OnRefreshForce: core/trading_commands.cpp.
// OnTipList, OnYmdTip and OnHqTip: core/tip_commands.cpp.
