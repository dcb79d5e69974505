// The auto-cancel worker on the simulated host and the virtual clock (09:30:00
// local when a test starts): cached orders of the accounts in the registry,
// cancels sent to the broker through the account's trading client.
#include "accounts/auto_cancel_worker.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/answer_registry.h"
#include "accounts/order_answer_worker.h"
#include "accounts/request_layer.h"
#include "core/job_listener.h"
#include "host/job_listener.h"
#include "host/kr_job.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tests/accounts/job_forwarder.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::OrderFixture;

constexpr int kToday = 20261228;

// Each cancel as it leaves: order number and tick.
class CancelTimes final : public IKrJobListener {
 public:
  struct Entry {
    std::string wtbh;
    DWORD tick;
  };
  void OnJobSending(IKrJob* job) override {
    if (job->GetFunction() != fn::kCancel) return;
    char text[64] = {};
    job->GetRequestText(f::kOrderNumber, text, sizeof text, "");
    std::lock_guard<std::mutex> lock(mu_);
    entries_.push_back({text, GetTickCount()});
  }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob*) override {}
  void Reserved3(IKrJob*) override {}
  std::vector<Entry> Entries() {
    std::lock_guard<std::mutex> lock(mu_);
    return entries_;
  }

 private:
  std::mutex mu_;
  std::vector<Entry> entries_;
};

using Forwarder = accounts_test::JobForwarder;

class AutoCancel : public OrderFixture {
 protected:
  AutoCancel() : start_(GetTickCount()), settings_(SysSettings) {
    std::filesystem::create_directories(host_->LogPath());
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    SysSettings.BAUTOCD = 1;
    SysSettings.CDDELAYTIME = 10;
    Enrol(rec_, "A1");
    port_->AddJobListener(&times_);
  }
  ~AutoCancel() override {
    StopWorker();
    port_->RemoveJobListener(&times_);
    SysSettings = settings_;
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
  }

  void Enrol(ClientInfo* r, const std::string& key) {
    r->nTradeDate = kToday;
    ScopedLock lock(AccountRegistryLock);
    ClientMap[key] = r;
  }
  // A further record on client's account (a host account of its own).
  ClientInfo* AddRecord(const std::string& accountId, const std::string& key) {
    hostsim::AccountSetup setup;
    setup.userId = "u" + accountId;
    setup.accountId = accountId;
    setup.funds = 100000;
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    Enrol(r, key);
    return r;
  }

