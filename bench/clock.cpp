// The costs the module pays on its hot paths: reading the tick count (every
// request and answer is stamped) and an uncontended lock pair (every list
// scan and copy).
#include <benchmark/benchmark.h>

#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/kernel/sync.h"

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

}  // namespace
