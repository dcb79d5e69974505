#include "accounts/funds_worker.h"

#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/funds_holdings.h"
#include "accounts/pass_timing.h"
#include "accounts/request_layer.h"
#include "accounts/stalled_accounts.h"
#include "accounts/stock_list.h"
#include "accounts/worker_waits.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kTextStart = 10823;       // "进入资金查询线程..."
constexpr UINT kTextFundsOnly = 10824;   // "资金循环，查资金..."
constexpr UINT kTextExit = 10825;        // "退出资金查询线程..."
constexpr UINT kTextHoldings = 10808;    // "查股份..."
constexpr UINT kTextFunds = 10809;       // "查资金"
constexpr UINT kTextParse = 10810;       // "分析资金股份"

constexpr int kFirstStepOfDay = 4;
constexpr int kStepDone = 1;
constexpr int kFastModeBelow = 5;        // funds intervals below this select fast mode
constexpr DWORD kWokenPeriodMs = 3000;
constexpr DWORD kDuePeriodMs = 3000;
constexpr int kSlotIndex = 1;            // the funds worker's pooled client

enum Query { kHoldings = 0, kFunds = 1, kStockListQuery = 4, kQuery1122 = 5 };

bool Stopping() { return g_bExit.load() != 0; }

void Trace(UINT id) { TraceMain(GetResString(nullptr, id)); }


class FundsWorker {
 public:
  UINT Run();

 private:
  using Wait = PassTiming::Wait;
  Wait WaitBeforePass();
  // False when the thread is to end.
  bool Pass();
  bool IsDue(ClientInfo* rec, const SYSTEMTIME& now);
  void LowerPeriod(DWORD ms) {
    if (ms < timing_.passPeriod) timing_.passPeriod = ms;
  }
  // Runs the step of a due account; its pin is released by the caller.
  // False when a full step stopped early for the module's stop.
  bool Step(ClientInfo* rec);
  bool FullStep(ClientInfo* rec);
  void Unpin();

  PassTiming timing_;
  int pin_ = TRUE;
  ClientInfo* pinned_ = nullptr;
  bool stockListDue_ = true;
  StalledAccounts stalls_;  // accounts skipped after a time-out
  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
};

UINT FundsWorker::Run() {
  Trace(kTextStart);
  for (;;) {
    const Wait w = WaitBeforePass();
    if (w == Wait::kStop) break;
    if (w == Wait::kAgain) continue;
    bool goOn = true;
    try {
      goOn = Pass();
    } catch (...) {
      if (pinned_) {
        TraceLock("exit lock FALSE...ZJCX EXCEPT");
        Unpin();
      }
      if (Stopping()) break;
      Sleep(10);
      continue;
    }
    if (!goOn || Stopping()) break;
    Sleep(10);
  }
  Trace(kTextExit);
  return 0;
}

FundsWorker::Wait FundsWorker::WaitBeforePass() { return timing_.Next(g_nFundsPeriod, g_bFundsWake, &WaitFundsWake); }

bool FundsWorker::Pass() {
  const int interval = g_nFundsPeriod.load();
  timing_.passPeriod = static_cast<DWORD>(interval) * 100;
  const int n = SnapshotAccounts(snapshot_.data(), static_cast<int>(snapshot_.size()));
  for (int i = n - 1; i >= 0; --i) {
    if (Stopping()) return false;
    Sleep(10);
    ClientInfo* rec = snapshot_[i];
    if (!rec || !rec->bLoggedIn) continue;
    // A host that leaves one account unanswered must not cost the others a
    // time-out every pass.
    if (stalls_.Skips(rec, GetTickCount())) continue;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (!IsDue(rec, now)) continue;

    TraceLock("exit lock TRUE...18");
    pin_ = TRUE;
    if (!PinAccount(rec, &pin_)) {
      TraceLock("exit lock FALSE...18_logout");
      continue;
    }
    pinned_ = rec;
    TraceMain(rec->szAccountId);
    if (Step(rec)) TraceLock("exit lock FALSE...18-2");
    Unpin();
  }
  return true;
}

bool FundsWorker::IsDue(ClientInfo* rec, const SYSTEMTIME& now) {
  // The fills worker resets an account for the new day; until then it is
  // not this worker's.
  if (rec->nTradeDate != fyx::DateNumber(now)) return false;
  if (IsKind36Off(rec)) return false;

  const bool firstOfDay = rec->nFundsQueryState == kFirstStepOfDay;
  if (timing_.woken || firstOfDay) {
    if (firstOfDay) {
      stockListDue_ = true;
    } else if (!rec->bRefreshFunds) {
      return false;
    }
    if (!g_bFundsWake) rec->bRefreshFunds = 0;
    LowerPeriod(kWokenPeriodMs);
    if (firstOfDay) WaitFundsWake(10);
    return true;
  }

  const DWORD elapsed = timing_.passStart - rec->dwLastFundsQuery;
  if (rec->bSpecRef) {
    const DWORD p = static_cast<DWORD>(rec->ZjRefreshSpan.load()) * 100;
    if (elapsed < p) {
      LowerPeriod(p - elapsed);
      return false;
    }
    LowerPeriod(p);
    return true;
  }

  if (!InWorkerQueryHours(rec, now)) return false;
  const int seconds = fyx::CrtTime32(fyx::CrtTime());
  if (seconds - rec->nLastHoldingsQuery >= rec->nHoldingsInterval && rec->nKind != host::kKindFutures) return true;
  const int span = rec->ZjRefreshSpan;
  if (span < kFastModeBelow) {
    timing_.fastMode = true;
    timing_.passPeriod = static_cast<DWORD>(span) * 100;
    return true;
  }
  if (elapsed < kDuePeriodMs) {
    LowerPeriod(kDuePeriodMs - elapsed);
    return false;
  }
  LowerPeriod(kDuePeriodMs);
  return true;
}

