#include "accounts/auto_cancel_worker.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/order_door.h"
#include "accounts/worker_waits.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr int kPassWaitUnits = 10;  // one second
// After a refused cancel an order waits before it is tried again, doubling
// up to a minute: a host that refuses cancels is not asked every second.
constexpr DWORD kFirstRetryMs = 10000;
constexpr DWORD kLongestRetryMs = 60000;
constexpr UINT kTextJobFailed = 10826;
constexpr UINT kTextCancelled = 10827;
constexpr UINT kTextExit = 10828;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

int SecondsOfDay(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }


// What the walk and the cancel read of a cached order, copied under the
// account's order lock.
struct OrderView {
  int wtsl = 0;
  int cjsl = 0;
  WORD bFinished = 0;
  DWORD bNoCancel = 0;
  int seconds = 0;  // order time, seconds since midnight
  int bAutoCancel = 0;
  int nAutoCancelDelay = 0;
  int zhlb = 0;
  int scflag = 0;
  std::string gddm, zqdm, wtbh, text142, xwdm, text718, date;
};

// Copies order's fields; next receives its successor in the list.
OrderView ViewOf(ClientInfo* rec, WtRecord* order, WtRecord** next = nullptr) {
  OrderView v;
  ScopedLock lock(*rec->pWtLock);
  v.wtsl = order->wtsl;
  v.cjsl = order->cjsl;
  v.bFinished = order->bFinished;
  v.bNoCancel = order->bNoCancel;
  v.seconds = SecondsOfDay(order->wtsj[3], order->wtsj[4], order->wtsj[5]);
  v.bAutoCancel = order->bAutoCancel;
  v.nAutoCancelDelay = order->nAutoCancelDelay;
  v.zhlb = order->zhlb;
  v.scflag = order->scflag;
  v.gddm = order->gddm;
  v.zqdm = order->zqdm;
  v.wtbh = order->wtbh;
  v.text142 = order->szText142;
  v.xwdm = order->xwdm;
  v.text718 = order->szText718;
  v.date = order->szDate;
  if (next) *next = order->pNext;
  return v;
}

bool IsOpen(const OrderView& v) { return v.bFinished == 0 && v.cjsl >= 0 && v.cjsl != v.wtsl; }

bool IsDue(const OrderView& v, int passSeconds) {
  const int age = passSeconds - v.seconds;
  if (AllAccountsMode.load() != 0) return v.bAutoCancel != 0 && age >= v.nAutoCancelDelay;
  return age >= SettingValue(SysSettings.CDDELAYTIME);
}

// Whether a cancel's answer is awaited, by the account's host settings.
bool AwaitsAnswer(const ClientInfo* rec) {
  if (rec->bLoggedIn.load() == 0) return false;
  if (AllAccountsMode.load() != 0) return true;
  if (rec->nParam500 && rec->HasTl) return true;
  if (rec->bSpecRef) return true;
  return !rec->nParam281 && !rec->nParam500;
}

void TraceIfOn(const std::string& line) {
  if (g_bTraceLog.load() == 0) return;
  TraceMain(line);
}

void TraceIfOn(UINT id, const std::string& number) {
  if (g_bTraceLog.load() == 0) return;
  TraceMain(Format(GetResString(nullptr, id), number));
}

class AutoCancelWorker {
 public:
  UINT Run();

 private:
  void Pass();
  bool TakeSnapshot();
  void WalkAccount(ClientInfo* rec, int passSeconds, int today);
  void WalkOrders(ClientInfo* rec, int passSeconds);
  // Whether a due order may be sent now, by its refusals so far.
  bool Waiting(const ClientInfo* rec, const OrderView& v);
  void Answered(const ClientInfo* rec, const OrderView& v, const AutoCancelResult& result);

  // An order's refusals, by account token, order date and number; an entry
  // lives while its order is seen open and due.
  using OrderKey = std::tuple<std::string, std::string, std::string>;
  struct Refusals {
    DWORD retryAt = 0;  // tick
    DWORD waitMs = 0;
    bool seen = false;  // in the current pass
  };
  static OrderKey KeyOf(const ClientInfo* rec, const OrderView& v) { return {rec->szToken, v.text142, v.wtbh}; }
  std::map<OrderKey, Refusals> refused_;

  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  std::vector<ClientInfo*> work_;
  ClientInfo* pinned_ = nullptr;  // the account pinned now, if any
  int pin_ = TRUE;
};

UINT AutoCancelWorker::Run() {
  while (!Stopping()) {
    if (AllAccountsMode.load() == 0 && SettingValue(SysSettings.BAUTOCD) == 0) {
      LetGoOfAccounts();
      WaitStop(kPassWaitUnits);
      continue;
    }
    try {
      Pass();
    } catch (...) {
      // The rest of the pass is given up; the next one starts after the wait.
      if (pinned_) {
        TraceLock("exit lock FALSE...AUTOCD EXCEPT");
        PinAccount(pinned_, &pin_);
        pinned_ = nullptr;
      }
    }
    if (Stopping()) break;
    LetGoOfAccounts();  // between passes no record of the snapshot is held
    WaitStop(kPassWaitUnits);
  }
  TraceMain(GetResString(nullptr, kTextExit));
  return 0;
}

