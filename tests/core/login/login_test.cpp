// The login event on the simulated host: the record it builds, the shared
// set-up of a login period's first login, the workers it starts, and a
// second login of an account that is still logged in.
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_list_analysis.h"
#include "accounts/request_layer.h"
#include "core/worker_slots.h"
#include "tests/core/login/login_fixture.h"

namespace login_test {
namespace {

using Starts = std::map<std::string, int>;

TEST_F(LoginFixture, FirstLoginFillsTheRecordAndSetsUpTheLoginPeriod) {
  ASSERT_TRUE(harness_->Initialise());
  side_->Gui().SetQueryOnlyMode(true);
  vip_.names["A1"] = "Zhang A1";
  HWND panel = Panel(1);
  hostsim::SimClient* a = AddAccount("A1", "", {{1224, 1}});
  const LONGLONG start = fyx::CrtTime();

  harness_->Login(a);

  ClientInfo* rec = RecordOf(a);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->szToken, a->Token());
  EXPECT_EQ(rec->pPort, &Port());
  EXPECT_EQ(rec->bLoggedIn, 1);
  EXPECT_EQ(rec->bReady, 1);
  EXPECT_EQ(rec->nUserMode, 0);
  EXPECT_EQ(rec->nHostFlag1224, 0);  // parameter 1224 is 1
  EXPECT_EQ(rec->nTradeDate, 20261228);
  EXPECT_EQ(rec->nFillsQueryState, 4);
  EXPECT_EQ(rec->nFundsQueryState, 4);
  EXPECT_EQ(rec->nQuerySpan, 10);
  EXPECT_EQ(rec->nQuerySpanNormal, 10);
  EXPECT_EQ(rec->dwLastFillsQuery, 1000u);
  EXPECT_EQ(rec->dwLastFundsQuery, 1000u);
  EXPECT_EQ(rec->dwLastRemoteQuery, 1000u);
  EXPECT_EQ(rec->nNewQueryProbe, -1);
  EXPECT_EQ(rec->nCol155State, -1);
  EXPECT_EQ(rec->nHoldingsState, 1);
  EXPECT_EQ(rec->szDisplayName, "Zhang A1");
  {
    // Under its kind and account, its user and request account, and, as the
    // user's only account, its user alone.
    ScopedLock lock(AccountRegistryLock);
    for (const std::string& k : {KindNameKey(1, "A1"), UserAccountKey("KuA1", "A1"), SingleAccountKey("KuA1")}) {
      auto it = AccountRegistry.find(k);
      ASSERT_NE(it, AccountRegistry.end()) << k;
      EXPECT_EQ(it->second, rec) << k;
    }
  }

  // What the whole login period shares.
  EXPECT_EQ(std::string(g_szHomePath), Host().HomePath());
  EXPECT_EQ(std::string(g_szLogPath), Host().LogPath());
  EXPECT_EQ(g_bTraceLog, 1);
  EXPECT_EQ(g_nQueryOnlyMode, 1);
  EXPECT_EQ(push_.registered, (std::vector<INT_PTR>{Word(&service_)}));
  EXPECT_EQ(StateResets(), 1);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].window, panel);
  EXPECT_EQ(Notices()[0].rec, rec);
  EXPECT_EQ(g_bPresetWorkerStarted, 1);
  EXPECT_EQ(g_bTipListReopen, 1);
  // Calendar times of this login (the answer worker's idle passes may move
  // the virtual clock on meanwhile).
  EXPECT_GE(addin_->tPresetWorkerStart, start);
  EXPECT_GE(g_tWorkersStarted, addin_->tPresetWorkerStart);
  EXPECT_LE(g_tWorkersStarted, fyx::CrtTime());
  EXPECT_EQ(addin_->bWorkersStopped, 0);
  EXPECT_EQ(std::string(g_szListUser), a->Token());
  // The host user's reference is given back.
  EXPECT_EQ(a->User()->References(), 0);
}

// Which workers a first login starts, by user mode, account kind and the
// host's paired orders: the order-answer worker runs, and so does every
// worker of the case that is built; a worker that is not built leaves one
// trace line per start attempt (the preset worker is tried at the
// first-account step and again with the second group, the remote-order
// worker with the second group and again for paired orders).
struct WorkerCase {
  const char* name;
  const char* userMode;
  int kind;
  bool pairedOrders;
  Starts tried;
};

const Starts kFirstGroup = {{"OrderMonitorThread", 1}, {"FillsThread", 1}, {"FundsThread", 1}};

Starts With(Starts s, const Starts& more) {
  for (const auto& [name, n] : more) s[name] += n;
  for (auto it = s.begin(); it != s.end();) it = it->second == 0 ? s.erase(it) : std::next(it);
  return s;
}

const Starts kBothGroups = With(kFirstGroup, {{"YmdWorkerProc", 2},
                                              {"AutoCancelThread", 1},
                                              {"ZyzsWorkerProc", 1},
                                              {"AutoCheckThread", 1},
                                              {"AsyncWtThread", 1}});

class FirstLoginWorkers : public LoginFixture, public ::testing::WithParamInterface<WorkerCase> {};

