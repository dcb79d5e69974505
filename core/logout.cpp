#include "core/logout.h"

#include <string>
#include <utility>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/account_registry.h"
#include "accounts/fill_record.h"
#include "accounts/request_records.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/preset_files.h"
#include "core/tip_commands.h"
#include "core/worker_slots.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/files/debug_output.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"
#include "platform/ui/message_queue.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrAccountExitBegin = 10053;  // "AddinFyx帐户退出，释放资源...开始"
constexpr UINT kStrAccountExitEnd = 10054;
constexpr UINT kStrSystemExitBegin = 10055;  // "AddinFyx系统退出，释放资源...开始"
constexpr UINT kStrSystemExitEnd = 10056;
constexpr DWORD kPinPollMs = 10;

void TraceText(UINT id) { WriteTraceLog(GetResString(nullptr, id)); }

// A fault the user cannot see but a maintainer must: the trace log when it
// is on, the debugger output always.
void Report(const std::string& line) {
  OutputDebugString(line);
  WriteTraceLog(line.c_str());
}

// Empties a container and gives its storage back.
template <class C>
void Free(C& c) {
  C().swap(c);
}

template <class T, class Index>
void FreeOwned(std::list<T*>& list, Index& index) {
  Free(index);  // the index first: it points into the list
  for (T* r : list) delete r;
  Free(list);
}

template <class T>
void FreeChain(T*& head) {
  for (T* r = head; r;) {
    T* next = r->pNext;
    delete r;
    r = next;
  }
  head = nullptr;
}

int PinCount(ClientInfo* rec) {
  if (!rec->pPinLock) return 0;
  ScopedLock lock(*rec->pPinLock);
  return rec->nPinCount;
}

// Waits until no pin is held on rec, serving the messages other threads
// send to this thread meanwhile (a pinned worker may be sending to a panel).
bool WaitUnpinned(ClientInfo* rec, DWORD boundMs) {
  const DWORD start = GetTickCount();
  while (PinCount(rec) > 0) {
    if (GetTickCount() - start >= boundMs) return false;
    fyx::ui::ServePendingSends();
    Sleep(kPinPollMs);
  }
  return true;
}

// Gives the record's pooled clients and host connections back. A borrowed
// connection (shared user) is only released; an own one is logged out first.
// Call only while no worker can use them (no pin, not pinnable).
void GiveBackHostObjects(ClientInfo* rec) {
  for (int i = 0; i < 2; ++i) {
    IKrUser* connection = rec->pHostComm[i];
    if (!connection) continue;
    if (IKrClient* pooled = rec->pRequestClient[i].exchange(nullptr)) pooled->Release();
    if (!rec->bSharedUser) connection->Logout();
    connection->Release();
    rec->pHostComm[i] = nullptr;
  }
  // The record owns every pooled client, also one left without its connection.
  for (auto& slot : rec->pRequestClient)
    if (IKrClient* pooled = slot.exchange(nullptr)) pooled->Release();
}

void EraseIfOwn(AccountMap& map, const std::string& key, const ClientInfo* rec) {
  auto it = map.find(key);
  if (it != map.end() && it->second == rec) map.erase(it);
}

// Takes rec out of both maps under their keys (only where a key still names
// rec) and marks it logged out; TRUE when ClientMap is empty afterwards.
bool TakeOut(ClientInfo* rec, const std::string& clientKey) {
  ScopedLock lock(AccountRegistryLock);
  rec->bLoggedIn = 0;
  rec->bReady = 0;
  rec->bCurrent = 0;
  rec->nRemovalStamp = ++AccountRemovalCount;
  EraseIfOwn(ClientMap, clientKey, rec);
  EraseIfOwn(AccountRegistry, KindNameKey(rec->nKind, rec->szAccountId.c_str()), rec);
  EraseIfOwn(AccountRegistry, UserAccountKey(rec->szUserKey.c_str(), rec->szRequestAccount.c_str()), rec);
  if (rec->bSingleAccount == 1) EraseIfOwn(AccountRegistry, SingleAccountKey(rec->szUserKey.c_str()), rec);
  return ClientMap.empty();
}

void Park(ClientInfo* rec, const std::string& clientKey) {
  ScopedLock lock(LogoutMapLock);
  LogoutMap.emplace(clientKey, rec);
}

void Unpark(ClientInfo* rec, const std::string& clientKey) {
  ScopedLock lock(LogoutMapLock);
  auto [first, last] = LogoutMap.equal_range(clientKey);
  for (auto it = first; it != last; ++it)
    if (it->second == rec) {
      LogoutMap.erase(it);
      return;
    }
}

