#include "accounts/auto_check_worker.h"

#include <algorithm>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/funds_worker.h"
#include "accounts/request_layer.h"
#include "accounts/worker_waits.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "tessel/mlang/mlang.h"

namespace fn = host::fn;

namespace {

constexpr int kPassWaitUnits = 100;  // ten seconds
constexpr DWORD kWakeStepMs = 10;
constexpr int kPositionSize = 100;
constexpr UINT kTextExit = 10857;
constexpr DWORD kFirstRecountMs = 60 * 1000;
constexpr DWORD kLongestRecountMs = 10 * 60 * 1000;

bool Stopping() { return g_bExit.load() != 0; }


// An account the probe may look at now. The probe is a fills query, so it
// keeps the fills worker's hours: outside them it would only poll a broker
// that has nothing new to say.
bool Probeable(const ClientInfo* rec) {
  if (!rec) return false;
  if (rec->nTradeDate.load() != fyx::LocalDateNumber()) return false;
  if (rec->bLoggedIn.load() == 0 || rec->bReady.load() == 0) return false;
  if (IsKind36Off(rec)) return false;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return InWorkerQueryHours(rec, now);
}

// The paging query is of no use for the account: the old set from now on.
void MoveToOldSet(ClientInfo* rec) {
  UseOldQuerySet(rec);  // also raises both intervals to two seconds and lowers the periods
  rec->nCol146State = -1;
  rec->bAutoRefresh = rec->bAutoRefreshConfigured;
  rec->bRefreshFunds = 1;
  rec->bRefreshData = 1;
}

class AutoCheck {
 public:
  UINT Run();

 private:
  void Pass();
  void WaitForWakeToSettle();
  // Probes one pinned account; the caller unpins.
  void Probe(ClientInfo* rec);

  std::vector<ClientInfo*> accounts_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  ClientInfo* current_ = nullptr;  // the account pinned by the pass
  int pin_ = TRUE;
};

UINT AutoCheck::Run() {
  bool woken = false;
  while (!Stopping()) {
    try {
      Pass();
    } catch (...) {
      // The rest of the pass is skipped; the account in hand is given back.
      if (current_ && pin_ == FALSE) {
        TraceLock("exit lock FALSE...CHECK EXCEPT");
        PinAccount(current_, &pin_);
      }
      current_ = nullptr;
      pin_ = TRUE;
    }
    if (Stopping()) break;
    // One pass per wake: the flag stays up until the fills worker has let it
    // settle (about a second), and a pass in every 10 ms step meanwhile
    // would send the host a query per account each time.
    LetGoOfAccounts();  // between passes no record of the snapshot is held
    if (woken) WaitForWakeToSettle();
    WaitFillsWake(kPassWaitUnits);
    woken = g_bFillsWake.load() != 0;
  }
  TraceMain(GetResString(nullptr, kTextExit));
  return 0;
}

// Waits, in 10 ms steps and at most as long as a pass wait, until the wake
// flag is down again or the module stops.
void AutoCheck::WaitForWakeToSettle() {
  for (int ms = 0; ms < kPassWaitUnits * 100 && g_bFillsWake.load() && !Stopping(); ms += kWakeStepMs) Sleep(kWakeStepMs);
}

void AutoCheck::Pass() {
  const int n = CollectWtNewQueryAccounts(accounts_.data(), static_cast<int>(accounts_.size()));
  for (int i = 0; i < n && !Stopping(); ++i) {
    Sleep(10);
    ClientInfo* rec = accounts_[i];
    if (!Probeable(rec)) continue;
    TraceLock("exit lock TRUE...21");
    pin_ = TRUE;
    if (!PinAccount(rec, &pin_)) {
      TraceLock("exit lock FALSE...21_logout");
      continue;
    }
    current_ = rec;
    Probe(rec);
    current_ = nullptr;
    if (pin_ == FALSE) PinAccount(rec, &pin_);
  }
}

// Whether today's fills count may be asked now. An account without fills
// would otherwise be counted (a full fills query of the old set) on every
// pass all day; after each zero count the next waits twice as long.
bool CountDue(const ClientInfo* rec) {
  const DWORD wait = rec->nDrcjRecountMs.load();
  return wait == 0 || GetTickCount() - rec->nDrcjAskedTick.load() >= wait;
}

void NoteZeroCount(ClientInfo* rec) {
  const DWORD wait = rec->nDrcjRecountMs.load();
  rec->nDrcjRecountMs = wait == 0 ? kFirstRecountMs : std::min(wait * 2, kLongestRecountMs);
  rec->nDrcjAskedTick = GetTickCount();
}

void AutoCheck::Probe(ClientInfo* rec) {
  if (rec->nDrcjNum.load() == 0) {
    if (!CountDue(rec)) {
      TraceLock("exit lock FALSE...21-1");
      return;
    }
    rec->nDrcjNum = GetDrcjNum(rec);
    if (rec->nDrcjNum.load() == 0) {  // no fills today: nothing to learn from the query
      NoteZeroCount(rec);
      TraceLock("exit lock FALSE...21-1");
      return;
    }
  }
  char first[kPositionSize] = {};
  int rows = 0;
  TraceRequest(Format("VipZhjk_autocheck...0...%d", 0));
  const BOOL answered = WtNewQuery(rec, "", first, &rows);
  if (answered && rows == 0) {
    MoveToOldSet(rec);
    TraceLock("exit lock FALSE...21-2");
    PinAccount(rec, &pin_);
    g_bFillsWake = 1;
    g_bFundsWake = 1;
    return;
  }
  if (answered && first[0] != '\0') {
    TraceRequest(Format("VipZhjk_autocheck...0...%d", 1));
    char second[kPositionSize] = {};
    int rows2 = 0;
    // A failed second query leaves the second position empty and so settles
    // on no position: a host that refuses positioned queries would otherwise
    // fail every later fills query and be probed again for good.
    WtNewQuery(rec, first, second, &rows2);
    if (second[0] == '\0') {
      rec->nNewQueryProbe = 1;
      rec->bRefreshData = 1;
      g_bFillsWake = 1;
    } else {
      rec->nNewQueryProbe = 0;
    }
  }
  TraceLock("exit lock FALSE...21-3");
}

}  // namespace

UINT AutoCheckThread(void* /*param*/) {
  try {
    AutoCheck check;
    return check.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...CHECK EXCEPT");
    return 0;
  }
}
