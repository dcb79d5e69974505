// The login event: a new account record, filled by the set-up, entered in
// the account maps; the shared set-up of a login period at its first login;
// the worker threads that are not running yet.
//
// An account that logs in again while its record is still logged in does not
// leave that record behind unreachable under the new one: the old record is
// logged out first, as the host's logout would do it (lists saved, host
// objects given back, parked, or the login period ended when it was the
// only account), and then the login goes on as any other.
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/fill_list_analysis.h"
#include "accounts/order_list_analysis.h"
#include "accounts/order_list_analysis2.h"
#include "accounts/orders_fills_analysis.h"
#include "accounts/request_layer.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/worker_slots.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "services/sys_settings.h"
#include "tessel/litexml/xmlprofile.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

constexpr int kTextLimit = 99;           // the record's texts, g_szListUser
constexpr int kPathLimit = 255;          // g_szHomePath, g_szLogPath
static_assert(kTextLimit < kListUserSize && kPathLimit < kHomePathSize && kPathLimit < kLogPathSize);
constexpr int kUserFieldSize = 18;       // the buffer of a user field's text
constexpr int kPairedNumberService = 79;  // "DorvaGN.FN79" takes the next paired-order number
constexpr int kStartOfDayQueryState = 4;  // the first query of the day is a full one
constexpr int kStartQuerySpan = 10;      // seconds
constexpr int kMonitorOnlyWithUserModeKind = 7;

// The number of a user field's text as atoi reads it; 0 when empty.
int UserFieldNumber(IKrUser* user, int field, bool* present = nullptr) {
  char text[kUserFieldSize] = {};
  user->GetFieldText(field, text, sizeof text, "");
  text[sizeof text - 1] = '\0';
  if (present) *present = text[0] != '\0';
  return std::atoi(text);
}


// The record with its start values; the set-up fills the rest.
ClientInfo* NewLoginRecord(IAddinPort* port, IKrClient* client, int userMode) {
  ClientInfo* rec = NewClientInfo();
  if (!rec) return nullptr;
  rec->nFillsQueryState = kStartOfDayQueryState;
  rec->nFundsQueryState = kStartOfDayQueryState;
  const DWORD now = GetTickCount();
  rec->dwLastFillsQuery = now;
  rec->dwLastFundsQuery = now;
  rec->dwLastRemoteQuery = now;
  rec->nQuerySpan = kStartQuerySpan;
  rec->nQuerySpanNormal = kStartQuerySpan;
  rec->nNewQueryProbe = -1;
  rec->nCol155State = -1;  // the order-answer columns are not examined yet
  rec->nHoldingsState = 1;
  rec->nTradeDate = fyx::LocalDateNumber();
  rec->bLoggedIn = 1;
  rec->bReady = 1;
  rec->nUserMode = userMode;
  rec->pPort = port;
  SetText(rec->szToken, client->GetAccountKey2(), kTextLimit);
  return rec;
}

// The request layer's answer routes that the account code offers; routes
// installed otherwise are kept.
void InstallAnswerRoutes() {
  AnswerRoutes routes = GetAnswerRoutes();
  if (!routes.firstFillList) routes.firstFillList = AnalyseFirstFillList;
  if (!routes.orderList) routes.orderList = AnalyseOrderList;
  if (!routes.fillList) routes.fillList = AnalyseFillList;
  if (!routes.orderList2) routes.orderList2 = AnalyseOrderList2;
  SetAnswerRoutes(routes);
}

bool InClientMap(const std::string& key) {
  CSingleLock lock(&AccountRegistryLock, TRUE);
  return ClientMap.count(key) != 0;
}

void EnterRecord(const std::string& key, ClientInfo* rec) {
  CSingleLock lock(&AccountRegistryLock, TRUE);
  ClientMap[key] = rec;
  AccountRegistry[KindNameKey(rec->nKind, rec->szAccountId.c_str())] = rec;
  AccountRegistry[UserAccountKey(rec->szUserKey.c_str(), rec->szRequestAccount.c_str())] = rec;
  if (rec->bSingleAccount == 1) AccountRegistry[SingleAccountKey(rec->szUserKey.c_str())] = rec;
}

size_t LoggedInCount() {
  CSingleLock lock(&AccountRegistryLock, TRUE);
  return ClientMap.size();
}

void SetDisplayName(IAddinPort* port, IKrClient* client, ClientInfo* rec) {
  if (IHelper* vip = port->GetHelper(host::kHelperVip)) {
    char name[kTextLimit + 1] = {};
    host::VipGetClientDisplayName(vip, client, name);
    name[kTextLimit] = '\0';
    SetText(rec->szDisplayName, name, kTextLimit);
  }
  if (rec->szDisplayName.empty()) SetText(rec->szDisplayName, rec->szAccountId.c_str(), kTextLimit);
}

// The paired orders of the login period, and their next number for the
// host's paired-order service.
void LoadPairedOrders(IAddinPort* port) {
  {
    CSingleLock lock(&PairedOrderLock, TRUE);
    ExchangeVipzhtlList(port, TRUE);
    g_bPairedOrdersLoaded = 1;
  }
  IHelper* service = port->GetHelper(Format("%s%d", host::kServicePrefix, kPairedNumberService).c_str());
  if (!service) return;
  int next = g_nNextPairedNumber;
  int out = 0;
  host::ProviderIo(service, &next, sizeof next, &out, nullptr, 0);
}

