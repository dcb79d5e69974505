// The open-order monitor on the simulated host and the virtual clock: the
// running worker makes and logs in the account's extra connections, finds
// its pooled clients, and compares open cached orders with current prices,
// asking for a refresh when an order stays open although the market has
// reached its price on an earlier pass.
#include "accounts/open_order_monitor.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "core/logout.h"
#include "host/kr_job.h"
#include "hostsim/helper_base.h"
#include "platform/kernel/thread.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace fn = host::fn;
using accounts_test::OrderFixture;

int TodayNumber() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// A login job that the host answers at Start, or never.
class FakeLoginJob final : public IKrJob {
 public:
  explicit FakeLoginJob(bool answers) : answers_(answers) {}
  void SetFunction(WORD) override {}
  BOOL SetFieldText(int, const char*, int) override { return TRUE; }
  BOOL SetFieldInt(int, int) override { return TRUE; }
  BOOL SetFieldDword(int, DWORD) override { return TRUE; }
  BOOL SetFieldDouble(int, float, int) override { return TRUE; }
  void SetOption5(int) override {}
  DWORD GetSerial() override { return 0; }
  DWORD Send(HWND, UINT, DWORD, DWORD) override { return 0; }
  int Wait(int, int) override { return started_ && answers_ ? 0 : 1; }
  BOOL Start() override {
    started_ = true;
    return TRUE;
  }
  IKrJob* AddRef() override {
    ++refs_;
    return this;
  }
  IKrJob* GetJobId() override { return AddRef(); }
  ULONG Release() override {
    const int left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  WORD GetFunction() override { return 0; }
  int GetReturnCode() override { return 0; }
  const char* GetErrorText() override { return ""; }
  int GetErrorCode() override { return 0; }
  int GetRowCount() override { return 0; }
  BOOL MoveFirst() override { return TRUE; }
  BOOL MoveNext() override { return FALSE; }
  BOOL MoveTo(int) override { return FALSE; }
  BOOL GetFieldValue(int, char*, int, int) override { return FALSE; }
  BOOL GetRowText(int, char*, int, int) override { return FALSE; }
  int GetColumnCount() override { return 0; }
  BOOL GetColumnInfo(int, WORD*, BYTE*, BYTE*, int, BYTE*, const char**) override { return FALSE; }
  BOOL GetRequestText(int, char*, int, const char*) override { return FALSE; }
  IKrUser* GetUser() override { return nullptr; }
  IKrClient* GetClient() override { return nullptr; }

 private:
  bool answers_;
  bool started_ = false;
  int refs_ = 1;
};

// An extra connection over the account's own user: its clients are the
// user's; its login answers or hangs; references and logouts are counted.
class FakeConnection final : public IKrUser {
 public:
  FakeConnection(IKrUser* parent, IKrUser* base, bool answers) : parent_(parent), base_(base), answers_(answers) {}
  IKrUser* Acquire() override {
    ++refs_;
    return this;
  }
  ULONG Release() override { return static_cast<ULONG>(--refs_); }
  int GetAccountKind() override { return base_->GetAccountKind(); }
  const char* GetUserId() override { return base_->GetUserId(); }
  const char* GetUserKey() override { return base_->GetUserKey(); }
  int GetSingleAccountFlag(int a, int b) override { return base_->GetSingleAccountFlag(a, b); }
  int GetClients(IKrClient** table, int max) override { return base_->GetClients(table, max); }
  BOOL GetFieldText(int, char*, int, const char*) override { return FALSE; }
  DWORD GetMarketFlags() override { return 0; }
  IXMLProfile* GetUserProfile() override { return nullptr; }
  BOOL SaveUserProfile(int) override { return FALSE; }
  BOOL LookupStock(const char*, BYTE*, SHORT*, BYTE*, signed char*) override { return FALSE; }
  WORD LookupStock(const char*) override { return 0; }
  BOOL CheckTradePassword(const char*) override { return FALSE; }
  IKrJob* Login() override { return new FakeLoginJob(answers_); }
  BOOL Logout() override {
    ++logouts_;
    return TRUE;
  }

