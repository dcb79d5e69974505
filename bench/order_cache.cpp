// The order cache with the orders spread over 50 accounts: caching N orders
// (AddWtToCache) and finding them by order number (FindWtRecord), hits and
// misses, at N = 1k, 10k and 100k. Every pass caches into fresh records, as
// a login does, so the maps grow from empty each time. A miss also looks in
// the answer registry, which holds the N answered orders as after a day of
// trading. The cost per order should stay flat from 1k to 100k. Tracing is
// off, as it is by default: caching an order then builds no trace line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/order_cache.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"

namespace {

constexpr int kAccounts = 50;

// Records as login leaves them, enough for the cache.
struct Accounts {
  Accounts() {
    for (int i = 0; i < kAccounts; ++i) {
      ClientInfo* r = NewClientInfo();
      r->bLoggedIn = 1;
      r->szRequestAccount = "A" + std::to_string(i);
      r->nKind = 1;
      recs.push_back(r);
    }
  }
  // As account exit does: the cached orders first, then the record.
  ~Accounts() {
    for (ClientInfo* r : recs) {
      ResetAccountQueryState(r);
      DeleteClientInfo(r);
    }
  }
  Accounts(const Accounts&) = delete;
  Accounts& operator=(const Accounts&) = delete;
  ClientInfo* Of(int order) const { return recs[order % kAccounts]; }
  std::vector<ClientInfo*> recs;
};

// Order i: an open buy or sell of one of 1000 codes.
WtInfo Info(int i) {
  WtInfo w;
  std::snprintf(w.wtbh, sizeof w.wtbh, "%d", 10000000 + i);
  std::snprintf(w.zqdm, sizeof w.zqdm, "%06d", 600000 + i % 1000);
  std::snprintf(w.gddm, sizeof w.gddm, "A%09d", i % kAccounts);
  w.wtsl = 100 + i % 900;
  w.wtjg = 10.0;
  w.zhlb = 1;
  w.bsflag = static_cast<WORD>(i % 2);
  return w;
}

std::vector<WtInfo> Infos(int n) {
  std::vector<WtInfo> v;
  v.reserve(n);
  for (int i = 0; i < n; ++i) v.push_back(Info(i));
  return v;
}

// The orders 0..n-1 in a fixed random order, so lookups do not walk memory
// in insertion order.
std::vector<int> Shuffled(int n) {
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  std::shuffle(v.begin(), v.end(), std::mt19937(12345));
  return v;
}

void Fill(const Accounts& a, std::vector<WtInfo>& infos) {
  for (int i = 0; i < static_cast<int>(infos.size()); ++i) AddWtToCache(a.Of(i), &infos[i]);
}

// The answer registry as the job listener leaves it: one entry per answered
// order, without its request (a miss never gets that far).
struct Registry {
  explicit Registry(int n) {
    ScopedLock lock(AnswerRegistryLock);
    for (int i = 0; i < n; ++i) {
      auto* w = new WtInfo(Info(i));
      AnswerRegistry.emplace(AnswerOrderKey(1, w->wtbh), w);
    }
  }
  ~Registry() {
    ScopedLock lock(AnswerRegistryLock);
    for (auto& [key, w] : AnswerRegistry) delete w;
    AnswerRegistry.clear();
  }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
};

void BM_OrderCacheInsert(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<WtInfo> infos = Infos(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto* a = new Accounts;
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(AddWtToCache(a->Of(i), &infos[i]));
    state.PauseTiming();
    delete a;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_OrderCacheInsert)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// One pass: every cached order once, in random order.
void BM_OrderCacheLookupHit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<WtInfo> infos = Infos(n);
  Accounts a;
  Fill(a, infos);
  const std::vector<int> order = Shuffled(n);
  for (auto _ : state) {
    for (int k : order) benchmark::DoNotOptimize(FindWtRecord(a.Of(k), infos[k].wtbh));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_OrderCacheLookupHit)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

// The same in the order of caching: the records and map nodes of
// neighbouring orders lie close in memory, so this pass shows how much of the
// random pass is memory latency rather than work.
void BM_OrderCacheLookupHitInOrder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<WtInfo> infos = Infos(n);
  Accounts a;
  Fill(a, infos);
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) benchmark::DoNotOptimize(FindWtRecord(a.Of(k), infos[k].wtbh));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_OrderCacheLookupHitInOrder)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

// One pass: n numbers that neither the cache nor the registry knows.
void BM_OrderCacheLookupMiss(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<WtInfo> infos = Infos(n);
  Accounts a;
  Fill(a, infos);
  Registry registry(n);
  std::vector<std::string> unknown;
  unknown.reserve(n);
  for (int k : Shuffled(n)) unknown.push_back(std::to_string(20000000 + k));
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) benchmark::DoNotOptimize(FindWtRecord(a.Of(k), unknown[k].c_str()));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_OrderCacheLookupMiss)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
