/*
 * Runs the thread that keeps the logged-in accounts' orders, fills, holdings and funds current.
 * Each pass walks a snapshot of the accounts from last to first, and an account that is due is
 * pinned, queried through the request layer and unpinned again. Growth of the account's counters
 * since the last look becomes flags, which drive the list refreshes sent to the panels and the
 * change states set at the host. An answer that is too slow is parked and collected on a later
 * pass, so that one slow account doesn't hold up the rest. Apart from the account records and
 * global flags, the state belongs to this one thread and needs no lock.
 */
#include "accounts/fills_worker.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/funds_holdings.h"
#include "accounts/funds_worker.h"
#include "accounts/pass_timing.h"
#include "accounts/request_layer.h"
#include "accounts/stalled_accounts.h"
#include "accounts/worker_waits.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/message_queue.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

// How long one account's query may hold the worker; an answer that takes
// longer is taken at the account's next turn (the query stays out).
constexpr DWORD kWorkerAnswerWaitMs = 2000;

constexpr UINT kTextStart = 10799;          // "进入增量成交线程..."
constexpr UINT kTextAllOrders = 10800;      // "查所有委托..."
constexpr UINT kTextFirstFills = 10801;     // "第一次查所有成交..."
constexpr UINT kTextPushFills = 10802;      // "数据推送，查增量成交..."
constexpr UINT kTextPushFillsMore = 10803;  // "数据推送，查增量成交，一直到查不到..."
constexpr UINT kTextNewFills = 10804;       // "查增量成交..."
constexpr UINT kTextHoldings = 10808;       // "查股份..."
constexpr UINT kTextFunds = 10809;          // "查资金"
constexpr UINT kTextParse = 10810;          // "分析资金股份"
constexpr UINT kTextWarrantRefresh = 10811;
constexpr UINT kTextVipRefresh = 10814;
constexpr UINT kTextFirstHoldings = 10815;
constexpr UINT kTextFirstFunds = 10816;
constexpr UINT kTextFirstParse = 10817;
constexpr UINT kTextFirstWarrant = 10818;
constexpr UINT kTextFirstVip = 10821;
constexpr UINT kTextExit = 10822;           // "退出增量成交线程..."

// Value of nFillsQueryState from the daily reset until the account's first complete step. A step
// cut short by a failed order query or a time-out leaves it in place, so the whole first load is
// repeated.
constexpr int kFirstStepOfDay = 4;
constexpr int kStepDone = 1;
// CjRefreshSpan counts units of 100 ms, so a span below 5 means an interval under 500 ms.
constexpr int kFastModeBelow = 5;   // fills intervals below this select fast mode
constexpr DWORD kDuePeriodMs = 3000;
constexpr DWORD kPushRetryMs = 3000;
constexpr int kHoldingsIntervalCap = 300;  // seconds; the back-off stops just above it
constexpr int kSlotIndex = 0;              // the fills worker's pooled client
// The same packing as ListFlags(2, 1): fills 2 in the low word, holdings 1 in the high word.
constexpr LPARAM kFullRefreshLParam = 0x10002;

enum Query { kHoldings = 0, kFunds = 1, kOrders = 2, kFills = 3 };
enum Seen { kSeenWt = 0, kSeenCj = 1, kSeenCjRecord = 2, kSeenFinished = 3 };

bool Stopping() { return g_bExit.load() != 0; }

void Trace(UINT id) { TraceMain(GetResString(nullptr, id)); }

void TraceFlags(UINT id, int orders, int fills, int holdings) {
  TraceMain(Format(GetResString(nullptr, id), orders, fills, holdings));
}


int Now32() { return fyx::CrtTime32(fyx::CrtTime()); }

bool Usable(const ClientInfo* rec) { return rec->bLoggedIn && rec->bReady; }

// A wake that came while this account was being queried keeps the request standing. Without it the
// woken pass that follows would turn the account down in IsDue.
void ClearRefreshUnlessWokenAgain(ClientInfo* rec) {
  if (!g_bFillsWake) rec->bRefreshData = 0;
}

LPARAM ListFlags(int fills, int holdings) {
  return static_cast<LPARAM>((static_cast<DWORD>(holdings) << 16) | (static_cast<DWORD>(fills) & 0xFFFF));
}