  IKrUser* parent_;
  IKrUser* base_;
  bool answers_;
  int refs_ = 1;  // the creator's reference
  int logouts_ = 0;
};

// "KrComm" whose connections the test can look at afterwards.
class FakeComm final : public hostsim::SimHelperBase<IKrComm> {
 public:
  FakeComm(IKrUser* base, bool answers) : base_(base), answers_(answers) {}
  IKrUser* CreateUser(int, int, IKrUser* parent) override {
    made_.push_back(std::make_unique<FakeConnection>(parent, base_, answers_));
    return made_.back().get();
  }
  IKrUser* base_;
  bool answers_;
  std::vector<std::unique_ptr<FakeConnection>> made_;
};

struct MonitoredOrder {
  const char* wtbh;
  const char* code;
  double price;
  WORD bsflag;
};

class OrderMonitorTest : public OrderFixture {
 protected:
  OrderMonitorTest() {
    Prepare(rec_);
    Enrol(rec_);
  }
  ~OrderMonitorTest() override {
    StopMonitor();
    for (ClientInfo* r : records_) GiveBack(r);
    AsyncWtRequested = 0;
  }

  // A record the stale-order check looks at: incremental passes, some fill
  // rows, logged in today.
  static void Prepare(ClientInfo* r) {
    r->nFillsQueryState = 1;
    r->nFillRowCount = 5;
    r->nTradeDate = TodayNumber();
    ScopedLock lock(*r->pPositionLock);
    r->szFillPosition = "P42";
  }
  static void Enrol(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(r->nKind, r->szAccountId.c_str())] = r;
    ClientMap[r->szToken] = r;
  }
  // What the logout would give back.
  static void GiveBack(ClientInfo* r) {
    for (auto& slot : r->pRequestClient)
      if (IKrClient* c = slot.exchange(nullptr)) c->Release();
    for (auto& slot : r->pHostComm)
      if (IKrUser* connection = slot.exchange(nullptr)) connection->Release();
  }
  void Connect(ClientInfo* r) {
    IKrUser* user = host_->FindClient(r->szToken)->User();
    r->pHostComm[0] = user->Acquire();
    r->pHostComm[1] = user->Acquire();
  }

  WtRecord* AddOrder(ClientInfo* r, const MonitoredOrder& s, int wtsl = 500, int cjsl = 0) {
    auto* w = new WtRecord();
    std::snprintf(w->wtbh, sizeof w->wtbh, "%s", s.wtbh);
    std::snprintf(w->zqdm, sizeof w->zqdm, "%s", s.code);
    w->wtjg = s.price;
    w->bsflag = s.bsflag;
    w->wtsl = wtsl;
    w->cjsl = cjsl;
    w->setcode = 1;
    {
      ScopedLock lock(*r->pWtLock);
      LinkAfterHead(r->pWtList, w);
      r->WtMap[s.wtbh] = w;
    }
    ScopedLock lock(*r->pOpenWtLock);
    r->OpenWtMap[s.wtbh] = w;
    return w;
  }
  static bool Marked(ClientInfo* r, WtRecord* w) {
    ScopedLock lock(*r->pWtLock);
    return w->bMonitorSeen != 0;
  }

