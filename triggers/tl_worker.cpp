#include "triggers/tl_worker.h"

#include <cstring>
#include <exception>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/worker_waits.h"
#include "host/addin_port.h"
#include "host/helper.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/paired_index.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "triggers/subscribe_codes.h"

namespace {

constexpr UINT kTextWorkerEnds = 10983;  // "退出套利处理线程..."
constexpr int kConfirmBlockSize = 108;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }


// What the pass needs of a paired order, read under PairedOrderLock.
struct TlView {
  TlInfo* info = nullptr;
  int tlbh = 0;
  int op = 0;
  std::string zjzh[2];
  int qsid[2] = {0, 0};
  int lastRefresh = 0;
  // Parts the paired order needs at the goal: one per account it names.
  int expectedParts = 1;
};

// The record still is paired order tlbh of the list (the list is reloaded
// or freed only around logins and logouts).
bool StillListed(TlInfo* info, int tlbh) REQUIRES(PairedOrderLock) {
  ScopedLock index(PairedOrderInfoLock);
  return FindTlInfo(tlbh) == info;
}

bool ViewOf(TlInfo* info, TlView& v) {
  ScopedLock lock(PairedOrderLock);
  v.info = info;
  v.tlbh = info->tlbh;
  if (!StillListed(info, v.tlbh)) return false;
  v.op = info->ntloperator;
  v.zjzh[0] = info->Zjzh1;
  v.zjzh[1] = info->Zjzh2;
  v.qsid[0] = info->qsid1;
  v.qsid[1] = info->qsid2;
  v.lastRefresh = info->nUnstored;
  // Legs of the same kind in two accounts still leave a part in each
  // account: the paired order is done only when both are.
  v.expectedParts = (v.qsid[0] == v.qsid[1] && v.zjzh[0] == v.zjzh[1]) ? 1 : 2;
  return true;
}

bool NamesAccount(const TlView& v, const ClientInfo* rec) {
  for (int i = 0; i < 2; ++i) {
    if (rec->nKind == v.qsid[i] && rec->szRequestAccount == v.zjzh[i]) return true;
  }
  return false;
}

// Records the paired order's new state and stores the list, unless a request
// changed its operator meanwhile.
void EndPaired(const TlView& v, IAddinPort* port, int status) {
  ScopedLock lock(PairedOrderLock);
  if (!StillListed(v.info, v.tlbh) || v.info->ntloperator != v.op) return;
  v.info->ntloperator = 0;
  v.info->tl_status = static_cast<signed char>(status);
  if (g_bPairedOrdersLoaded.load() != 0) ExchangeVipzhtlList(port, FALSE);
}

void StoreParts(ClientInfo* rec) {
  ScopedLock map(*rec->pTlMapLock);
  ScopedLock list(*rec->pTlWtLock);
  ExchangeTlwtList(rec, FALSE);
}

// Asks the other add-in's service 76 whether the account's part of paired
// order tlbh counts as opened. Only a well-formed answer of exactly 0 does:
// the answer starts as not confirmed, and an answer that reports another
// size is not taken.
bool ConfirmOpened(ClientInfo* rec, int tlbh) {
  if (!rec->pPort) return false;
  IHelper* service = rec->pPort->GetHelper(Format("DorvaGN.FN%d", kTlConfirmService).c_str());
  if (!service) return false;
  unsigned char in[kConfirmBlockSize] = {};
  const std::uint32_t number = static_cast<std::uint32_t>(tlbh);
  const std::uint32_t kind = static_cast<std::uint32_t>(rec->nKind);
  std::memcpy(in, &number, 4);
  std::memcpy(in + 4, &kind, 4);
  PutField(reinterpret_cast<char*>(in + 8), 100, rec->szAccountId);
  int answer = -1;
  int answerSize = static_cast<int>(sizeof answer);
  service->CallService(reinterpret_cast<INT_PTR>(in), kConfirmBlockSize, reinterpret_cast<INT_PTR>(&answer),
                       reinterpret_cast<INT_PTR>(&answerSize), 0);
  return answerSize == static_cast<int>(sizeof answer) && answer == 0;
}

// After the part's legs: the part reaches the operator's goal when nothing
// is pending any more.
void FinishPart(ClientInfo* rec, TlWtRecord* part, int noperator, const TlPartPending& pending,
                TlPassShared& pass) {
  int goal = 0;
  if (noperator == 1 && !pending.open) {
    if (ConfirmOpened(rec, part->tlbh)) goal = 2;
  } else if (noperator == 2 && !pending.close) {
    // A leg given up leaves its shares held: the part says so (ended), not
    // closed out.
    goal = pending.givenUp ? 6 : 4;
  } else if (noperator == 3 && !pending.end) {
    goal = 6;
  }
  if (goal == 0) return;
  {
    ScopedLock map(*rec->pTlMapLock);
    part->noperator = 0;
    part->ntlstatus = goal;
  }
  StoreParts(rec);
  rec->bRefreshData = 1;
  rec->bRefreshFunds = 1;
  pass.refreshAsked = true;
}

struct PairedPass {
  TlView view;
  TlPassShared shared;
  int finishedParts = 0;
  bool givenUp = false;  // a part of the close out ended given up
  bool ended = false;

