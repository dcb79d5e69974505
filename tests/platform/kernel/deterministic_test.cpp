#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "tests/platform/kernel/kernel_fixture.h"

namespace fyx::test {
namespace {

// ---- Scripted threads: each runs a list of platform steps and logs ----

enum class Op { kLog, kSleep, kYield, kEnter, kLeave, kSet, kWait, kStart, kJoin };

struct Step {
  Op op;
  int arg = 0;              // ms, event index or script index
  const char* text = "";    // for kLog
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

Step Log(const char* text) { return {Op::kLog, 0, text}; }
Step SleepFor(int ms) { return {Op::kSleep, ms}; }
Step Yield() { return {Op::kYield}; }
Step Enter() { return {Op::kEnter}; }
Step Leave() { return {Op::kLeave}; }
Step Set(int event) { return {Op::kSet, event}; }
Step WaitFor(int event) { return {Op::kWait, event}; }
Step Start(int script) { return {Op::kStart, script}; }
Step Join(int script) { return {Op::kJoin, script}; }

struct World;
struct Runner {
  World* world;
  int script;
};

struct World {
  explicit World(const std::vector<Script>& s) : scripts(s), runners(s.size()), threads(s.size()) {
    InitializeCriticalSection(&cs);
    for (std::size_t i = 0; i < s.size(); ++i) runners[i] = {this, static_cast<int>(i)};
  }
  ~World() { DeleteCriticalSection(&cs); }

  void Add(const char* name, const char* text) {
    const std::string line = std::string(name) + " " + text + " @" + std::to_string(kernel::Now() - start);
    std::lock_guard<std::mutex> g(mu);
    lines.push_back(line);
  }
  void StartScript(int i) { threads[i] = BeginThread(Run, &runners[i]); }
  void JoinScript(int i) {
    EXPECT_TRUE(WaitForThread(threads[i], INFINITE));
    delete threads[i];
    threads[i] = nullptr;
  }

  static UINT Run(void* p) {
    auto* r = static_cast<Runner*>(p);
    World& w = *r->world;
    const Script& s = w.scripts[r->script];
    for (const Step& step : s.steps) {
      switch (step.op) {
        case Op::kLog: w.Add(s.name, step.text); break;
        case Op::kSleep: Sleep(static_cast<DWORD>(step.arg)); break;
        case Op::kYield: Sleep(0); break;
        case Op::kEnter: EnterCriticalSection(&w.cs); break;
        case Op::kLeave: LeaveCriticalSection(&w.cs); break;
        case Op::kSet: w.events[step.arg].Set(); break;
        case Op::kWait: w.events[step.arg].Wait(); break;
        case Op::kStart: w.StartScript(step.arg); break;
        case Op::kJoin: w.JoinScript(step.arg); break;
      }
    }
    return 0;
  }

  const std::vector<Script>& scripts;
  std::vector<Runner> runners;
  std::vector<Thread*> threads;
  CRITICAL_SECTION cs;
  Event events[2];
  kernel::Millis start = kernel::Now();
  std::mutex mu;
  std::vector<std::string> lines;
};

// Starts the first `from_main` scripts from the test thread in order, joins
// them in order, and gives the log.
std::vector<std::string> Play(const std::vector<Script>& scripts, int from_main) {
  World w(scripts);
  for (int i = 0; i < from_main; ++i) w.StartScript(i);
  for (int i = 0; i < from_main; ++i) w.JoinScript(i);
  std::lock_guard<std::mutex> g(w.mu);
  return w.lines;
}

struct Case {
  const char* name;
  std::vector<Script> scripts;
  int from_main;
  std::vector<std::string> expected;
};

// Ids follow start order, and the test thread's is below every worker's, so
// the turn goes test thread -> A -> B -> C -> back round.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"yields go round in id order",
       {{"A", {Log("0"), Yield(), Log("1"), Yield(), Log("2")}},
        {"B", {Log("0"), Yield(), Log("1"), Yield(), Log("2")}},
        {"C", {Log("0"), Yield(), Log("1"), Yield(), Log("2")}}},
       3,
       {"A 0 @0", "B 0 @0", "C 0 @0", "A 1 @0", "B 1 @0", "C 1 @0", "A 2 @0", "B 2 @0", "C 2 @0"}},
      {"a tie of deadlines goes in id order after the last holder",
       {{"A", {SleepFor(100), Log("woke")}},
        {"B", {SleepFor(100), Log("woke")}},
        {"C", {SleepFor(50), Log("woke"), SleepFor(50), Log("woke")}}},
       3,
       {"C woke @50", "A woke @100", "B woke @100", "C woke @100"}},
      {"a lone yielder keeps the turn and the clock stays",
       {{"A", {Yield(), Log("runs"), SleepFor(10), Log("runs")}},
        {"B", {SleepFor(5), Yield(), Yield(), Log("runs")}}},
       2,
       {"A runs @0", "B runs @5", "A runs @10"}},
      {"a critical section handed between two threads",
       {{"A", {Enter(), Log("has it"), SleepFor(10), Log("leaves"), Leave(), SleepFor(5), Enter(),
               Log("has it again"), Leave()}},
        {"B", {SleepFor(1), Enter(), Log("has it"), SleepFor(10), Leave(), Log("left")}}},
       2,
       {"A has it @0", "A leaves @10", "B has it @10", "B left @20", "A has it again @20"}},
      {"a woken thread runs only once it holds the turn",
       {{"A", {WaitFor(0), Log("woken"), Set(1)}},
        {"B", {Log("sets"), Set(0), Log("after set"), WaitFor(1), Log("done")}}},
       2,
       {"B sets @0", "B after set @0", "A woken @0", "B done @0"}},
      {"a thread started by a thread takes its place by id",
       {{"A", {Start(2), Log("started"), Yield(), Log("back"), Join(2), Log("joined")}},
        {"B", {Log("runs"), Yield(), Log("again")}},
        {"C", {Log("child"), Yield(), Log("child again")}}},
       2,
       {"A started @0", "B runs @0", "C child @0", "A back @0", "B again @0", "C child again @0",
        "A joined @0"}},
  };
  return cases;
}

