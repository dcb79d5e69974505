// The logout: one account of several is parked with its lists saved and its
// host connections given back; the last one stops the workers (serving what
// they send), frees every parked record and the period's lists; records
// stay parked while a worker outlives its join or a pin is still held.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/fill_record.h"
#include "accounts/order_door.h"
#include "tests/accounts/door_requests.h"
#include "platform/ui/window.h"
#include "core/preset_files.h"
#include "host/kr_job.h"
#include "logout_fixture.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "tessel/mlang/mlang.h"

namespace {

using logout_test::LogoutFixture;

class LogoutEvent : public LogoutFixture {};

bool InRegistry(const ClientInfo* rec) {
  ScopedLock lock(AccountRegistryLock);
  for (const auto& [key, r] : AccountRegistry)
    if (r == rec) return true;
  for (const auto& [key, r] : ClientMap)
    if (r == rec) return true;
  return false;
}

// One owned record in every list and map of rec that holds records, so a
// release that forgets one leaks it and one that frees twice crashes (both
// reported by the address sanitizer build).
void GiveRecordsToEveryList(ClientInfo* rec, hostsim::SimClient* client) {
  auto* wt = new WtRecord();
  std::snprintf(wt->wtbh, sizeof wt->wtbh, "W1");
  wt->pCjList = new CjInfo();
  rec->pWtList = wt;
  rec->WtMap["W1"] = wt;
  rec->OpenWtMap["W1"] = wt;
  rec->WtNumberIndex["W1"] = wt;
  rec->pParkedFills = new EtfWtRecord();
  rec->pParkedFills->pNext = new EtfWtRecord();
  rec->ParkedFillIndex["W1_0"] = rec->pParkedFills;
  rec->pFillList = new EtfWtRecord();
  rec->YmdList.push_back(new YmdInfo());
  rec->YmdIndex["1600000"] = rec->YmdList.back();
  rec->ZyzsList.push_back(new ZyzsInfo());
  rec->ZyzsIndex["600000"] = rec->ZyzsList.back();
  rec->CwclList.push_back(new CwclInfo());
  rec->CwclIndex["1600000"] = rec->CwclList.back();
  rec->GfLockList.push_back(new GfLockInfo());
  rec->GfLockIndex["600000"] = rec->GfLockList.back();
  rec->TlWtList.push_back(new TlWtRecord());
  rec->TlWtList.back()->legs.emplace_back();
  rec->TlWtMap["tl1wt"] = rec->TlWtList.back();
  rec->ReverseWtList.push_back(new FsWtEntry());
  rec->YmdFileList.push_back(new YmdFileRecord());
  rec->GfList.resize(3);
  rec->GfIndex["600000"] = &rec->GfList[0];
  rec->StockFeeMap["600000"] = "0.001";
  rec->SeenFills.insert("W1F1");
  // A window's order held by the throttle behind one out: the logout lets
  // go of it.
  static_cast<void>(client);
  rec->bControlSendReq = 1;
  rec->nReqNumPerSecond = 0;
  HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (int qty : {100, 200}) SendThroughDoor(rec->pPort, accounts_test::WindowBuy(rec, window, qty));
}

TEST_F(LogoutEvent, OneOfTwoAccountsIsParkedWhileTheOtherRunsOn) {
  const Pair two = LogInTwo();
  ASSERT_TRUE(two.ok());
  auto [a, b, ra, rb] = two;
  const WorkerSlot slot = StandInSlot();
  addin_->m_pWorkers[slot] = StartWorker(logout_test::PollingWorker);
  const int resets = StateResets();

  Logout(a);

  EXPECT_FALSE(InRegistry(ra));
  EXPECT_TRUE(IsParked(ra));
  EXPECT_EQ(Parked(), 1u);
  EXPECT_EQ(ra->bLoggedIn, 0);
  EXPECT_EQ(ra->bReady, 0);
  EXPECT_EQ(ra->bCurrent, 0);
  EXPECT_EQ(RecordOf(b), rb);
  EXPECT_EQ(FindAccountByTypeId(rb->nKind, rb->szAccountId, FALSE), rb);
  EXPECT_EQ(g_bExit, 0);
  EXPECT_NE(addin_->m_pWorkers[slot], nullptr);
  EXPECT_EQ(StateResets(), resets + 1);
}

// Own connections are logged out and released; borrowed ones only released.
TEST_F(LogoutEvent, HostConnectionsAndPooledClientsAreGivenBack) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "borrowed connections" : "own connections");
    const Pair two = shared ? LogInTwo("S1", "S2") : LogInTwo("O1", "O2");
    ASSERT_TRUE(two.ok());
    auto [a, other, ra, unused] = two;
    hostsim::SimUser* user = a->User();
    const int userRefs = user->References();
    const int clientRefs = a->References();
    ra->bSharedUser = shared ? 1 : 0;
    ra->pHostComm[0] = user->Acquire();
    ra->pHostComm[1] = user->Acquire();
    ra->pRequestClient[0] = a->Acquire();
    ra->pRequestClient[1] = a->Acquire();

    Logout(a);

    EXPECT_EQ(user->Logouts(), shared ? 0 : 2);
    EXPECT_EQ(user->References(), userRefs);
    EXPECT_EQ(a->References(), clientRefs);
    EXPECT_EQ(ra->pHostComm[0], nullptr);
    EXPECT_EQ(ra->pRequestClient[1].load(), nullptr);
    Logout(other);
  }
}

