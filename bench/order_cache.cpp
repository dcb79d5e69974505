// The order cache: caching orders and finding them by order number with the
// orders spread over 50 accounts, and the order-list analysis of one order
// answer. The cost per order should stay flat from 1k to 100k. The analysis
// runs on the virtual clock, so its 1 ms pause per row costs no real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/client_info.h"
#include "accounts/order_cache.h"
#include "accounts/order_list_analysis.h"
#include "accounts/order_record.h"
#include "host/request_fields.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_job.h"
#include "hostsim/sim_port.h"
#include "platform/kernel/clock.h"

namespace {

namespace f = host::field;
constexpr int kAccounts = 50;

struct Accounts {
  Accounts() {
    for (int i = 0; i < kAccounts; ++i) {
      ClientInfo* r = NewClientInfo();
      r->bLoggedIn = 1;
      r->szRequestAccount = "A1";
      r->nKind = 1;
      recs.push_back(r);
    }
  }
  ~Accounts() {
    for (ClientInfo* r : recs) {
      ResetAccountQueryState(r);
      DeleteClientInfo(r);
    }
  }
  void Clear() {
    for (ClientInfo* r : recs) ResetAccountQueryState(r);
  }
  std::vector<ClientInfo*> recs;
};

WtInfo Info(int i) {
  WtInfo w;
  std::snprintf(w.wtbh, sizeof w.wtbh, "%d", 10000000 + i);
  std::snprintf(w.zqdm, sizeof w.zqdm, "%06d", 600000 + i % 1000);
  w.wtsl = 100 + i % 900;
  w.wtjg = 10.0;
  w.zhlb = 1;
  return w;
}

void BM_OrderCacheInsert(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Accounts a;
  std::vector<WtInfo> infos;
  for (int i = 0; i < n; ++i) infos.push_back(Info(i));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(AddWtToCache(a.recs[i % kAccounts], &infos[i]));
    state.PauseTiming();
    a.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderCacheInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OrderCacheLookup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Accounts a;
  std::vector<std::string> numbers;
  for (int i = 0; i < n; ++i) {
    WtInfo w = Info(i);
    AddWtToCache(a.recs[i % kAccounts], &w);
    numbers.push_back(w.wtbh);
  }
  long long i = 0;
  for (auto _ : state) {
    const int k = static_cast<int>((i * 7919) % n);
    benchmark::DoNotOptimize(FindWtRecord(a.recs[k % kAccounts], numbers[k].c_str()));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderCacheLookup)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_AnalyseOrderList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fyx::ScopedVirtualClock clock(1798421400000LL);
  const auto folder = std::filesystem::temp_directory_path() / "bench_order_cache";
  std::filesystem::remove_all(folder);
  auto host = std::make_unique<hostsim::SimHost>(folder);
  hostsim::AccountSpec spec;
  spec.userId = "u1";
  spec.accountId = "A1";
  hostsim::SimClient* client = host->AddAccount(spec);
  hostsim::SimAnswer answer;
  for (int i = 0; i < n; ++i) {
    answer.rows.push_back({{f::kAccountId, "A1"},
                           {f::kOrderNumber, std::to_string(10000000 + i)},
                           {f::kCode, std::to_string(600000 + i % 1000)},
                           {f::kName, "浦发银行"},
                           {f::kGddm, "A000000001"},
                           {f::kAccountClass, "1"},
                           {f::kQuantity, "300"},
                           {f::kPrice, "10.00"},
                           {f::kDirection, std::to_string(i % 2)},
                           {f::kFinished, i % 3 ? "0" : "1"},
                           {f::kFilledQuantity, i % 5 ? "0" : "300"},
                           {f::kOrderDate1227, "20261228"},
                           {f::kOrderTime, "093015"}});
  }
  auto* job = new hostsim::SimJob(host->Requests(), client);
  job->SetFunction(254);
  job->SetAnswer(answer);
  job->MarkAnswered();
  ClientInfo* rec = NewClientInfo();
  rec->bLoggedIn = 1;
  rec->szRequestAccount = "A1";
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnalyseOrderList(rec, job));
    state.PauseTiming();
    ResetAccountQueryState(rec);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  job->Release();
  DeleteClientInfo(rec);
  host.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyseOrderList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