  void StartMonitor() {
    worker_ = BeginThread(OrderMonitorThread, nullptr);
    ASSERT_NE(worker_, nullptr);
  }
  void StopMonitor() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(WaitForThread(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_bExit = 0;
  }
  // Lets the monitor run for ms of virtual time.
  static void Run(DWORD ms) { Sleep(ms); }

  size_t QuotesAsked() const { return SentOf(fn::kQuote).size(); }

  Thread* worker_ = nullptr;
};

// ---- stale-order check ----

TEST_F(OrderMonitorTest, FirstCrossingOnlyMarksTheOrder) {
  struct Case {
    MonitoredOrder order;
    double current;
    bool crossed;
  };
  const Case cases[] = {
      {{"1", "600101", 10.00, 0}, 10.00, true},   // buy reached at its price
      {{"2", "600102", 10.00, 0}, 10.01, false},  // buy above the market
      {{"3", "600103", 10.00, 1}, 10.00, true},   // sell reached at its price
      {{"4", "600104", 10.00, 1}, 9.99, false},   // sell below the market
      {{"5", "600105", 10.00, 0}, 9.50, true},    // buy through
      {{"6", "600106", 10.00, 0}, 0.00, false},   // no trade yet: no price
  };
  std::vector<WtRecord*> orders;
  for (const Case& c : cases) {
    host_->AddStock(c.order.code, "S", c.current, 1);
    orders.push_back(AddOrder(rec_, c.order));
  }
  Connect(rec_);
  StartMonitor();
  Run(1000);
  for (size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE(cases[i].order.wtbh);
    EXPECT_EQ(Marked(rec_, orders[i]), cases[i].crossed);
  }
  EXPECT_EQ(rec_->bRefreshData.load(), 0);
  EXPECT_EQ(g_bFillsWake.load(), 0);
}

// The host's own quote record serves when the host's quotes are usable,
// the host's quote query otherwise; both decide alike.
TEST_F(OrderMonitorTest, PriceFromTheHostRecordOrItsQuery) {
  for (bool local : {true, false}) {
    SCOPED_TRACE(local ? "record" : "query");
    port_->SetQuotesConnected(local);
    host_->Requests().ClearLog();
    const MonitoredOrder order{local ? "L1" : "Q1", local ? "600201" : "600202", 10.00, 0};
    host_->AddStock(order.code, "S", 10.00, 1);
    WtRecord* w = AddOrder(rec_, order);
    if (!rec_->pHostComm[0]) Connect(rec_);
    StartMonitor();
    Run(1000);
    StopMonitor();
    EXPECT_TRUE(Marked(rec_, w));
    EXPECT_EQ(QuotesAsked() > 0, !local);
    ScopedLock lock(*rec_->pOpenWtLock);
    rec_->OpenWtMap.erase(order.wtbh);
  }
}

TEST_F(OrderMonitorTest, StillOpenOnALaterPassAsksForAFullRefresh) {
  port_->SetQuotesConnected(false);  // every price is a counted query
  host_->AddStock("600301", "S", 10.00, 1);
  host_->AddStock("600302", "S", 10.00, 1);
  WtRecord* a = AddOrder(rec_, {"A", "600301", 10.00, 0});
  WtRecord* b = AddOrder(rec_, {"B", "600302", 10.00, 0});
  Connect(rec_);
  StartMonitor();
  Run(1000);
  ASSERT_TRUE(Marked(rec_, a));
  ASSERT_TRUE(Marked(rec_, b));
  EXPECT_EQ(QuotesAsked(), 2u);

  // The market moves away for a pass: the marks stay, nothing is asked for.
  host_->Quotes().Move("600301", 10.50);
  host_->Quotes().Move("600302", 10.50);
  Run(3000);
  EXPECT_EQ(QuotesAsked(), 4u);
  EXPECT_EQ(rec_->bRefreshData.load(), 0);

  // Back at the price on a later pass: the cache is taken as stale, and the
  // account's other orders are not looked at in that pass.
  host_->Quotes().Move("600301", 9.90);
  host_->Quotes().Move("600302", 9.90);
  Run(3000);
  EXPECT_EQ(QuotesAsked(), 5u);
  EXPECT_EQ(rec_->bRefreshData.load(), 1);
  EXPECT_EQ(rec_->bRefreshFunds.load(), 1);
  EXPECT_EQ(g_bFillsWake.load(), 1);
  EXPECT_EQ(g_bFundsWake.load(), 1);
  // The new fill query starts again from the beginning...
  EXPECT_EQ(rec_->nFillRowCount.load(), 0);
  {
    ScopedLock lock(*rec_->pPositionLock);
    EXPECT_EQ(rec_->szFillPosition, "");
  }
  // ...and until the fills are counted again the account is left alone.
  Run(3000);
  EXPECT_EQ(QuotesAsked(), 5u);
}

// An order resting at the market price asks for one refresh per two
// sightings: none while the refresh it asked for is still to be made, and
// after it has been made the sightings start over.
TEST_F(OrderMonitorTest, AnOrderRestingAtThePriceAsksOnceUntilTheRefreshIsMade) {
  rec_->nFillsFunc = fn::kFills;     // the fill-row count stays, so every pass looks
  port_->SetQuotesConnected(false);  // every price is a counted query
  host_->AddStock("600321", "S", 10.00, 1);
  WtRecord* w = AddOrder(rec_, {"A", "600321", 10.00, 0});
  Connect(rec_);
  StartMonitor();
  Run(4000);  // two passes: marked, then the refresh asked for
  ASSERT_EQ(rec_->bRefreshData.load(), 1);
  EXPECT_EQ(QuotesAsked(), 2u);

  Run(9000);  // the fills worker has not made it yet
  EXPECT_EQ(QuotesAsked(), 2u) << "no price asked, no refresh asked again";

  rec_->bRefreshData = 0;  // made
  g_bFillsWake = 0;
  Run(3000);
  EXPECT_TRUE(Marked(rec_, w));
  EXPECT_EQ(QuotesAsked(), 3u);
  EXPECT_EQ(rec_->bRefreshData.load(), 0) << "a fresh sighting only marks";
  Run(3000);
  EXPECT_EQ(QuotesAsked(), 4u);
  EXPECT_EQ(rec_->bRefreshData.load(), 1);
}

TEST_F(OrderMonitorTest, OldFillQueryKeepsItsPaging) {
  rec_->nFillsFunc = fn::kFills;
  host_->AddStock("600311", "S", 10.00, 1);
  WtRecord* w = AddOrder(rec_, {"A", "600311", 10.00, 1});
  Connect(rec_);
  StartMonitor();
  Run(4000);  // two passes
  EXPECT_TRUE(Marked(rec_, w));
  EXPECT_EQ(rec_->bRefreshData.load(), 1);
  EXPECT_EQ(rec_->nFillRowCount.load(), 5);
  ScopedLock lock(*rec_->pPositionLock);
  EXPECT_EQ(rec_->szFillPosition, "P42");
}

// Orders that are not open, and accounts whose prices are never compared.
TEST_F(OrderMonitorTest, AccountsAndOrdersLeftAlone) {
  struct Case {
    const char* name;
    void (*change)(ClientInfo*, WtRecord*);
  };
  const Case cases[] = {
      {"kind 16", [](ClientInfo* r, WtRecord*) { r->nKind = 16; }},
      {"remote-order sync on", [](ClientInfo* r, WtRecord*) { r->bAsyncWt = 1; }},
      {"remote-order sync for all", [](ClientInfo*, WtRecord*) { AsyncWtRequested = 1; }},
      {"first full pass pending", [](ClientInfo* r, WtRecord*) { r->nFillsQueryState = 4; }},
      {"no fill rows", [](ClientInfo* r, WtRecord*) { r->nFillRowCount = 0; }},
      {"100 fill rows", [](ClientInfo* r, WtRecord*) { r->nFillRowCount = 100; }},
      {"not connected", [](ClientInfo* r, WtRecord*) { r->bReady = 0; }},
      {"logged in another day", [](ClientInfo* r, WtRecord*) { r->nTradeDate = 20261227; }},
      {"kind 36 without its switch", [](ClientInfo* r, WtRecord*) { r->nKind = 36; }},
      {"credit account", [](ClientInfo* r, WtRecord*) { r->nParam281 = 1; }},
      {"order finished", [](ClientInfo* r, WtRecord* w) {
         ScopedLock lock(*r->pWtLock);
         w->bFinished = 1;
       }},
      {"order filled", [](ClientInfo* r, WtRecord* w) {
         ScopedLock lock(*r->pWtLock);
         w->cjsl = w->wtsl + 100;  // still in the table: filled differs from ordered
       }},
      {"order without number", [](ClientInfo* r, WtRecord* w) {
         ScopedLock lock(*r->pWtLock);
         w->wtbh[0] = '\0';
       }},
  };
  port_->SetQuotesConnected(false);
  host_->AddStock("600401", "S", 10.00, 1);
  Connect(rec_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAccountQueryState(rec_);
    Prepare(rec_);
    rec_->nKind = 1;
    rec_->bAsyncWt = 0;
    rec_->bReady = 1;
    rec_->nParam281 = 0;
    AsyncWtRequested = 0;
    WtRecord* w = AddOrder(rec_, {"A", "600401", 10.00, 0});
    c.change(rec_, w);
    host_->Requests().ClearLog();
    StartMonitor();
    Run(1000);
    StopMonitor();
    EXPECT_EQ(QuotesAsked(), 0u);
    EXPECT_FALSE(Marked(rec_, w));
  }
}

// Prices are asked only in trading hours, both ends included.
class TradingHours : public OrderMonitorTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TradingHours, PricesAskedOnlyInTradingHours) {
  const auto [hhmm, asked] = GetParam();
  // Forward to the next hh:mm:00 (the fixture starts at 09:30:00).
  SYSTEMTIME st{};
  GetLocalTime(&st);
  int delta = ((hhmm / 100) * 60 + hhmm % 100) - (st.wHour * 60 + st.wMinute);
  if (delta < 0) delta += 24 * 60;
  Sleep(static_cast<DWORD>(delta) * 60000);
  rec_->nTradeDate = TodayNumber();
  port_->SetQuotesConnected(false);
  host_->AddStock("600501", "S", 20.00, 1);
  WtRecord* w = AddOrder(rec_, {"A", "600501", 10.00, 0});
  Connect(rec_);
  host_->Requests().ClearLog();
  StartMonitor();
  Run(1000);
  EXPECT_EQ(QuotesAsked() > 0, asked);
  EXPECT_FALSE(Marked(rec_, w));
}