// A record still pinned keeps what a worker may be using: its connections
// until the record's release, the record itself until it is unpinned.
TEST_F(LogoutEvent, APinnedRecordKeepsItsHostObjectsAndStaysParked) {
  const Pair two = LogInTwo();
  ASSERT_TRUE(two.ok());
  auto [a, b, ra, rb] = two;
  hostsim::SimUser* user = a->User();
  const int userRefs = user->References();
  ra->pHostComm[0] = user->Acquire();
  int pin = TRUE;
  ASSERT_TRUE(PinAccount(ra, &pin));

  Logout(a);
  EXPECT_EQ(ra->pHostComm[0], user);  // not taken from under the pin
  Logout(b);                          // the last logout
  EXPECT_TRUE(IsParked(ra));
  EXPECT_EQ(ra->pHostComm[0], user);

  ASSERT_TRUE(PinAccount(ra, &pin));  // unpin
  ShutDownAccounts(*addin_);
  EXPECT_EQ(Parked(), 0u);
  EXPECT_EQ(user->References(), userRefs);
}

TEST_F(LogoutEvent, LastLogoutJoinsTheWorkersWhileServingTheirSendsAndFreesEverything) {
  const Pair two = LogInTwo();
  ASSERT_TRUE(two.ok());
  auto [a, b, ra, rb] = two;
  harness_->SetActive(a);
  ASSERT_EQ(g_pCurClient, ra);
  GiveRecordsToEveryList(ra, a);
  GiveRecordsToEveryList(rb, b);

  logout_test::SendingWorkerArgs sender;
  sender.panel = Window();
  addin_->m_pWorkers[StandInSlot(0)] = StartWorker(logout_test::PollingWorker);
  addin_->m_pWorkers[StandInSlot(1)] = StartWorker(logout_test::SendingWorker, &sender);
  addin_->m_pWorkers[StandInSlot(2)] = StartWorker(logout_test::PollingWorker);
  if (!g_pOrderAnswerThread) g_pOrderAnswerThread = StartWorker(logout_test::PollingWorker);  // the login's, if built
  g_pPushDataThread = StartWorker(logout_test::PollingWorker);

  GpDefZhInfo& def = StockDefaultAccountList.emplace_back();
  StockDefaultAccountMap["1600000"] = &def;
  CwclInfo& strategy = PositionStrategyList.emplace_back();
  PositionStrategyMap["1600000"] = &strategy;
  PositionStrategyCount = 1;
  TlInfo& paired = PairedOrderList.emplace_back();
  paired.tlbh = 7;
  paired.tlsj = {2026, 12, 28, 9, 30, 0};
  PairedOrderInfoMap["tl7info"] = &paired;
  g_bPairedOrdersLoaded = 1;  // as the login of an account with paired orders leaves it

  Logout(a);
  EXPECT_EQ(g_bExit, 0);
  Logout(b);

  EXPECT_EQ(g_bExit, 1);
  EXPECT_EQ(AllAccountsMode, 0);
  EXPECT_EQ(sender.answer, 42);  // its send was served during the join
  for (Thread* t : addin_->m_pWorkers) EXPECT_EQ(t, nullptr);
  EXPECT_EQ(g_pOrderAnswerThread.load(), nullptr);
  EXPECT_EQ(g_pPushDataThread.load(), nullptr);
  EXPECT_EQ(addin_->bWorkersStopped, 1);
  EXPECT_EQ(Parked(), 0u);
  EXPECT_TRUE(ClientMap.empty());
  EXPECT_TRUE(AccountRegistry.empty());
  EXPECT_EQ(g_pCurClient, nullptr);  // its record is gone
  EXPECT_TRUE(StockDefaultAccountList.empty());
  EXPECT_TRUE(StockDefaultAccountMap.empty());
  EXPECT_TRUE(PositionStrategyList.empty());
  EXPECT_TRUE(PositionStrategyMap.empty());
  EXPECT_EQ(PositionStrategyCount, 0);
  EXPECT_TRUE(PairedOrderList.empty());
  EXPECT_TRUE(PairedOrderInfoMap.empty());

  // The paired orders were saved before they were freed.
  g_bExit = 0;
  {
    ScopedLock lock(PairedOrderLock);
    ExchangeVipzhtlList(&Port(), TRUE);
    ASSERT_EQ(PairedOrderList.size(), 1u);
    EXPECT_EQ(PairedOrderList.front().tlbh, 7);
    ScopedLock index(PairedOrderInfoLock);
    PairedOrderInfoMap.clear();
    PairedOrderList.clear();
  }
}