// The threads of the running workers (slots, push data, order answers).
std::vector<DWORD> RunningWorkerIds(CFyxAddin& addin) {
  std::vector<DWORD> ids;
  auto add = [&](const Thread* t) {
    if (t && !t->HasEnded()) ids.push_back(t->m_nThreadID);
  };
  for (const Thread* t : addin.m_pWorkers) add(t);
  add(g_pPushDataThread.load());
  add(g_pOrderAnswerThread.load());
  return ids;
}

void FreeRecord(ClientInfo* rec) {
  {
    ScopedLock lock(AccountRegistryLock);
    if (g_pCurClient == rec) g_pCurClient = nullptr;
  }
  DeleteClientInfo(rec);
}

// While other accounts stay logged in, frees each parked record that nothing
// can reach any more: unpinned (a logged-out record cannot be pinned again)
// and let go of by every running worker since logout took it out of the
// maps. The others stay parked for a later logout or the last one.
void FreeUnreachableParked(CFyxAddin& addin) {
  std::vector<std::pair<std::string, ClientInfo*>> parked;
  {
    ScopedLock lock(LogoutMapLock);
    parked.assign(LogoutMap.begin(), LogoutMap.end());
  }
  if (parked.empty()) return;
  const std::vector<DWORD> workers = RunningWorkerIds(addin);
  for (const auto& [key, rec] : parked) {
    if (!rec || rec->bLoggedIn || PinCount(rec) > 0) continue;
    bool held = false;
    {
      ScopedLock lock(AccountRegistryLock);
      for (DWORD id : workers) held = held || StillHeldBy(id, rec->nRemovalStamp);
    }
    if (held) continue;
    Unpark(rec, key);
    TraceText(kStrAccountExitBegin);
    if (ReleaseAccountRecord(rec)) {
      FreeRecord(rec);
    } else {
      Park(rec, key);
    }
    TraceText(kStrAccountExitEnd);
  }
}

// The preset and rule lists as they are in memory.
void StoreTriggerLists(ClientInfo* rec) {
  if (rec->pYmdLock) {
    ScopedLock lock(*rec->pYmdLock);
    ExchangeYmdList(rec, FALSE);
  }
  if (rec->pZyzsLock) {
    ScopedLock lock(*rec->pZyzsLock);
    ExchangeZyzsList(rec, FALSE);
  }
}

// Logs rec out: lists saved while it is still logged in and the module still
// runs, out of the maps, panels told, host objects given back (not at the
// last logout: the workers may still use them until joined), parked. TRUE
// when this was the last logged-in account; g_bExit is then 1.
bool LogOutRecord(CFyxAddin& addin, ClientInfo* rec, const std::string& clientKey, bool tellPanels) {
  const TipListOps* ops = GetTipListOps();
  // An order routine waiting for an answer would outlast the settle below
  // and leave its preset stored armed: the waits end now, the answer unseen.
  rec->bLoggingOut = 1;
  // The orders being placed mark their presets and rules first; then the
  // lists are stored while the account is still logged in (no store is
  // made afterwards), so a preset just placed is not armed at the next login.
  if (ops && ops->settleOrders && !ops->settleOrders(rec, kOrderRoutineBoundMs))
    Report(Format("account %s: an order routine has not ended after %u ms; its lists are stored as they are",
                  rec->szAccountId.c_str(), static_cast<unsigned>(kOrderRoutineBoundMs)));
  StoreTriggerLists(rec);
  AccountExitSave(rec);
  const bool last = TakeOut(rec, clientKey);
  // Out of the registry no new row can come; the waiting ones end before any
  // record of the account can be freed.
  if (ops && ops->endAccountRows) ops->endAccountRows(addin.m_pTipList, rec);
  if (ops && ops->forgetOrders) ops->forgetOrders(rec);
  // Also at the last logout, before the stop flag silences it: a panel that
  // shows the account must let it go before the record is freed.
  if (tellPanels) addin.BroadcastToPanels(rec);
  if (last) {
    g_bExit = 1;
    AllAccountsMode = 0;
  } else if (WaitUnpinned(rec, kPinWaitBoundMs)) {
    GiveBackHostObjects(rec);
  }
  // Records parked by earlier logouts; this one stays parked at least
  // until the next logout, as the workers have most likely not passed it.
  if (!last) FreeUnreachableParked(addin);
  Park(rec, clientKey);
  return last;
}

