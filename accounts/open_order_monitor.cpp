#include "accounts/open_order_monitor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/market_flags.h"
#include "accounts/request_layer.h"
#include "accounts/stock_quote.h"
#include "accounts/worker_waits.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_comm.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "services/open_orders.h"

namespace {

constexpr int kPassWaitUnits = 30;     // three seconds between passes
constexpr int kConnectWaitUnits = 50;  // five seconds before each attempt
constexpr DWORD kLoginLimitMs = 20000;
constexpr int kClientTableSize = 50;
constexpr int kKindNoOrderCheck = 16;
constexpr int kKindUserOnly = 32;  // client keys name the user id too
constexpr int kFillRowLimit = 100;
constexpr int kFillsQueryNew = 256;
constexpr int kFirstFullPass = 4;
constexpr int kPriceField = 949;
constexpr double kPriceSlack = 0.0001;

// The monitor mark of an order.
constexpr DWORD kMarkNone = 0;
constexpr DWORD kMarkSeen = 1;   // the market reached its price on a pass
constexpr DWORD kMarkAsked = 2;  // seen again: a full refresh was asked for

bool Stopping() { return g_bExit.load() != 0; }
bool Connected(const ClientInfo* rec) { return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0; }


bool InTradingHours() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  const int hhmm = st.wHour * 100 + st.wMinute;
  return (hhmm >= 930 && hhmm <= 1129) || (hhmm >= 1300 && hhmm <= 1459);
}

// Accounts whose credit or extended answers put them outside the workers,
// unless they refresh specially or trade paired orders on extended answers.
bool Usable(const ClientInfo* rec) {
  if (AllAccountsMode.load() != 0) return true;
  if (!rec->nParam281 && !rec->nParam500) return true;
  return rec->bSpecRef || (rec->nParam500 && rec->HasTl);
}

// What the check reads of a cached order, copied under the order lock.
struct OrderView {
  bool finished = false;
  int wtsl = 0;
  int cjsl = 0;
  std::string wtbh;
  std::string zqdm;
  int setcode = 0;
  double price = 0;
  bool buy = true;
  int bqhflag = 0;
  DWORD mark = 0;
};

OrderView ViewOf(ClientInfo* rec, const WtRecord* order) {
  OrderView v;
  ScopedLock lock(*rec->pWtLock);
  v.finished = order->bFinished != 0;
  v.wtsl = order->wtsl;
  v.cjsl = order->cjsl;
  v.wtbh = order->wtbh;
  v.zqdm = order->zqdm;
  v.setcode = order->setcode;
  v.price = order->wtjg;
  v.buy = order->bsflag == 0;
  v.bqhflag = order->bqhflag;
  v.mark = order->bMonitorSeen;
  return v;
}

void SetMark(ClientInfo* rec, WtRecord* order, DWORD mark) {
  ScopedLock lock(*rec->pWtLock);
  order->bMonitorSeen = mark;
}

// The market has reached the order's price.
bool Crossed(const OrderView& v, double current) {
  return v.buy ? current <= v.price + kPriceSlack : current + kPriceSlack >= v.price;
}

// Owned references given back when the holder goes.
struct HeldObjects {
  IKrClient* client = nullptr;
  IKrUser* user = nullptr;
  IKrJob* job = nullptr;
  ~HeldObjects() { Release(); }
  void Release() {
    if (job) job->Release();
    if (user) user->Release();
    if (client) client->Release();
    job = nullptr;
    user = nullptr;
    client = nullptr;
  }
};

class OrderMonitor {
 public:
  UINT Run();

 private:
  enum class Next { Account, EndPass };

  Next AccountStep(ClientInfo* rec);
  void CheckStaleOrders(ClientInfo* rec);
  void AskForRefresh(ClientInfo* rec);
  Next KeepConnections(ClientInfo* rec);
  void Borrow(ClientInfo* rec);
  Next MakeConnection(ClientInfo* rec, int which, IKrComm* comm, IKrUser* user, HeldObjects& held);
  void FindPooledClient(ClientInfo* rec, int which);
  void FindMissingPooledClients(ClientInfo* rec);

  bool Pin(ClientInfo* rec);
  void Unpin(const char* trace);

  std::vector<ClientInfo*> table_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  int count_ = 0;
  ClientInfo* pinned_ = nullptr;  // the account of the step while pinned
  int pinState_ = TRUE;
};

UINT OrderMonitor::Run() {
  while (!Stopping()) {
    try {
      count_ = CollectMonitoredAccounts(table_.data(), static_cast<int>(table_.size()));
      for (int i = 0; i < count_ && !Stopping(); ++i)
        if (AccountStep(table_[i]) == Next::EndPass) break;
    } catch (...) {
      if (pinned_) Unpin("exit lock FALSE...CONN EXCEPT");
      if (Stopping()) break;
    }
    if (Stopping()) break;
    WaitMonitorWake(kPassWaitUnits);
    // A wake request is served by the pass it started.
    g_bMonitorWake = 0;
  }
  return 0;
}

