// The order-answer worker on the simulated host: orders and cancels go out on
// the account's client, the job listener records their answers, and the
// running worker brings them into the order cache, releases the request
// throttle and turns the changes into refresh requests.
#include "accounts/order_answer_worker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/answer_registry.h"
#include "accounts/request_records.h"
#include "accounts/order_door.h"
#include "core/job_listener.h"
#include "host/job_listener.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/trace_log.h"
#include "tests/accounts/job_forwarder.h"
#include "tests/accounts/door_requests.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::OrderFixture;

using Forwarder = accounts_test::JobForwarder;

// Stands for the worker while answers are recorded for it to find later.
struct WorkerStandIn : Thread {};

void SetSerials(DWORD serial) {
  EmptyAnswerRegistry();
  ScopedLock lock(AnswerRegistryLock);
  g_nAnswerSerial = serial;
  AnswerConsumeSeq = serial;
}

class AnswerWorker : public OrderFixture {
 protected:
  AnswerWorker() : forwarder_(port_.get()) {
    SetSerials(0);
    ClearRequestBook();
    std::filesystem::create_directories(host_->LogPath());
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    Enrol(rec_);
    port_->AddJobListener(&forwarder_);
  }
  ~AnswerWorker() override {
    StopWorker();
    ForgetWindowRequests(wnd_);
    DestroyWindow(wnd_);
    ClearRequestBook();
    port_->RemoveJobListener(&forwarder_);
    g_pOrderAnswerThread = nullptr;
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    SetSerials(0);
  }

