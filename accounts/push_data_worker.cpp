#include "accounts/push_data_worker.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "module/push_notices.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/message_queue.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

std::unordered_map<std::string, PushJob*> PushJobQueue;
CCriticalSection PushJobLock;
DWORD PushJobSequence = 0;
std::atomic<int> PushSeenFlag{0};

namespace {

// The keys of the queued jobs in the order they were queued: the worker
// applies fills, cancellations and channel changes in the order they came.
std::deque<std::string> PushJobOrder GUARDED_BY(PushJobLock);

// The panels' list refresh: wParam orders flag, lParam fills flag (low word)
// and holdings flag (high word); 0 unchanged, 1 changed, 2 reload.
constexpr UINT kListRefreshMessage = WM_USER + 20999;
constexpr UINT kTextPushExit = 10887;
constexpr int kCjTextBytes = 29;  // texts of a CjInfo, bytes of the 936 form
constexpr int kStateFillsChanged = 1;
constexpr int kStateFinishedChanged = 2;
constexpr int kBuySellCancel = 2;
constexpr int kLastSeenFills = 1;
constexpr int kLastSeenFillRecords = 2;
constexpr int kLastSeenFinished = 3;

bool Stopping() { return g_bExit.load() != 0; }

template <std::size_t N>
void Copy(char (&dst)[N], const std::string& src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src);
}

template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return GetField(field, N);
}


void MarkForRefresh(ClientInfo* rec) {
  rec->bPushRefresh = 1;
  rec->bRefreshData = 1;
  rec->bRefreshFunds = 1;
}

