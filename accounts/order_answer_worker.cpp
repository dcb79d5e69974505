#include "accounts/order_answer_worker.h"

#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/answer_registry.h"
#include "accounts/order_cache.h"
#include "accounts/request_layer.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

namespace f = host::field;

namespace {

constexpr int kFieldBuffer = 198;
constexpr int kAccountNameBytes = 99;
constexpr int kKindUserOnly = 32;  // accounts named by the user id
constexpr DWORD kThrottleSweepMs = 200;
constexpr int kPlacedByServices = 2;
constexpr DWORD kStopSleepEvery = 200;
constexpr UINT kTextHookStart = 10888;
constexpr UINT kTextHookEnd = 10889;
constexpr UINT kTextHookExit = 10890;

bool Stopping() { return g_bExit.load() != 0; }

template <std::size_t N>
void Copy(char (&dst)[N], const char* src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src ? src : "");
}

std::string RequestText(IKrJob* job, int field) {
  char buf[kFieldBuffer] = {};
  job->GetRequestText(field, buf, sizeof buf, "");
  return buf;
}

// The client and user an answered job belongs to, held for one pass.
struct AnswerOwner {
  IKrClient* client = nullptr;
  IKrUser* user = nullptr;
  int kind = 0;
  std::string name;  // the account name of the registry key

  explicit AnswerOwner(IKrJob* job) {
    client = job ? AcquireBorrowed(job->GetClient()) : nullptr;
    user = AcquireClientUser(client);
    if (!user) return;
    kind = user->GetAccountKind();
    const char* userId = user->GetUserId();
    const char* accountId = client->GetAccountId();
    if (kind == kKindUserOnly) {
      name = user->GetClients(nullptr, 0) == 1 ? Format("%s", userId ? userId : "")
                                               : Format("%s %s", userId ? userId : "", accountId ? accountId : "");
      name = Cut936(name, kAccountNameBytes);
    } else {
      const char* id = accountId && *accountId ? accountId : userId;
      name = Cut936(id ? id : "", kAccountNameBytes);
    }
  }
  ~AnswerOwner() {
    if (user) user->Release();
    if (client) client->Release();
  }
  AnswerOwner(const AnswerOwner&) = delete;
  AnswerOwner& operator=(const AnswerOwner&) = delete;
};

class OrderAnswerHook {
 public:
  UINT Run();

 private:
  void HandleRecord(DWORD serial, WtInfo* info);
  void HandleForAccount(ClientInfo* rec, WtInfo* info);
  void HandlePinned(ClientInfo* rec, WtInfo* info);
  void CacheOrder(ClientInfo* rec, WtInfo* info);
  void Finish(DWORD serial, WtInfo* info, IAddinPort* port);
  bool KeepWaitingForAccount(DWORD serial);
  void Drain();
  void ReleaseAll();

  static void ReleaseThrottle(ClientInfo* rec, IKrJob* answered);
  void SweepThrottles();

  bool drain_ = false;
  // The host's port as the last account found had it: an answer dropped for
  // want of its account still gives back what the host kept for it.
  IAddinPort* port_ = nullptr;
  // The answer whose account is being waited for, and since when.
  bool missing_ = false;
  DWORD missingSerial_ = 0;
  DWORD missingSince_ = 0;
  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  DWORD lastSweep_ = 0;
};

UINT OrderAnswerHook::Run() {
  while (!Stopping()) {
    try {
      DWORD serial = 0;
      if (WtInfo* info = PeekNextAnswer(&serial)) {
        HandleRecord(serial, info);
        Sleep(1);
        continue;
      }
      if (drain_) Drain();
      SweepThrottles();
      LetGoOfAccounts();  // idle: no record of the snapshot is held any more
    } catch (...) {
      // A failed pass is written down; the next one starts after the wait.
      TraceLock("exit lock FALSE...27_catch");
    }
    Sleep(10);
  }
  ReleaseAll();
  TraceMain(GetResString(nullptr, kTextHookExit));
  return 0;
}

void OrderAnswerHook::HandleRecord(DWORD serial, WtInfo* info) {
  if (!info || !info->pJob) {  // nothing to handle; never block the sequence on it
    if (WtInfo* taken = ConsumeAnswer(serial)) FreeAnswer(taken);
    return;
  }
  AnswerOwner owner(info->pJob);
  ClientInfo* rec = nullptr;
  if (owner.user && !Stopping()) rec = FindAccountByTypeIdChecked(owner.kind, owner.name.c_str(), TRUE);
  if (!rec) {
    if (Stopping() || KeepWaitingForAccount(serial)) return;  // tried again next pass
    TraceLock(Format("exit lock FALSE...27_noaccount %d %s", owner.kind, owner.name.c_str()));
    Finish(serial, info, port_);
    return;
  }
  missing_ = false;
  // The port outlives the accounts; read it while the record is found.
  IAddinPort* port = rec->pPort;
  if (port) port_ = port;
  HandleForAccount(rec, info);
  Finish(serial, info, port);
}

bool OrderAnswerHook::KeepWaitingForAccount(DWORD serial) {
  const DWORD now = GetTickCount();
  if (!missing_ || missingSerial_ != serial) {
    missing_ = true;
    missingSerial_ = serial;
    missingSince_ = now;
    return true;
  }
  if (now - missingSince_ < kAnswerAccountWaitMs) return true;
  missing_ = false;
  return false;
}