  static void Enrol(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(r->nKind, r->szAccountId.c_str())] = r;
    ClientMap[r->szToken] = r;
  }
  static void Withdraw(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry.erase(KindNameKey(r->nKind, r->szAccountId.c_str()));
  }

  void StartWorker() {
    worker_ = BeginThread(OrderAnswerHookThread, nullptr);
    ASSERT_NE(worker_, nullptr);
    g_pOrderAnswerThread = worker_;
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(WaitForThread(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_pOrderAnswerThread = nullptr;
    g_bExit = 0;
  }

  // Sleeps on the platform clock until pred holds (false after ms).
  static bool WaitUntil(const std::function<bool()>& pred, int ms = 10000) {
    for (int waited = 0; waited < ms; ++waited) {
      if (pred()) return true;
      Sleep(1);
    }
    return pred();
  }
  static DWORD ConsumeSeq() {
    DWORD consume = 0;
    AnswerSerials(&consume, nullptr);
    return consume;
  }
  // Every recorded answer handled and taken out.
  static bool Idle() {
    DWORD consume = 0;
    DWORD produce = 0;
    AnswerSerials(&consume, &produce);
    return consume == produce && AnswerRegistryCount() == 0;
  }

  IKrJob* SendOn(hostsim::SimClient* c, WORD function, const hostsim::SimRow& fields) {
    IKrJob* job = c->CreateJob(0, 0);
    for (const auto& [id, text] : fields) job->SetFieldText(id, text.c_str(), 0);
    job->SetFunction(function);
    job->Send(nullptr, 0, 0, 0);
    while (job->Wait(0, 0)) Sleep(10);
    return job;
  }
  static hostsim::SimRow OrderFields(hostsim::SimClient* c, int qty, const std::string& mark = "") {
    hostsim::SimRow r = {{f::kAccountId, c->AccountId()}, {f::kDirection, "0"}, {f::kCode, "600000"},
                         {f::kPrice, "10.00"}, {f::kQuantity, std::to_string(qty)}, {f::kName, "浦发银行"}};
    if (!mark.empty()) r[f::kPlacedBy] = mark;
    return r;
  }
  static std::string NumberOf(IKrJob* job, int field = f::kOrderNumber) {
    char text[64] = {};
    job->MoveFirst();
    if (job->MoveNext()) job->GetFieldValue(field, text, sizeof text, 0);
    return text;
  }
  // Places an order on A1; its order number ("" when refused).
  std::string PlaceOrder(int qty = 500, const std::string& mark = "") {
    IKrJob* job = SendOn(client_, fn::kOrder, OrderFields(client_, qty, mark));
    std::string number = NumberOf(job);
    job->Release();
    return number;
  }
  void Cancel(const std::string& number) {
    SendOn(client_, fn::kCancel, {{f::kAccountId, "A1"}, {f::kOrderNumber, number}})->Release();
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
  int InFlight() { return ThrottlePlacesTaken(rec_); }
  // An order of A1 through the door, as a window's click sends it (its
  // answer to window, or to the fixture's own); not waited for.
  DoorResult SendThrottledOrder(int qty, HWND window = nullptr, DWORD tag = 0) {
    DoorRequest r = accounts_test::WindowBuy(rec_, window != nullptr ? window : wnd_, qty);
    r.tag = tag;
    const DoorResult res = SendThroughDoor(port_.get(), r);
    EXPECT_TRUE(res.Went());
    return res;
  }
  // An order of A1 held back behind the one out (the throttle's one place
  // taken).
  DoorResult HoldBack(int qty, HWND window = nullptr) {
    const DoorResult res = SendThrottledOrder(qty, window);
    EXPECT_EQ(res.outcome, DoorOutcome::kHeld);
    return res;
  }
  // Delivers the host's due answers until pred holds (false after ms).
  bool DeliverUntil(const std::function<bool()>& pred, int ms = 10000) {
    for (int waited = 0; waited < ms; ++waited) {
      host_->Requests().DeliverDue();
      if (pred()) return true;
      Sleep(1);
    }
    return pred();
  }
  size_t Held() { return static_cast<size_t>(HeldRequestCount(rec_)); }
  // Everything sent answered and handled, nothing held, every place back
  // (a window's answer reaches the worker on the host's reply thread).
  bool Settled() { return Idle() && host_->Requests().Outstanding() == 0 && Held() == 0 && InFlight() == 0; }
  // The endings other than an answer a window was told: (why, id) in order.
  static std::vector<std::pair<RequestEnding, RequestId>> Refusals(HWND window) {
    std::vector<std::pair<RequestEnding, RequestId>> out;
    MSG msg{};
    while (PeekMessage(&msg, window, WM_REQUEST_ENDED, WM_REQUEST_ENDED, PM_REMOVE))
      out.emplace_back(static_cast<RequestEnding>(msg.wParam), static_cast<RequestId>(msg.lParam));
    return out;
  }

  std::vector<hostsim::SentRequest> SentWithQuantity(int qty) {
    std::vector<hostsim::SentRequest> out;
    for (auto& s : host_->Requests().Sent())
      if (s.function == fn::kOrder && s.fields.count(f::kQuantity) && s.fields.at(f::kQuantity) == std::to_string(qty))
        out.push_back(s);
    return out;
  }

  Forwarder forwarder_;
  HWND wnd_ = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Thread* worker_ = nullptr;
  WorkerStandIn standIn_;
};

TEST_F(AnswerWorker, OrdersAndCancelsReachTheCacheAndBecomeRefreshRequests) {
  // A record still in the client map after its logout is never written.
  ClientInfo* gone = MakeRecord(client_);
  gone->szToken = "gone";
  gone->bLoggedIn = 0;
  gone->bOrdersChanged = 1;
  {
    ScopedLock lock(AccountRegistryLock);
    ClientMap[gone->szToken] = gone;
  }
  StartWorker();
  rec_->bCancelInFills = 0;
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(250));
  const std::string number = PlaceOrder(700);
  host_->Requests().ClearPolicies();
  ASSERT_FALSE(number.empty());
  ASSERT_TRUE(WaitUntil([&] { return IsWtCached(rec_, number.c_str()) != nullptr; }));
  {
    WtRecord* w = IsWtCached(rec_, number.c_str());
    ScopedLock lock(*rec_->pWtLock);
    EXPECT_STREQ(w->zqdm, "600000");
    EXPECT_STREQ(w->zqmc, "浦发银行");
    EXPECT_EQ(w->wtsl, 700);
    EXPECT_DOUBLE_EQ(w->wtjg, 10.0);
    EXPECT_EQ(w->dwElapsed, 250u);  // answer tick less the send tick stamped on the way out
    EXPECT_EQ(w->wtsj[0], 2026);
  }
  // Once the registry has run empty the change becomes refresh requests.
  ASSERT_TRUE(WaitUntil([] { return g_bFillsWake == 1 && g_bFundsWake == 1; }));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(rec_->bOrdersChanged, 0);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 1);
  EXPECT_EQ(rec_->bMissingCancellations, 0);
  EXPECT_EQ(gone->bOrdersChanged, 1);
  EXPECT_EQ(gone->bRefreshData, 0);

  // A successful cancel marks the account the same way.
  g_bFillsWake = 0;
  g_bFundsWake = 0;
  rec_->bRefreshData = 0;
  rec_->bRefreshFunds = 0;
  Cancel(number);
  ASSERT_TRUE(WaitUntil([] { return g_bFillsWake == 1 && g_bFundsWake == 1; }));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(rec_->bOrdersChanged, 0);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 1);
  EXPECT_EQ(rec_->bMissingCancellations, 1);  // the fill list does not report cancellations

  const std::string general = Log("");
  EXPECT_EQ(Count(general, GetResString(nullptr, 10888)), 1u);
  EXPECT_EQ(Count(general, GetResString(nullptr, 10889)), 1u);
  const std::string lock = Log("lock");
  EXPECT_EQ(Count(lock, "exit lock TRUE...27\r\n"), 2u);
  EXPECT_EQ(Count(lock, "exit lock FALSE...27-4"), 1u);
  EXPECT_EQ(Count(lock, "exit lock FALSE...27-2"), 1u);
}