void WakeWorkers() {
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

// A cancellation: fill number "-1", no price, or the cancel flag.
bool IsCancellation(const host::PushOrderBlock& b) {
  return std::strncmp(b.fillNumber, "-1", sizeof b.fillNumber) == 0 || b.price == 0.0 || b.eventType == kBuySellCancel;
}

// Why a job cannot be applied, or null for a sound one.
const char* Defect(const PushJob& job) {
  if (job.kind > kPushKindLast) return "unknown kind";
  if (job.record.size != kPushRecordSize) return "record size";
  if (!Terminated(job.record.identity)) return "account text without terminator";
  if (job.record.identity[0] == '\0') return "no account text";
  if (job.kind != host::kPushOrderEvent) return nullptr;
  const host::PushOrderBlock& b = job.block;
  if (!Terminated(b.orderNumber) || b.orderNumber[0] == '\0') return "no order number";
  if (!Terminated(b.fillNumber)) return "fill number without terminator";
  if (!std::isfinite(b.price) || b.price < 0) return "price";
  if (!IsCancellation(b) && b.quantity < 0) return "negative fill quantity";  // a fill cannot take quantity away
  return nullptr;
}

// The fill as it is chained to the order.
struct PushedFill {
  std::string orderNumber;
  std::string fillNumber;
  bool cancel = false;
  int received = 0;  // the quantity as pushed
  CjData cj;
};

PushedFill ReadFill(const host::PushOrderBlock& b) {
  PushedFill f;
  f.orderNumber = Text(b.orderNumber);
  f.fillNumber = Cut936(Text(b.fillNumber), kCjTextBytes);
  f.received = b.quantity;
  f.cancel = IsCancellation(b);
  CjData& c = f.cj;
  std::uint32_t head[3] = {};
  std::memcpy(head, b.head, sizeof head);
  c.year = static_cast<int>(head[0]);
  c.month = static_cast<int>(head[1]);
  c.day = static_cast<int>(head[2]);
  c.hour = static_cast<int>(b.hour);
  c.minute = static_cast<int>(b.minute);
  c.second = static_cast<int>(b.second);
  Copy(c.cjbh, f.fillNumber);
  c.cjjg = b.price;
  c.cjje = 0;
  c.bHasAmount = 0;
  c.cjsl = f.cancel && b.quantity > 0 ? -b.quantity : b.quantity;
  Copy(c.szPosition, Cut936(Text(b.position), kCjTextBytes));
  c.bsflag = b.eventType;
  Copy(c.szRemark, Cut936(Text(b.remark), kCjTextBytes));
  c.nDecimals = static_cast<int>(b.decimalsFlag);
  c.bValid = 1;
  return f;
}

// What booking a fill on its order changed, for the steps after the order
// lock.
struct Booking {
  bool cancelled = false;  // this cancellation finished the order
  bool closed = false;     // the order counts as closed by this fill
  bool completed = false;  // this fill completed an order that is not finished
  bool markA = false;
  bool markC = false;
  WORD bsflag = 0;
  DWORD sendTick = 0;
  char wtbh[sizeof(WtRecord::wtbh)] = {};
};

class PushWorker {
 public:
  UINT Run();

 private:
  PushJob* TakeJob();
  void Handle(PushJob* job);
  bool ApplyToAccount(ClientInfo* rec, PushJob* job);
  bool ApplyFill(ClientInfo* rec, PushJob* job);
  void Notify(ClientInfo* rec, PushJob* job, bool told);
  void Fallback(const PushJob& job, const std::string& identity, int n);
  static bool Qualifies(const ClientInfo* rec);
  static bool Matches(const ClientInfo* rec, const PushJob& job, const std::string& identity);
  static void NoteLatency(DWORD submitted, DWORD sendTick);

  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
};

UINT PushWorker::Run() {
  while (!Stopping()) {
    PushJob* job = nullptr;
    try {
      job = TakeJob();
      if (job) Handle(job);
    } catch (...) {
      TraceLock("exit lock FALSE...1_catch");
    }
    delete job;
    LetGoOfAccounts();  // between jobs no record of the snapshot is held
    Sleep(10);
  }
  EmptyPushJobQueue();
  TraceMain(GetResString(nullptr, kTextPushExit));
  return 0;
}

// The oldest job, taken out: nothing submitted later can land under its key
// and be lost with it. A job put into the map by other means than
// QueuePushJob comes after the queued ones.
PushJob* PushWorker::TakeJob() {
  ScopedLock lock(PushJobLock);
  auto it = PushJobQueue.end();
  while (it == PushJobQueue.end() && !PushJobOrder.empty()) {
    it = PushJobQueue.find(PushJobOrder.front());
    PushJobOrder.pop_front();
  }
  if (it == PushJobQueue.end()) it = PushJobQueue.begin();
  if (it == PushJobQueue.end()) return nullptr;
  PushJob* job = it->second;
  PushJobQueue.erase(it);
  return job;
}

void PushWorker::Handle(PushJob* job) {
  if (const char* defect = Defect(*job)) {
    TraceMain(Format("push request of kind %u dropped: %s", job->kind, defect));
    return;
  }
  if (Stopping()) return;
  const std::string identity = Text(job->record.identity);
  const int n = SnapshotAccounts(snapshot_.data(), static_cast<int>(snapshot_.size()));
  bool done = false;
  for (int i = n - 1; i >= 0 && !done && !Stopping(); --i) {
    ClientInfo* rec = snapshot_[i];
    if (!Qualifies(rec) || !Matches(rec, *job, identity)) continue;
    TraceLock("exit lock TRUE...1");
    int pin = TRUE;
    if (!PinAccount(rec, &pin)) {
      TraceLock("exit lock FALSE...1_logout");
      continue;
    }
    try {
      done = ApplyToAccount(rec, job);
    } catch (...) {
      TraceLock("exit lock FALSE...1_catch");
    }
    TraceLock("exit lock FALSE...1-1");
    if (pin == FALSE) PinAccount(rec, &pin);
  }
  if (job->kind == host::kPushOrderEvent && !done) {
    Fallback(*job, identity, n);
    WakeWorkers();
  }
}

bool PushWorker::Qualifies(const ClientInfo* rec) {
  if (!rec || rec->nTradeDate.load() != fyx::LocalDateNumber()) return false;
  if (!rec->bLoggedIn || !rec->bReady) return false;
  return !IsKind36Off(rec);
}

bool PushWorker::Matches(const ClientInfo* rec, const PushJob& job, const std::string& identity) {
  if (rec->nKind != job.record.kind) return false;
  const bool byUser = job.kind == host::kPushChannelUp || job.kind == host::kPushChannelDown;
  return (byUser ? rec->szUserId : rec->szUserKey) == identity;
}

// Applies the job to a pinned account; true when the job is done.
bool PushWorker::ApplyToAccount(ClientInfo* rec, PushJob* job) {
  const bool single = rec->bSingleAccount == 1;
  switch (job->kind) {
    case host::kPushChannelUp:
      rec->bPushActive = 1;
      PushSeenFlag = 1;
      return single;
    case host::kPushChannelDown:
      rec->bPushActive = 0;
      return single;
    case host::kPushAccountChanged:
    case host::kPushHoldingsChanged:
      MarkForRefresh(rec);
      if (job->kind == host::kPushHoldingsChanged) rec->bPushHold = 1;
      WakeWorkers();
      return single;
    default:
      return ApplyFill(rec, job);
  }
}

bool PushWorker::ApplyFill(ClientInfo* rec, PushJob* job) {
  rec->bPushedFill = 1;
  PushedFill fill = ReadFill(job->block);
  const char* wtbh = fill.orderNumber.c_str();
  if (!fill.fillNumber.empty() && LookupAccountPair(rec, fill.fillNumber.c_str(), wtbh)) return true;
  WtRecord* order = FindWtRecord(rec, wtbh);
  const bool single = rec->bSingleAccount == 1;
  if (order) {
    Booking b;
    auto* cj = new CjInfo();
    static_cast<CjData&>(*cj) = fill.cj;
    {
      ScopedLock lock(*rec->pWtLock);
      const bool wasComplete = order->cjsl == order->wtsl;
      if (fill.cancel) {
        if (!order->bFinished) {
          order->bFinished = 1;
          b.cancelled = true;
          b.closed = true;
          ++rec->nFinishedWtCount;
          LowerOpenCount(rec);
        }
      } else {
        order->cjsl = AddFillQuantity(order->cjsl, fill.cj.cjsl, order->wtsl);
        b.closed = order->cjsl == order->wtsl;
      }
      LinkAfterHead(order->pCjList, cj);
      ++order->nCjCount;
      ++rec->nCjCount;
      // Only the fill that completes the order closes its open bookkeeping
      // and may place its reverse order; later fills change neither.
      if (order->cjsl == order->wtsl && !order->bFinished && !wasComplete) {
        LowerOpenCount(rec);
        b.completed = true;
      }
      b.markA = order->bMarkA != 0;
      b.markC = order->bMarkC != 0;
      b.bsflag = order->bsflag;
      b.sendTick = order->dwSendTick;
      std::memcpy(b.wtbh, order->wtbh, sizeof b.wtbh);
    }
    if (b.cancelled) {
      UnindexAccountOrder(rec, b.wtbh);
      WriteTraceLogCdzt(Format("%s 已撤", b.wtbh).c_str());
    }
    if (b.closed) RemoveAccountIndexEntry(rec, b.wtbh);
    if (b.completed && b.markC) {
      if (ReverseOrderHook hook = GetReverseOrderHook()) hook(rec, order);
      IHelper* etf = rec->pPort ? rec->pPort->GetHelper(host::kHelperEtf) : nullptr;
      if (etf && b.markA) host::EtfOrderNotice(etf, b.wtbh, b.bsflag, order);
    }
    if (b.sendTick != 0 && fill.received > 0) NoteLatency(job->submitted, b.sendTick);
  } else if (single) {
    AddEtfWtRecord(rec, &fill.cj, wtbh, Text(job->block.name).c_str(), Text(job->block.code).c_str());
    ScopedLock lock(*rec->pWtLock);
    ++rec->nCjCount;
  }
  const bool told = order != nullptr || single;
  Notify(rec, job, told);
  if (!told) return false;
  MarkForRefresh(rec);
  WakeWorkers();
  return true;
}

void PushWorker::NoteLatency(DWORD submitted, DWORD sendTick) {
  const DWORD latency = submitted - sendTick;
  OrderTiming.PushLatencyLast = latency;
  if (latency > OrderTiming.PushLatencyMax.load()) OrderTiming.PushLatencyMax = latency;
  const DWORD low = OrderTiming.PushLatencyMin.load();
  if (low == 0 || low > latency) OrderTiming.PushLatencyMin = latency;
}

// Raises a last-seen counter to its count; true when the count rose.
bool Rose(std::atomic<int>& count, std::atomic<int>& seen) {
  const int now = count.load();
  if (now <= seen.load()) return false;
  seen = now;
  return true;
}

void PushWorker::Notify(ClientInfo* rec, PushJob* job, bool told) {
  const bool fills = Rose(rec->nCjCount, rec->nLastSeen[kLastSeenFills]);
  const bool records = Rose(rec->nCjRecordCount, rec->nLastSeen[kLastSeenFillRecords]);
  const bool finished = Rose(rec->nFinishedWtCount, rec->nLastSeen[kLastSeenFinished]);
  if (!Stopping() && (fills || records)) {
    if (HWND panel = g_hVipPanelWnd.load()) {
      SendMessage(panel, kListRefreshMessage, 0, 1);
      g_bVipFirstQuery = 0;
    }
  }
  if (told) {
    if (HWND panel = g_hVipPanelWnd.load()) {
      // The panel reads the job and the account only while they are offered.
      OfferPushNotice(job, rec);
      SendMessage(panel, WM_WT_ANSWERED, reinterpret_cast<WPARAM>(job), reinterpret_cast<LPARAM>(rec));
      WithdrawPushNotice(job, rec);
    }
  }
  if (Stopping()) return;
  IAddinPort* port = rec->pPort;
  if (!port) return;
  if (IHelper* vip = port->GetHelper(host::kHelperVip)) host::VipAccountNotice28(vip, rec->nKind, rec->szAccountId.c_str());
  if (IHelper* policy = port->GetHelper(host::kHelperPolicy))
    host::PolicyNotice(policy, rec->nKind, rec->szAccountId.c_str());
  if (Stopping() || rec->nUserMode != 0) return;
  if (fills) port->SetStateValue(kStateFillsChanged, 0);
  if (finished) port->SetStateValue(kStateFinishedChanged, 0);
}

// A pushed fill no account took: the accounts of its user key are queried
// again soon. Each is pinned while it is marked, so a logout meanwhile is
// never written to.
void PushWorker::Fallback(const PushJob& job, const std::string& identity, int n) {
  for (int i = 0; i < n && !Stopping(); ++i) {
    ClientInfo* rec = snapshot_[i];
    if (!rec || rec->nKind != job.record.kind || rec->szUserKey != identity) continue;
    int pin = TRUE;
    if (!PinAccount(rec, &pin)) continue;
    MarkForRefresh(rec);
    const bool single = rec->bSingleAccount == 1;
    PinAccount(rec, &pin);
    if (single) break;
  }
}

}  // namespace