void OrderAnswerHook::HandleForAccount(ClientInfo* rec, WtInfo* info) {
  if (!rec->bLoggedIn || !info->pJob) return;
  TraceLock("exit lock TRUE...27");
  int pin = TRUE;
  if (!PinAccount(rec, &pin)) {
    TraceLock("exit lock FALSE...27_logout");
    return;
  }
  try {
    HandlePinned(rec, info);
  } catch (...) {
    TraceLock("exit lock FALSE...27_catch");
  }
  if (pin == FALSE) PinAccount(rec, &pin);
}

// Runs with the account pinned; every way out leaves the unpin to the caller.
void OrderAnswerHook::HandlePinned(ClientInfo* rec, WtInfo* info) {
  IKrJob* job = info->pJob;
  const int mark = Atoi(RequestText(job, f::kPlacedBy));
  const bool failed = job->GetReturnCode() != 0;
  const WORD function = job->GetFunction();
  if (!failed && mark == kPlacedByServices) {
    TraceLock("exit lock FALSE...27_1_logout");
    return;
  }
  ReleaseThrottle(rec, job);
  if (function == host::fn::kCancel) FindWtRecord(rec, RequestText(job, f::kOrderNumber).c_str());
  if (failed) {
    TraceLock("exit lock FALSE...27-1");
    return;
  }
  if (function == host::fn::kCancel) {
    drain_ = true;
    if (rec->bCancelInFills != 1) rec->bMissingCancellations = 1;
    rec->bOrdersChanged = 1;
    TraceLock("exit lock FALSE...27-2");
    return;
  }
  if (function != host::fn::kOrder) return;
  CacheOrder(rec, info);
  drain_ = true;
  TraceMain(GetResString(nullptr, kTextHookEnd));
  TraceLock("exit lock FALSE...27-4");
}

void OrderAnswerHook::CacheOrder(ClientInfo* rec, WtInfo* info) {
  IKrJob* job = info->pJob;
  job->MoveFirst();
  if (job->MoveNext()) {
    char text[kFieldBuffer] = {};
    job->GetFieldValue(f::kOrderNumber, text, kFieldBuffer, 0);
    Copy(info->wtbh, text);
    text[0] = '\0';
    job->GetFieldValue(f::kOrderDateText, text, kFieldBuffer, 0);
    Copy(info->szDate, text);
    TraceWt(Format("W%d%s", rec->nKind, info->szDate));
  }
  if (info->wtbh[0]) {
    if (WtRecord* cached = IsWtCached(rec, info->wtbh)) {
      ScopedLock lock(*rec->pWtLock);
      Copy(cached->szDate, info->szDate);
      return;
    }
  }
  TraceMain(GetResString(nullptr, kTextHookStart));
  FillWtInfoFromRequest(rec, job, info);
  AddWtToCache(rec, info);
}

// The answered request gives its place back (once, and only a place of this
// session) for the oldest held one.
void OrderAnswerHook::ReleaseThrottle(ClientInfo* rec, IKrJob* answered) {
  RequestAnswerSeen(answered->GetSerial());
  SendHeldRequests(rec);
}

// What is due without an answer is ended here: clicks past their bounded
// wait, requests of an earlier day or of a window that went, places held
// for a request that was never answered; then held requests leave while
// places are free.
void OrderAnswerHook::SweepThrottles() {
  const DWORD now = GetTickCount();
  if (now - lastSweep_ < kThrottleSweepMs || Stopping() || !RequestSweepWanted()) return;
  lastSweep_ = now;
  SweepRequestRecords(now);
  const int n = SnapshotAccounts(snapshot_.data(), static_cast<int>(snapshot_.size()));
  for (int i = 0; i < n && !Stopping(); ++i) {
    if (HeldRequestCount(snapshot_[i]) == 0) continue;
    ScopedAccountPin pin(snapshot_[i]);
    if (!pin.Held()) continue;  // logged out meanwhile
    SendHeldRequests(snapshot_[i]);
  }
}

void OrderAnswerHook::Finish(DWORD serial, WtInfo* info, IAddinPort* port) {
  IKrJob* job = info->pJob;
  if (job && port && Atoi(RequestText(job, f::kKeepAnswer)) == 1) {
    // The host kept the answer of a request sent without a window; claim it.
    if (IKrJob* stored = port->GetAnswerJob(Strtoul(RequestText(job, f::kSerial)))) stored->Release();
  }
  if (WtInfo* taken = ConsumeAnswer(serial)) FreeAnswer(taken);
}

// The accounts whose orders changed get their fills and funds refreshed.
void OrderAnswerHook::Drain() {
  drain_ = false;
  if (!Stopping()) {
    const int n = SnapshotAccounts(snapshot_.data(), static_cast<int>(snapshot_.size()));
    for (int i = 0; i < n && !Stopping(); ++i) {
      ClientInfo* rec = snapshot_[i];
      int pin = TRUE;
      if (!PinAccount(rec, &pin)) continue;  // logged out meanwhile
      if (rec->bOrdersChanged.exchange(0) != 0) {
        rec->bRefreshData = 1;
        rec->bRefreshFunds = 1;
      }
      PinAccount(rec, &pin);
    }
  }
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

void OrderAnswerHook::ReleaseAll() {
  if (AnswerRegistryCount() != 0) {
    DWORD consume = 0;
    DWORD produce = 0;
    AnswerSerials(&consume, &produce);
    if (consume <= produce) {
      for (DWORD serial = consume;; ++serial) {
        size_t left = 0;
        FreeAnswer(ConsumeAnswer(serial, &left));
        if (serial % kStopSleepEvery == 0) Sleep(1);
        if (serial == produce || left == 0) break;
      }
    }
  }
  EmptyAnswerRegistry();
}

}  // namespace

UINT OrderAnswerHookThread(void* /*param*/) {
  try {
    OrderAnswerHook hook;
    return hook.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...27_catch");
    return 0;
  }
}
