// The smart-trading panel's spread of one typed quantity over the accounts
// of its group, at 50, 100 and 200 accounts: the time should grow linearly.
#include <vector>

#include <benchmark/benchmark.h>

#include "panels/smart/zn_allocation.h"

namespace {

void BM_SpreadBuy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<long long> caps;
  for (int i = 0; i < n; ++i) caps.push_back(1000 + 137LL * (i % 50));
  for (auto _ : state) benchmark::DoNotOptimize(zn_alloc::SpreadBuy(caps, 123456, 100));
  state.SetComplexityN(n);
}
BENCHMARK(BM_SpreadBuy)->Arg(50)->Arg(100)->Arg(200)->Complexity(benchmark::oN);

void BM_SpreadSell(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<long long> caps;
  for (int i = 0; i < n; ++i) caps.push_back(i % 7 == 0 ? 60 : 2000 + 10LL * i);
  for (auto _ : state) benchmark::DoNotOptimize(zn_alloc::SpreadSell(caps, 99999, 100));
  state.SetComplexityN(n);
}
BENCHMARK(BM_SpreadSell)->Arg(50)->Arg(100)->Arg(200)->Complexity(benchmark::oN);

}  // namespace