  void StartWorker() {
    worker_ = AfxBeginThread(AutoCancelThread, &ClientMap);
    ASSERT_NE(worker_, nullptr);
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(WaitForThread(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_bExit = 0;
  }
  // Lets the virtual clock run to ms after the start of the test.
  void RunUntil(DWORD ms) {
    const DWORD now = GetTickCount() - start_;
    if (ms > now) Sleep(ms - now);
  }

  // Caches an order of r stamped hh:mm:ss today.
  WtRecord* Cache(ClientInfo* r, const std::string& wtbh, int hh, int mm, int ss, int autoCancel = 0,
                  int delay = 0) {
    WtInfo i = Info(wtbh.c_str());
    const int stamp[6] = {2026, 12, 28, hh, mm, ss};
    std::copy(stamp, stamp + 6, i.wtsj);
    std::snprintf(i.gddm, sizeof i.gddm, "%s", r->Gddms[0].gddm);
    std::snprintf(i.xwdm, sizeof i.xwdm, "S01");
    std::snprintf(i.szText718, sizeof i.szText718, "X718");
    i.bAutoCancel = autoCancel;
    i.nAutoCancelDelay = delay;
    WtRecord* w = AddWtToCache(r, &i);
    EXPECT_NE(w, nullptr);
    if (w) Edit(r, w, [](WtRecord& o) { std::snprintf(o.szDate, sizeof o.szDate, "20261228"); });
    return w;
  }
  // A resting buy at the broker on A1, cached under its number.
  std::string RestingOrder(int hh, int mm, int ss) {
    const std::string number = BrokerOrder(0, "600000", "9.50", 500);
    EXPECT_FALSE(number.empty());
    Cache(rec_, number, hh, mm, ss);
    return number;
  }
  template <class Change>
  void Edit(ClientInfo* r, WtRecord* w, Change change) {
    ScopedLock lock(*r->pWtLock);
    change(*w);
  }

  // When the first cancel of wtbh left, in ms after the start; -1 if none.
  long long FirstCancelAt(const std::string& wtbh) {
    for (const auto& e : times_.Entries())
      if (e.wtbh == wtbh) return static_cast<long long>(e.tick - start_);
    return -1;
  }
  size_t CancelsOf(const std::string& wtbh) {
    size_t n = 0;
    for (const auto& s : SentOf(fn::kCancel))
      if (s.fields.count(f::kOrderNumber) && s.fields.at(f::kOrderNumber) == wtbh) ++n;
    return n;
  }
  long long BrokerCancelled(const std::string& number) {
    auto acct = host_->Broker().Account("A1");
    for (const auto& o : acct->orders)
      if (o.number == number) return o.cancelled;
    return -1;
  }
  std::string Log(const char* topic) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::ifstream in(TraceLogFileName(topic, st), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return FromCp936(s.str());
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static std::string Text(UINT id, const std::string& arg) { return Format(GetResString(nullptr, id), arg); }

  const DWORD start_;
  SysSettingsBlock settings_;
  CancelTimes times_;
  Thread* worker_ = nullptr;
};

TEST_F(AutoCancel, AnOrderIsCancelledOnceItsDelayHasPassedAndAgainWhileTheCacheShowsItOpen) {
  const std::string early = RestingOrder(9, 30, 0);
  const std::string late = RestingOrder(9, 30, 5);
  const std::string ahead = RestingOrder(9, 31, 0);  // stamped after the clock: a negative age
  StartWorker();

  RunUntil(9900);
  EXPECT_TRUE(SentOf(fn::kCancel).empty());
  RunUntil(16500);
  // The first pass at 09:30:10 or later (passes are a second and a little apart).
  EXPECT_GE(FirstCancelAt(early), 10000);
  EXPECT_LT(FirstCancelAt(early), 11200);
  EXPECT_GE(FirstCancelAt(late), 15000);
  EXPECT_LT(FirstCancelAt(late), 16200);
  EXPECT_EQ(CancelsOf(ahead), 0u);
  // The cache still shows the first order open: the next pass asks again,
  // and the broker, having withdrawn it, refuses; the order then waits.
  EXPECT_EQ(CancelsOf(early), 2u);
  EXPECT_EQ(BrokerCancelled(early), 500);

  // Once the cache knows it is finished, it is left alone.
  WtRecord* w = IsWtCached(rec_, early.c_str());
  Edit(rec_, w, [](WtRecord& r) { r.bFinished = 1; });
  RunUntil(17500);
  const size_t asked = CancelsOf(early);
  RunUntil(21500);
  EXPECT_EQ(CancelsOf(early), asked);
  StopWorker();

  // Only accepted cancels are traced; the exit text ends the thread.
  const std::string log = Log("");
  EXPECT_EQ(Count(log, Text(10827, early) + "\r\n"), 1u);
  EXPECT_EQ(Count(log, Text(10827, late) + "\r\n"), 1u);
  EXPECT_EQ(Count(log, GetResString(nullptr, 10828)), 1u);
  const std::string lock = Log("lock");
  EXPECT_EQ(Count(lock, "exit lock TRUE...19\r\n"), Count(lock, "exit lock FALSE...19-1\r\n"));
  EXPECT_GE(Count(lock, "exit lock TRUE...19\r\n"), 20u);
  ScopedLock pinLock(*rec_->pPinLock);
  EXPECT_EQ(rec_->nPinCount, 0);
}

TEST_F(AutoCancel, TheCancelCarriesTheOrdersFieldsAndIsKeptForItsSerial) {
  rec_->ScFlags[kMarketSHAG] = 2;
  WtRecord* w = Cache(rec_, "777", 9, 0, 0);
  Edit(rec_, w, [](WtRecord& r) { std::snprintf(r.szText142, sizeof r.szText142, "T142"); });
  StartWorker();
  RunUntil(1500);
  StopWorker();
  const auto sent = SentOf(fn::kCancel);
  ASSERT_FALSE(sent.empty());
  const auto& s = sent.front();
  EXPECT_EQ(s.accountId, "A1");
  const std::vector<std::pair<int, std::string>> expected = {
      {f::kAccountId, "A1"}, {f::kAccountClass, "1"}, {f::kGddm, rec_->Gddms[0].gddm},
      {f::kCode, "600000"},  {f::kOrderNumber, "777"}, {f::kOrderDate, "T142"},
      {f::kMarketFlag, "2"}, {f::kSeat, "S01"},      {f::kXtzxh, "X718"},
      {f::kOrderDate1227, "20261228"}, {f::kKeepAnswer, "1"}, {f::kSerial, std::to_string(s.serial)}};
  for (const auto& [field, text] : expected) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(s.fields.count(field));
    EXPECT_EQ(s.fields.at(field), text);
  }
}

TEST_F(AutoCancel, OnlyOpenOrdersWithAKnownFilledQuantityAreCancelled) {
  struct Case {
    const char* wtbh;
    int wtsl, cjsl;
    WORD finished;
    DWORD noCancel;
    bool cancelled;
  };
  const Case cases[] = {
      {"1", 500, 0, 0, 0, true},      // open
      {"2", 500, 200, 0, 0, true},    // partly filled
      {"3", 500, 500, 0, 0, false},   // filled
      {"4", 500, -1, 0, 0, false},    // filled quantity not yet known
      {"5", 500, 0, 1, 0, false},     // finished
      {"6", 500, 0, 0, 1, false},     // must not be cancelled
      {"0", 500, 0, 0, 0, false},     // no order number yet: the order door sends no cancel
  };
  for (const Case& c : cases) {
    WtRecord* w = Cache(rec_, c.wtbh, 9, 0, 0);
    Edit(rec_, w, [&](WtRecord& r) {
      r.wtsl = c.wtsl;
      r.cjsl = c.cjsl;
      r.bFinished = c.finished;
      r.bNoCancel = c.noCancel;
    });
  }
  StartWorker();
  RunUntil(3500);
  StopWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wtbh);
    if (c.cancelled) {
      EXPECT_EQ(CancelsOf(c.wtbh), 1u);  // unknown to the broker: refused, then waits
    } else {
      EXPECT_EQ(CancelsOf(c.wtbh), 0u);
    }
  }
}