TEST_P(FirstLoginWorkers, StartWhatTheAccountAllows) {
  const WorkerCase& c = GetParam();
  if (c.pairedOrders) OfferPairedOrders();
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimClient* a = AddAccount("A1", c.userMode, {}, "", c.kind);

  harness_->Login(a);

  ClientInfo* rec = RecordOf(a);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->nKind, c.kind);
  EXPECT_EQ(g_nFirstAccountKind, c.kind);
  EXPECT_NE(g_pOrderAnswerThread, nullptr);
  Starts unbuilt;
  for (int i = 0; i < kWorkerSlotCount; ++i) {
    const WorkerStart& row = WorkerStartOf(static_cast<WorkerSlot>(i));
    const auto it = c.tried.find(row.szName);
    const int tried = it == c.tried.end() ? 0 : it->second;
    SCOPED_TRACE(row.szName);
    if (row.pfnProc) {
      EXPECT_EQ(addin_->m_pWorkers[i] != nullptr, tried > 0);
    } else {
      EXPECT_EQ(addin_->m_pWorkers[i], nullptr);
      if (tried) unbuilt[row.szName] = tried;
    }
  }
  EXPECT_EQ(UnbuiltStarts(), unbuilt);
  // The host's paired-order service hears the next paired-order number.
  EXPECT_EQ(pairedNumbers_.inputs, c.pairedOrders ? std::vector<int>{g_nNextPairedNumber} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, FirstLoginWorkers,
    ::testing::Values(WorkerCase{"Mode0", "0", 1, false, kBothGroups},
                      WorkerCase{"Mode3", "3", 1, false, kFirstGroup},
                      WorkerCase{"Mode0Kind7", "0", 7, false, With(kBothGroups, {{"OrderMonitorThread", -1}})},
                      WorkerCase{"Mode3Kind7", "3", 7, false, kFirstGroup},
                      WorkerCase{"Mode0Paired", "0", 1, true,
                                 With(kBothGroups, {{"TlWorkerProc", 1}, {"AsyncWtThread", 1}})},
                      WorkerCase{"Mode3Paired", "3", 1, true, kFirstGroup}),
    [](const ::testing::TestParamInfo<WorkerCase>& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, UserModeAboveZeroLeavesThePresetWorkerAlone) {
  ASSERT_TRUE(harness_->Initialise());
  harness_->Login(AddAccount("A1", "3"));
  EXPECT_EQ(g_bPresetWorkerStarted, 0);
  EXPECT_EQ(g_bTipListReopen, 0);
  EXPECT_EQ(addin_->tPresetWorkerStart, 0);
  EXPECT_EQ(g_tWorkersStarted, 0);
}

TEST_F(LoginFixture, FurtherLoginsSetUpNothingAgainAndWakeTheWorkersOnlyWhenAsked) {
  ASSERT_TRUE(harness_->Initialise());
  HWND panel = Panel(1);
  harness_->Login(AddAccount("A1"));
  const Starts afterFirst = UnbuiltStarts();
  const size_t noticesAfterFirst = Notices().size();

  // No refresh asked for: nothing shared is set up, nothing told, nothing started.
  hostsim::SimClient* b = AddAccount("B2");
  harness_->Login(b);
  ASSERT_NE(RecordOf(b), nullptr);
  EXPECT_EQ(RecordOf(b)->nHostFlag1224, 1);  // parameter 1224 unset
  EXPECT_EQ(push_.registered.size(), 1u);
  EXPECT_EQ(Notices().size(), noticesAfterFirst);
  EXPECT_EQ(StateResets(), 1);
  EXPECT_EQ(UnbuiltStarts(), afterFirst);
  EXPECT_EQ(g_bFillsWake, 0);
  EXPECT_EQ(RecordOf(b)->bRefreshData, 0);

  // The service object asked for a refresh at the next login.
  RefreshOnNextLogin = 1;
  hostsim::SimClient* c = AddAccount("C3");
  harness_->Login(c);
  ClientInfo* rec = RecordOf(c);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(RefreshOnNextLogin, 0);
  EXPECT_EQ(StateResets(), 2);
  ASSERT_EQ(Notices().size(), noticesAfterFirst + 1);
  EXPECT_EQ(Notices().back().window, panel);
  EXPECT_EQ(Notices().back().rec, rec);
  EXPECT_EQ(g_bMonitorWake, 1);
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(g_bFundsWake, 1);
  EXPECT_EQ(rec->bRefreshData, 1);
  EXPECT_EQ(rec->bRefreshFunds, 1);
  EXPECT_EQ(push_.registered.size(), 1u);
  EXPECT_EQ(UnbuiltStarts(), afterFirst);
}

TEST_F(LoginFixture, LoginRoutesTheFirstOrderAnswersToTheOrderListAnalysis) {
  ASSERT_TRUE(harness_->Initialise());
  const AnswerAnalysis own = [](ClientInfo*, IKrJob*) { return 0; };
  SetAnswerRoutes({own, nullptr, nullptr, nullptr});
  harness_->Login(AddAccount("A1"));
  const AnswerRoutes routes = GetAnswerRoutes();
  EXPECT_EQ(routes.orderList, &AnalyseOrderList);
  EXPECT_EQ(routes.firstFillList, own);  // a route set elsewhere stays
}

TEST_F(LoginFixture, DisabledAddinIgnoresTheLogin) {
  ASSERT_TRUE(harness_->Initialise());
  Port().SetDisabled(true);
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  {
    ScopedLock lock(AccountRegistryLock);
    EXPECT_TRUE(ClientMap.empty());
    EXPECT_TRUE(AccountRegistry.empty());
  }
  EXPECT_EQ(g_pOrderAnswerThread, nullptr);
  EXPECT_TRUE(push_.registered.empty());
  EXPECT_EQ(addin_->bWorkersStopped, 1);
  EXPECT_EQ(a->User()->References(), 0);
}

TEST_F(LoginFixture, AllAccountsModeFollowsUserField7015) {
  struct Case {
    const char* field;
    int mode;
  } cases[] = {{"", 0}, {"0", 1}, {"2", 1}, {"3", 0}, {"-1", 0}};
  ASSERT_TRUE(harness_->Initialise());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    AllAccountsMode = 0;
    hostsim::SimClient* client = AddAccount("A" + std::to_string(++n), "", {}, c.field);
    harness_->Login(client);
    EXPECT_EQ(AllAccountsMode, c.mode);
  }
}