bool OrderMonitor::Pin(ClientInfo* rec) {
  pinState_ = TRUE;
  if (!PinAccount(rec, &pinState_)) return false;
  pinned_ = rec;
  return true;
}

void OrderMonitor::Unpin(const char* trace) {
  TraceLock(trace);
  if (pinned_ && pinState_ == FALSE) PinAccount(pinned_, &pinState_);
  pinned_ = nullptr;
}

OrderMonitor::Next OrderMonitor::AccountStep(ClientInfo* rec) {
  Sleep(10);
  if (!rec || rec->bLoggedIn.load() == 0) return Next::Account;
  if (!Usable(rec)) return Next::Account;
  if (rec->nTradeDate.load() != fyx::LocalDateNumber()) return Next::Account;
  if (IsKind36Off(rec)) return Next::Account;

  TraceLock("exit lock TRUE...24");
  if (!Pin(rec)) {
    TraceLock("exit lock FALSE...24_logout");
    return Next::Account;
  }
  ReSetScflag(rec);
  if (rec->pHostComm[0] && rec->pHostComm[1]) {
    // A connection whose client was not found yet is looked at again.
    FindMissingPooledClients(rec);
    CheckStaleOrders(rec);
  } else {
    const Next next = KeepConnections(rec);
    if (!pinned_) return next;  // left with a trace of its own
  }
  Unpin("exit lock FALSE...24-6");
  return Next::Account;
}

void OrderMonitor::CheckStaleOrders(ClientInfo* rec) {
  if (rec->nKind == kKindNoOrderCheck || !Connected(rec)) return;
  if (rec->bAsyncWt.load() != 0 || AsyncWtRequested.load() != 0) return;
  if (rec->nFillsQueryState.load() == kFirstFullPass) return;
  const int rows = rec->nFillRowCount.load();
  if (rows <= 0 || rows >= kFillRowLimit) return;

  WtRecord** open = nullptr;
  const int n = InTradingHours() ? CollectOpenWts(rec, &open) : 0;
  for (int i = 0; i < n && !Stopping() && Connected(rec); ++i) {
    WtRecord* order = open[i];
    if (!order) continue;
    const OrderView v = ViewOf(rec, order);
    if (v.finished || v.wtsl <= v.cjsl || v.wtsl <= 0 || v.wtbh.empty()) continue;
    DWORD mark = v.mark;
    if (mark == kMarkAsked) {
      // One refresh per sighting: until the fills worker has made it, the
      // order asks for no other; once made, it starts over.
      if (rec->bRefreshData.load() != 0) continue;
      mark = kMarkNone;
      SetMark(rec, order, mark);
    }
    double current = -1.0;
    // A worker may wait as long as for any other answer.
    RequestStockQuote(rec, v.zqdm.c_str(), v.setcode, &current, kPriceField, v.bqhflag, kAnswerTimeoutMs);
    // A price of 0 is no trade yet, not a market price; it would cross
    // every buy order.
    if (current <= 0) continue;
    if (!Crossed(v, current)) {
      Sleep(1);
      continue;
    }
    if (mark == kMarkNone) {
      SetMark(rec, order, kMarkSeen);
    } else {
      // Still open although the market reached it a pass ago: the cache
      // has missed its fills.
      SetMark(rec, order, kMarkAsked);
      AskForRefresh(rec);
      break;
    }
    Sleep(1);
  }
  FreeOpenWts(&open);
}