// Waits for t with the bounded join; a worker that outlives it is reported.
bool Joined(const Thread* t, const char* name) {
  if (fyx::ui::WaitForThreadServingSends(t, kWorkerJoinBoundMs)) return true;
  Report(Format("worker %s has not ended after %u ms; the logged-out accounts stay parked", name,
                static_cast<unsigned>(kWorkerJoinBoundMs)));
  return false;
}

// A worker that has not ended keeps its slot and its thread object: the next
// login does not start a second one, and a later last logout joins it again.
bool JoinSlot(CFyxAddin& addin, WorkerSlot slot) {
  Thread*& t = addin.m_pWorkers[slot];
  if (!t) return true;
  if (!Joined(t, WorkerStartOf(slot).szName)) return false;
  delete t;
  t = nullptr;
  return true;
}

bool JoinGlobal(std::atomic<Thread*>& slot, const char* name) {
  Thread* t = slot.load();
  if (!t) return true;
  if (!Joined(t, name)) return false;
  slot = nullptr;
  delete t;
  return true;
}

// Frees every parked record no worker can reach any more. A record that is
// still pinned (by a thread that is not a worker) stays parked.
void ReleaseParkedRecords(CFyxAddin& addin) {
  std::vector<ClientInfo*> records(kSnapshotCapacity);
  std::vector<std::string> keys;
  // More than one round only when a round was full and freed something.
  for (bool more = true; more;) {
    const int n = addin.CollectClients(records.data(), keys);
    bool freed = false;
    for (int i = 0; i < n; ++i) {
      ClientInfo* rec = records[i];
      Unpark(rec, keys[i]);
      TraceText(kStrAccountExitBegin);
      if (ReleaseAccountRecord(rec)) {
        FreeRecord(rec);
        freed = true;
      } else {
        Report(Format("account %s is still in use; its record stays parked", rec->szAccountId.c_str()));
        Park(rec, keys[i]);
      }
      TraceText(kStrAccountExitEnd);
    }
    more = freed && n == kSnapshotCapacity;
  }
}

// The lists of the login period. The paired orders are saved in any case;
// the lists are freed only when no worker can still hold one of their
// records.
void ReleasePeriodLists(IAddinPort* port, bool free) {
  if (free) {
    {
      ScopedLock defaults(StockDefaultAccountLock);
      Free(StockDefaultAccountMap);
      Free(StockDefaultAccountList);
    }
    ScopedLock strategies(PositionStrategyLock);
    Free(PositionStrategyMap);
    Free(PositionStrategyList);
    PositionStrategyCount = 0;
  }
  ScopedLock paired(PairedOrderLock);
  if (g_bPairedOrdersLoaded.exchange(0)) ExchangeVipzhtlList(port, FALSE);
  if (!free) return;
  {
    ScopedLock index(PairedOrderInfoLock);  // may be taken under PairedOrderLock
    Free(PairedOrderInfoMap);
  }
  Free(PairedOrderList);
}

// The end of a login period, once g_bExit is 1 and every record is parked.
void EndLoginPeriod(CFyxAddin& addin) {
  TraceText(kStrSystemExitBegin);
  const bool stopped = StopWorkers(addin);
  // Its rows point into the account lists released below.
  DestroyTipList(addin);
  if (stopped) {
    ReleaseParkedRecords(addin);
    // Every account's requests ended with its logout; their records go with
    // the period, but for endings a window has still to take.
    ForgetEndedRequests();
    ScopedLock lock(AccountRegistryLock);
    AccountLetGoMarks.clear();  // the threads that took them have ended
  }
  addin.bWorkersStopped = 1;
  ReleasePeriodLists(addin.GetPort(), stopped);
  TraceText(kStrSystemExitEnd);
}

}  // namespace

bool MatchesClient(const ClientInfo* rec, IKrClient* client, IKrUser* user) {
  if (!rec || !client) return false;
  const char* token = client->GetAccountKey2();
  if (rec->szToken != (token ? token : "")) return false;
  const char* id = client->GetAccountId();
  std::string text = id ? id : "";
  if (rec->nKind == 32) {
    const char* uid = user ? user->GetUserId() : nullptr;
    const std::string userId = uid ? uid : "";
    text = rec->bSingleAccount == 1 ? userId : Format("%s %s", userId.c_str(), text.c_str());
  }
  return text.empty() || rec->szAccountId == text;
}