INSTANTIATE_TEST_SUITE_P(Edges, TradingHours,
                         ::testing::Values(std::pair{929, false}, std::pair{930, true}, std::pair{1129, true},
                                           std::pair{1130, false}, std::pair{1259, false},
                                           std::pair{1300, true}, std::pair{1459, true},
                                           std::pair{1500, false}));

// A wake request ends the wait between passes at once, and only once.
TEST_F(OrderMonitorTest, WakeRequestStartsOnePassEarly) {
  port_->SetQuotesConnected(false);
  host_->AddStock("600601", "S", 20.00, 1);
  AddOrder(rec_, {"A", "600601", 10.00, 0});
  Connect(rec_);
  StartMonitor();
  Run(1000);
  ASSERT_EQ(QuotesAsked(), 1u);
  g_bMonitorWake = 1;
  Run(200);
  EXPECT_EQ(QuotesAsked(), 2u);
  EXPECT_EQ(g_bMonitorWake.load(), 0);
  Run(1500);  // still inside the three seconds after the early pass
  EXPECT_EQ(QuotesAsked(), 2u);
}

// ---- connection upkeep ----

TEST_F(OrderMonitorTest, MakesBothConnectionsAndFindsThePooledClients) {
  StartMonitor();
  Run(4000);
  EXPECT_EQ(rec_->pHostComm[0], nullptr);  // the five-second wait first
  Run(2000);
  EXPECT_EQ(port_->Comm().Created(), 2);
  ASSERT_NE(rec_->pHostComm[0], nullptr);
  ASSERT_NE(rec_->pHostComm[1], nullptr);
  EXPECT_EQ(rec_->pRequestClient[0].load(), client_);
  EXPECT_EQ(rec_->pRequestClient[1].load(), client_);
  EXPECT_EQ(rec_->szPooledKey[0], client_->Token());
  EXPECT_EQ(rec_->szPooledKey[1], client_->Token());
  EXPECT_EQ(rec_->nConnectAttempts.load(), 1);
  // Complete now, and without open orders no longer monitored.
  Run(20000);
  EXPECT_EQ(port_->Comm().Created(), 2);
  EXPECT_EQ(rec_->nConnectAttempts.load(), 1);
}