  // A part at the goal (status); a close out with a part given up ends the
  // paired order as given up (6): its stored state says shares are held.
  void CountFinished(ClientInfo* rec, int status) {
    if (ended) return;
    givenUp = givenUp || (view.op == 2 && status == 6);
    if (++finishedParts >= view.expectedParts) {
      EndPaired(view, rec->pPort, givenUp ? 6 : status);
      ended = true;
    }
  }
};

// The parts of one paired order in one pinned account.
void WorkOnAccount(ClientInfo* rec, PairedPass& paired, TlLegMemory& memory) {
  rec->bTlHoldingsRequest = 1;
  RefreshIfDue(rec, paired.shared);
  const int op = paired.view.op;
  TlWtRecord* parts[kTlCollectCapacity] = {};
  const int n = CollectTlWtRecords(rec, parts, paired.view.tlbh);
  if (n == 0 && op == 3) paired.CountFinished(rec, 6);
  for (int i = 0; i < n && !Stopping() && Usable(rec); ++i) {
    Sleep(1);
    TlWtRecord* part = parts[i];
    if (!part) continue;
    int noperator = 0;
    int status = 0;
    {
      ScopedLock map(*rec->pTlMapLock);
      status = part->ntlstatus;
      if (op >= 1 && op <= 3) {
        // A close out ends at 4, or at 6 when a leg was given up.
        if (status == op * 2 || (op == 2 && status == 6)) {
          noperator = -1;
        } else {
          part->noperator = op;
        }
      }
      if (noperator == 0) noperator = part->noperator;
    }
    if (noperator == -1) {
      paired.CountFinished(rec, status);
      continue;
    }
    TlPartPending pending;
    RunTlLegs(rec, part, noperator, pending, paired.shared, memory);
    if (Stopping()) return;
    FinishPart(rec, part, noperator, pending, paired.shared);
  }
}

void WorkOnPaired(TlInfo* info, ClientInfo** accounts, int count, TlLegMemory& memory) {
  PairedPass paired;
  if (!ViewOf(info, paired.view)) return;
  paired.shared.lastRefresh = paired.view.lastRefresh;
  const int today = fyx::LocalDateNumber();
  for (int i = 0; i < count && !Stopping(); ++i) {
    Sleep(1);
    ClientInfo* rec = accounts[i];
    if (!rec || rec->nTradeDate.load() != today || !NamesAccount(paired.view, rec)) continue;
    WriteTraceLogLock("exit lock TRUE...60");
    int pin = TRUE;
    if (!PinAccount(rec, &pin)) {
      WriteTraceLogLock("exit lock FALSE...60_logout");
      continue;
    }
    try {
      WorkOnAccount(rec, paired, memory);
      WriteTraceLogLock("exit lock FALSE...60-1");
    } catch (const std::exception&) {
      // One account's failure ends only this account's turn.
      WriteTraceLogLock("exit lock FALSE...viptl EXCEPT");
    }
    PinAccount(rec, &pin);
  }
  if (paired.shared.refreshAsked) {
    {
      ScopedLock lock(PairedOrderLock);
      if (StillListed(info, paired.view.tlbh)) info->nUnstored = fyx::CrtTime32(fyx::CrtTime());
    }
    g_bFillsWake = 1;
    g_bFundsWake = 1;
  }
  if (paired.shared.orderSync) g_bOrderSync = 1;
}

}  // namespace

int CollectActiveTlInfos(TlInfo** out) {
  if (!out) return 0;
  int n = 0;
  ScopedLock lock(PairedOrderLock);
  for (TlInfo& info : PairedOrderList) {
    if (n >= kTlCollectCapacity || Stopping()) break;
    if (info.tl_status == 4 || info.tl_status == 6 || info.ntloperator == 0) continue;
    out[n++] = &info;
    Sleep(1);
  }
  return n;
}

int CollectTlWtRecords(ClientInfo* rec, TlWtRecord** out, int tlbh) {
  if (!rec || !out) return 0;
  int n = 0;
  ScopedLock lock(*rec->pTlWtLock);
  for (TlWtRecord* part : rec->TlWtList) {
    if (n >= kTlCollectCapacity || Stopping() || rec->bLoggedIn.load() == 0) break;
    if (tlbh != -1 && part->tlbh != tlbh) continue;
    out[n++] = part;
    Sleep(1);
  }
  return n;
}

void RunTlPass(TlLegMemory& memory) {
  if (g_bPresetWorkerStarted.load() == 0) CollectSubscribeCodes();
  TlInfo* infos[kTlCollectCapacity] = {};
  const int n = CollectActiveTlInfos(infos);
  ClientInfo* snapshot[kSnapshotCapacity] = {};
  ClientInfo* accounts[kSnapshotCapacity] = {};
  int count = 0;
  if (n > 0 && !Stopping()) {
    const int taken = SnapshotAccounts(snapshot, kSnapshotCapacity);
    for (int i = taken - 1; i >= 0; --i) {
      if (snapshot[i] && snapshot[i]->bLoggedIn.load() != 0) accounts[count++] = snapshot[i];
    }
  }
  for (int i = 0; i < n && !Stopping(); ++i) {
    Sleep(10);
    if (infos[i]) WorkOnPaired(infos[i], accounts, count, memory);
  }
}

UINT TlWorkerProc(void*) {
  TlLegMemory memory;
  for (;;) {
    if (Stopping()) {
      WriteTraceLog(GetResString(nullptr, kTextWorkerEnds));
      return 0;
    }
    RunTlPass(memory);
    WaitFillsWakeSettled(10);
  }
}