void AutoCancelWorker::Pass() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  const int passSeconds = SecondsOfDay(st.wHour, st.wMinute, st.wSecond);
  const int today = fyx::DateNumber(st);
  if (!TakeSnapshot()) return;
  for (auto& [key, r] : refused_) r.seen = false;
  for (ClientInfo* rec : work_) {
    if (Stopping()) return;
    WalkAccount(rec, passSeconds, today);
  }
  // Orders not seen open and due any more (finished, gone, account away).
  std::erase_if(refused_, [](const auto& e) { return !e.second.seen; });
}

bool AutoCancelWorker::Waiting(const ClientInfo* rec, const OrderView& v) {
  auto it = refused_.find(KeyOf(rec, v));
  if (it == refused_.end()) return false;
  it->second.seen = true;
  return static_cast<int>(GetTickCount() - it->second.retryAt) < 0;
}

void AutoCancelWorker::Answered(const ClientInfo* rec, const OrderView& v, const AutoCancelResult& result) {
  if (!result.refused) {
    refused_.erase(KeyOf(rec, v));
    return;
  }
  auto [it, first] = refused_.try_emplace(KeyOf(rec, v));
  Refusals& r = it->second;
  if (first) TraceIfOn(Format("自动撤单....%s,被拒绝:%s", v.wtbh, result.errorText));
  r.waitMs = first ? kFirstRetryMs : std::min(r.waitMs * 2, kLongestRetryMs);
  r.retryAt = GetTickCount() + r.waitMs;
  r.seen = true;
}

bool AutoCancelWorker::TakeSnapshot() { return SnapshotAccountsLastFirst(snapshot_, work_); }

void AutoCancelWorker::WalkAccount(ClientInfo* rec, int passSeconds, int today) {
  Sleep(10);
  if (!rec) return;
  if (rec->nTradeDate.load() != today || !Usable(rec)) return;
  if (IsKind36Off(rec)) return;
  TraceLock("exit lock TRUE...19");
  if (!PinAccount(rec, &pin_)) {
    TraceLock("exit lock FALSE...19_logout");
    return;
  }
  pinned_ = rec;
  WalkOrders(rec, passSeconds);
  TraceLock("exit lock FALSE...19-1");
  pinned_ = nullptr;
  PinAccount(rec, &pin_);
}

// Runs with rec pinned: its order records stay allocated, and new ones are
// only ever linked in, so the walk needs the order lock only per record.
void AutoCancelWorker::WalkOrders(ClientInfo* rec, int passSeconds) {
  WtRecord* order = nullptr;
  {
    ScopedLock lock(*rec->pWtLock);
    order = rec->pWtList;
  }
  while (order && !Stopping() && Usable(rec)) {
    Sleep(10);
    const OrderView v = ViewOf(rec, order);
    if (IsOpen(v) && IsDue(v, passSeconds) && !Waiting(rec, v)) Answered(rec, v, SendAutoCancel(rec, order));
    ScopedLock lock(*rec->pWtLock);
    order = order->pNext;
  }
}

}  // namespace

AutoCancelResult SendAutoCancel(ClientInfo* rec, WtRecord* order) {
  AutoCancelResult result;
  if (!rec || !order || !rec->pWtLock) return result;
  const OrderView v = ViewOf(rec, order);
  if (v.cjsl == v.wtsl || v.bFinished != 0 || v.bNoCancel != 0) return result;
  if (!rec->pPort) return result;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return result;
  DoorRequest request;
  request.owner.kind = RequestOwnerKind::kAutoCancel;
  request.account = rec;
  request.client = client.get();
  request.cancel = true;
  request.cancelFields = {.zhlb = std::to_string(v.zhlb), .gddm = v.gddm, .code = v.zqdm, .wtbh = v.wtbh,
                          .scflag = std::to_string(v.scflag), .date = v.text142, .seat = v.xwdm,
                          .xtzxh = v.text718, .date1227 = v.date, .realAccount = std::nullopt};
  const bool awaited = AwaitsAnswer(rec);
  const DoorAnswer a = SendThroughDoorAndWait(rec->pPort, request, awaited);
  if (!a.sent.Went()) {
    // An order without its number yet is not cancelled: a later pass finds
    // it numbered.
    if (a.sent.outcome == DoorOutcome::kNotSent) TraceIfOn(kTextJobFailed, v.wtbh);
    return result;
  }
  // The answer is looked at unless the host stayed silent past the door's
  // bound, so that a silent host holds up the other orders and accounts no
  // longer than the other workers' requests; an account that logged out or
  // lost its connection meanwhile counts as done here.
  const bool check = !awaited || a.ending != RequestEnding::kLost;
  if (check && !Stopping() && Usable(rec)) {
    const int code = a.job->GetReturnCode();
    if (code == 0) {
      TraceIfOn(kTextCancelled, v.wtbh);
    } else if (awaited && a.job->Wait(0, 0) == 0) {  // a refusal only once answered
      result.refused = true;
      const char* text = a.job->GetErrorText();
      result.errorText = text ? text : "";
    }
  }
  return result;
}

UINT AutoCancelThread(void* /*param*/) {
  try {
    AutoCancelWorker worker;
    return worker.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...AUTOCD EXCEPT");
    return 0;
  }
}
