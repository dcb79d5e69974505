/*
 * Takes an order or cancel from request to host in a fixed sequence: find a client, check the
 * order, build the job, ask the trading lock, register a record, send. SendThroughDoor serves
 * windows and may leave a request held by the throttle; SendThroughDoorAndWait sends without a
 * window and can poll for the answer. Both share the checks, the builder and Register, which
 * writes the request book under RequestBookLock. Registration comes before the send, so a quick
 * reply already finds its record by serial.
 */
#include "accounts/order_door.h"

#include <cmath>
#include <vector>
#include <utility>

#include "accounts/request_layer.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/shareholder_codes.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrLocked = 10061;        // 交易已锁定
constexpr UINT kStrNoOrderNumber = 11540;  // 该委托还没有委托编号，不能撤单 ...
constexpr UINT kStrNotSent = 10417;        // 提交请求失败!

bool Stopping() { return g_bExit.load() != 0; }

// The price put in decimals places (a price worked out from quotes).
double InDecimals(double price, int decimals) {
  // Any decimals value but 3 means two places: 10.126 becomes 1012.6, rounds to 1013 and gives
  // 10.13, while with 3 it stays 10.126.
  const double scale = decimals == 3 ? 1000.0 : 100.0;
  return std::round(price * scale) / scale;
}

// The stock order as it will go, checked whole; the order's price and its
// decimals are made the code's own.
OrderRefusal CheckStockOrder(IAddinPort* port, const DoorRequest& r, const ClientInfo* account, IKrClient* client,
                             OrderJobFields* order, OrderTarget* target, OrderAsk* ask) {
  ask->code = order->code;
  ask->account = nullptr;  // the shareholder code is judged as sent, below
  ask->client = client;
  // Only a typed price is judged by CheckOrder. A worked-out one cannot be rounded yet, because
  // its decimals arrive in target from that very call.
  ask->checkPrice = !r.marketPrice && r.priceTyped;
  ask->price = order->price;
  ask->wholeLots = r.wholeLots;
  ask->quantity = order->quantity;
  OrderRefusal why = CheckOrder(port, *ask, target);
  if (why != OrderRefusal::kNone) return why;
  if (!r.marketPrice && !r.priceTyped) {
    order->price = InDecimals(order->price, target->decimals);
    // Rounding can wipe a price out: 0.004 in two decimals is 0.00 and is refused. The negated
    // comparison refuses NaN too.
    if (!(order->price > 0.0)) return OrderRefusal::kBadPrice;
  }
  // Holds even when wholeLots is off: a zero or negative quantity never goes, and is reported as
  // an odd lot.
  if (order->quantity <= 0) return OrderRefusal::kOddLot;
  order->decimals = target->decimals;
  // Only a code the account holds for the code's own market goes, whoever
  // chose it (a stored preset, a holding's row, the caller).
  if (account != nullptr && !AccountHoldsGddm(account, order->gddm.c_str(), target->info.marketClass))
    return OrderRefusal::kNoGddm;
  return OrderRefusal::kNone;
}

bool NoOrderNumber(const std::string& wtbh) {
  // Blanks around the number are ignored and a number of zeros counts as none: " 000 " gives true,
  // "0012" gives false.
  const std::size_t start = wtbh.find_first_not_of(' ');
  if (start == std::string::npos) return true;
  const std::string number = wtbh.substr(start, wtbh.find_last_not_of(' ') - start + 1);
  return number.find_first_not_of('0') == std::string::npos;
}