TEST_F(OrderMonitorTest, SecondConnectionHangsOffTheFirst) {
  FakeComm comm(client_->User(), true);
  port_->RegisterHelper("KrComm", &comm);
  StartMonitor();
  Run(6000);
  StopMonitor();
  ASSERT_EQ(comm.made_.size(), 2u);
  EXPECT_EQ(comm.made_[0]->parent_, client_->User());
  EXPECT_EQ(comm.made_[1]->parent_, comm.made_[0].get());
  EXPECT_EQ(rec_->pHostComm[0], comm.made_[0].get());
  EXPECT_EQ(rec_->pHostComm[1], comm.made_[1].get());
  GiveBack(rec_);
  for (auto& c : comm.made_) EXPECT_EQ(c->refs_, 0);
  EXPECT_EQ(client_->References(), 0);
  EXPECT_EQ(client_->User()->References(), 0);
}

// The account's client among several of one user: by account id, or for
// kind 32 by "<user id> <account id>"; a single client is taken as it is.
TEST_F(OrderMonitorTest, PooledClientChosenByAccountName) {
  struct Case {
    const char* name;
    int kind;
    bool secondClient;
    std::string accountName;
    bool found;
  };
  const Case cases[] = {
      {"single client", 1, false, "someone else", true},
      {"by account id", 1, true, "A1", true},
      {"kind 32", 32, true, "u1 A1", true},
      {"kind 32 by the id alone", 32, true, "A1", false},
      {"no such account", 1, true, "A9", false},
  };
  hostsim::SimClient* other = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.secondClient && !other) {
      hostsim::AccountSetup setup;
      setup.userId = "u1";
      setup.accountId = "A2";
      other = host_->AddAccount(setup);
    }
    ASSERT_FALSE(!c.secondClient && other);  // the single-client case comes first
    GiveBack(rec_);
    rec_->nKind = c.kind;
    rec_->szAccountId = c.accountName;
    rec_->nConnectAttempts = 0;
    rec_->nTradeDate = TodayNumber();
    StartMonitor();
    Run(6000);
    StopMonitor();
    EXPECT_NE(rec_->pHostComm[1], nullptr);
    EXPECT_EQ(rec_->pRequestClient[0].load(), c.found ? client_ : nullptr);
    EXPECT_EQ(rec_->pRequestClient[1].load(), c.found ? client_ : nullptr);
  }
}

