// Saving and loading an account's preset-order list through the profile layer
// on the simulated host: the host-backed document, the profile exchange of
// every key of every record, and (for the save) the host's commit of the
// profile to its file. The cost per record should stay flat from 1k to 100k.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "services/account_lists.h"

namespace {

struct World {
  explicit World(int records) {
    folder = std::filesystem::temp_directory_path() / ("bench_account_lists_" + std::to_string(records));
    std::filesystem::remove_all(folder);
    host = std::make_unique<hostsim::SimHost>(folder);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    hostsim::SimClient* client = host->AddAccount(setup);
    port = std::make_unique<hostsim::SimPort>(*host);
    rec = NewClientInfo();
    rec->pPort = port.get();
    rec->szToken = client->Token();
    rec->bLoggedIn = 1;
    for (int i = 0; i < records; ++i) {
      auto* y = new YmdInfo();
      y->BRUNNING = 1;
      std::snprintf(y->zqdm, sizeof y->zqdm, "%06d", 600000 + i % 1000);
      std::snprintf(y->zqmc, sizeof y->zqmc, "浦发银行");
      std::snprintf(y->gddm, sizeof y->gddm, "A%09d", i);
      y->wtsl = 100 + i;
      y->cfjg = 10.0 + i * 0.01;
      y->mdsj = YmdTime{2026, 12, 28, 9, 30, i % 60};
      rec->YmdList.push_back(y);
    }
  }
  ~World() {
    for (YmdInfo* y : rec->YmdList) delete y;
    rec->YmdList.clear();
    DeleteClientInfo(rec);
    port.reset();
    host.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<hostsim::SimHost> host;
  std::unique_ptr<hostsim::SimPort> port;
  ClientInfo* rec = nullptr;
};

void BM_SaveYmdList(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) ExchangeYmdList(w.rec, FALSE);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadYmdList(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  ExchangeYmdList(w.rec, FALSE);
  for (auto _ : state) {
    ExchangeYmdList(w.rec, TRUE);
    benchmark::DoNotOptimize(w.rec->YmdList.size());
  }
  if (w.rec->YmdList.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("records lost");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SaveYmdList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadYmdList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