// What a request checks before anything is made. Fills the result's
// refusal and returns false when it may not go.
bool Checked(IAddinPort* port, const DoorRequest& r, const ClientInfo* account, IKrClient* client,
             OrderJobFields* order, DoorResult* result) {
  // A cancel is judged by its order number alone and never reaches the stock check, so
  // result->target keeps its defaults.
  if (r.cancel) {
    if (!NoOrderNumber(r.cancelFields.wtbh)) return true;
    result->outcome = DoorOutcome::kNoOrderNumber;
    result->text = DoorRefusalText(*result);
    return false;
  }
  if (order->IsFutures()) return true;
  OrderAsk ask;
  // Rewrites the price and decimals inside order, so the job must be built from order after this
  // call and not from r.order.
  result->why = CheckStockOrder(port, r, account, client, order, &result->target, &ask);
  if (result->why == OrderRefusal::kNone) return true;
  result->outcome = DoorOutcome::kRefused;
  result->text = OrderRefusalText(result->why, ask, result->target);
  return false;
}

// The client a request goes on, owned.
HostRef<IKrClient> ClientFor(IAddinPort* port, const DoorRequest& r) {
  // A borrowed client is acquired first, so the returned HostRef holds a reference of its own and
  // the lender keeps his.
  if (r.client != nullptr) return HostRef<IKrClient>(AcquireBorrowed(r.client));
  if (r.account != nullptr) return TakeAccountClient(port, r.account->szToken.c_str());
  return HostRef<IKrClient>(port->GetActiveClient());
}

HostRef<IKrJob> Build(IKrClient* client, const DoorRequest& r, const OrderJobFields& order) {
  return r.cancel ? MakeCancelJob(client, r.cancelFields) : MakeOrderJob(client, order);
}

// Collects jobs to release after a lock. Declare it before the ScopedLock: locals are destroyed in
// reverse order, so the lock is left first and no host object is released under it.
struct JobReleases {
  std::vector<IKrJob*> jobs;
  ~JobReleases() {
    for (IKrJob* job : jobs) job->Release();
  }
};

// The account's throttle starts a new day with its first request: what the
// days before left ends now, so that no piece of one day leaves on the next.
void BeginDay(ClientInfo* account) {
  if (account == nullptr) return;
  const int today = fyx::LocalDateNumber();
  bool stale = false;
  {
    JobReleases releases;
    ScopedLock lock(RequestBookLock);
    AccountRequests& a = BookAccount(account, &releases.jobs);
    if (a.day != today) {
      // Day 0 means the account has sent nothing through the throttle yet. Its first request then
      // only sets the day, with nothing older to end.
      stale = a.day != 0;
      a.day = today;
    }
  }
  // Called after the block above, so RequestBookLock is no longer held here.
  if (stale) EndAccountRequests(account, RequestEnding::kDayChanged);
}

struct Registered {
  RequestId id = 0;
  bool held = false;
};