UINT PushDataThread(void* /*param*/) {
  fyx::SetCurrentThreadDescription("the push-data worker");
  try {
    PushWorker worker;
    return worker.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...1_catch");
    EmptyPushJobQueue();
    return 0;
  }
}

bool StartPushDataWorker() {
  ScopedLock lock(PushJobLock);
  if (g_pPushDataThread.load()) return true;
  Thread* t = AfxBeginThread(PushDataThread, nullptr);
  g_pPushDataThread = t;
  return t != nullptr;
}

BOOL QueuePushJob(DWORD kind, const void* record, int recordSize, const void* block, int blockSize,
                  DWORD submitted) {
  const char* refused = nullptr;
  if (!record || recordSize != static_cast<int>(kPushRecordSize)) {
    refused = "record missing or short";
  } else if (kind > kPushKindLast) {
    refused = "unknown kind";
  } else if (kind == host::kPushOrderEvent && (!block || blockSize != static_cast<int>(kPushBlockSize))) {
    refused = "fill block missing or short";
  }
  auto* job = refused ? nullptr : new PushJob();
  if (job) {
    job->kind = kind;
    std::memcpy(&job->record, record, kPushRecordSize);
    if (job->record.size != kPushRecordSize) refused = "record size";
    if (kind == host::kPushOrderEvent) {
      std::memcpy(&job->block, block, kPushBlockSize);
      job->submitted = submitted;
    }
  }
  if (refused) {
    TraceMain(Format("push request of kind %u refused: %s", kind, refused));
    delete job;
    return FALSE;
  }
  ScopedLock lock(PushJobLock);
  if (Stopping() || !g_pPushDataThread.load()) {
    delete job;
    return FALSE;
  }
  // The key is still taken only when every key of the sequence is: the
  // newcomer is refused rather than a queued job lost.
  std::string key = Format("%u", PushJobSequence);
  if (!PushJobQueue.emplace(key, job).second) {
    TraceMain(Format("push request of kind %u refused: queue full", kind));
    delete job;
    return FALSE;
  }
  PushJobOrder.push_back(std::move(key));
  if (++PushJobSequence > kPushJobSequenceWrap) PushJobSequence = 0;
  return TRUE;
}

size_t PushJobCount() {
  ScopedLock lock(PushJobLock);
  return PushJobQueue.size();
}

void EmptyPushJobQueue() {
  ScopedLock lock(PushJobLock);
  for (auto& [key, job] : PushJobQueue) delete job;
  PushJobQueue.clear();
  PushJobOrder.clear();
}
