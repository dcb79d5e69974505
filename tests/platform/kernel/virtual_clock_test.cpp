#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "tests/platform/kernel/kernel_fixture.h"

namespace fyx::test {
namespace {

using VirtualClock = VirtualClockTest;

// A trace of "name@ms since the start" lines, written by several threads.
struct Trace {
  std::mutex mu;
  std::vector<std::string> lines;
  DWORD start = GetTickCount();
  void Add(const char* name) {
    const DWORD at = GetTickCount() - start;
    std::lock_guard<std::mutex> g(mu);
    lines.push_back(std::string(name) + "@" + std::to_string(at));
  }
};

struct Sleeper {
  Trace* trace;
  const char* name;
  std::vector<DWORD> sleeps;
};

UINT SleeperProc(void* p) {
  auto* s = static_cast<Sleeper*>(p);
  for (DWORD ms : s->sleeps) {
    Sleep(ms);
    s->trace->Add(s->name);
  }
  return 0;
}

std::vector<std::string> RunSleepers(std::vector<Sleeper>& sleepers) {
  std::vector<Thread*> threads;
  for (Sleeper& s : sleepers) threads.push_back(BeginThread(SleeperProc, &s));
  for (Thread* t : threads) {
    EXPECT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  std::lock_guard<std::mutex> g(sleepers.front().trace->mu);
  return sleepers.front().trace->lines;
}

TEST_F(VirtualClock, ThirtySecondSleepCostsNoRealTimeAndRepeats) {
  const auto real_start = std::chrono::steady_clock::now();
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Trace trace;
    std::vector<Sleeper> sleepers{{&trace, "worker", {30000}}};
    const kernel::Millis before = kernel::Now();
    EXPECT_EQ(RunSleepers(sleepers), std::vector<std::string>{"worker@30000"});
    EXPECT_EQ(kernel::Now() - before, 30000);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(5));
}

TEST_F(VirtualClock, ThreadsWakeInDeadlineOrder) {
  Trace trace;
  std::vector<Sleeper> sleepers{
      {&trace, "a", {200}},
      {&trace, "b", {100}},
      {&trace, "c", {50, 50, 50, 100}},  // wakes at 50, 100, 150, 250
  };
  const auto lines = RunSleepers(sleepers);
  // Ties (b and c at 100) may come in either order; everything else is fixed.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "c@50");
  EXPECT_TRUE((lines[1] == "b@100" && lines[2] == "c@100") ||
              (lines[1] == "c@100" && lines[2] == "b@100"));
  EXPECT_EQ(lines[3], "c@150");
  EXPECT_EQ(lines[4], "a@200");
  EXPECT_EQ(lines[5], "c@250");
}

class WrappingTick : public VirtualClockTest {
 protected:
  WrappingTick() : VirtualClockTest(0xFFFFF000u) {}
};

TEST_F(WrappingTick, TickWrapsAndDifferencesStayUnsigned) {
  const DWORD start = GetTickCount();
  EXPECT_EQ(start, 0xFFFFF000u);
  AdvanceClock(0x1000);
  EXPECT_EQ(GetTickCount(), 0u);
  AdvanceClock(0x1000);
  EXPECT_EQ(GetTickCount(), 0x1000u);
  EXPECT_EQ(GetTickCount() - start, 0x2000u);
  // Stored as a signed 32-bit value, the difference still comes out right.
  const auto stored = static_cast<std::int32_t>(start);
  EXPECT_EQ(GetTickCount() - static_cast<DWORD>(stored), 0x2000u);
}

std::atomic<int> g_ticks_done{0};

UINT TenMsTicker(void*) {
  for (int i = 0; i < 5; ++i) {
    Sleep(10);
    g_ticks_done.fetch_add(1);
  }
  return 7;
}

TEST_F(VirtualClock, AdvanceRunsDueWaitersToQuiescence) {
  g_ticks_done = 0;
  Thread* t = BeginThread(TenMsTicker, nullptr);
  ASSERT_NE(t, nullptr);
  AdvanceClock(0);  // lets the ticker reach its first sleep; time stands still
  EXPECT_EQ(g_ticks_done.load(), 0);
  AdvanceClock(25);
  EXPECT_EQ(g_ticks_done.load(), 2);
  AdvanceClock(26);  // past 50, where the ticker's last sleep ends
  EXPECT_EQ(g_ticks_done.load(), 5);
  EXPECT_TRUE(WaitForThread(t, 0));
  EXPECT_EQ(t->ExitCode(), 7u);
  delete t;
}

struct Gate {
  kernel::Channel channel;
  bool open = false;            // kernel lock
  kernel::Millis passed_at = -1;  // kernel lock
};

UINT PassGate(void* p) {
  auto* g = static_cast<Gate*>(p);
  auto lk = kernel::LockKernel();
  kernel::Wait(lk, g->channel, [g] { return g->open; }, kernel::kNoDeadline, "at the gate");
  g->passed_at = kernel::Now();
  return 0;
}

UINT SleepTen(void*) {
  Sleep(10);
  return 0;
}

TEST_F(VirtualClock, NotifiedThreadRunsBeforeTheClockMoves) {
  Gate gate;
  Thread* walker = BeginThread(PassGate, &gate);
  Thread* sleeper = BeginThread(SleepTen, nullptr);
  AdvanceClock(0);
  const kernel::Millis opened_at = kernel::Now();
  {
    auto lk = kernel::LockKernel();
    gate.open = true;
    kernel::Notify(gate.channel);
  }
  // The sleeper's deadline is due in 10 ms, but the walker, woken and not yet
  // running, holds the clock until it has passed.
  AdvanceClock(100);
  EXPECT_TRUE(WaitForThread(walker, 0));
  EXPECT_TRUE(WaitForThread(sleeper, 0));
  auto lk = kernel::LockKernel();
  EXPECT_EQ(gate.passed_at, opened_at);
  lk.unlock();
  delete walker;
  delete sleeper;
}

TEST_F(VirtualClock, WallTimeAndTicksMoveTogether) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_EQ(st.wHour, 9);
  EXPECT_EQ(st.wMinute, 30);
  AdvanceClock(61'500);
  GetLocalTime(&st);
  EXPECT_EQ(st.wMinute, 31);
  EXPECT_EQ(st.wSecond, 1);
  EXPECT_EQ(st.wMilliseconds, 500);
  EXPECT_EQ(GetTickCount(), 61'500u);
}

TEST(RealClock, SwitchingBackNeverMovesTheClockBackwards) {
  const kernel::Millis before = kernel::Now();
  {
    ScopedVirtualClock clock(0);
    AdvanceClock(3'600'000);
  }
  EXPECT_FALSE(IsVirtualClock());
  EXPECT_GE(kernel::Now(), before + 3'600'000);
}

// --- Deadlock report ---

kernel::Channel g_never;

UINT WaitForGoSignal(void*) {
  auto lk = kernel::LockKernel();
  kernel::Wait(lk, g_never, [] { return false; }, kernel::kNoDeadline, "waiting for the go signal");
  return 0;
}

void JoinAThreadThatNeverEnds(bool deterministic) {
  ScopedVirtualClock clock(0);
  if (deterministic) SetDeterministicScheduling(true);
  Thread* t = BeginThread(WaitForGoSignal, nullptr);
  WaitForThread(t, INFINITE);
}

// The virtual clock starts exactly where it was put, however much real time
// passes while it is installed: its wall-time base and its start are one
// reading of the clock (two readings put every virtual time of a run off by
// the real milliseconds between them, now and then).
TEST(VirtualClockStart, StartsExactlyAtItsWallTimeAndTick) {
  const std::int64_t epoch = LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000;
  for (int i = 0; i < 200000; ++i) {
    ScopedVirtualClock clock(epoch, 77);
    ASSERT_EQ(WallMillis(), epoch) << "install " << i;
    ASSERT_EQ(GetTickCount(), 77u) << "install " << i;
  }
}

TEST(VirtualClockDeathTest, AllBlockedWithoutDeadlineReportsEveryWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool deterministic : {false, true}) {
    SCOPED_TRACE(deterministic);
    EXPECT_DEATH(JoinAThreadThatNeverEnds(deterministic),
                 "deadlock.*waiting for the go signal.*WaitForThread|deadlock.*WaitForThread.*waiting for the go signal");
  }
}

}  // namespace
}  // namespace fyx::test