TEST_F(AnswerWorker, AnswersAreHandledInSerialOrderAcrossTheWrap) {
  SetSerials(kAnswerSerialLast - 1);
  g_pOrderAnswerThread = &standIn_;  // recorded, not yet consumed
  std::vector<std::string> numbers;
  for (int i = 1; i <= 4; ++i) numbers.push_back(PlaceOrder(100 * i));
  {
    ScopedLock lock(AnswerRegistryLock);
    EXPECT_EQ(AnswerRegistry.count("99999999"), 1u);
    EXPECT_EQ(AnswerRegistry.count("100000000"), 1u);
    EXPECT_EQ(AnswerRegistry.count("0"), 1u);
    EXPECT_EQ(AnswerRegistry.count("1"), 1u);
  }
  StartWorker();
  ASSERT_TRUE(WaitUntil(Idle));
  EXPECT_EQ(ConsumeSeq(), 2u);
  // The first order cached stays at the head; each later one goes after it.
  EXPECT_EQ(ListOrder(rec_), (std::vector<std::string>{numbers[0], numbers[3], numbers[2], numbers[1]}));
  // Handling goes on after the wrap.
  const std::string later = PlaceOrder(200);
  ASSERT_TRUE(WaitUntil(Idle));
  EXPECT_NE(IsWtCached(rec_, later.c_str()), nullptr);
  EXPECT_EQ(ConsumeSeq(), 3u);
}