// Both connections made but the account's client not among theirs: the
// pooled clients are looked for again on a later pass, not given up.
TEST_F(OrderMonitorTest, AMissingPooledClientIsLookedForAgain) {
  hostsim::AccountSetup setup;
  setup.userId = "u1";
  setup.accountId = "A2";
  host_->AddAccount(setup);  // two clients: the name decides
  host_->AddStock("600801", "S", 20.00, 1);
  AddOrder(rec_, {"A", "600801", 10.00, 0});  // keeps the account monitored
  const std::string name = rec_->szAccountId;
  rec_->szAccountId = "A9";
  StartMonitor();
  Run(6000);
  StopMonitor();
  ASSERT_NE(rec_->pHostComm[0], nullptr);
  ASSERT_NE(rec_->pHostComm[1], nullptr);
  ASSERT_EQ(rec_->pRequestClient[0].load(), nullptr);

  rec_->szAccountId = name;
  StartMonitor();
  Run(3500);
  StopMonitor();
  EXPECT_EQ(port_->Comm().Created(), 2);
  EXPECT_EQ(rec_->pRequestClient[0].load(), client_);
  EXPECT_EQ(rec_->pRequestClient[1].load(), client_);
  EXPECT_EQ(rec_->szPooledKey[0], client_->Token());
}

TEST_F(OrderMonitorTest, UnansweredLoginIsDroppedAndTriedThreeTimes) {
  FakeComm comm(client_->User(), false);
  port_->RegisterHelper("KrComm", &comm);
  StartMonitor();
  Run(5000 + 19000);
  ASSERT_EQ(comm.made_.size(), 1u);
  EXPECT_EQ(rec_->pHostComm[0], comm.made_[0].get());  // still logging in
  Run(2000);
  EXPECT_EQ(comm.made_[0]->logouts_, 1);
  EXPECT_EQ(comm.made_[0]->refs_, 0);
  EXPECT_EQ(rec_->pHostComm[0], nullptr);
  // Each attempt tries both; after three the account is left as it is.
  Run(10 * 60000);
  EXPECT_EQ(rec_->nConnectAttempts.load(), 3);
  ASSERT_EQ(comm.made_.size(), 6u);
  for (auto& c : comm.made_) {
    EXPECT_EQ(c->logouts_, 1);
    EXPECT_EQ(c->refs_, 0);
  }
  EXPECT_EQ(comm.made_[1]->parent_, client_->User());  // the first was dropped
  EXPECT_EQ(rec_->pHostComm[0], nullptr);
  EXPECT_EQ(rec_->pHostComm[1], nullptr);
  EXPECT_EQ(client_->References(), 0);
  EXPECT_EQ(client_->User()->References(), 0);
}