// Takes a counter that grew since the worker last saw it.
bool TakeGrown(const std::atomic<int>& count, std::atomic<int>& seen) {
  // The count is read once, so an increment made by another thread after this line is still above
  // the stored value and is found next time. With seen 7 and count 9 the result is true and seen
  // becomes 9; an equal or lower count changes nothing.
  const int now = count.load();
  if (now <= seen.load()) return false;
  seen = now;
  return true;
}

// A change refresh, or the full reload while the panel's flag asks for it
// (the flag is cleared after the send).
void SendListRefresh(HWND panel, std::atomic<int>& fullFlag, UINT traceId, int orders, int fills, int holdings) {
  // 2 asks for a full reload, 1 reports a change and 0 none. The holdings value goes out as given.
  if (fullFlag.load()) orders = fills = 2;
  if (g_bTraceLog) TraceFlags(traceId, orders, fills, holdings);
  SendMessage(panel, WM_LIST_REFRESH, static_cast<WPARAM>(orders), ListFlags(fills, holdings));
  fullFlag = 0;
}

class FillsWorker {
 public:
  UINT Run();

 private:
  using Wait = PassTiming::Wait;
  Wait WaitBeforePass();
  // False when the thread is to end.
  bool Pass();
  // Only shortens the period, so after the walk the next wait fits the account that falls due
  // soonest.
  void LowerPeriod(DWORD ms) {
    if (ms < timing_.passPeriod) timing_.passPeriod = ms;
  }
  void DailyReset(ClientInfo* rec, int today);
  bool IsDue(ClientInfo* rec, const SYSTEMTIME& now);
  // The step of a due account, pinned by the caller; false ends the thread.
  enum class Step { kNext, kStop };
  Step QueryStep(ClientInfo* rec);
  // False when the step is to end early (the account is unpinned then).
  bool FillsSequence(ClientInfo* rec);
  void PushedFills(ClientInfo* rec, bool& firstRequest);
  void DetectChanges(ClientInfo* rec);
  void HoldingsAndFunds(ClientInfo* rec, int* changed, int* substantial);
  // The helpers' account notices after a change (in substance or not).
  void HostHelpers(ClientInfo* rec, int substantial);
  void WarrantRefresh(ClientInfo* rec);
  bool EndOfPass();
  bool FirstLoad(ClientInfo* rec);
  bool Pin(ClientInfo* rec);
  void Unpin();
  // GetVipCache with the worker's slot index, waiting only
  // kWorkerAnswerWaitMs: a query still out then is parked for the account's
  // next turn and ends the step as it stood.
  BOOL Query(ClientInfo* rec, int which, int* rows, int* slot, BOOL select) {
    ParkedQuery park;
    const BOOL ok = GetVipCacheParking(rec, which, rows, slot, kSlotIndex, select, kWorkerAnswerWaitMs, &park);
    if (park.job != nullptr) {
      // The map keeps at most one query per account, so whatever the entry still holds is dropped
      // before it is overwritten.
      Parked& p = parked_[rec];
      DropParkedQuery(&p.query);
      p = Parked{rec->szAccountId, park};
      stepTimedOut_ = true;
      return ok;
    }
    if (!stepTimedOut_ && stalls_.AfterRequest(rec)) stepTimedOut_ = true;
    return ok;
  }
  // True when rec is to be passed over: its parked query is still out, or
  // ran out now (the back-off starts). An answer that came is taken first.
  bool WaitsForParked(ClientInfo* rec);
  // Parked queries of accounts no longer in the snapshot (or all) dropped.
  void DropParked(int snapshotCount);
  void DropAllParked();

  // Thread state.
  PassTiming timing_;
  // Passed to PinAccount by address: Pin sets it to TRUE to ask for a pin, and Unpin calls again
  // only while it reads FALSE.
  int pin_ = TRUE;
  ClientInfo* pinned_ = nullptr;
  int orderSlot_ = 0;
  int fillsSlot_ = 0;
  bool stepTimedOut_ = false;  // a query of the current account step got no answer
  StalledAccounts stalls_;     // accounts skipped after a time-out
  struct Parked {
    std::string account;  // a later record at a freed one's address is not it
    ParkedQuery query;
  };
  std::map<const ClientInfo*, Parked> parked_;
  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);

  // Per-pass state.
  int wtFlag_ = 0;   // warrant panel orders flag
  int vipWtFlag_ = 0;
  int cjFlag_ = 0;
  int gfFlag_ = 0;
  bool notesOrders_ = false;
  bool notesFills_ = false;
  bool notesFinished_ = false;
  bool firstOfDay_ = false;
  bool ordersRefresh_ = false;  // OrdersRefreshFlag, taken by this pass
  ClientInfo* current_ = nullptr;  // the active account, when visited
  IAddinPort* lastQueriedPort_ = nullptr;
  int lastVisitedUserMode_ = 0;
};

