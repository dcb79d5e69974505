// The order-list analysis of one order answer (254) of N rows, N = 1k, 10k
// and 100k: the first pass of a day, which caches every row, and a later
// pass over the same answer, which finds every order cached. The rows are the
// simulated broker's own order answer (open, filled, part-filled and
// cancelled orders, every column of the order query), repeated under new
// order numbers up to N. The analysis pauses 1 ms per row through the
// platform clock; it runs on the virtual clock here, so the figures are the
// work alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "accounts/account_exit.h"
#include "accounts/order_list_analysis.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_job.h"
#include "module/client_info.h"
#include "platform/kernel/clock.h"

namespace {

namespace f = host::field;

constexpr int kBrokerOrders = 1000;

// A host with account A1 whose broker holds kBrokerOrders orders of today.
struct Host {
  Host() : clock(1798421400000LL), folder(std::filesystem::temp_directory_path() / "bench_order_list_analysis") {
    std::filesystem::remove_all(folder);
    host = std::make_unique<hostsim::SimHost>(folder);
    static const char* kCodes[] = {"600000", "600036", "601318", "000001", "000002"};
    for (int c = 0; c < 5; ++c) host->AddStock(kCodes[c], "证券" + std::to_string(c), 10.00, c < 3 ? 1 : 0, 1000000);
    hostsim::AccountSetup setup;
    setup.userId = std::string("u1");
    setup.accountId = std::string("A1");
    setup.funds = 1e12;
    client = host->AddAccount(setup);
    std::vector<std::string> cancel;
    for (int i = 0; i < kBrokerOrders; ++i) {
      // Below the ask rests, at or above it fills; every fourth resting one
      // is cancelled again.
      const char* price = (i % 3 == 0) ? "10.50" : (i % 3 == 1 ? "9.50" : "9.80");
      hostsim::SimRow r = {{f::kAccountId, "A1"}, {f::kDirection, "0"}, {f::kCode, kCodes[i % 5]},
                           {f::kPrice, price}, {f::kQuantity, std::to_string(100 * (1 + i % 9))}};
      hostsim::SimAnswer a = host->Broker().Execute(host::fn::kOrder, r, "A1");
      if (i % 3 != 0 && i % 4 == 0 && !a.rows.empty()) cancel.push_back(a.rows[0][f::kOrderNumber]);
    }
    for (const std::string& number : cancel) {
      host->Broker().Execute(host::fn::kCancel, {{f::kAccountId, "A1"}, {f::kOrderNumber, number}}, "A1");
    }
    day = host->Broker().Execute(host::fn::kOrdersNew, {{f::kAccountId, "A1"}}, "A1");
  }
  ~Host() {
    for (auto& [n, job] : answers) job->Release();
    host.reset();
    std::filesystem::remove_all(folder);
  }

  // The day's answer repeated to n rows, each under an order number of its
  // own; built once per size, as the 100k answer takes a while to make.
  IKrJob* Answer(int n) {
    IKrJob*& job = answers[n];
    if (!job) job = Make(n);
    return job;
  }
  IKrJob* Make(int n) {
    hostsim::SimAnswer a;
    a.rows.reserve(n);
    for (int i = 0; i < n && !day.rows.empty(); ++i) {
      hostsim::SimRow row = day.rows[i % day.rows.size()];
      row[f::kOrderNumber] = std::to_string(10000000 + i);
      a.rows.push_back(std::move(row));
    }
    auto* job = new hostsim::SimJob(host->Requests(), client);
    job->SetFunction(host::fn::kOrdersNew);
    job->SetAnswer(std::move(a));
    job->MarkAnswered();
    return job;
  }

  fyx::ScopedVirtualClock clock;
  std::filesystem::path folder;
  std::unique_ptr<hostsim::SimHost> host;
  hostsim::SimClient* client = nullptr;
  hostsim::SimAnswer day;
  std::map<int, IKrJob*> answers;
};

Host& TheHost() {
  static Host h;
  return h;
}

IKrJob* AnswerOf(int n) { return TheHost().Answer(n); }

ClientInfo* Record() {
  ClientInfo* r = NewClientInfo();
  r->bLoggedIn = 1;
  r->szRequestAccount = "A1";
  r->nKind = 1;
  r->nCol146State = 1;
  return r;
}

void BM_AnalyseOrderListFirstPass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  IKrJob* job = AnswerOf(n);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClientInfo* rec = Record();
    state.ResumeTiming();
    rows = AnalyseOrderList(rec, job);
    state.PauseTiming();
    if (rec->nWtCount != n) state.SkipWithError("not every row was cached");
    // The mix of the answer, to show the rows take every path.
    state.counters["open"] = rec->nOpenWtCount.load();
    state.counters["finished"] = rec->nFinishedWtCount.load();
    ResetAccountQueryState(rec);
    DeleteClientInfo(rec);
    state.ResumeTiming();
  }
  if (rows != n) state.SkipWithError("the answer lost rows");
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_AnalyseOrderListFirstPass)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AnalyseOrderListCached(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  IKrJob* job = AnswerOf(n);
  ClientInfo* rec = Record();
  AnalyseOrderList(rec, job);
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseOrderList(rec, job));
  if (rec->nWtCount != n) state.SkipWithError("not every row was cached");
  ResetAccountQueryState(rec);
  DeleteClientInfo(rec);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_AnalyseOrderListCached)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