// What the exit save sees of the account and the module when it runs.
struct SaveMoment {
  int calls = 0;
  int loggedIn = -1;
  int exiting = -1;
};
SaveMoment g_saveMoment;
BOOL NoteSaveMoment(ClientInfo* rec, const char*, BOOL*, int*) {
  ++g_saveMoment.calls;
  g_saveMoment.loggedIn = rec->bLoggedIn;
  g_saveMoment.exiting = g_bExit;
  return FALSE;
}

// The account's lists are saved while it is still logged in and before the
// stop flag rises; its record is released step by step, in order.
// A period whose accounts never loaded the paired orders must not write an
// empty list over the stored one at its last logout.
TEST_F(LogoutEvent, APeriodThatNeverLoadedThePairedOrdersKeepsTheStoredOnes) {
  {
    ScopedLock lock(PairedOrderLock);
    TlInfo& stored = PairedOrderList.emplace_back();
    stored.tlbh = 9;
    stored.tlsj = {2026, 12, 28, 9, 30, 0};
    ExchangeVipzhtlList(&Port(), FALSE);
    PairedOrderList.clear();
  }
  ClientInfo* rec = nullptr;
  hostsim::SimClient* a = LogIn("10001", &rec);
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->HasTl, 0);
  Logout(a);
  ASSERT_EQ(g_bExit, 1);

  g_bExit = 0;
  ScopedLock lock(PairedOrderLock);
  ExchangeVipzhtlList(&Port(), TRUE);
  ASSERT_EQ(PairedOrderList.size(), 1u);
  EXPECT_EQ(PairedOrderList.front().tlbh, 9);
  ScopedLock index(PairedOrderInfoLock);
  PairedOrderInfoMap.clear();
  PairedOrderList.clear();
}

TEST_F(LogoutEvent, LastLogoutSavesFirstThenReleasesTheRecordInItsOrder) {
  ClientInfo* ra = nullptr;
  hostsim::SimClient* a = LogIn("A1", &ra);
  ASSERT_NE(ra, nullptr);
  ASSERT_EQ(g_bTraceLog, 1);
  ra->WtMarks[2]["W1"] = "W1";
  g_saveMoment = {};
  SetFswtSliceLookup(NoteSaveMoment);

  Logout(a);
  SetFswtSliceLookup(nullptr);

  EXPECT_EQ(g_saveMoment.calls, 1);
  EXPECT_EQ(g_saveMoment.loggedIn, 1);
  EXPECT_EQ(g_saveMoment.exiting, 0);
  std::vector<std::string> expected = {GetResString(nullptr, 10055), GetResString(nullptr, 10053)};
  for (int step = 8; step <= 34; ++step) expected.push_back("exit" + std::to_string(step));
  expected.push_back("exit34");
  expected.push_back(GetResString(nullptr, 10054));
  expected.push_back(GetResString(nullptr, 10056));
  // Other threads (the order-answer worker) write their own lines between.
  const std::set<std::string> ours(expected.begin(), expected.end());
  std::vector<std::string> seen;
  bool saved = false;
  for (const std::string& line : TraceLines()) {
    if (line == "exit7" && seen.empty()) saved = true;  // the exit save ends with "exit7"
    if ((line == expected.front() || !seen.empty()) && ours.count(line)) seen.push_back(line);
  }
  EXPECT_TRUE(saved);
  EXPECT_EQ(seen, expected);
}

