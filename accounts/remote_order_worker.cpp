#include "accounts/remote_order_worker.h"

#include <algorithm>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/funds_worker.h"
#include "accounts/request_layer.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr int kFirstFillsPass = 4;
constexpr int kOrderQuery = 2;  // GetVipCache's index of the order query
constexpr UINT kTextStart = 10884;
constexpr UINT kTextSync = 10885;
constexpr UINT kTextExit = 10886;

bool Stopping() { return g_bExit.load() != 0; }


bool Usable(const ClientInfo* rec) {
  if (!rec) return false;
  if (rec->nTradeDate.load() != fyx::LocalDateNumber()) return false;
  if (rec->bLoggedIn.load() == 0 || rec->bReady.load() == 0) return false;
  if (IsKind36Off(rec)) return false;
  return true;
}

class RemoteOrderSync {
 public:
  UINT Run();

 private:
  void Pass(bool forced);
  void Visit(ClientInfo* rec, bool forced);
  void Query(ClientInfo* rec);
  int Snapshot();

  std::vector<ClientInfo*> candidates_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  DWORD smallestWait_ = kRemoteOrderMaxWaitMs;
  ClientInfo* current_ = nullptr;  // the account pinned by the pass
  int pin_ = TRUE;
};

UINT RemoteOrderSync::Run() {
  TraceMain(GetResString(nullptr, kTextStart));
  DWORD lastPassStart = 0;
  DWORD wait = 0;
  while (!Stopping()) {
    const DWORD now = GetTickCount();
    bool forced = false;
    if (g_bOrderSync.load() != 0) {
      g_bOrderSync = 0;
      forced = true;
    } else if (now - lastPassStart < wait) {
      LetGoOfAccounts();  // the wait may be long; it holds no record
      Sleep(10);
      continue;
    }
    smallestWait_ = kRemoteOrderMaxWaitMs;
    try {
      Pass(forced);
    } catch (...) {
      if (current_ && pin_ == FALSE) {
        TraceLock("exit lock FALSE...ASYNCWT EXCEPT");
        PinAccount(current_, &pin_);
      }
      current_ = nullptr;
      pin_ = TRUE;
      if (Stopping()) break;
    }
    Sleep(10);
    wait = smallestWait_;
    lastPassStart = now;
  }
  TraceMain(GetResString(nullptr, kTextExit));
  return 0;
}

// Every record of the map; the table grows when the map holds more than it.
int RemoteOrderSync::Snapshot() {
  for (;;) {
    const int n = SnapshotAccounts(candidates_.data(), static_cast<int>(candidates_.size()));
    if (n < static_cast<int>(candidates_.size())) return n;
    candidates_.resize(candidates_.size() * 2);
  }
}

void RemoteOrderSync::Pass(bool forced) {
  const int n = Snapshot();
  for (int i = n - 1; i >= 0 && !Stopping(); --i) {
    Sleep(10);
    Visit(candidates_[i], forced);
  }
}

void RemoteOrderSync::Visit(ClientInfo* rec, bool forced) {
  if (!Usable(rec)) return;
  // An interval of 0 (the settings' default) would query on every pass, some
  // twenty times a second; no account is queried more often than the fills
  // worker's step.
  const DWORD interval = std::max<DWORD>(static_cast<DWORD>(std::max(0, rec->nAsyncSpan.load())) * 1000u,
                                         kMinRemoteQueryMs);
  if (!forced) {
    if (AsyncWtRequested.load() == 0 && rec->bAsyncWt.load() == 0) return;
    const DWORD elapsed = GetTickCount() - rec->dwLastRemoteQuery.load();
    if (elapsed < interval) {
      smallestWait_ = std::min(smallestWait_, interval - elapsed);
      return;
    }
    // Only within the query hours of the other account workers (kind 16
    // also within its own bounds): after the close no order changes.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (!InWorkerQueryHours(rec, now)) {
      rec->dwLastRemoteQuery = GetTickCount();
      return;
    }
  }
  smallestWait_ = std::min(smallestWait_, interval);
  rec->dwLastRemoteQuery = GetTickCount();
  if (rec->nFillsQueryState.load() == kFirstFillsPass) return;
  Query(rec);
}

void RemoteOrderSync::Query(ClientInfo* rec) {
  TraceLock("exit lock TRUE...25");
  pin_ = TRUE;
  if (!PinAccount(rec, &pin_)) {
    TraceLock("exit lock FALSE...25_logout");
    return;
  }
  current_ = rec;
  TraceMain(GetResString(nullptr, kTextSync));
  int rows = 0;
  int slot = 0;
  const BOOL ok = GetVipCache(rec, kOrderQuery, &rows, &slot, 0, TRUE);
  TraceLock(ok ? "exit lock FALSE...25-2" : "exit lock FALSE...25-1");
  current_ = nullptr;
  if (pin_ == FALSE) PinAccount(rec, &pin_);
}

}  // namespace

UINT AsyncWtThread(void* /*param*/) {
  try {
    RemoteOrderSync sync;
    return sync.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...ASYNCWT EXCEPT");
    return 0;
  }
}