TEST_F(AnswerWorker, AnAlreadyCachedOrderOnlyTakesTheDateText) {
  g_pOrderAnswerThread = &standIn_;
  const std::string number = PlaceOrder(500);
  WtInfo known = Info(number.c_str(), "600000", 300);
  WtRecord* cached = AddWtToCache(rec_, &known);
  ASSERT_NE(cached, nullptr);
  StartWorker();
  ASSERT_TRUE(WaitUntil(Idle));
  EXPECT_EQ(ListOrder(rec_).size(), 1u);
  EXPECT_EQ(IsWtCached(rec_, number.c_str()), cached);
  SYSTEMTIME st;
  GetLocalTime(&st);
  const std::string today = Format("%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
  {
    ScopedLock lock(*rec_->pWtLock);
    EXPECT_EQ(cached->wtsl, 300);  // nothing else changes
    EXPECT_STREQ(cached->szDate, today.c_str());
  }
  const std::string general = Log("");
  EXPECT_EQ(Count(general, GetResString(nullptr, 10888)), 0u);
  EXPECT_EQ(Count(general, GetResString(nullptr, 10889)), 1u);
  EXPECT_EQ(Count(Log("wt"), "W1" + today), 1u);
}

// None of these went through the throttle (another add-in's, the host's own
// window's, the service functions'), so none frees one of its places.
TEST_F(AnswerWorker, FailedAndServiceAnswersCacheNothingAndFreeNoPlaceTheyNeverTook) {
  struct Case {
    const char* what;
    const char* mark;
    bool fail;
    bool cached;
  };
  const Case cases[] = {
      {"an ordinary order", "", false, true},
      {"a refused order", "", true, false},
      {"the service functions' own order", "2", false, false},
      {"the service functions' refused order", "2", true, false},
      {"an order marked as releasing no throttle", "1", false, true},
  };
  rec_->bControlSendReq = 1;
  rec_->nReqNumPerSecond = 10;
  // Five places taken by orders that get no answer.
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  for (int i = 0; i < 5; ++i) SendThrottledOrder(100 + i);
  host_->Requests().ClearPolicies();
  StartWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_->bRefreshData = 0;
    const size_t before = ListOrder(rec_).size();
    if (c.fail) host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
    PlaceOrder(500, c.mark);
    host_->Requests().ClearPolicies();
    ASSERT_TRUE(WaitUntil(Idle));
    EXPECT_EQ(ListOrder(rec_).size(), before + (c.cached ? 1 : 0));
    EXPECT_EQ(InFlight(), 5);
    if (c.cached) {
      EXPECT_TRUE(WaitUntil([&] { return rec_->bRefreshData == 1; }));
    } else {
      Sleep(50);  // a drain would have run by now
      EXPECT_EQ(rec_->bRefreshData, 0);
      EXPECT_EQ(rec_->bOrdersChanged, 0);
    }
  }
}

// The most requests still unanswered as each order leaves.
class OutstandingProbe final : public IKrJobListener {
 public:
  explicit OutstandingProbe(hostsim::SimHost* host) : host_(host) {}
  void OnJobSending(IKrJob* job) override {
    if (job->GetFunction() == fn::kOrder) most = std::max(most.load(), host_->Requests().Outstanding());
  }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob*) override {}
  void Reserved3(IKrJob*) override {}
  std::atomic<int> most{0};

 private:
  hostsim::SimHost* host_;
};

TEST_F(AnswerWorker, EachAnswerSendsOneHeldBackRequestAndTheHostKeepsItsAnswerForUs) {
  rec_->bControlSendReq = 1;
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(200));
  SendThrottledOrder(500);  // takes the one place
  EXPECT_EQ(InFlight(), 1);
  HoldBack(200);
  HoldBack(300);
  OutstandingProbe probe(host_.get());
  port_->AddJobListener(&probe);
  StartWorker();

  ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(300).size() == 1 && Settled(); }));
  port_->RemoveJobListener(&probe);
  host_->Requests().ClearPolicies();
  EXPECT_EQ(probe.most.load(), 0) << "each held request left once the one before it was answered";
  EXPECT_EQ(InFlight(), 0);
  // Both went out with their window, under their serial: the host keeps
  // each answer for the window, not for the worker.
  for (int qty : {200, 300}) {
    SCOPED_TRACE(qty);
    const auto sent = SentWithQuantity(qty);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].window, wnd_);
    EXPECT_EQ(sent[0].fields.at(f::kKeepAnswer), "0");
    EXPECT_EQ(sent[0].fields.at(f::kSerial), std::to_string(sent[0].serial));
    IKrJob* stored = host_->Requests().Claim(sent[0].serial);
    ASSERT_NE(stored, nullptr);
    stored->Release();
  }
  EXPECT_EQ(ListOrder(rec_).size(), 3u);  // the held-back orders are cached as well
}