// A panel that shows an account hears that it has gone also at the last
// logout, while its record is still there to read.
TEST_F(LogoutEvent, PanelsHearOfTheLastLogoutBeforeTheRecordIsFreed) {
  ClientInfo* ra = nullptr;
  hostsim::SimClient* a = LogIn("A1", &ra);
  ASSERT_NE(ra, nullptr);
  RegisterPanelWindow(Window(), 1);
  logout_test::StateNotices().clear();

  Logout(a);

  EXPECT_EQ(logout_test::StateNotices(), std::vector<int>{0});
  EXPECT_EQ(Parked(), 0u);
}

// A worker that outlives its join keeps its slot, and no record it may use
// is freed; the next period's last logout joins it and frees them all.
TEST_F(LogoutEvent, AWorkerThatDoesNotEndKeepsTheRecordsParked) {
  ClientInfo* ra = nullptr;
  hostsim::SimClient* a = LogIn("A1", &ra);
  hostsim::SimClient* b = AddAccount("B1");
  ASSERT_NE(ra, nullptr);
  logout_test::Hold() = 1;
  const WorkerSlot slot = StandInSlot();
  addin_->m_pWorkers[slot] = StartWorker(logout_test::PollingWorker);
  Thread* stuck = addin_->m_pWorkers[slot];

  Logout(a);

  EXPECT_EQ(g_bExit, 1);
  EXPECT_EQ(addin_->m_pWorkers[slot], stuck);
  EXPECT_TRUE(IsParked(ra));
  EXPECT_EQ(ra->bLoggedIn, 0);  // still a live record
  EXPECT_EQ(addin_->bWorkersStopped, 1);

  logout_test::Hold() = 0;
  harness_->Login(b);
  EXPECT_EQ(addin_->m_pWorkers[slot], stuck);  // no second one started
  Logout(b);
  EXPECT_EQ(addin_->m_pWorkers[slot], nullptr);
  EXPECT_EQ(Parked(), 0u);
}

// A second login of a logged-in account parks the first record; neither
// record is left behind by the last logout.
TEST_F(LogoutEvent, AnAccountLoggedInTwiceLeavesNoRecordBehind) {
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  addin_->OnLogin(a);
  ASSERT_EQ(ClientMap.size(), 1u);
  Logout(a);
  EXPECT_EQ(Parked(), 0u);
  EXPECT_TRUE(ClientMap.empty());
}

TEST_F(LogoutEvent, IgnoredWhenDisabledAndOnlyTellsTheHostForAnUnknownAccount) {
  ClientInfo* ra = nullptr;
  hostsim::SimClient* a = LogIn("A1", &ra);
  hostsim::SimClient* stranger = AddAccount("X1");
  const int resets = StateResets();

  addin_->OnLogout(stranger);
  EXPECT_EQ(StateResets(), resets + 1);
  EXPECT_EQ(RecordOf(a), ra);

  Port().SetDisabled(true);
  addin_->OnLogout(a);
  Port().SetDisabled(false);
  EXPECT_EQ(RecordOf(a), ra);
  EXPECT_EQ(StateResets(), resets + 1);
  EXPECT_EQ(Parked(), 0u);
}

// The add-in's unload with accounts still logged in ends the period as the
// last logout would, also when the stop flag is already up.
TEST_F(LogoutEvent, ShutDownLogsOutWhatIsLeftAndStopsTheWorkers) {
  for (const bool stopping : {false, true}) {
    SCOPED_TRACE(stopping ? "stop flag already up" : "running");
    const Pair two = stopping ? LogInTwo("C1", "D1") : LogInTwo();
    ASSERT_TRUE(two.ok());
    GiveRecordsToEveryList(two.ra, two.a);
    addin_->m_pWorkers[StandInSlot()] = StartWorker(logout_test::PollingWorker);
    if (stopping) g_bExit = 1;

    ShutDownAccounts(*addin_);

    EXPECT_EQ(g_bExit, 1);
    EXPECT_TRUE(ClientMap.empty());
    EXPECT_TRUE(AccountRegistry.empty());
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(addin_->m_pWorkers[StandInSlot()], nullptr);
    EXPECT_EQ(addin_->bWorkersStopped, 1);
  }
}