TEST_F(AutoCancel, NothingIsCancelledWhileTheSwitchIsOffOutsideTheAllAccountsMode) {
  SysSettings.BAUTOCD = 0;
  const std::string number = RestingOrder(9, 0, 0);
  StartWorker();
  RunUntil(5000);
  StopWorker();
  EXPECT_TRUE(SentOf(fn::kCancel).empty());
  EXPECT_EQ(BrokerCancelled(number), 0);
  EXPECT_EQ(Count(Log("lock"), "exit lock TRUE...19"), 0u);
  EXPECT_EQ(Count(Log(""), GetResString(nullptr, 10828)), 1u);
}

TEST_F(AutoCancel, TheAllAccountsModeCancelsOnlyOrdersThatAskForItEachAfterItsOwnDelay) {
  AllAccountsMode = 1;
  SysSettings.BAUTOCD = 0;
  SysSettings.CDDELAYTIME = 1;
  Cache(rec_, "off", 9, 0, 0, 0, 0);    // no auto-cancel of its own, however old
  Cache(rec_, "now", 9, 30, 0, 1, 0);   // delay 0: the first pass
  Cache(rec_, "30s", 9, 30, 0, 1, 30);  // its own 30 seconds
  StartWorker();
  RunUntil(500);
  EXPECT_EQ(CancelsOf("now"), 1u);
  RunUntil(28500);
  EXPECT_EQ(CancelsOf("30s"), 0u);
  RunUntil(32500);
  EXPECT_GE(CancelsOf("30s"), 1u);
  StopWorker();
  EXPECT_EQ(CancelsOf("off"), 0u);
}