// Counts the locks the sending thread holds as each order goes out.
class SendProbe final : public IKrJobListener {
 public:
  void OnJobSending(IKrJob* job) override {
    if (job->GetFunction() == fn::kOrder) mostLocksHeld = std::max(mostLocksHeld.load(), fyx::LocksHeldByThisThread());
  }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob*) override {}
  void Reserved3(IKrJob*) override {}
  std::atomic<int> mostLocksHeld{0};
};

TEST_F(AnswerWorker, HeldRequestsLeaveInQueueOrderOutsideTheLockAndAskTheHostsLock) {
  SendProbe probe;
  port_->AddJobListener(&probe);
  rec_->bControlSendReq = 1;
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(100));
  SendThrottledOrder(500);  // takes the one place
  for (int qty : {910, 920, 930, 940}) HoldBack(qty);
  StartWorker();
  ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(940).size() == 1 && Settled(); }));
  std::vector<int> order;
  for (auto& s : host_->Requests().Sent())
    if (s.function == fn::kOrder && s.fields.at(f::kQuantity) != "500") order.push_back(Atoi(s.fields.at(f::kQuantity)));
  EXPECT_EQ(order, (std::vector<int>{910, 920, 930, 940}));
  EXPECT_EQ(probe.mostLocksHeld.load(), 0) << "a held request goes with no lock held";
  EXPECT_EQ(InFlight(), 0);

  // Locked by the host after they were held: none goes, each window hears of
  // its own, and the places come back.
  HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SendThrottledOrder(500);
  HoldBack(950, window);
  HoldBack(960, window);
  port_->SetTradeLocked(true);
  ASSERT_TRUE(DeliverUntil([&] { return Settled(); }));
  host_->Requests().ClearPolicies();
  EXPECT_TRUE(SentWithQuantity(950).empty());
  EXPECT_TRUE(SentWithQuantity(960).empty());
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(Held(), 0u);
  const auto refused = Refusals(window);
  EXPECT_EQ(refused.size(), 2u);
  for (const auto& [why, id] : refused) EXPECT_EQ(why, RequestEnding::kLocked);
  EXPECT_EQ(Count(Log("lock"), "exit lock FALSE...27_locked"), 2u);
  port_->SetTradeLocked(false);
  DestroyWindow(window);
  port_->RemoveJobListener(&probe);
}

// One order out at a time (limit 0): answers of orders the throttle never
// counted (another add-in's, refused or not, the host's own window's) leave
// its count alone, so a split order still goes one piece at a time.
TEST_F(AnswerWorker, AnswersOfRequestsTheThrottleNeverCountedFreeNoPlace) {
  rec_->bControlSendReq = 1;
  StartWorker();
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  PlaceOrder(100);
  PlaceOrder(100);
  host_->Requests().ClearPolicies();
  PlaceOrder(100);
  ASSERT_TRUE(WaitUntil(Idle));
  EXPECT_EQ(InFlight(), 0);

  OutstandingProbe probe(host_.get());
  port_->AddJobListener(&probe);
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(100));
  for (int qty : {401, 402, 403, 404}) SendThrottledOrder(qty);
  EXPECT_EQ(SentWithQuantity(401).size(), 1u);
  EXPECT_EQ(Held(), 3u) << "one piece out, the others held";
  ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(404).size() == 1 && Settled(); }));
  port_->RemoveJobListener(&probe);
  host_->Requests().ClearPolicies();
  EXPECT_EQ(probe.most.load(), 0) << "never two pieces out at once";
  EXPECT_EQ(InFlight(), 0);
}