void CFyxAddin::OnLogout(IKrClient* client) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  IAddinPort* port = GetPort();
  if (!port || port->IsAddinDisabled()) return;

  ClientInfo* found = nullptr;
  std::string key;
  if (client) {
    IKrUser* user = AcquireClientUser(client);
    std::vector<ClientInfo*> records(kSnapshotCapacity);
    std::vector<std::string> keys;
    const int n = SnapshotAccountsWithKeys(records.data(), keys);
    for (int i = 0; i < n && !found; ++i)
      if (MatchesClient(records[i], client, user)) {
        found = records[i];
        key = keys[i];
      }
    if (user) user->Release();
  }
  if (!found || !LogOutRecord(*this, found, key, true)) {
    port->SetStateValue(host::kStateLoginRefresh, 0);
    return;
  }
  EndLoginPeriod(*this);
}

int CFyxAddin::CollectClients(ClientInfo** out, std::vector<std::string>& keys) {
  keys.clear();
  if (!g_bExit || !out) return 0;
  int n = 0;
  ScopedLock lock(LogoutMapLock);
  for (const auto& [key, rec] : LogoutMap) {
    if (!g_bExit || n >= kSnapshotCapacity) break;
    if (!rec || rec->bLoggedIn) continue;
    out[n++] = rec;
    keys.push_back(key);
  }
  return n;
}

bool StopWorkers(CFyxAddin& addin) {
  bool all = true;
  for (WorkerSlot slot : {kTpSlSlot, kMonitorSlot, kFillsSlot, kPairedOrderSlot, kRemoteOrderSlot, kFundsSlot,
                          kAutoCancelSlot, kPresetSlot, kAutoCheckSlot})
    all = JoinSlot(addin, slot) && all;
  all = JoinGlobal(g_pPushDataThread, "PushDataThread") && all;
  all = JoinGlobal(g_pOrderAnswerThread, OrderAnswerWorkerStart().szName) && all;
  return all;
}

void ShutDownAccounts(CFyxAddin& addin) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // From the map itself: the snapshots give nothing once the stop flag is up.
  std::vector<std::pair<std::string, ClientInfo*>> left;
  {
    ScopedLock lock(AccountRegistryLock);
    for (const auto& [key, rec] : ClientMap)
      if (rec) left.emplace_back(key, rec);
  }
  bool last = false;
  for (const auto& [key, rec] : left) last = LogOutRecord(addin, rec, key, true) || last;
  if (!last) {
    bool open = g_pOrderAnswerThread.load() || g_pPushDataThread.load();
    for (Thread* t : addin.m_pWorkers) open = open || t;
    {
      ScopedLock lock(LogoutMapLock);
      open = open || !LogoutMap.empty();
    }
    if (!open) return;
  }
  g_bExit = 1;
  EndLoginPeriod(addin);
}