TEST_F(AutoCancel, AccountsThatMayNotBeWorkedOnAreSkipped) {
  struct Case {
    const char* account;
    void (*set)(ClientInfo*);
    bool cancelled;
  };
  const Case cases[] = {
      {"B1", [](ClientInfo* r) { r->nTradeDate = kToday - 1; }, false},  // not reset for today yet
      {"B2", [](ClientInfo* r) { r->bLoggedIn = 0; }, false},
      {"B3", [](ClientInfo* r) { r->bReady = 0; }, false},
      {"B4", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 0; }, false},
      {"B5", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 1; }, true},
      {"B6", [](ClientInfo* r) { r->szToken = "no such client"; }, false},
      {"B7", [](ClientInfo*) {}, true},
  };
  for (const Case& c : cases) {
    ClientInfo* r = AddRecord(c.account, c.account);
    Cache(r, std::string("w") + c.account, 9, 0, 0);
    c.set(r);
  }
  StartWorker();
  RunUntil(3500);
  StopWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    EXPECT_EQ(CancelsOf(std::string("w") + c.account) > 0, c.cancelled);
  }
}

// Whether a cancel's answer is awaited before the next order is looked at.
struct WaitCase {
  int param281, param500, hasTl, specRef, allAccounts;
  bool waits;
};
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << "281=" << c.param281 << " 500=" << c.param500 << " tl=" << c.hasTl << " specref=" << c.specRef
      << " all=" << c.allAccounts;
}

class AutoCancelWait : public AutoCancel, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AutoCancelWait, TheNextCancelWaitsForTheAnswerOnlyWhereTheHostSettingsSaySo) {
  const WaitCase& c = GetParam();
  rec_->nParam281 = c.param281;
  rec_->nParam500 = c.param500;
  rec_->HasTl = c.hasTl;
  rec_->bSpecRef = c.specRef;
  AllAccountsMode = c.allAccounts;
  Cache(rec_, "1", 9, 0, 0, 1, 0);
  Cache(rec_, "2", 9, 0, 0, 1, 0);
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(3000));
  StartWorker();
  RunUntil(3800);
  StopWorker();
  const auto sent = times_.Entries();
  ASSERT_GE(sent.size(), 2u);
  const DWORD gap = sent[1].tick - sent[0].tick;
  if (c.waits) {
    EXPECT_GE(gap, 3000u);
  } else {
    EXPECT_LT(gap, 100u);
  }
}

INSTANTIATE_TEST_SUITE_P(HostSettings, AutoCancelWait,
                         ::testing::Values(WaitCase{0, 0, 0, 0, 0, true}, WaitCase{1, 0, 0, 0, 0, false},
                                           WaitCase{0, 1, 0, 0, 0, false}, WaitCase{0, 1, 1, 0, 0, true},
                                           WaitCase{1, 0, 0, 1, 0, true}, WaitCase{1, 1, 0, 0, 1, true}));