UINT FillsWorker::Run() {
  Trace(kTextStart);
  for (;;) {
    const Wait w = WaitBeforePass();
    if (w == Wait::kStop) break;
    if (w == Wait::kAgain) continue;
    bool goOn = true;
    try {
      goOn = Pass();
    } catch (...) {
      // A throw can leave the account pinned. DailyReset waits for a pin count of 0, so a pin kept
      // here would make it wait without end at the next change of day.
      if (pinned_) {
        TraceLock("exit lock FALSE...ZLCJ EXCEPT");
        Unpin();
      }
      if (Stopping()) break;
      Sleep(10);
      continue;
    }
    if (!goOn || Stopping()) break;
  }
  // Also gives back the pin that FirstLoad keeps when it returns early because the module stops;
  // with nothing pinned it does nothing.
  Unpin();
  DropAllParked();
  Trace(kTextExit);
  return 0;
}

FillsWorker::Wait FillsWorker::WaitBeforePass() { return timing_.Next(g_nFillsPeriod, g_bFillsWake, &WaitFillsWakeEarly); }

bool FillsWorker::Pass() {
  wtFlag_ = vipWtFlag_ = cjFlag_ = gfFlag_ = 0;
  notesOrders_ = notesFills_ = notesFinished_ = firstOfDay_ = ordersRefresh_ = false;
  current_ = nullptr;
  lastQueriedPort_ = nullptr;
  lastVisitedUserMode_ = 0;

  const int n = SnapshotAccounts(snapshot_.data(), static_cast<int>(snapshot_.size()));
  timing_.passPeriod = static_cast<DWORD>(g_nFillsPeriod.load()) * 100;
  ClientInfo* const currentAccount = CurrentAccount();
  // Has to come before the walk: a record that has left the snapshot may be gone, so its pointer
  // is only compared and never followed.
  DropParked(n);
  for (int i = n - 1; i >= 0; --i) {
    if (Stopping()) return false;
    Sleep(10);
    ClientInfo* rec = snapshot_[i];
    if (!rec || !rec->bLoggedIn) continue;
    if (WaitsForParked(rec)) continue;
    // A host that leaves one account unanswered must not cost the others a
    // time-out every pass.
    if (stalls_.Skips(rec, GetTickCount())) continue;
    // Set before the due check, so the first load at the end of the pass also reaches an active
    // account whose fills were not due.
    if (rec == currentAccount) current_ = rec;
    lastVisitedUserMode_ = rec->nUserMode;

    SYSTEMTIME now{};
    GetLocalTime(&now);
    DailyReset(rec, fyx::DateNumber(now));
    if (Stopping()) return false;
    if (!IsDue(rec, now)) continue;
    if (QueryStep(rec) == Step::kStop) return false;
  }
  return EndOfPass();
}

void FillsWorker::DailyReset(ClientInfo* rec, int today) {
  // Runs ahead of IsDue because the state set here makes the account due whatever the hour or the
  // elapsed time. A clock set back to an earlier day resets nothing.
  if (today <= rec->nTradeDate) return;
  rec->nFillsQueryState = kFirstStepOfDay;
  rec->nFundsQueryState = kFirstStepOfDay;
  while (!Stopping()) {
    bool reset = false;
    {
      // The pin count is tested and the account reset under one hold of the lock. While another
      // thread has the account pinned, the loop releases the lock, sleeps 10 ms and looks again.
      // The trade date moves only together with the reset, so a stop during the wait leaves the
      // day still to be reset.
      ScopedLock lock(*rec->pPinLock);
      if (rec->nPinCount == 0) {
        AccountExit1(rec);
        ResetAccountQueryState(rec);
        rec->nTradeDate = today;
        reset = true;
      }
    }
    if (reset) {
      if (!Stopping() && rec->pPort && rec->nUserMode == 0) rec->pPort->SetStateValue(host::kStateOrdersChanged, 0);
      return;
    }
    Sleep(10);
  }
}