// The trace switch: ROOT/Common/Debug@Log of the host's common profile.
void ReadTraceSwitch(IAddinPort* port) {
  IXMLProfile* common = port->GetCommonProfile();
  if (!common) return;
  CHostXmlDoc doc(common);
  CXmlProfile px(&doc, TRUE);
  BOOL on = g_bTraceLog ? TRUE : FALSE;
  px.GetRootSection().GetSection("Common").ReadBoolAt("Debug", "Log", &on, on);
  g_bTraceLog = on ? 1 : 0;
}

// The per-stock default accounts and the position strategies of the login
// period, under the token they are saved under again.
void LoadProcessLists(IAddinPort* port, const ClientInfo* rec) {
  {
    CSingleLock lock(&StockDefaultAccountLock, TRUE);
    ExchangeGpdefzhList(port, rec->szToken.c_str(), TRUE);
  }
  {
    CSingleLock lock(&PositionStrategyLock, TRUE);
    ExchangeVipgfcwclList(port, rec->szToken.c_str(), TRUE);
  }
  fyx::mlang::CopyText(g_szListUser, kTextLimit + 1, rec->szToken);
}

void MarkPresetWorkerStarted() {
  g_bPresetWorkerStarted = 1;
  g_bTipListReopen = 1;
}

}  // namespace

void CFyxAddin::OnLogin(IKrClient* client) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  IAddinPort* port = GetPort();
  if (!port || !client || port->IsAddinDisabled()) return;
  IKrUser* hostUser = client->GetUser();
  IKrUser* user = hostUser ? hostUser->Acquire() : nullptr;
  if (!user) return;
  const std::string key = ClientMapKey(client->GetAccountKey2(), client->GetAccountId());
  if (InClientMap(key)) OnLogout(client);
  const int userMode = UserFieldNumber(user, host::kUserFieldUserMode);
  bool present = false;
  const int allAccounts = UserFieldNumber(user, host::kUserFieldAllAccountsMode, &present);
  if (present && allAccounts >= 0 && allAccounts <= 2) AllAccountsMode = 1;
  g_bExit = 0;

  ClientInfo* rec = NewLoginRecord(port, client, userMode);
  if (!rec) {
    user->Release();
    return;
  }
  SetUpAccount(rec);
  rec->nHostFlag1224 = client->GetIntParam(host::kParamKind36Switch) == 1 ? 0 : 1;
  InstallAnswerRoutes();
  // Before the record becomes visible: running workers may read it at once.
  SetDisplayName(port, client, rec);
  EnterRecord(key, rec);

  if (LoggedInCount() == 1) {
    g_nFirstAccountKind = rec->nKind;
    if (rec->HasTl) LoadPairedOrders(port);
    const char* home = port->GetHomePath();
    const char* logs = port->GetLogPath();
    fyx::mlang::CopyText(g_szHomePath, kPathLimit + 1, home ? home : "");
    fyx::mlang::CopyText(g_szLogPath, kPathLimit + 1, logs ? logs : "");
    ReadTraceSwitch(port);
    ExchangeFyxCodeSet(port, TRUE);
    LoadSysSettings(port, SYSSET_BFDYK);
    RegisterHelpers(TRUE);
    if (m_host.pGui) g_nQueryOnlyMode = m_host.pGui->GetQueryOnlyMode();
    if (!m_pWorkers[kPresetSlot] && userMode == 0) {
      StartSlotWorker(m_pWorkers, kPresetSlot);
      MarkPresetWorkerStarted();
    }
    if (g_bPresetWorkerStarted) tPresetWorkerStart = fyx::CrtTime();
    port->SetStateValue(host::kStateLoginRefresh, 0);
    BroadcastToPanels(rec);
  } else if (RefreshOnNextLogin.exchange(0)) {
    port->SetStateValue(host::kStateLoginRefresh, 0);
    BroadcastToPanels(rec);
    g_bMonitorWake = 1;
    rec->bRefreshData = 1;
    rec->bRefreshFunds = 1;
    g_bFillsWake = 1;
    g_bFundsWake = 1;
  }

  if (bWorkersStopped && IsAccountUsable(rec)) {
    bWorkersStopped = 0;
    StartOrderAnswerWorker();
    if (rec->nKind != kMonitorOnlyWithUserModeKind || userMode != 0) StartSlotWorker(m_pWorkers, kMonitorSlot);
    StartSlotWorker(m_pWorkers, kFillsSlot);
    StartSlotWorker(m_pWorkers, kFundsSlot);
    if (userMode == 0) {
      g_tWorkersStarted = fyx::CrtTime();
      LoadProcessLists(port, rec);
      for (WorkerSlot slot : {kAutoCancelSlot, kTpSlSlot, kPresetSlot, kAutoCheckSlot, kRemoteOrderSlot})
        StartSlotWorker(m_pWorkers, slot);
      MarkPresetWorkerStarted();
    }
  }
  if (rec->HasTl && userMode == 0) {
    StartSlotWorker(m_pWorkers, kPairedOrderSlot);
    StartSlotWorker(m_pWorkers, kRemoteOrderSlot);
  }
  user->Release();
}