TEST_F(AutoCancel, AnUnansweredCancelHoldsTheWorkerOnlyUntilTheAccountOrTheModuleStops) {
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache(rec_, "1", 9, 0, 0);
  Cache(rec_, "2", 9, 0, 0);
  StartWorker();
  RunUntil(5000);
  EXPECT_EQ(SentOf(fn::kCancel).size(), 1u);  // still waiting for the first
  // The account's disconnect ends the wait, and the walk of the account.
  rec_->bReady = 0;
  RunUntil(8000);
  EXPECT_EQ(SentOf(fn::kCancel).size(), 1u);
  rec_->bReady = 1;
  RunUntil(10000);
  EXPECT_GE(SentOf(fn::kCancel).size(), 2u);
  // The stop ends a wait at once; nothing is traced as accepted.
  StopWorker();
  host_->Requests().ReleaseDropped();
  const std::string log = Log("");
  EXPECT_EQ(Count(log, Text(10827, "1")), 0u);
  EXPECT_EQ(Count(log, GetResString(nullptr, 10828)), 1u);
  ScopedLock pinLock(*rec_->pPinLock);
  EXPECT_EQ(rec_->nPinCount, 0);
}

// A host that never answers a cancel holds the walk up for kAnswerTimeoutMs,
// then the cancel is given up with a line in the request log (neither done
// nor refused) and the next order is served.
TEST_F(AutoCancel, AnUnansweredCancelIsGivenUpAfterTheAnswerTimeout) {
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Cache(rec_, "1", 9, 0, 0);
  Cache(rec_, "2", 9, 0, 0);
  StartWorker();
  RunUntil(kAnswerTimeoutMs + 3000);
  const long long first = FirstCancelAt("1");
  const long long second = FirstCancelAt("2");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0) << "the worker went on after the time-out";
  EXPECT_GE(second - first, static_cast<long long>(kAnswerTimeoutMs));
  EXPECT_LT(second - first, static_cast<long long>(kAnswerTimeoutMs) + 1000);
  StopWorker();
  host_->Requests().ReleaseDropped();
  EXPECT_EQ(Count(Log("request"), "no answer..."), 1u);
  const std::string log = Log("");
  EXPECT_EQ(Count(log, Text(10827, "1")), 0u);
  ScopedLock pinLock(*rec_->pPinLock);
  EXPECT_EQ(rec_->nPinCount, 0);
}

// While the host refuses every cancel, each due order waits 10 s after its
// first refusal and twice as long after each further one, up to a minute;
// the refusal is traced once per order and no cancel is traced as done.
TEST_F(AutoCancel, ARefusedCancelWaitsLongerEachTimeAndIsTracedOnce) {
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Failure("拒绝撤单"));
  const char* numbers[] = {"1", "2", "3"};
  for (const char* n : numbers) Cache(rec_, n, 9, 0, 0);
  StartWorker();
  RunUntil(60000);
  for (const char* n : numbers) EXPECT_EQ(CancelsOf(n), 3u) << n;  // at 1 s, 11 s and 31 s
  RunUntil(240000);
  const DWORD expected[] = {10000, 20000, 40000, 60000, 60000};
  for (const char* n : numbers) {
    SCOPED_TRACE(n);
    std::vector<DWORD> at;
    for (const auto& e : times_.Entries())
      if (e.wtbh == n) at.push_back(e.tick);
    ASSERT_EQ(at.size(), 6u);
    for (size_t i = 1; i < at.size(); ++i) {
      EXPECT_GE(at[i] - at[i - 1], expected[i - 1]) << i;
      EXPECT_LT(at[i] - at[i - 1], expected[i - 1] + 1200) << i;
    }
  }
  StopWorker();
  const std::string log = Log("");
  for (const char* n : numbers) {
    EXPECT_EQ(Count(log, Text(10827, n) + "\r\n"), 0u) << n;
    EXPECT_EQ(Count(log, Text(10827, n) + ",被拒绝:拒绝撤单\r\n"), 1u) << n;
  }
}