// Every way a counted request ends gives its place back once: the held
// request behind it leaves (or, at the day's reset, is dropped and its
// window told), the next request goes at once, and a late answer of the
// first frees nothing more.
TEST_F(AnswerWorker, EachCountedRequestGivesItsPlaceBackOnceHoweverItEnds) {
  enum class End { kAnswered, kLost, kLogout };
  struct Case {
    const char* what;
    End end;
    bool heldLeaves;
    RequestEnding heldTold;  // how the held one ended, when it never left
  };
  const Case cases[] = {
      {"answered", End::kAnswered, true, RequestEnding::kNone},
      // The held one's own bounded wait ends a second before the place comes back.
      {"its answer lost: given up after the bounded wait", End::kLost, false, RequestEnding::kExpired},
      {"the account's session ends while it is out", End::kLogout, false, RequestEnding::kLogout},
  };
  rec_->bControlSendReq = 1;
  StartWorker();
  int qty = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    qty += 10;
    const int first = qty, held = qty + 1, next = qty + 2, after = qty + 3;
    hostsim::FunctionPolicy lost;
    lost.drop = true;
    host_->Requests().SetPolicy(fn::kOrder, c.end == End::kLost ? lost : hostsim::FunctionPolicy::Delay(200));
    SendThrottledOrder(first, window, 7);
    const RequestId heldId = SendThrottledOrder(held, window, 8).id;
    EXPECT_EQ(Held(), 1u);
    host_->Requests().ClearPolicies();
    if (c.end == End::kLost) {
      Sleep(kRequestWaitMs - 1000);
      EXPECT_TRUE(SentWithQuantity(held).empty()) << "within the wait its place is still taken";
    } else if (c.end == End::kLogout) {
      AccountExitSave(rec_);
    }
    const int stillLost = c.end == End::kLost ? 1 : 0;
    ASSERT_TRUE(DeliverUntil(
        [&] {
          return Idle() && Held() == 0 && InFlight() == 0 && host_->Requests().Outstanding() == stillLost &&
                 (!c.heldLeaves || SentWithQuantity(held).size() == 1);
        },
        kRequestWaitMs));
    EXPECT_EQ(SentWithQuantity(held).size(), c.heldLeaves ? 1u : 0u);
    EXPECT_EQ(InFlight(), 0);
    bool heldTold = false;
    for (const auto& [why, id] : Refusals(window))
      if (id == heldId) {
        EXPECT_EQ(why, c.heldTold);
        heldTold = true;
      }
    EXPECT_EQ(heldTold, !c.heldLeaves) << "the window hears of its dropped request";

    host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
    SendThrottledOrder(next, window, 9);
    SendThrottledOrder(after, window, 10);
    EXPECT_EQ(SentWithQuantity(next).size(), 1u) << "the next request goes at once";
    EXPECT_EQ(InFlight(), 1);
    host_->Requests().ReleaseDropped();  // the first's late answer, where it was lost
    ASSERT_TRUE(WaitUntil(Idle, 1000));
    Sleep(300);  // a sweep would have run
    EXPECT_EQ(InFlight(), 1) << "a late answer frees no place";
    EXPECT_TRUE(SentWithQuantity(after).empty());
    ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(after).size() == 1 && Settled(); }, 20000));
    host_->Requests().ClearPolicies();
    EXPECT_EQ(InFlight(), 0);
    ForgetWindowRequests(window);
    DestroyWindow(window);
  }
}