bool FundsWorker::Step(ClientInfo* rec) {
  if (rec->nFundsQueryState != kFirstStepOfDay && rec->bFirstAnalysisDone && !rec->bSpecRef) {
    Trace(kTextFundsOnly);
    rec->dwLastFundsQuery = GetTickCount();
    int rows = 0;
    int fundsSlot = 0;
    GetVipCache(rec, kFunds, &rows, &fundsSlot, kSlotIndex, TRUE);
    if (stalls_.AfterRequest(rec)) {
      // Unanswered: skipped for its back-off, due again a period after it.
      rec->dwLastFundsQuery = GetTickCount();
      return true;
    }
    if (!Stopping()) ParseAnswerFields(rec, fundsSlot);
    return true;
  }
  return FullStep(rec);
}

bool FundsWorker::FullStep(ClientInfo* rec) {
  const int state = rec->nFundsQueryState;
  rec->nFundsQueryState = kStepDone;
  int rows = 0;
  int holdingsSlot = 0;
  int fundsSlot = 0;
  Trace(kTextHoldings);
  GetVipCache(rec, kHoldings, &rows, &holdingsSlot, kSlotIndex, TRUE);
  bool timedOut = stalls_.AfterRequest(rec);
  if (!timedOut) {
    Trace(kTextFunds);
    rec->dwLastFundsQuery = GetTickCount();
    GetVipCache(rec, kFunds, &rows, &fundsSlot, kSlotIndex, TRUE);
    timedOut = stalls_.AfterRequest(rec);
  }
  if (timedOut) {
    // The host left a query unanswered: the other accounts come first, and
    // this one takes the same step when it is next due.
    rec->nFundsQueryState = state;
    rec->dwLastFundsQuery = GetTickCount();
    return !Stopping();
  }
  Trace(kTextParse);
  int changed = 0;
  int substantial = 0;
  ParseZjGfAnswer(rec, holdingsSlot, fundsSlot, &changed, &substantial);
  if (Stopping()) return false;

  IAddinPort* port = rec->pPort;
  if (rec->nUserMode == 0 && port) {
    TraceMain("zjcx...111");
    host::StockStatusRecord status = {};
    port->ReadStockData("", 0, host::kStockDataStatus, &status, 1, 0, 0, 0, 0);
    if (rec->bSpecRef && status.specialRefresh != 0) port->SetStateValue(host::kStateSpecialRefresh, 0);
    TraceMain("zjcx...222");
    const char* account = rec->szAccountId.c_str();
    if (IHelper* vip = port->GetHelper(host::kHelperVip)) host::VipAccountNotice34(vip, rec->nKind, account);
    if (IHelper* policy = port->GetHelper(host::kHelperPolicy)) host::PolicyNotice26(policy, rec->nKind, account);
    if (Stopping()) return false;
  }

  if (stockListDue_ && rec->nParam500 != 0) {
    int listSlot = 0;
    GetVipCache(rec, kStockListQuery, &rows, &listSlot, kSlotIndex, TRUE);
    LoadStockList(rec, listSlot);
    int slot1122 = 0;
    GetVipCache(rec, kQuery1122, &rows, &slot1122, kSlotIndex, TRUE);
    stockListDue_ = false;
  }

  if (!Stopping()) ParseAnswerFields(rec, fundsSlot);
  return true;
}

void FundsWorker::Unpin() {
  if (pinned_ && pin_ == FALSE) PinAccount(pinned_, &pin_);
  pinned_ = nullptr;
}

}  // namespace

bool InWorkerQueryHours(const ClientInfo* rec, const SYSTEMTIME& now) {
  const int hhmm = now.wHour * 100 + now.wMinute;
  if (hhmm < 900 || hhmm > 1530) return false;
  if (rec->nKind == host::kKindFutures && (now.wHour < rec->nStartScTime || now.wHour >= rec->nStopScTime))
    return false;
  if (rec->nQueryTimeFlag != 0) return true;
  if (now.wDayOfWeek == 0 || now.wDayOfWeek == 6) return false;
  switch (now.wHour) {
    case 9: return now.wMinute >= 10;
    case 10:
    case 13:
    case 14: return true;
    case 11: return now.wMinute <= 45;
    case 12: return now.wMinute >= 35;
    case 15: return now.wMinute <= 20;
    default: return false;
  }
}

UINT FundsThread(void* /*param*/) {
  try {
    FundsWorker worker;
    return worker.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...ZJCX EXCEPT");
    return 0;
  }
}