void OrderMonitor::AskForRefresh(ClientInfo* rec) {
  if (rec->nFillsFunc.load() == kFillsQueryNew) {
    rec->nFillRowCount = 0;
    ScopedLock lock(*rec->pPositionLock);
    rec->szFillPosition.clear();
  }
  rec->bRefreshData = 1;
  rec->bRefreshFunds = 1;
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

OrderMonitor::Next OrderMonitor::KeepConnections(ClientInfo* rec) {
  if (!WaitStop(kConnectWaitUnits)) {
    Unpin("exit lock FALSE...24-1");
    return Next::Account;
  }
  ++rec->nConnectAttempts;
  if (rec->bSharedUser) {
    Borrow(rec);
  } else {
    HeldObjects held;
    held.client = rec->pPort ? rec->pPort->GetClient(rec->szToken.c_str()) : nullptr;
    if (!held.client) {
      Unpin("exit lock FALSE...24-1-1");
      return Next::Account;
    }
    held.user = AcquireClientUser(held.client);
    // Without the helper or the account's user the attempt has failed; the
    // connections present are still looked at below.
    IKrComm* comm = rec->pPort->GetCommHelper("KrComm", 0);
    if (comm && held.user) {
      for (int which = 0; which < 2; ++which) {
        if (rec->pHostComm[which]) continue;
        const Next next = MakeConnection(rec, which, comm, held.user, held);
        if (!pinned_) return next;
      }
    }
  }
  FindMissingPooledClients(rec);
  return Next::Account;
}

void OrderMonitor::FindMissingPooledClients(ClientInfo* rec) {
  for (int which = 0; which < 2; ++which)
    if (rec->pHostComm[which] && !rec->pRequestClient[which].load()) FindPooledClient(rec, which);
}

// Takes the connections this account lacks from the first account of the
// same user that made its own. The lender is pinned meanwhile, so its
// logout cannot give them back under our hands.
void OrderMonitor::Borrow(ClientInfo* rec) {
  for (int i = 0; i < count_; ++i) {
    ClientInfo* lender = table_[i];
    if (!lender || lender == rec || lender->bSharedUser || lender->szUserKey != rec->szUserKey) continue;
    int lenderPin = TRUE;
    if (!PinAccount(lender, &lenderPin)) continue;  // logged out meanwhile
    for (int which = 0; which < 2; ++which)
      if (!rec->pHostComm[which] && lender->pHostComm[which]) rec->pHostComm[which] = lender->pHostComm[which].load()->Acquire();
    PinAccount(lender, &lenderPin);
    return;
  }
}

OrderMonitor::Next OrderMonitor::MakeConnection(ClientInfo* rec, int which, IKrComm* comm, IKrUser* user,
                                                HeldObjects& held) {
  IKrUser* parent = which == 1 && rec->pHostComm[0] ? rec->pHostComm[0].load() : user;
  IKrUser* connection = comm->CreateUser(1, 1, parent);
  if (!connection) return Next::Account;  // a failed attempt
  IKrJob* job = connection->Login();
  if (!job) {  // nothing to log in: a failed attempt
    connection->Release();
    return Next::Account;
  }
  rec->pHostComm[which] = connection;
  held.job = job;
  job->Start();
  const DWORD start = GetTickCount();
  while (rec->bLoggedIn.load() != 0 && !Stopping()) {
    if (job->Wait(0, 0) == 0 || rec->bReady.load() == 0) break;
    if (GetTickCount() - start > kLoginLimitMs) {
      connection->Logout();
      connection->Release();
      rec->pHostComm[which] = nullptr;
      break;
    }
    Sleep(10);
  }
  if (Stopping()) {
    Unpin(which == 0 ? "exit lock FALSE...24-2" : "exit lock FALSE...24-4");
    held.Release();
    return Next::EndPass;
  }
  if (!Connected(rec)) {
    Unpin(which == 0 ? "exit lock FALSE...24-3" : "exit lock FALSE...24-5");
    held.Release();
    return Next::Account;
  }
  held.job = nullptr;
  job->Release();
  return Next::Account;
}

// The account's client among the connection's clients becomes its pooled
// client: the only one, or the one whose key is the account name.
void OrderMonitor::FindPooledClient(ClientInfo* rec, int which) {
  IKrUser* connection = rec->pHostComm[which];
  IKrClient* clients[kClientTableSize] = {};
  const int n = std::clamp(connection->GetClients(clients, kClientTableSize), 0, kClientTableSize);
  IKrClient* chosen = n == 1 ? clients[0] : nullptr;
  if (!chosen && rec->nKind == kKindUserOnly) {
    IKrUser* first = rec->pHostComm[0] ? rec->pHostComm[0].load() : connection;
    const char* userId = first->GetUserId();
    for (int i = 0; i < n && !chosen; ++i) {
      const char* accountId = clients[i] ? clients[i]->GetAccountId() : nullptr;
      if (Format("%s %s", userId ? userId : "", accountId ? accountId : "") == rec->szAccountId) chosen = clients[i];
    }
  } else if (!chosen) {
    for (int i = 0; i < n && !chosen; ++i) {
      const char* accountId = clients[i] ? clients[i]->GetAccountId() : nullptr;
      if (accountId && rec->szAccountId == accountId) chosen = clients[i];
    }
  }
  if (chosen) {
    SetText(rec->szPooledKey[which], chosen->GetAccountKey2(), 99);
    rec->pRequestClient[which] = chosen->Acquire();
  }
  for (int i = 0; i < n; ++i)
    if (clients[i]) clients[i]->Release();
}

}  // namespace

UINT OrderMonitorThread(void* /*param*/) {
  try {
    OrderMonitor monitor;
    return monitor.Run();
  } catch (...) {
    return 0;
  }
}