// Both events find the record of the host's client the same way.
TEST_F(LogoutEvent, MatchingARecordToTheHostsClient) {
  hostsim::SimClient* x1 = AddAccount("X1", "u9", 32);
  AddAccount("X2", "u9", 32);
  IKrUser* user = x1->User();
  struct Case {
    const char* what;
    int kind;
    int single;
    std::string token;
    std::string accountId;
    bool matches;
  };
  const Case cases[] = {
      {"same token and account", 1, 0, x1->Token(), "X1", true},
      {"another account", 1, 0, x1->Token(), "X2", false},
      {"another token", 1, 0, x1->Token() + "x", "X1", false},
      {"kind 32: user id and account", 32, 0, x1->Token(), "u9 X1", true},
      {"kind 32: the bare account does not match", 32, 0, x1->Token(), "X1", false},
      {"kind 32, single account: the user id", 32, 1, x1->Token(), "u9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClientInfo* rec = NewClientInfo();
    rec->nKind = c.kind;
    rec->bSingleAccount = c.single;
    rec->szToken = c.token;
    rec->szAccountId = c.accountId;
    EXPECT_EQ(MatchesClient(rec, x1, user), c.matches);
    DeleteClientInfo(rec);
  }
}

// One account logs in and out all day while another stays logged in: each
// logged-out record is freed once the running workers have passed it, so
// the parked records stay few instead of one per logout.
TEST_F(LogoutEvent, RepeatedLogoutsWhileAnotherAccountStaysHoldFewParkedRecords) {
  ClientInfo* ra = nullptr;
  LogIn("A1", &ra);
  ASSERT_NE(ra, nullptr);
  hostsim::SimClient* b = AddAccount("B1");
  size_t most = 0;
  for (int i = 0; i < 200; ++i) {
    harness_->Login(b);
    ASSERT_NE(RecordOf(b), nullptr) << i;
    Sleep(2000);
    Logout(b);
    most = std::max(most, Parked());
    Sleep(1000);
  }
  // At most those logged out within a worker's longest wait between passes
  // (ten seconds): a few, not one per cycle.
  EXPECT_LE(most, 6u);
  EXPECT_EQ(RecordOf(b), nullptr);
  EXPECT_EQ(FindAccountByTypeId(ra->nKind, ra->szAccountId, FALSE), ra);  // A1 runs on
  EXPECT_EQ(g_bExit, 0);
}

// A thread that took a snapshot may still use its records: a record logged
// out meanwhile stays parked until the thread has let go of it, and is
// freed by a later logout after that.
std::atomic<int> holderStep{0};
UINT SnapshotHolder(void*) {
  std::vector<ClientInfo*> table(kSnapshotCapacity);
  SnapshotAccounts(table.data());
  holderStep = 1;
  while (holderStep == 1 && !g_bExit) Sleep(10);
  LetGoOfAccounts();
  holderStep = 3;
  while (!g_bExit) Sleep(100);
  return 0;
}

TEST_F(LogoutEvent, ARecordStaysParkedWhileAWorkerMayHoldItFromItsSnapshot) {
  ClientInfo* ra = nullptr;
  ClientInfo* rb = nullptr;
  ClientInfo* rc = nullptr;
  LogIn("A1", &ra);
  hostsim::SimClient* b = LogIn("B1", &rb);
  hostsim::SimClient* c = LogIn("C1", &rc);
  ASSERT_TRUE(ra && rb && rc);
  holderStep = 0;
  addin_->m_pWorkers[StandInSlot()] = StartWorker(SnapshotHolder);
  while (holderStep != 1) Sleep(10);

  Logout(b);
  Sleep(30000);  // the account workers pass many times meanwhile
  Logout(c);     // a logout frees what nothing holds: not B1's record
  EXPECT_TRUE(IsParked(rb));

  holderStep = 2;
  while (holderStep != 3) Sleep(10);
  Sleep(30000);
  hostsim::SimClient* d = AddAccount("D1");
  harness_->Login(d);
  Logout(d);
  EXPECT_FALSE(IsParked(rb));
  EXPECT_FALSE(IsParked(rc));
  EXPECT_LE(Parked(), 1u);  // at most D1's own, just logged out
  EXPECT_EQ(FindAccountByTypeId(ra->nKind, ra->szAccountId, FALSE), ra);
}

}  // namespace