TEST_F(OrderMonitorTest, StopEndsAHangingLoginAtOnce) {
  FakeComm comm(client_->User(), false);
  port_->RegisterHelper("KrComm", &comm);
  StartMonitor();
  Run(8000);
  ASSERT_EQ(comm.made_.size(), 1u);
  const DWORD before = GetTickCount();
  StopMonitor();
  EXPECT_LT(GetTickCount() - before, 100u);
  GiveBack(rec_);
  EXPECT_EQ(comm.made_[0]->refs_, 0);
  EXPECT_EQ(client_->References(), 0);
}

// A logout during the login leaves the connection in the record, unpinned,
// for the logout to give back.
TEST_F(OrderMonitorTest, LogoutDuringTheLoginLeavesTheConnectionToTheLogout) {
  FakeComm comm(client_->User(), false);
  port_->RegisterHelper("KrComm", &comm);
  StartMonitor();
  Run(8000);
  ASSERT_EQ(comm.made_.size(), 1u);
  rec_->bLoggedIn = 0;
  Run(100);
  {
    ScopedLock lock(*rec_->pPinLock);
    EXPECT_EQ(rec_->nPinCount, 0);
  }
  EXPECT_EQ(rec_->pHostComm[0], comm.made_[0].get());
  EXPECT_EQ(comm.made_[0]->logouts_, 0);
  EXPECT_EQ(comm.made_[0]->refs_, 1);
  ASSERT_TRUE(ReleaseAccountRecord(rec_));
  EXPECT_EQ(comm.made_[0]->logouts_, 1);
  EXPECT_EQ(comm.made_[0]->refs_, 0);
  EXPECT_EQ(comm.made_.size(), 1u);
}

TEST_F(OrderMonitorTest, NoClientForTheAccountCountsAnAttempt) {
  rec_->szToken = "unknown";
  StartMonitor();
  Run(6000);
  EXPECT_EQ(port_->Comm().Created(), 0);
  EXPECT_EQ(rec_->nConnectAttempts.load(), 1);
}

// An account of a user that logged in before borrows that account's
// connections and never makes its own.
TEST_F(OrderMonitorTest, SharedUserBorrowsTheEarlierAccountsConnections) {
  hostsim::AccountSetup setup;
  setup.userId = "u1";
  setup.accountId = "A2";
  hostsim::SimClient* second = host_->AddAccount(setup);
  ClientInfo* shared = MakeRecord(second);
  Prepare(shared);
  shared->bSharedUser = 1;
  Enrol(shared);
  host_->AddStock("600701", "S", 20.00, 1);
  AddOrder(rec_, {"A", "600701", 10.00, 0});  // keeps the lender monitored
  StartMonitor();
  Run(30000);
  StopMonitor();
  EXPECT_EQ(port_->Comm().Created(), 2);  // the lender's two only
  ASSERT_NE(shared->pHostComm[0], nullptr);
  ASSERT_NE(shared->pHostComm[1], nullptr);
  EXPECT_EQ(shared->pRequestClient[0].load(), second);
  EXPECT_EQ(shared->pRequestClient[1].load(), second);
  EXPECT_EQ(rec_->pRequestClient[0].load(), client_);
  // The logout gives both back as they came: the lender's own connections
  // are logged out, the borrowed references only released.
  shared->bLoggedIn = 0;
  rec_->bLoggedIn = 0;
  ASSERT_TRUE(ReleaseAccountRecord(shared));
  ASSERT_TRUE(ReleaseAccountRecord(rec_));
  EXPECT_EQ(client_->User()->Logouts(), 2);
  EXPECT_EQ(client_->User()->References(), 0);
  EXPECT_EQ(client_->References(), 0);
  EXPECT_EQ(second->References(), 0);
}

}  // namespace