bool FillsWorker::IsDue(ClientInfo* rec, const SYSTEMTIME& now) {
  const bool firstOfDay = rec->nFillsQueryState == kFirstStepOfDay;
  if (!timing_.woken && !firstOfDay) {
    // Unsigned subtraction stays right when the tick count wraps: 0x100 minus 0xFFFFFF00 gives 512
    // ms.
    const DWORD elapsed = timing_.passStart - rec->dwLastFillsQuery;
    // Such an account follows its own span alone, without the query hours or the holdings
    // interval. With a span of 20 and 1500 ms elapsed it is not due, and the pass period drops to
    // 500 ms at most.
    if (rec->bSpecRef) {
      const DWORD p = static_cast<DWORD>(rec->CjRefreshSpan.load()) * 100;
      if (elapsed < p) {
        LowerPeriod(p - elapsed);
        return false;
      }
      LowerPeriod(p);
      return true;
    }
    if (!InWorkerQueryHours(rec, now)) return false;
    // Holdings that have run out their interval make the account due even if its last fills query
    // is less than 3 seconds old; futures accounts are left out.
    if (Now32() - rec->nLastHoldingsQuery >= rec->nHoldingsInterval && rec->nKind != host::kKindFutures) return true;
    const int span = rec->CjRefreshSpan;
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

  // A wake ends the holdings back-off of each account that gets this far, including those turned
  // down just below. In a woken pass only accounts with a refresh request or a first step of the
  // day are queried.
  if (timing_.woken) rec->nHoldingsInterval = rec->nBackoffStep.load();
  if (firstOfDay) {
    firstOfDay_ = true;
  } else if (!rec->bRefreshData) {
    return false;
  }
  LowerPeriod(kDuePeriodMs);
  if (firstOfDay) WaitFundsWake(10);
  return true;
}

FillsWorker::Step FillsWorker::QueryStep(ClientInfo* rec) {
  // Stamped before the pin is tried, so an account that can't be pinned has also used its turn.
  rec->dwLastFillsQuery = GetTickCount();
  TraceMain(rec->szAccountId);
  if (!Pin(rec)) return Step::kNext;
  lastQueriedPort_ = rec->pPort;
  stepTimedOut_ = false;

  const bool firstOfDay = rec->nFillsQueryState == kFirstStepOfDay;
  // Fills are applied to cached orders, so the day begins with the full order list; fills that
  // came first would only be parked. If this query fails the state isn't advanced, and the account
  // begins here again.
  if (firstOfDay) {
    gfFlag_ = 1;
    Trace(kTextAllOrders);
    int rows = 0;
    if (!Query(rec, kOrders, &rows, &orderSlot_, TRUE)) {
      TraceLock("exit lock FALSE...17-8");
      Unpin();
      return Stopping() ? Step::kStop : Step::kNext;
    }
  }

  FillsSequence(rec);
  if (Stopping()) {
    TraceLock("exit lock FALSE...17-9");
    Unpin();
    return Step::kStop;
  }
  // Leaving before DetectChanges keeps the last-seen counters as they were, so whatever did arrive
  // is reported by the next step that completes. The query time is stamped again because the wait
  // itself may have taken 2000 ms; counted from the start of the step, the account would be due
  // again after only 1000 ms more.
  if (stepTimedOut_) {
    // The host left a query unanswered: the other accounts come first, and
    // this one is asked again, unchanged, when it is next due.
    rec->dwLastFillsQuery = GetTickCount();
    TraceLock("exit lock FALSE...17-timeout");
    Unpin();
    return Step::kNext;
  }
  if (!Usable(rec)) {
    TraceLock("exit lock FALSE...17-10");
    Unpin();
    ClearRefreshUnlessWokenAgain(rec);
    return Step::kNext;
  }

  // The order matters: gfFlag_ set here can make HoldingsAndFunds query, and WarrantRefresh then
  // sends the flags left by both.
  DetectChanges(rec);
  int changed = 0;
  int substantial = 0;
  HoldingsAndFunds(rec, &changed, &substantial);
  if (Stopping()) {
    Unpin();
    return Step::kStop;
  }
  WarrantRefresh(rec);
  if (changed) HostHelpers(rec, substantial);
  TraceLock("exit lock FALSE...17-13");
  Unpin();
  return Stopping() ? Step::kStop : Step::kNext;
}

bool FillsWorker::FillsSequence(ClientInfo* rec) {
  bool firstRequest = true;
  // Function kFills, or a record with nNewQueryProbe at 1, is done after one answer. Other hosts
  // give their fills in pages and are asked until a page is empty: pages of 100, 100 and 40 rows
  // take four requests, of which only the first passes TRUE for select.
  for (;;) {
    if (Stopping()) return false;
    if (!Usable(rec) || IsKind36Off(rec)) return true;
    int rows = 0;
    if (rec->nFillsQueryState == kFirstStepOfDay) {
      Trace(kTextFirstFills);
      const BOOL ok = Query(rec, kFills, &rows, &fillsSlot_, firstRequest ? TRUE : FALSE);
      firstRequest = false;
      if (ok && rows > 0 && rec->nNewQueryProbe != 1 && rec->nFillsFunc != host::fn::kFills) continue;
      return true;
    }
    if (rec->bPushActive && rec->bPushRefresh) {
      // Cleared before the query, so a push that arrives while the query runs is kept for the next
      // turn.
      rec->bPushRefresh = 0;
      PushedFills(rec, firstRequest);
      return true;
    }
    Trace(kTextNewFills);
    const BOOL ok = Query(rec, kFills, &rows, &fillsSlot_, firstRequest ? TRUE : FALSE);
    firstRequest = false;
    if (!ok) return true;
    if (rows == 0) {
      // An empty answer doesn't tell whether an order was cancelled. Only when both column states
      // are set and a cancellation has already been met among the fills can the order query be
      // left out.
      if (!(rec->nCol146State != 0 && rec->nCol155State != 0 && rec->bCancelInFills != 0))
        Query(rec, kOrders, &rows, &orderSlot_, TRUE);
      return true;
    }
    if (rec->nFillsFunc == host::fn::kFills || rec->nNewQueryProbe == 1) return true;
  }
}

void FillsWorker::PushedFills(ClientInfo* rec, bool& firstRequest) {
  int rows = 0;
  if (rec->nFillsFunc == host::fn::kFills) {
    Trace(kTextPushFills);
    Query(rec, kFills, &rows, &fillsSlot_, firstRequest ? TRUE : FALSE);
    firstRequest = false;
    return;
  }
  // A pushed notice may come before the host can show the fill: ask again
  // for a while until it does.
  const DWORD start = GetTickCount();
  int total = 0;
  bool ok = true;
  // Stops at the first rows, on a failed query, or once 3000 ms have passed since the start. Each
  // try passes TRUE for select; the loop further down then fetches the remaining pages with FALSE
  // until one is empty.
  for (;;) {
    Trace(kTextPushFills);
    ok = Query(rec, kFills, &rows, &fillsSlot_, TRUE) != FALSE;
    firstRequest = false;
    if (!ok) break;
    total += rows;
    if (rows != 0 || rec->nNewQueryProbe == 1 || rec->bPushHold || GetTickCount() - start >= kPushRetryMs) break;
    if (!WaitFillsWakeEarly(10)) break;
    if (Stopping() || !Usable(rec)) break;
  }
  rec->bPushHold = 0;
  if (!ok || total == 0) return;
  for (;;) {
    if (Stopping() || !Usable(rec)) return;
    Trace(kTextPushFillsMore);
    if (!Query(rec, kFills, &rows, &fillsSlot_, FALSE)) return;
    if (rows == 0 || rec->nNewQueryProbe == 1) return;
  }
}

void FillsWorker::DetectChanges(ClientInfo* rec) {
  // Starts afresh for each account because the warrant panel is refreshed within the account's own
  // step. The other flags add up over the pass, since EndOfPass sends them for all its accounts
  // together.
  wtFlag_ = 0;
  const int c = rec->nWtCount;
  const int s = rec->nLastSeen[kSeenWt];
  // An order query dated rows: the pass that sees it takes it, and every
  // account it visits from then on counts as having new orders.
  if (OrdersRefreshFlag.exchange(0) != 0) ordersRefresh_ = true;
  const bool ordersRefresh = ordersRefresh_;
  if (c > s || ordersRefresh) {
    // Orders counted as a panel's own don't trigger a refresh of that panel. With 10 seen, 12 now
    // and nPanelOrders[0] at 2, the warrant flag stays 0 because 12 is not above 12, while the VIP
    // flag is set if its own counts are 0. The counts are zeroed below so that they are deducted
    // only once.
    const int ownWarrant = rec->nPanelOrders[0];
    const int ownVip = rec->nPanelOrders[1] + rec->nPanelOrders[3];
    if (c > s + ownWarrant || ordersRefresh) wtFlag_ = 1;
    if (c > s + ownVip || ordersRefresh) vipWtFlag_ = 1;
    rec->nLastSeen[kSeenWt] = c;
    for (auto& own : rec->nPanelOrders) own = 0;
    notesOrders_ = true;
    gfFlag_ = 1;
  }
  if (TakeGrown(rec->nCjCount, rec->nLastSeen[kSeenCj])) {
    notesFills_ = true;
    gfFlag_ = 1;
    wtFlag_ = 1;
    vipWtFlag_ = 1;
    cjFlag_ = 1;
  }
  // ApplyLocked adds one here for each fill it applies. Growth of this counter alone refreshes
  // fills and holdings but leaves the order flags as they are.
  if (TakeGrown(rec->nCjRecordCount, rec->nLastSeen[kSeenCjRecord])) {
    notesFills_ = true;
    cjFlag_ = 1;
    gfFlag_ = 1;
  }
  if (TakeGrown(rec->nFinishedWtCount, rec->nLastSeen[kSeenFinished])) {
    notesFinished_ = true;
    wtFlag_ = 1;
    vipWtFlag_ = rec->bCancelInFills == 1 ? 1 : 2;
  }
  const HWND warrant = g_hQzPanel.load();
  if (warrant && rec->bCurrent) {
    if (g_bQzFirstQuery) {
      gfFlag_ = 1;
      wtFlag_ = 2;
      cjFlag_ = 2;
    } else if (cjFlag_) {
      // Posted, not sent: the worker goes straight on to the holdings queries without waiting for
      // the panel.
      PostMessage(warrant, WM_CJ_REFRESH, 0, 0);
    }
  }
}

void FillsWorker::HoldingsAndFunds(ClientInfo* rec, int* changed, int* substantial) {
  const int state = rec->nFillsQueryState;
  bool due = false;
  if (state != kFirstStepOfDay) {
    const int now = Now32();
    if (now - rec->nLastHoldingsQuery >= rec->nHoldingsInterval) {
      due = true;
      rec->nLastHoldingsQuery = now;
    }
  }
  // Once the first step is done, a query needs a reason: the interval ran out, this pass saw a
  // change, a refresh or holdings request stands, the span is in the fast range, or no first
  // analysis exists yet.
  const bool run = due || state == kFirstStepOfDay ||
                   (state == kStepDone && (gfFlag_ == 1 || rec->bRefreshData || rec->CjRefreshSpan < kFastModeBelow)) ||
                   rec->bTlHoldingsRequest || !rec->bFirstAnalysisDone;
  if (run) {
    if (state == kFirstStepOfDay) rec->nLastHoldingsQuery = Now32();
    rec->bTlHoldingsRequest = 0;
    const int span = SettingValue(SysSettings.GFSPAN);
    if (span > 0) Sleep(static_cast<DWORD>(span) * 100);
    int rows = 0;
    int holdingsSlot = 0;
    int fundsSlot = 0;
    if (!IsKind36Off(rec)) {
      Trace(kTextHoldings);
      Query(rec, kHoldings, &rows, &holdingsSlot, TRUE);
    }
    // If holdings went unanswered, funds are not asked for, which spares a second wait on the same
    // host.
    if (!stepTimedOut_) {
      Trace(kTextFunds);
      Query(rec, kFunds, &rows, &fundsSlot, TRUE);
    }
    // Unanswered: the step keeps its state and requests for the next try.
    if (stepTimedOut_) return;
    Trace(kTextParse);
    ParseZjGfAnswer(rec, holdingsSlot, fundsSlot, changed, substantial);
    if (*substantial) {
      gfFlag_ = 1;
      rec->nHoldingsInterval = rec->nBackoffStep.load();
    } else {
      if (rec->bRefreshData && *changed) gfFlag_ = 1;
      // The test comes before the addition, so the interval can pass the cap by up to one step:
      // with a step of 30 it grows 30, 60 and so on to 300, then to 330, and stays there until it
      // is reset.
      if (rec->nHoldingsInterval <= kHoldingsIntervalCap) rec->nHoldingsInterval += rec->nBackoffStep;
    }
  }
  ClearRefreshUnlessWokenAgain(rec);
  rec->nFillsQueryState = kStepDone;
}

// Both callers still hold the pin, so the record and the account string passed on stay alive
// during the helper calls.
void FillsWorker::HostHelpers(ClientInfo* rec, int substantial) {
  IAddinPort* port = rec->pPort;
  if (!port) return;
  const char* account = rec->szAccountId.c_str();
  IHelper* vip = port->GetHelper(host::kHelperVip);
  IHelper* policy = port->GetHelper(host::kHelperPolicy);
  if (substantial) {
    if (vip) host::VipAccountNotice28(vip, rec->nKind, account);
    if (policy) host::PolicyNotice(policy, rec->nKind, account);
  } else {
    if (vip) host::VipAccountNotice34(vip, rec->nKind, account);
    if (policy) host::PolicyNotice26(policy, rec->nKind, account);
  }
}

void FillsWorker::WarrantRefresh(ClientInfo* rec) {
  const HWND warrant = g_hQzPanel.load();
  if (!warrant || !rec->bCurrent || (!wtFlag_ && !gfFlag_ && !cjFlag_)) return;
  SendListRefresh(warrant, g_bQzFirstQuery, kTextWarrantRefresh, wtFlag_, cjFlag_, gfFlag_);
}

bool FillsWorker::EndOfPass() {
  if (Stopping()) return false;
  const HWND vipPanel = g_hVipPanelWnd.load();
  if (vipPanel && (vipWtFlag_ || gfFlag_ || cjFlag_)) {
    SendListRefresh(vipPanel, g_bVipFirstQuery, kTextVipRefresh, vipWtFlag_, cjFlag_, gfFlag_);
    if (Stopping()) return false;
  }
  // The smart-trading panel works on a group of accounts: its orders part
  // asks it to reload when one of them has cached orders.
  const HWND smartPanel = g_hZnjyPanel.load();
  if (smartPanel && (g_bZnjyFirstQuery || wtFlag_ || vipWtFlag_ || gfFlag_ || cjFlag_)) {
    SendMessage(smartPanel, WM_LIST_REFRESH, (g_bZnjyFirstQuery || wtFlag_ || vipWtFlag_) ? 2 : 0,
                g_bZnjyFirstQuery ? kFullRefreshLParam : ListFlags(cjFlag_, gfFlag_));
    g_bZnjyFirstQuery = 0;
    if (Stopping()) return false;
  }

  // Each state is set once per pass however many accounts changed, through the port of the last
  // account that was queried.
  if (lastQueriedPort_ && lastVisitedUserMode_ == 0) {
    if (notesOrders_ || firstOfDay_) lastQueriedPort_->SetStateValue(host::kStateOrdersChanged, 0);
    if (notesFills_) lastQueriedPort_->SetStateValue(host::kStateFillsChanged, 0);
    if (notesFinished_) lastQueriedPort_->SetStateValue(host::kStateOrdersFinished, 0);
  }
  Sleep(10);

  if (current_) {
    // SendListRefresh clears these flags, so one still set here means that its panel got no list
    // from this pass and needs the full load.
    const bool warrantFirst = g_hQzPanel.load() && g_bQzFirstQuery;
    const bool vipFirst = g_hVipPanelWnd.load() && g_bVipFirstQuery;
    if (warrantFirst || vipFirst || !current_->bFirstAnalysisDone) {
      if (!FirstLoad(current_)) return false;
    }
  }
  return !Stopping();
}

bool FillsWorker::FirstLoad(ClientInfo* rec) {
  // The active account may log out meanwhile; its record lives while pinned.
  if (!Pin(rec)) return !Stopping();
  const int span = SettingValue(SysSettings.GFSPAN);
  if (span > 0) Sleep(static_cast<DWORD>(span) * 100);
  int rows = 0;
  int holdingsSlot = 0;
  int fundsSlot = 0;
  if (!IsKind36Off(rec)) {
    Trace(kTextFirstHoldings);
    // GetVipCache is called directly here, so nothing is parked and stepTimedOut_ is not touched.
    // The early return leaves the account pinned; Run gives the pin back after its loop.
    if (!GetVipCache(rec, kHoldings, &rows, &holdingsSlot, kSlotIndex, TRUE) && Stopping()) return false;
    stalls_.AfterRequest(rec);
  }
  Trace(kTextFirstFunds);
  if (!GetVipCache(rec, kFunds, &rows, &fundsSlot, kSlotIndex, TRUE) && Stopping()) return false;
  stalls_.AfterRequest(rec);
  Trace(kTextFirstParse);
  int changed = 0;
  int substantial = 0;
  ParseZjGfAnswer(rec, holdingsSlot, fundsSlot, &changed, &substantial);
  if (changed) {
    gfFlag_ = 1;
    // A first load sends the lighter notice even when the parse found a change in substance.
    HostHelpers(rec, /*substantial=*/0);
  }
  TraceLock("exit lock FALSE...17-14");
  Unpin();

  const HWND warrant = g_hQzPanel.load();
  if (warrant && g_bQzFirstQuery) {
    // Cleared before the send, so a request raised while the panel handles the message stands for
    // a later pass. The pin is already released, because SendMessage returns only after the panel
    // is finished.
    g_bQzFirstQuery = 0;
    Trace(kTextFirstWarrant);
    SendMessage(warrant, WM_LIST_REFRESH, 2, kFullRefreshLParam);
  }
  const HWND vipPanel = g_hVipPanelWnd.load();
  if (vipPanel && g_bVipFirstQuery) {
    g_bVipFirstQuery = 0;
    Trace(kTextFirstVip);
    SendMessage(vipPanel, WM_LIST_REFRESH, 2, kFullRefreshLParam);
  }
  return !Stopping();
}

bool FillsWorker::WaitsForParked(ClientInfo* rec) {
  auto it = parked_.find(rec);
  if (it == parked_.end()) return false;
  // The map is keyed by address, and a new record may reuse one. The account id shows whether the
  // query belongs to this record; if it doesn't, or the account can't be pinned, the query is
  // dropped and the walk goes on as if none had been out.
  if (it->second.account != rec->szAccountId || !Pin(rec)) {
    DropParkedQuery(&it->second.query);
    parked_.erase(it);
    return false;
  }
  int rows = 0;
  int slot = it->second.query.slot;
  const ParkedQuery::State state = TakeParkedAnswer(rec, &it->second.query, &rows, &slot);
  Unpin();
  if (state == ParkedQuery::kPending) return true;
  parked_.erase(it);
  // Running out of time starts the back-off and passes the account over. Any other finished state
  // returns false, so the account can still take its normal turn in this same pass.
  if (state == ParkedQuery::kTimedOut) {
    TraceLock("exit lock FALSE...17-timeout");
    stalls_.TimedOut(rec, GetTickCount());
    return true;
  }
  if (state == ParkedQuery::kAnswered) stalls_.Answered(rec);
  return false;
}

void FillsWorker::DropParked(int snapshotCount) {
  for (auto it = parked_.begin(); it != parked_.end();) {
    bool present = false;
    for (int i = 0; i < snapshotCount && !present; ++i) present = snapshot_[i] == it->first;
    if (present) {
      ++it;
      continue;
    }
    DropParkedQuery(&it->second.query);
    it = parked_.erase(it);
  }
}

void FillsWorker::DropAllParked() {
  for (auto& [rec, p] : parked_) DropParkedQuery(&p.query);
  parked_.clear();
}

bool FillsWorker::Pin(ClientInfo* rec) {
  TraceLock("exit lock TRUE...17");
  pin_ = TRUE;
  if (!PinAccount(rec, &pin_)) {
    TraceLock("exit lock FALSE...17_logout");
    return false;
  }
  // Set only on success, so an Unpin after a failed Pin has nothing to release.
  pinned_ = rec;
  return true;
}

void FillsWorker::Unpin() {
  if (pinned_ && pin_ == FALSE) PinAccount(pinned_, &pin_);
  pinned_ = nullptr;
}

}  // namespace

UINT FillsThread(void* /*param*/) {
  try {
    FillsWorker worker;
    return worker.Run();
  } catch (...) {
    // Reached by exceptions thrown outside Pass, such as while the worker is being built. They end
    // the thread with 0, since an exception must not leave a thread function.
    TraceLock("exit lock FALSE...ZLCJ EXCEPT");
    return 0;
  }
}