// The day's reset reaches an account only when its workers get to it, which
// a stalled account's may do a minute into the day: it ends nothing of the
// new day's requests (the throttle began the day with its first request).
TEST_F(AnswerWorker, ALateDaysResetLeavesTheNewDaysRequestsCountedAndHeld) {
  HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  rec_->bControlSendReq = 1;
  StartWorker();
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  SendThrottledOrder(3101, window, 7);
  SendThrottledOrder(3102, window, 8);
  ASSERT_EQ(Held(), 1u);
  AccountExitSave(rec_, /*dayReset=*/true);
  EXPECT_EQ(Held(), 1u) << "the held piece of today stays";
  EXPECT_EQ(InFlight(), 1) << "the place out stays taken";
  EXPECT_TRUE(Refusals(window).empty());
  ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(3102).size() == 1 && Settled(); }, 20000));
  host_->Requests().ClearPolicies();
  EXPECT_EQ(InFlight(), 0);
  DestroyWindow(window);
}

TEST_F(AnswerWorker, AHeldRequestWhoseWindowIsGoneIsNotSent) {
  HWND gone = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND open = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(open, nullptr);
  rec_->bControlSendReq = 1;
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(200));
  SendThrottledOrder(610, open, 1);
  SendThrottledOrder(620, gone, 2);
  SendThrottledOrder(630, open, 3);
  DestroyWindow(gone);
  StartWorker();
  ASSERT_TRUE(DeliverUntil([&] { return SentWithQuantity(630).size() == 1 && Settled(); }));
  host_->Requests().ClearPolicies();
  EXPECT_TRUE(SentWithQuantity(620).empty());
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(Count(Log("lock"), "exit lock FALSE...27_nowindow"), 1u);
  DestroyWindow(open);
}

TEST_F(AnswerWorker, AnAnswerWaitsForItsAccountForAWhileThenIsDroppedWithBothKeys) {
  hostsim::AccountSetup setup;
  setup.userId = "u2";
  setup.accountId = "A2";
  setup.funds = 100000;
  hostsim::SimClient* other = host_->AddAccount(setup);
  ClientInfo* rec2 = MakeRecord(other);
  Enrol(rec2);
  StartWorker();

  // Found once it is registered within the wait.
  Withdraw(rec_);
  const std::string late = PlaceOrder(500);
  Sleep(kAnswerAccountWaitMs / 2);
  EXPECT_FALSE(Idle());
  Enrol(rec_);
  ASSERT_TRUE(WaitUntil(Idle));
  EXPECT_NE(IsWtCached(rec_, late.c_str()), nullptr);

  // Logged out for good: dropped, and the answers behind it go on. What the
  // host kept of its answer is given back all the same.
  Withdraw(rec_);
  IKrJob* kept = client_->CreateJob(0, 0);
  const DWORD keptSerial = kept->GetSerial();
  hostsim::SimRow fields = OrderFields(client_, 600);
  fields[f::kKeepAnswer] = "1";
  fields[f::kSerial] = std::to_string(keptSerial);
  for (const auto& [id, text] : fields) kept->SetFieldText(id, text.c_str(), 0);
  kept->SetFunction(fn::kOrder);
  kept->Send(nullptr, 0, 0, keptSerial);
  const std::string lost = NumberOf(kept);
  kept->Release();
  IKrJob* job = SendOn(other, fn::kOrder, OrderFields(other, 700));
  const std::string behind = NumberOf(job);
  job->Release();
  const DWORD start = GetTickCount();
  ASSERT_TRUE(WaitUntil(Idle, 2 * kAnswerAccountWaitMs));
  EXPECT_GE(GetTickCount() - start, kAnswerAccountWaitMs - 50);
  EXPECT_NE(IsWtCached(rec2, behind.c_str()), nullptr);
  Enrol(rec_);
  EXPECT_EQ(IsWtCached(rec_, lost.c_str()), nullptr);
  {
    ScopedLock lock(AnswerRegistryLock);
    EXPECT_EQ(AnswerRegistry.count(AnswerOrderKey(1, lost.c_str())), 0u);
  }
  EXPECT_EQ(Count(Log("lock"), "exit lock FALSE...27_noaccount 1 A1"), 1u);
  EXPECT_EQ(host_->Requests().Claim(keptSerial), nullptr);
}