TEST_F(LoginFixture, SecondLoginOfALoggedInAccountLogsTheOldRecordOutFirst) {
  ASSERT_TRUE(harness_->Initialise());
  HWND panel = Panel(1);
  hostsim::SimClient* a = AddAccount("A1");
  hostsim::SimClient* b = AddAccount("B2");
  harness_->Login(a);
  harness_->Login(b);
  ClientInfo* old = RecordOf(a);
  ClientInfo* other = RecordOf(b);
  ASSERT_NE(old, nullptr);
  Thread* answerWorker = g_pOrderAnswerThread;
  const Starts afterFirst = UnbuiltStarts();
  Notices().clear();

  addin_->OnLogin(a);  // the host tells of the same account again

  ClientInfo* now = RecordOf(a);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, old);
  EXPECT_EQ(now->bLoggedIn, 1);
  EXPECT_EQ(old->bLoggedIn, 0);
  EXPECT_EQ(old->bReady, 0);
  EXPECT_EQ(RecordOf(b), other);
  {
    ScopedLock lock(AccountRegistryLock);
    EXPECT_EQ(ClientMap.size(), 2u);
    for (const auto& [key, rec] : AccountRegistry) EXPECT_NE(rec, old) << key;
  }
  {
    // Parked under its key, for the last logout to free.
    ScopedLock lock(LogoutMapLock);
    auto range = LogoutMap.equal_range(ClientMapKey(a->Token().c_str(), a->AccountId().c_str()));
    ASSERT_NE(range.first, range.second);
    EXPECT_EQ(range.first->second, old);
  }
  // Its panels heard that it logged out; the login period goes on as it was.
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].window, panel);
  EXPECT_EQ(Notices()[0].rec, old);
  EXPECT_EQ(Notices()[0].loggedIn, 0);
  EXPECT_EQ(push_.registered.size(), 1u);
  EXPECT_EQ(g_pOrderAnswerThread, answerWorker);
  EXPECT_EQ(UnbuiltStarts(), afterFirst);
  EXPECT_EQ(a->User()->References(), 0);
}

TEST_F(LoginFixture, SecondLoginOfTheOnlyAccountBeginsANewLoginPeriod) {
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  ClientInfo* old = RecordOf(a);
  ASSERT_NE(old, nullptr);

  addin_->OnLogin(a);

  // The old record went with its login period (nothing is left parked);
  // the new one starts the next period as a first login does.
  ClientInfo* now = RecordOf(a);
  ASSERT_NE(now, nullptr);
  {
    ScopedLock lock(AccountRegistryLock);
    EXPECT_EQ(ClientMap.size(), 1u);
  }
  {
    ScopedLock lock(LogoutMapLock);
    EXPECT_TRUE(LogoutMap.empty());
  }
  EXPECT_EQ(g_bExit, 0);
  EXPECT_EQ(now->bLoggedIn, 1);
  EXPECT_EQ(push_.registered.size(), 2u);
  EXPECT_NE(g_pOrderAnswerThread, nullptr);
  EXPECT_EQ(addin_->bWorkersStopped, 0);
}

TEST_F(LoginFixture, EveryLoginPeriodRegistersTheServiceObjectAgain) {
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  harness_->Logout(a);
  EXPECT_EQ(addin_->bWorkersStopped, 1);
  EXPECT_EQ(g_pOrderAnswerThread, nullptr);

  harness_->Login(AddAccount("B2"));
  EXPECT_EQ(push_.registered, (std::vector<INT_PTR>{Word(&service_), Word(&service_)}));
  EXPECT_NE(g_pOrderAnswerThread, nullptr);
  EXPECT_TRUE(push_.withdrawn.empty());
}

}  // namespace
}  // namespace login_test