// Writes the record of a request about to leave and decides whether it may. The caller must send
// the job itself unless held comes back true; bound is stored as the record's deadline in
// milliseconds.
Registered Register(const DoorRequest& r, IKrJob* job, DWORD bound) {
  const DWORD now = GetTickCount();
  ClientInfo* account = r.account;
  const bool window = r.owner.kind == RequestOwnerKind::kWindow;
  // Only window requests of an account with bControlSendReq set are throttled. All others go at
  // once and take no place.
  const bool throttled = window && account != nullptr && account->bControlSendReq != 0;
  Registered out;
  JobReleases releases;  // let go of once the lock is
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  RequestRecord rec;
  rec.id = b.nextId++;
  rec.owner = r.owner.kind;
  rec.wnd = window ? r.owner.wnd : nullptr;
  rec.click = window ? r.owner.click : 0;
  rec.rowKey = r.rowKey;
  rec.tag = r.tag;
  rec.cancel = r.cancel;
  rec.account = account != nullptr ? account->szToken : std::string();
  rec.day = fyx::LocalDateNumber();
  rec.serial = job->GetSerial();
  rec.askedAt = now;
  rec.deadline = bound;
  AccountRequests none;  // a request of no account: no throttle, no session
  AccountRequests& a = account != nullptr ? BookAccount(account, &releases.jobs) : none;
  rec.session = a.session;
  if (window) {
    auto c = b.clicks.find({rec.wnd, rec.click});
    // The first request of a click creates its entry; later ones share its lane and just refresh
    // its last time.
    if (c == b.clicks.end()) c = b.clicks.emplace(std::make_pair(rec.wnd, rec.click), RequestClick{now, 0}).first;
    rec.lane = c->second.lane;
    c->second.last = now;
  }
  // Limit + 1 may be out before one is held back, as the host expects.
  if (throttled && (a.places > account->nReqNumPerSecond || !a.held.empty())) {
    // With nReqNumPerSecond at 3, requests finding 0 to 3 places taken pass, so four are out and
    // the fifth is held. While others are held a newcomer is held as well, even if a place is
    // free, so it cannot overtake them.
    rec.phase = RequestPhase::kHeld;
    b.held[rec.id] = HeldRequest{job->GetJobId(), host::WM_HOST_REPLY};
    a.held.insert(rec.id);
    out.held = true;
  } else {
    rec.phase = RequestPhase::kOut;
    // GetTickCount passes through 0 when it wraps, about every 49.7 days. 1 is stored instead, so
    // that sentAt of a sent request is never 0.
    rec.sentAt = now != 0 ? now : 1;
    if (throttled) {
      rec.place = true;
      ++a.places;
    }
  }
  out.id = rec.id;
  b.bySerial[rec.serial] = rec.id;
  b.live.insert(rec.id);
  // rec is moved from here, so the indexes above must take its id and serial first.
  b.records.emplace(rec.id, std::move(rec));
  g_nRequestsOpen.store(static_cast<int>(b.live.size()));
  return out;
}

// Closes a polled request's record. An answer, refusal or logout makes it done and takes it off
// the live set; kLost and kNone leave it live, since the host may still work on it. The first
// ending told stands, and a later call cannot replace it.
void Finish(RequestId id, RequestEnding ending) {
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  auto it = b.records.find(id);
  if (it == b.records.end()) return;
  RequestRecord& r = it->second;
  if (ending == RequestEnding::kAnswered || ending == RequestEnding::kRefused || ending == RequestEnding::kLogout)
    r.phase = RequestPhase::kDone;
  if (!r.told) {
    r.told = true;
    r.ending = ending;
    r.endedAt = GetTickCount();
  }
  if (r.phase == RequestPhase::kDone) {
    b.live.erase(r.id);
  } else {
    b.live.insert(r.id);
  }
  g_nRequestsOpen.store(static_cast<int>(b.live.size()));
}

// Polls the answer of a request sent without a window.
RequestEnding Await(ClientInfo* account, IKrJob* job, DWORD bound) {
  if (account != nullptr) {
    // A return code of 0 is an answer, any other a refusal. If the wait fails, RequestTimedOut
    // separates a lost answer from a logout.
    if (WaitForAnswer(account, job, false, bound)) return job->GetReturnCode() == 0 ? RequestEnding::kAnswered
                                                                                 : RequestEnding::kRefused;
    return RequestTimedOut() ? RequestEnding::kLost : RequestEnding::kLogout;
  }
  const DWORD start = GetTickCount();
  for (;;) {
    if (Stopping()) return RequestEnding::kLost;
    if (job->Wait(0, 0) == 0) return job->GetReturnCode() == 0 ? RequestEnding::kAnswered : RequestEnding::kRefused;
    // The unsigned difference survives a tick wrap: a start of 0xFFFFFFF0 and a present tick of
    // 0x10 give 32 ms.
    if (GetTickCount() - start >= bound) return RequestEnding::kLost;
    Sleep(10);
  }
}

}  // namespace

std::string DoorRefusalText(const DoorResult& result) {
  switch (result.outcome) {
    case DoorOutcome::kRefused: return result.text;
    case DoorOutcome::kLocked: return Res(kStrLocked);
    case DoorOutcome::kNoOrderNumber: return Res(kStrNoOrderNumber);
    case DoorOutcome::kNotSent: return Res(kStrNotSent);
    default: return {};
  }
}