TEST_F(AnswerWorker, AccountsOfKind32AreFoundByTheirUserId) {
  struct Case {
    const char* user;
    std::vector<std::string> accounts;
    std::string name;  // the account name they are registered under
  };
  const std::vector<Case> cases = {
      {"u32", {"B1"}, "u32"},
      {"u33", {"C1", "C2"}, "u33 C1"},
  };
  StartWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    hostsim::SimClient* first = nullptr;
    for (const std::string& id : c.accounts) {
      hostsim::AccountSetup setup;
      setup.userId = c.user;
      setup.accountId = id;
      setup.kind = 32;
      setup.funds = 100000;
      hostsim::SimClient* added = host_->AddAccount(setup);
      if (!first) first = added;
    }
    ClientInfo* r = MakeRecord(first);
    r->nKind = 32;
    r->szAccountId = c.name;
    Enrol(r);
    IKrJob* job = SendOn(first, fn::kOrder, OrderFields(first, 100));
    const std::string number = NumberOf(job);
    job->Release();
    ASSERT_TRUE(WaitUntil(Idle));
    EXPECT_NE(IsWtCached(r, number.c_str()), nullptr);
  }
}

TEST_F(AnswerWorker, StoppingReleasesEveryRecordAndSaysSoOnce) {
  constexpr int kRecords = 1000;
  std::vector<IKrJob*> jobs;
  for (int i = 0; i < kRecords; ++i) {
    hostsim::SimAnswer a;
    a.rows = {{{f::kOrderNumber, std::to_string(i + 1)}}};
    IKrJob* job = AnsweredJob(fn::kOrder, {{f::kQuantity, "100"}}, a);
    auto* info = new WtInfo();
    info->pJob = job->GetJobId();
    RecordAnswer(info, AnswerOrderKey(1, std::to_string(i + 1).c_str()));
    jobs.push_back(job);
  }
  ASSERT_EQ(AnswerRegistryCount(), 2u * kRecords);
  g_bExit = 1;  // stopping from the first pass on
  const DWORD start = GetTickCount();
  StartWorker();
  StopWorker();
  EXPECT_GE(GetTickCount() - start, 5u);  // a pause after each 200th serial
  EXPECT_EQ(AnswerRegistryCount(), 0u);
  EXPECT_EQ(ConsumeSeq(), static_cast<DWORD>(kRecords));  // the next answer is read next
  for (IKrJob* job : jobs) EXPECT_EQ(job->Release(), 0u);  // every record's reference went back
  EXPECT_EQ(Count(Log(""), GetResString(nullptr, 10890)), 1u);
}

TEST(AnswerRegistryRecords, ARecordTakesItsOwnOrderKeyAlongOnly) {
  SetSerials(7);
  const std::string key = AnswerOrderKey(16, "123");
  auto* older = new WtInfo();
  auto* newer = new WtInfo();
  RecordAnswer(older, key);
  RecordAnswer(newer, key);
  EXPECT_EQ(ConsumeAnswer(9), nullptr);  // nothing there: the read position stays
  DWORD serial = 0;
  EXPECT_EQ(PeekNextAnswer(&serial), older);
  EXPECT_EQ(serial, 7u);
  size_t left = 0;
  EXPECT_EQ(ConsumeAnswer(7, &left), older);
  EXPECT_EQ(left, 2u);  // the newer one under its serial and the shared key
  {
    ScopedLock lock(AnswerRegistryLock);
    EXPECT_EQ(AnswerRegistry[key], newer);
    EXPECT_EQ(AnswerConsumeSeq, 8u);
  }
  FreeAnswer(older);
  EmptyAnswerRegistry();  // frees the newer one
  DWORD consume = 0;
  DWORD produce = 0;
  AnswerSerials(&consume, &produce);
  EXPECT_EQ(consume, 9u);
  EXPECT_EQ(produce, 9u);
  SetSerials(0);
}

}  // namespace
