// The costs the module pays on its hot paths: reading the tick count (every
// request and answer is stamped), an uncontended lock pair (every list scan
// and copy), and in deterministic mode the hand-over of the turn between
// threads that sleep in short steps, as the workers do (a played day is
// mostly these). FYX_KERNEL_THREAD_HANDOVER=1 gives the hand-over between
// system threads for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"

namespace {

void BM_GetTickCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GetTickCount());
}
BENCHMARK(BM_GetTickCount);

void BM_GetTickCountVirtual(benchmark::State& state) {
  fyx::ScopedVirtualClock clock(0, 0xFFFFF000u);
  for (auto _ : state) benchmark::DoNotOptimize(GetTickCount());
}
BENCHMARK(BM_GetTickCountVirtual);

void BM_GetLocalTime(benchmark::State& state) {
  SYSTEMTIME st;
  for (auto _ : state) {
    GetLocalTime(&st);
    benchmark::DoNotOptimize(st);
  }
}
BENCHMARK(BM_GetLocalTime);

void BM_EnterLeaveCriticalSection(benchmark::State& state) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  for (auto _ : state) {
    EnterCriticalSection(&cs);
    LeaveCriticalSection(&cs);
  }
  DeleteCriticalSection(&cs);
}
BENCHMARK(BM_EnterLeaveCriticalSection);

void BM_EnterLeaveRecursive(benchmark::State& state) {
  CCriticalSection cs;
  cs.Lock();
  for (auto _ : state) {
    cs.Lock();
    cs.Unlock();
  }
  cs.Unlock();
}
BENCHMARK(BM_EnterLeaveRecursive);

void BM_CrtRand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fyx::CrtRand());
}
BENCHMARK(BM_CrtRand);

constexpr int kSleepsPerThread = 2000;

UINT SleepInSteps(void*) {
  for (int i = 0; i < kSleepsPerThread; ++i) Sleep(1);
  return 0;
}

// Each thread sleeps 1 ms at a time; every virtual millisecond the turn goes
// round all of them.
void BM_TurnHandOver(benchmark::State& state) {
  fyx::ScopedVirtualClock clock(0);
  fyx::SetDeterministicScheduling(true);
  state.SetLabel(fyx::kernel::SwitchesInUserSpace() ? "user-space switch" : "system threads");
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<Thread*> started;
    for (int i = 0; i < threads; ++i) started.push_back(BeginThread(SleepInSteps, nullptr));
    for (Thread* t : started) {
      WaitForThread(t, INFINITE);
      delete t;
    }
  }
  fyx::SetDeterministicScheduling(false);
  state.SetItemsProcessed(state.iterations() * threads * kSleepsPerThread);
}
BENCHMARK(BM_TurnHandOver)->Arg(2)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