bool ReleaseAccountRecord(ClientInfo* rec) {
  if (!rec) return true;
  WriteTraceLog("exit8");
  if (!WaitUnpinned(rec, kPinWaitBoundMs)) return false;
  WriteTraceLog("exit9");
  ResetAccountQueryState(rec);
  {
    ScopedLock lock(SecurityTypeCacheLock);
    SecurityTypeCache.clear();
  }
  // The funds locks guard no container: taking them once makes sure no
  // holder is left.
  WriteTraceLog("exit10");
  if (rec->pFundsLock1) {
    ScopedLock lock(*rec->pFundsLock1);
  }
  WriteTraceLog("exit11");
  if (rec->pFundsLock2) {
    ScopedLock lock(*rec->pFundsLock2);
  }
  WriteTraceLog("exit12");
  if (rec->pGfLock) {
    ScopedLock lock(*rec->pGfLock);
    Free(rec->GfIndex);
    Free(rec->GfList);
  }
  WriteTraceLog("exit13");
  if (rec->pGfExLock) {
    ScopedLock lock(*rec->pGfExLock);
    Free(rec->GfExIndex);
    Free(rec->GfExList);
  }
  WriteTraceLog("exit14");
  if (rec->pMarkLock[2]) {
    ScopedLock lock(*rec->pMarkLock[2]);
    Free(rec->WtMarks[2]);
    for (FsWtEntry* e : rec->ReverseWtList) delete e;
    Free(rec->ReverseWtList);
  }
  WriteTraceLog("exit15");
  if (rec->pWtLock) {
    ScopedLock lock(*rec->pWtLock);
    Free(rec->WtMap);  // the order map points into the list
    for (WtRecord* r = rec->pWtList; r;) {
      WtRecord* next = r->pNext;
      FreeWtRecord(r);
      r = next;
    }
    rec->pWtList = nullptr;
  }
  WriteTraceLog("exit16");
  if (rec->pParkedLock) {
    ScopedLock lock(*rec->pParkedLock);
    Free(rec->ParkedFillCounts);
    Free(rec->ParkedFillIndex);
    FreeChain(rec->pParkedFills);
  }
  WriteTraceLog("exit17");
  if (rec->pFillListLock) {
    ScopedLock lock(*rec->pFillListLock);
    FreeChain(rec->pFillList);
  }
  WriteTraceLog("exit18");
  if (rec->pYmdLock) {
    ScopedLock lock(*rec->pYmdLock);
    FreeOwned(rec->YmdList, rec->YmdIndex);
  }
  WriteTraceLog("exit19");
  if (rec->pZyzsLock) {
    ScopedLock lock(*rec->pZyzsLock);
    FreeOwned(rec->ZyzsList, rec->ZyzsIndex);
  }
  WriteTraceLog("exit20");
  if (rec->pCwclLock) {
    ScopedLock lock(*rec->pCwclLock);
    FreeOwned(rec->CwclList, rec->CwclIndex);
  }
  WriteTraceLog("exit21");
  if (rec->pGfLockLock) {
    ScopedLock lock(*rec->pGfLockLock);
    FreeOwned(rec->GfLockList, rec->GfLockIndex);
  }
  WriteTraceLog("exit22");
  if (rec->pTlMapLock) {
    ScopedLock lock(*rec->pTlMapLock);
    Free(rec->TlWtMap);  // points into the list; the paired-order lock may be taken under it
    if (rec->pTlWtLock) {
      ScopedLock inner(*rec->pTlWtLock);
      for (TlWtRecord* r : rec->TlWtList) delete r;
      Free(rec->TlWtList);
    }
  }
  WriteTraceLog("exit23");
  // The stock list's records were given to their release with the query
  // state above; what is left is only the list itself.
  if (rec->pStockMapLock) {
    ScopedLock lock(*rec->pStockMapLock);
    Free(rec->StockListMap);
  }
  if (rec->pStockListLock) {
    ScopedLock lock(*rec->pStockListLock);
    Free(rec->StockList);
  }
  WriteTraceLog("exit24");
  if (rec->pWtLock) {
    ScopedLock lock(*rec->pWtLock);
    Free(rec->WtMap);
  }
  WriteTraceLog("exit25");
  if (rec->pMarkLock[0]) {
    ScopedLock lock(*rec->pMarkLock[0]);
    Free(rec->WtMarks[0]);
  }
  WriteTraceLog("exit26");
  if (rec->pMarkLock[1]) {
    ScopedLock lock(*rec->pMarkLock[1]);
    Free(rec->WtMarks[1]);
  }
  WriteTraceLog("exit27");
  if (rec->StockFeeLock) {
    ScopedLock lock(*rec->StockFeeLock);
    Free(rec->StockFeeMap);
  }
  if (rec->pTlMapLock) {
    ScopedLock lock(*rec->pTlMapLock);
    Free(rec->TlWtMap);
  }
  WriteTraceLog("exit28");
  if (rec->pStockMapLock) {
    ScopedLock lock(*rec->pStockMapLock);
    Free(rec->StockListMap);
  }
  WriteTraceLog("exit29");
  if (rec->pOpenWtLock) {
    ScopedLock lock(*rec->pOpenWtLock);
    Free(rec->OpenWtMap);
  }
  WriteTraceLog("exit30");
  if (rec->pSeenFillLock) {
    ScopedLock lock(*rec->pSeenFillLock);
    Free(rec->SeenFills);
  }
  WriteTraceLog("exit31");
  if (rec->YmdFileLock) {
    ScopedLock lock(*rec->YmdFileLock);
    FreeYmdFileList(rec);
    Free(rec->YmdFileList);
  }
  WriteTraceLog("exit32");
  if (rec->pWtIndexLock) {
    ScopedLock lock(*rec->pWtIndexLock);
    Free(rec->WtNumberIndex);
  }
  WriteTraceLog("exit33");
  // Held requests never leave now: each window is told; the places out
  // are given back with the session.
  EndAccountRequests(rec, RequestEnding::kLogout);
  GiveBackHostObjects(rec);
  WriteTraceLog("exit34");
  WaitUnpinned(rec, kPinWaitBoundMs);
  WriteTraceLog("exit34");
  return true;
}
