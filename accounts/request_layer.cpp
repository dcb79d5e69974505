#include "accounts/request_layer.h"

#include <atomic>
#include <cstring>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"


namespace f = host::field;
namespace fn = host::fn;

namespace {

// Per worker thread: whether its last wait for an answer ran out of time.
thread_local bool t_timedOut = false;

std::atomic<AnswerAnalysis> g_routeFirstFillList{nullptr};
std::atomic<AnswerAnalysis> g_routeOrderList{nullptr};
std::atomic<AnswerAnalysis> g_routeFillList{nullptr};
std::atomic<AnswerAnalysis> g_routeOrderList2{nullptr};

constexpr UINT kTextNotSupported = 10779;   // "不支持"
constexpr UINT kTextNotSupported2 = 11018;  // "不被支持"
constexpr UINT kTextInvalid = 10780;        // "不合法"

bool Usable(ClientInfo* rec) { return rec->bLoggedIn && rec->bReady && !g_bExit; }

IKrClient* PooledClient(ClientInfo* rec, int slot) {
  if (slot < 0 || slot >= kPooledClientSlots) return nullptr;
  return rec->pRequestClient[slot].load();
}

void Release(IKrJob* job, IKrClient* client) {
  if (job) job->Release();
  if (client) client->Release();
}

std::string Field(IKrJob* job, int field, int size = 198) {
  std::string buf(static_cast<size_t>(size) + 1, '\0');
  job->GetFieldValue(field, buf.data(), size, 0);
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

bool HasColumn(IKrJob* job, WORD field) {
  const int n = job->GetColumnCount();
  for (int i = 0; i < n; ++i) {
    WORD id = 0;
    if (job->GetColumnInfo(i, &id, nullptr, nullptr, 0, nullptr, nullptr) && id == field) return true;
  }
  return false;
}

// A host error text that says the function is not supported.
bool SaysNotSupported(const std::string& text, int errorCode) {
  if (errorCode == host::kErrCodeNotSupported) return true;
  for (UINT id : {kTextNotSupported, kTextNotSupported2, kTextInvalid}) {
    const char* word = GetResString(nullptr, id);
    if (word && *word && text.find(word) != std::string::npos) return true;
  }
  return false;
}

// The old counterpart of a new-set query, or 0 when there is none.
int OldCounterpart(int function) {
  switch (function) {
    case fn::kOrdersNew: return fn::kOrders;
    case fn::kFillsNew: return fn::kFills;
    case fn::kFundsNew: return fn::kFunds;
    case fn::kHoldingsNew: return fn::kHoldings;
    default: return 0;
  }
}

void FallBackToOldSet(ClientInfo* rec) {
  UseOldQuerySet(rec);
  rec->bAutoRefresh = rec->bAutoRefreshConfigured;
  rec->bCancelInFills = 0;
  rec->nCol146State = -1;
}

std::string FillPosition(ClientInfo* rec) {
  ScopedLock lock(*rec->pPositionLock);
  return rec->szFillPosition;
}

IKrJob* NewAccountJob(ClientInfo* rec, IKrClient* client, int function) {
  IKrJob* job = client->CreateJob(0, 0);
  if (!job) return nullptr;
  SetAccountFields(rec, client, job);
  (void)function;
  return job;
}

}  // namespace

IKrClient* SlotClient(ClientInfo* rec, int slot) {
  if (slot == -1) return rec->pPort ? rec->pPort->GetClient(rec->szToken.c_str()) : nullptr;
  IKrClient* pooled = PooledClient(rec, slot);
  return pooled ? pooled->Acquire() : nullptr;
}

void SetAnswerRoutes(const AnswerRoutes& routes) {
  g_routeFirstFillList = routes.firstFillList;
  g_routeOrderList = routes.orderList;
  g_routeFillList = routes.fillList;
  g_routeOrderList2 = routes.orderList2;
}

AnswerRoutes GetAnswerRoutes() {
  AnswerRoutes r;
  r.firstFillList = g_routeFirstFillList;
  r.orderList = g_routeOrderList;
  r.fillList = g_routeFillList;
  r.orderList2 = g_routeOrderList2;
  return r;
}

std::string FyxCacheName(const char* token, int function, int slot) {
  char key[200] = {};
  MakeFyxCacheKey(token ? token : "", function, key);
  if (!key[0]) return std::string();  // stopping
  const char* suffix = slot == -1 ? "-1" : (slot == 0 ? "0" : "1");
  return std::string(key) + suffix;
}

std::string StdCacheName(int function) { return MakeCacheQueryName(function); }

int FundsDetailSetting() { return SettingValue(SysSettings.bfdyk) ? 1 : 0; }

void SetAccountFields(ClientInfo* rec, IKrClient* client, IKrJob* job) {
  job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
  const bool hasRow = rec->GddmRowCount > 0;
  job->SetFieldInt(f::kAccountClass, hasRow ? rec->Gddms[0].nzhlb : 0);
  job->SetFieldText(f::kGddm, hasRow ? rec->Gddms[0].gddm : "", 0);
}

void ClaimAnswerEntry(ClientInfo* rec, DWORD handle) {
  if (!rec->bLoggedIn) return;
  if (!ShouldWaitForAnswer(rec)) return;
  if (IKrJob* claimed = rec->pPort->GetAnswerJob(handle)) claimed->Release();
}

bool ShouldWaitForAnswer(const ClientInfo* rec) {
  if (rec == nullptr || rec->bLoggedIn.load() == 0) return false;
  if (AllAccountsMode.load() != 0 || rec->bSpecRef) return true;
  const bool hostKeepsAnswers = (rec->nParam500 && !rec->HasTl) || (rec->nParam281 && !rec->nParam500);
  return !hostKeepsAnswers;
}

BOOL WaitForAnswer(ClientInfo* rec, IKrJob* job, bool sleepFirst, DWORD bound) {
  t_timedOut = false;
  const DWORD start = GetTickCount();
  while (Usable(rec) && rec->bLoggingOut.load() == 0) {
    if (sleepFirst) Sleep(10);
    if (job->Wait(0, 0) == 0) return TRUE;
    if (GetTickCount() - start >= bound) {
      t_timedOut = true;
      TraceRequest(Format("no answer...%d...%s", static_cast<int>(job->GetFunction()), rec->szAccountId));
      return FALSE;
    }
    if (!sleepFirst) Sleep(10);
  }
  return FALSE;
}

bool RequestTimedOut() { return t_timedOut; }

namespace {

BOOL SendRequestWaiting(int function, ClientInfo* rec, int* rows, int* slot, int slotIndex, BOOL select,
                        DWORD bound, ParkedQuery* park);

// The answered request's part after its wait: the old set's retry, the
// analyses, the query cache; gives back job and client.
BOOL FinishAnswered(int function, ClientInfo* rec, IKrJob* job, IKrClient* client, int s, int* rows, int* slot,
                    int slotIndex, BOOL select) {
  if (job->GetReturnCode() != 0) {
    const std::string text = Cut936(job->GetErrorText() ? job->GetErrorText() : "", 99);
    TraceRequest(text);
    const int errorCode = job->GetErrorCode();
    Release(job, client);
    if (!SaysNotSupported(text, errorCode)) return FALSE;
    FallBackToOldSet(rec);
    const int retry = OldCounterpart(function);
    if (retry == 0) return FALSE;
    if (function == fn::kOrdersNew) {
      rec->bRefreshFunds = 1;
      g_bFundsWake = 1;
    }
    return SendRequestWaiting(retry, rec, rows, slot, slotIndex, select, kAnswerTimeoutMs, nullptr);
  }

  const bool fillQuery = function == rec->nFillsFunc;
  const bool orderQuery = function == rec->nOrdersFunc;
  if (fillQuery) {
    if (rec->nCol146State == -1) rec->nCol146State = HasColumn(job, f::kOrderNumber) ? 1 : 0;
    if (rec->nCol155State == -1) rec->nCol155State = HasColumn(job, f::kFillNumber) ? 1 : 0;
  }

  int count = 0;
  if (fillQuery && function == fn::kFillsNew) {
    count = CopyWtAnswer(rec, job);
  } else {
    job->MoveFirst();
    count = job->GetRowCount();
  }
  *rows = count;

  if (count != 0 && (fillQuery || orderQuery)) {
    const bool firstPass = rec->nFillsQueryState == 4;
    if (fillQuery && select) FreeAccountAuxList(rec);
    AnswerAnalysis route = fillQuery ? (firstPass ? g_routeFirstFillList.load() : g_routeFillList.load())
                                     : (firstPass ? g_routeOrderList.load() : g_routeOrderList2.load());
    if (route) route(rec, job);
  }

  if (function == rec->nHoldingsFunc || function == rec->nFundsFunc || function == fn::kStockList) {
    const std::string name = FyxCacheName(rec->szToken.c_str(), function, s);
    if (!name.empty()) rec->pPort->SetCachedJob(name.c_str(), job, select ? 0 : 1);
  } else if (function == fn::kShareholderCodes) {
    Query1122Slot = s;
    rec->pPort->SetCachedJob(StdCacheName(fn::kShareholderCodes).c_str(), job, 0);
  }
  Release(job, client);
  return TRUE;
}

BOOL SendRequestWaiting(int function, ClientInfo* rec, int* rows, int* slot, int slotIndex, BOOL select,
                        DWORD bound, ParkedQuery* park) {
  t_timedOut = false;
  if (!rec || !rows || !slot || !rec->pPort || !Usable(rec)) return FALSE;
  if (slotIndex < 0 || slotIndex >= kPooledClientSlots) return FALSE;

  int s = select ? slotIndex : *slot;
  if (!PooledClient(rec, s)) s = -1;
  if (select) *slot = s;
  if (s != -1 && function == rec->nFundsFunc) {
    const int now = fyx::CrtTime32(fyx::CrtTime());
    if (now - rec->nLastQueryTime >= 6) {
      rec->nLastQueryTime = now;
      s = -1;
      *slot = -1;
    }
  }

  IKrClient* client = SlotClient(rec, s);
  if (!client) return FALSE;
  IKrJob* job = NewAccountJob(rec, client, function);
  if (!job) {
    client->Release();
    return FALSE;
  }
  if (function == rec->nFundsFunc) {
    job->SetFieldInt(f::kCurrency, -1);
    job->SetFieldInt(f::kFundsFlag165, 1);
    job->SetFieldInt(f::kFundsFlag164, 1);
    if (rec->nKind == host::kKindFutures) job->SetFieldInt(f::kFundsFlag1228, 2);
    const bool detail =
        rec->ZJCXCZBZ || rec->FYXZJCXCZBZ || (rec->nKind == host::kKindFutures && FundsDetailSetting());
    job->SetFieldInt(f::kQueryMode, detail ? 2 : 0);
  } else if (function == rec->nFillsFunc && function == fn::kFillsNew) {
    const std::string position = rec->nNewQueryProbe == 1 ? std::string() : FillPosition(rec);
    job->SetFieldText(rec->nPositionField, position.c_str(), 0);
  } else if (function == fn::kHoldings) {
    job->SetFieldInt(f::kHoldingsFlag237, 1);
  }
  job->SetFunction(static_cast<WORD>(function));

  TraceRequest(Format("SendRequest...1...%d...1", function));
  const DWORD handle = job->Send(nullptr, 0, 0, 0);
  TraceRequest(Format("SendRequest...1...%d...2", function));
  ClaimAnswerEntry(rec, handle);

  const DWORD sentAt = GetTickCount();
  if (!WaitForAnswer(rec, job, false, bound) || !Usable(rec)) {
    if (park != nullptr && t_timedOut && Usable(rec)) {
      // Still out: the caller takes its answer later.
      *park = ParkedQuery{job, client, function, s, slotIndex, select, sentAt};
      return FALSE;
    }
    Release(job, client);
    return FALSE;
  }
  return FinishAnswered(function, rec, job, client, s, rows, slot, slotIndex, select);
}

int FunctionOf(const ClientInfo* rec, int which) {
  switch (which) {
    case 0: return rec ? rec->nHoldingsFunc.load() : 0;
    case 1: return rec ? rec->nFundsFunc.load() : 0;
    case 2: return rec ? rec->nOrdersFunc.load() : 0;
    case 3: return rec ? rec->nFillsFunc.load() : 0;
    case 4: return fn::kStockList;
    case 5: return fn::kShareholderCodes;
    default: return -1;  // names no query
  }
}

}  // namespace

BOOL SendRequest(int function, ClientInfo* rec, int* rows, int* slot, int slotIndex, BOOL select) {
  return SendRequestWaiting(function, rec, rows, slot, slotIndex, select, kAnswerTimeoutMs, nullptr);
}

BOOL GetVipCacheParking(ClientInfo* rec, int which, int* rows, int* slot, int slotIndex, BOOL select, DWORD bound,
                        ParkedQuery* park) {
  TraceRequest(Format("GetVipCache...0...%d", which));
  if (park != nullptr) *park = ParkedQuery{};
  if (rows) *rows = 0;
  const int function = FunctionOf(rec, which);
  if (function < 0) return TRUE;
  Sleep(10);
  return SendRequestWaiting(function, rec, rows, slot, slotIndex, select, bound, park);
}

ParkedQuery::State TakeParkedAnswer(ClientInfo* rec, ParkedQuery* park, int* rows, int* slot) {
  if (park == nullptr || park->job == nullptr) return ParkedQuery::kGone;
  t_timedOut = false;
  ParkedQuery q = *park;
  if (!Usable(rec)) {
    DropParkedQuery(park);
    return ParkedQuery::kGone;
  }
  if (q.job->Wait(0, 0) != 0) {
    if (GetTickCount() - q.sentAt < kAnswerTimeoutMs) return ParkedQuery::kPending;
    t_timedOut = true;
    TraceRequest(Format("no answer...%d...%s", q.function, rec->szAccountId));
    DropParkedQuery(park);
    return ParkedQuery::kTimedOut;
  }
  *park = ParkedQuery{};
  if (rows) *rows = 0;
  int unused = 0;
  FinishAnswered(q.function, rec, q.job, q.client, q.slot, rows ? rows : &unused, slot, q.slotIndex, q.select);
  return ParkedQuery::kAnswered;
}

void DropParkedQuery(ParkedQuery* park) {
  if (park == nullptr) return;
  Release(park->job, park->client);
  *park = ParkedQuery{};
}

BOOL GetVipCache(ClientInfo* rec, int which, int* rows, int* slot, int slotIndex, BOOL select) {
  TraceRequest(Format("GetVipCache...0...%d", which));
  Sleep(10);
  if (rows) *rows = 0;
  const int function = FunctionOf(rec, which);
  if (function < 0) return TRUE;
  return SendRequest(function, rec, rows, slot, slotIndex, select);
}

int GetDrcjNum(ClientInfo* rec) {
  TraceRequest(Format("KR6_GetDrcjNum...0...%d", fn::kFills));
  t_timedOut = false;
  if (!rec || !rec->bLoggedIn || g_bExit || !rec->pPort) return 0;
  IKrClient* client = rec->pPort->GetClient(rec->szToken.c_str());
  if (!client) return 0;
  IKrJob* job = NewAccountJob(rec, client, fn::kFills);
  if (!job) {
    client->Release();
    return 0;
  }
  job->SetFunction(fn::kFills);
  ClaimAnswerEntry(rec, job->Send(nullptr, 0, 0, 0));
  int count = 0;
  if (WaitForAnswer(rec, job) && job->GetReturnCode() == 0) {
    job->MoveFirst();
    count = job->GetRowCount();
  }
  Release(job, client);
  return count;
}

BOOL WtNewQuery(ClientInfo* rec, const char* startPosition, char* nextPosition, int* rows) {
  if (rows) *rows = 0;
  if (nextPosition) nextPosition[0] = '\0';
  TraceRequest(Format("KR6_WtNewQuery...3...%d", fn::kFillsNew));
  t_timedOut = false;
  if (!rec || !rows || !nextPosition || !rec->pPort || !Usable(rec)) return FALSE;
  IKrClient* client = rec->pPort->GetClient(rec->szToken.c_str());
  if (!client) return FALSE;
  IKrJob* job = NewAccountJob(rec, client, fn::kFillsNew);
  if (!job) {
    client->Release();
    return FALSE;
  }
  const std::string start = startPosition ? startPosition : "";
  job->SetFieldText(rec->nPositionField, start.c_str(), 0);
  job->SetFunction(fn::kFillsNew);
  ClaimAnswerEntry(rec, job->Send(nullptr, 0, 0, 0));
  if (!WaitForAnswer(rec, job) || !Usable(rec) || job->GetReturnCode() != 0) {
    Release(job, client);
    return FALSE;
  }
  job->MoveFirst();
  *rows = job->GetRowCount();
  if (*rows > 0) {
    const int row = start.empty() ? 0 : *rows - 1;
    if (!start.empty() || *rows >= 2) {
      job->MoveFirst();
      if (job->MoveTo(row)) job->GetFieldValue(rec->nPositionField, nextPosition, 99, 0);
    }
  }
  Release(job, client);
  return TRUE;
}

int CopyWtAnswer(ClientInfo* rec, IKrJob* answer) {
  if (!rec || !rec->bLoggedIn || !answer || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) return 0;
  if (rec->nNewQueryProbe == 1) return rows;
  answer->MoveFirst();
  if (!answer->MoveTo(rows - 1)) return 0;
  const std::string last = Field(answer, rec->nPositionField);
  {
    ScopedLock lock(*rec->pPositionLock);
    if (last != rec->szFillPosition) {
      rec->szPrevFillPosition = rec->szFillPosition;
      SetText(rec->szFillPosition, last.c_str(), 99);
      return rows;
    }
  }
  if (rows == 1) return 0;
  // More than one row and the position did not move: paging does not work.
  UseOldQuerySet(rec);
  rec->nCol146State = -1;
  rec->nCol155State = -1;
  rec->bAutoRefresh = rec->bAutoRefreshConfigured;
  return 0;
}