using DeterministicScheduling = VirtualClockTest;

TEST_F(DeterministicScheduling, EveryRunGivesTheOrderTheRulePredicts) {
  SetDeterministicScheduling(true);
  ASSERT_TRUE(IsDeterministicScheduling());
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (int run = 0; run < 20; ++run) {
      SCOPED_TRACE(run);
      const auto lines = Play(c.scripts, c.from_main);
      ASSERT_EQ(lines, c.expected);
    }
  }
}

// ---- Clock jump ----

struct Overnight {
  std::atomic<bool> stop{false};
  std::mutex mu;
  std::vector<kernel::Millis> ticks;     // when the ticker woke
  std::vector<kernel::Millis> timeouts;  // when the timed wait returned false
  Event never;
  kernel::Millis start = kernel::Now();
  void Note(std::vector<kernel::Millis>& v) {
    const kernel::Millis at = kernel::Now() - start;
    std::lock_guard<std::mutex> g(mu);
    v.push_back(at);
  }
};

UINT TickEverySecond(void* p) {
  auto* o = static_cast<Overnight*>(p);
  while (!o->stop.load()) {
    Sleep(1000);
    o->Note(o->ticks);
  }
  return 0;
}

UINT WaitFiveSeconds(void* p) {
  auto* o = static_cast<Overnight*>(p);
  if (!o->never.Wait(5000)) o->Note(o->timeouts);
  return 0;
}

class ClockJump : public VirtualClockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClockJump, WakesOverdueWaitersOnceAndRunsNoDeadlineInBetween) {
  if (GetParam()) SetDeterministicScheduling(true);
  constexpr kernel::Millis kNight = 8 * 3600 * 1000;
  Overnight o;
  Thread* ticker = BeginThread(TickEverySecond, &o);
  Thread* waiter = BeginThread(WaitFiveSeconds, &o);
  AdvanceClock(2500);
  JumpClock(kNight);
  EXPECT_EQ(kernel::Now() - o.start, kNight + 2500);
  EXPECT_TRUE(WaitForThread(waiter, 0));
  {
    std::lock_guard<std::mutex> g(o.mu);
    EXPECT_EQ(o.ticks, (std::vector<kernel::Millis>{1000, 2000, kNight + 2500}));
    EXPECT_EQ(o.timeouts, std::vector<kernel::Millis>{kNight + 2500});
  }
  // The ticker's next sleep counts from the jump.
  o.stop = true;
  EXPECT_TRUE(WaitForThread(ticker, INFINITE));
  {
    std::lock_guard<std::mutex> g(o.mu);
    EXPECT_EQ(o.ticks.back(), kNight + 3500);
    EXPECT_EQ(o.ticks.size(), 4u);
  }
  delete ticker;
  delete waiter;
}

INSTANTIATE_TEST_SUITE_P(FreeAndDeterministic, ClockJump, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Deterministic" : "Free"; });

// ---- Leaving the mode ----

// Two threads that can finish only by running at the same time: each spins,
// without platform calls, until it has seen the other.
struct Handshake {
  std::atomic<bool> a_running{false};
  std::atomic<bool> b_saw_a{false};
  std::atomic<bool> a_saw_b{false};
};

bool SpinUntil(const std::atomic<bool>& flag) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!flag.load()) {
    if (std::chrono::steady_clock::now() > until) return false;
  }
  return true;
}

UINT HandshakeA(void* p) {
  auto* h = static_cast<Handshake*>(p);
  h->a_running = true;
  h->a_saw_b = SpinUntil(h->b_saw_a);
  return 0;
}