// A refusal does not hold the order back for good: once the host accepts
// again, the waiting order is cancelled on its next try.
TEST_F(AutoCancel, AnOrderThatWaitedIsCancelledOnceTheHostAcceptsAgain) {
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Failure("拒绝撤单"));
  const std::string number = RestingOrder(9, 0, 0);
  StartWorker();
  RunUntil(5000);
  ASSERT_EQ(CancelsOf(number), 1u);
  host_->Requests().ClearPolicies();
  RunUntil(9500);
  EXPECT_EQ(CancelsOf(number), 1u);
  RunUntil(12500);
  EXPECT_GE(CancelsOf(number), 2u);
  EXPECT_LE(CancelsOf(number), 3u);  // the cache may show it open for one more pass
  EXPECT_EQ(BrokerCancelled(number), 500);
}

TEST_F(AutoCancel, EveryAccountIsWorkedOnWhenThereAreMoreThanTheTableHolds) {
  constexpr int kAccounts = 620;
  for (int i = 0; i < kAccounts; ++i) {
    ClientInfo* r = MakeRecord(client_);  // all on A1's client
    const std::string key = "K" + std::to_string(i);
    Enrol(r, key);
    Cache(r, "n" + std::to_string(i), 9, 0, 0);
  }
  {
    ScopedLock lock(AccountRegistryLock);
    ClientMap.erase("A1");
  }
  StartWorker();
  RunUntil(kAccounts * 30 + 1000);
  StopWorker();
  int missing = 0;
  for (int i = 0; i < kAccounts; ++i)
    if (CancelsOf("n" + std::to_string(i)) == 0) ++missing;
  EXPECT_EQ(missing, 0);
}

}  // namespace

namespace {

// With the job listener and the order-answer worker running as after a
// login: an order placed with its own auto-cancel request reaches the cache
// from its answer, is withdrawn after its delay, and the answers the host
// kept for the cancels are claimed.
TEST_F(AutoCancel, AnOrderPlacedWithItsOwnRequestIsWithdrawnThroughTheHost) {
  AllAccountsMode = 1;
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(rec_->nKind, rec_->szAccountId.c_str())] = rec_;
  }
  EmptyAnswerRegistry();
  Forwarder forwarder(port_.get());
  port_->AddJobListener(&forwarder);
  Thread* answers = AfxBeginThread(OrderAnswerHookThread, nullptr);
  ASSERT_NE(answers, nullptr);
  g_pOrderAnswerThread = answers;
  StartWorker();

  IKrJob* job = client_->CreateJob(0, 0);
  const hostsim::SimRow order = {{f::kAccountId, "A1"}, {f::kDirection, "0"},   {f::kCode, "600000"},
                                 {f::kPrice, "9.50"},   {f::kQuantity, "300"},  {f::kAutoCancel0, "1"},
                                 {f::kAutoCancel1, "5"}};
  for (const auto& [id, text] : order) job->SetFieldText(id, text.c_str(), 0);
  job->SetFunction(fn::kOrder);
  const DWORD handle = job->Send(nullptr, 0, 0, 0);
  while (job->Wait(0, 0)) Sleep(10);
  if (IKrJob* kept = port_->GetAnswerJob(handle)) kept->Release();  // the test's own order
  char number[32] = {};
  job->MoveFirst();
  if (job->MoveNext()) job->GetFieldValue(f::kOrderNumber, number, sizeof number, 0);
  job->Release();
  ASSERT_NE(number[0], '\0');

  RunUntil(8000);
  EXPECT_GE(FirstCancelAt(number), 5000);
  EXPECT_LT(FirstCancelAt(number), 6200);
  EXPECT_EQ(BrokerCancelled(number), 300);
  StopWorker();
  g_bExit = 1;
  EXPECT_TRUE(WaitForThread(answers, 60000));
  delete answers;
  g_pOrderAnswerThread = nullptr;
  g_bExit = 0;
  port_->RemoveJobListener(&forwarder);
  EXPECT_EQ(host_->Requests().Unclaimed(), 0);
  EXPECT_EQ(Count(Log(""), Text(10827, number) + "\r\n"), 1u);
}

}  // namespace