// Each early return before the check leaves the outcome at its default, kNotSent. The text is
// filled only for a refusal, a missing order number or the lock.
DoorResult SendThroughDoor(IAddinPort* port, const DoorRequest& request) {
  DoorResult result;
  if (Stopping() || port == nullptr) return result;
  HostRef<IKrClient> client = ClientFor(port, request);
  if (!client) return result;
  OrderJobFields order = request.order;
  // Without an account in the request the current one is used for the shareholder check only.
  // Register still gets request.account, so such a request touches no throttle or session.
  const ClientInfo* account = request.account != nullptr ? request.account : CurrentAccount();
  if (!Checked(port, request, account, client.get(), &order, &result)) return result;
  HostRef<IKrJob> job = Build(client.get(), request, order);
  if (!job) return result;
  // The trader's own request: the host's lock at this moment.
  if (request.owner.kind == RequestOwnerKind::kWindow && port->IsTradeLocked()) {
    result.outcome = DoorOutcome::kLocked;
    result.text = DoorRefusalText(result);
    return result;
  }
  // Must precede Register: leftovers of an earlier day in the held set would otherwise hold
  // today's first request behind them.
  BeginDay(request.account);
  DoorRequest windowed = request;
  if (windowed.owner.kind == RequestOwnerKind::kWindow && windowed.owner.click == 0)
    windowed.owner.click = BeginRequestClick(windowed.owner.wnd);
  result.click = windowed.owner.click;
  const Registered reg = Register(windowed, job.get(), kRequestWaitMs);
  result.id = reg.id;
  // A held request returns without Send; calling it here would bypass the throttle.
  if (reg.held) {
    result.outcome = DoorOutcome::kHeld;
    return result;
  }
  job->Send(request.owner.wnd, host::WM_HOST_REPLY, request.tag, 0);
  result.outcome = DoorOutcome::kSent;
  return result;
}

DoorAnswer SendThroughDoorAndWait(IAddinPort* port, const DoorRequest& request, bool wait) {
  DoorAnswer answer;
  DoorResult& result = answer.sent;
  if (Stopping() || port == nullptr) return answer;
  HostRef<IKrClient> client = ClientFor(port, request);
  if (!client) return answer;
  OrderJobFields order = request.order;
  const ClientInfo* account = request.account != nullptr ? request.account : CurrentAccount();
  if (!Checked(port, request, account, client.get(), &order, &result)) return answer;
  HostRef<IKrJob> job = Build(client.get(), request, order);
  if (!job) return answer;
  if (request.traderOwn && port->IsTradeLocked()) {
    result.outcome = DoorOutcome::kLocked;
    result.text = DoorRefusalText(result);
    return answer;
  }
  DoorRequest polled = request;
  polled.owner.wnd = nullptr;
  // As kCaller the request gets no click and no throttle place in Register, so it is never held
  // and can be sent below without testing reg.held.
  if (polled.owner.kind == RequestOwnerKind::kWindow) polled.owner.kind = RequestOwnerKind::kCaller;
  const Registered reg = Register(polled, job.get(), request.bound);
  result.id = reg.id;
  // No window will receive the reply, so the host is told to keep the answer, and the serial goes
  // both into the job's fields and into Send.
  job->SetFieldInt(f::kKeepAnswer, 1);
  const DWORD serial = job->GetSerial();
  job->SetFieldDword(f::kSerial, serial);
  job->Send(nullptr, 0, 0, serial);
  result.outcome = DoorOutcome::kSent;
  if (request.onSent) request.onSent(request.cancel ? OrderJobFields{} : order);
  if (wait) {
    answer.ending = Await(request.account, job.get(), request.bound);
    Finish(reg.id, answer.ending);
  } else {
    // Marks the record as told with no ending, yet keeps it among the live requests because its
    // answer is still due.
    Finish(reg.id, RequestEnding::kNone);
  }
  // The caller gets the job itself, so the answer's fields can be read after the return.
  answer.job = std::move(job);
  return answer;
}