UINT HandshakeB(void* p) {
  auto* h = static_cast<Handshake*>(p);
  h->b_saw_a = SpinUntil(h->a_running);
  return 0;
}

struct Leaving {
  const char* name;
  void (*leave)();
  bool virtual_after;
};

class LeavingDeterministic : public VirtualClockTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingDeterministic, ThreadsWaitingForTheTurnThenRunFreely) {
  SetDeterministicScheduling(true);
  Handshake h;
  // Started while the test thread holds the turn: both wait for it.
  Thread* a = BeginThread(HandshakeA, &h);
  Thread* b = BeginThread(HandshakeB, &h);
  GetParam().leave();
  EXPECT_FALSE(IsDeterministicScheduling());
  EXPECT_EQ(IsVirtualClock(), GetParam().virtual_after);
  EXPECT_TRUE(WaitForThread(a, INFINITE));
  EXPECT_TRUE(WaitForThread(b, INFINITE));
  EXPECT_TRUE(h.b_saw_a.load());
  EXPECT_TRUE(h.a_saw_b.load());
  delete a;
  delete b;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingDeterministic,
    ::testing::Values(Leaving{"InstallRealClock", [] { InstallRealClock(); }, false},
                      Leaving{"TurnedOff", [] { SetDeterministicScheduling(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Threads resumed on other system threads ----

// Where the turn passes by switching one system thread between the threads'
// stacks, each thread must still see its own thread-locals (the platform's,
// errno's, the exception it is handling), end cleanly and run on after the
// mode ends, wherever it was suspended.
struct Crowd {
  std::atomic<int> faults{0};
  std::atomic<int> moved{0};  // waits after which a thread ran on another system thread
  std::atomic<int> done{0};
};

thread_local int t_mine = 0;

UINT CrowdMember(void* p) {
  auto* c = static_cast<Crowd*>(p);
  const int me = static_cast<int>(GetCurrentThreadId());
  t_mine = me;
  const pthread_t self = pthread_self();
  int* const my_errno = &errno;
  try {
    throw std::runtime_error(std::to_string(me));
  } catch (const std::exception&) {
    for (int i = 0; i < 40; ++i) {
      const long system_thread = syscall(SYS_gettid);
      Sleep(static_cast<DWORD>(1 + (me + i) % 3));
      if (i % 5 == 0) Sleep(0);
      if (syscall(SYS_gettid) != system_thread) c->moved.fetch_add(1);
      if (t_mine != me || &errno != my_errno || !pthread_equal(self, pthread_self()) ||
          static_cast<int>(GetCurrentThreadId()) != me) {
        c->faults.fetch_add(1);
      }
    }
    try {
      throw;
    } catch (const std::runtime_error& e) {
      if (e.what() != std::to_string(me)) c->faults.fetch_add(1);
    }
  }
  c->done.fetch_add(1);
  return 0;
}

TEST_F(DeterministicScheduling, ThreadsKeepTheirOwnStateOnWhicheverSystemThreadTheyRun) {
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    SetDeterministicScheduling(true);
    const bool switching = kernel::SwitchesInUserSpace();
    Crowd c;
    std::vector<Thread*> threads;
    for (int i = 0; i < 8; ++i) threads.push_back(BeginThread(CrowdMember, &c));
    Sleep(25);
    for (int i = 0; i < 4; ++i) threads.push_back(BeginThread(CrowdMember, &c));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(WaitForThread(threads[i], INFINITE));
    // The others are suspended, some of them on system threads not their own.
    SetDeterministicScheduling(false);
    for (Thread* t : threads) {
      EXPECT_TRUE(WaitForThread(t, INFINITE));
      delete t;
    }
    EXPECT_EQ(c.done.load(), 12);
    EXPECT_EQ(c.faults.load(), 0);
    if (switching) {
      EXPECT_GT(c.moved.load(), 0);
    }
  }
}

// ---- Stall report ----

std::atomic<bool> g_spin_forever{true};

UINT SpinWithoutPlatformCalls(void*) {
  while (g_spin_forever.load()) {
  }
  return 0;
}

void HoldTheTurnForever() {
  ScopedVirtualClock clock(0);
  SetDeterministicScheduling(true);
  SetDeterministicStallLimit(200);
  Thread* t = BeginThread(SpinWithoutPlatformCalls, nullptr);
  WaitForThread(t, INFINITE);  // passes the turn to the spinner
}

TEST(DeterministicSchedulingDeathTest, AThreadKeepingTheTurnIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(HoldTheTurnForever(),
               "stall: thread [0-9]+ has held the turn.*"
               "(holds the turn, running.*WaitForThread|WaitForThread.*holds the turn, running)");
}

TEST(DeterministicSchedulingDeathTest, NeedsTheVirtualClock) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_FALSE(IsVirtualClock());
  EXPECT_DEATH(SetDeterministicScheduling(true), "deterministic scheduling needs the virtual clock");
}

}  // namespace
}  // namespace fyx::test
