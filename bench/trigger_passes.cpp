// One pass of the preset-order worker and of the take-profit/stop-loss
// worker over many logged-in accounts, each with many armed records, while
// the quotes move between passes; CPU time per pass (the passes' 10 ms
// spacing runs on the virtual clock and costs no wall time).
//
// The accounts are records as the login leaves them, on the simulated host,
// without the module's other workers: what is measured is the pass alone.
// Nothing fires: the presets' prices and the rules' thresholds stay out of
// reach, so every record is evaluated on every pass and the lists stay the
// same size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "tessel/mlang/mlang.h"
#include "triggers/ymd_worker.h"
#include "triggers/zyzs_worker.h"

namespace {

constexpr int kStocks = 20;

std::string StockCode(int i) {
  char code[8];
  std::snprintf(code, sizeof code, "6%05d", i + 1);
  return code;
}

// The accounts and their records; one desk per run of a benchmark.
class TriggerDesk {
 public:
  TriggerDesk(int accounts, int presets, int rules)
      : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 10, 0, 0) * 1000, 1000) {
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    folder_ = std::filesystem::temp_directory_path() / "bench_trigger_passes";
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    for (int s = 0; s < kStocks; ++s) host_->AddStock(StockCode(s), "股票", 10.00, 1);
    g_bExit = 0;
    g_tWorkersStarted = 0;  // long past: no start-up window
    for (int a = 0; a < accounts; ++a) AddAccount(a, presets, rules);
  }
  ~TriggerDesk() {
    ScopedLock lock(AccountRegistryLock);
    ClientMap.clear();
    for (ClientInfo* r : records_) {
      {
        ScopedLock ymd(*r->pYmdLock);
        for (YmdInfo* y : r->YmdList) delete y;
        r->YmdList.clear();
        r->YmdIndex.clear();
      }
      {
        ScopedLock zyzs(*r->pZyzsLock);
        for (ZyzsInfo* z : r->ZyzsList) delete z;
        r->ZyzsList.clear();
        r->ZyzsIndex.clear();
      }
      DeleteClientInfo(r);
    }
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  // Every stock a step up or down, so each pass reads a new quote.
  void MoveQuotes() {
    ++moves_;
    for (int s = 0; s < kStocks; ++s) host_->Quotes().Move(StockCode(s), 10.00 + 0.01 * ((moves_ + s) % 7));
  }

 private:
  void AddAccount(int a, int presets, int rules) {
    hostsim::AccountSetup setup;
    setup.accountId = std::to_string(100001 + a);
    setup.userId = "u" + setup.accountId;
    setup.funds = 1000000;
    hostsim::SimClient* client = host_->AddAccount(setup);
    ClientInfo* r = NewClientInfo();
    records_.push_back(r);
    r->pPort = port_.get();
    r->szToken = client->Token();
    r->szAccountId = client->AccountId();
    r->szRequestAccount = client->AccountId();
    r->nKind = 1;
    r->bLoggedIn = 1;
    r->bReady = 1;
    r->nTradeDate = 20260105;
    {
      ScopedLock lock(*r->pYmdLock);
      for (int i = 0; i < presets; ++i) {
        auto* y = new YmdInfo();
        std::snprintf(y->zqdm, sizeof y->zqdm, "%s", StockCode(i % kStocks).c_str());
        y->BRUNNING = 1;
        y->mdtype = 0;     // chase buy
        y->cfjg = 1000.0;  // out of reach
        y->wtsl = 100;
        y->xsflag = 2;
        y->setcode = 1;
        y->nymdid = ++r->nYmdSerial;
        r->YmdList.push_back(y);
        r->YmdIndex[YmdIndexKey(*y)] = y;
      }
    }
    {
      ScopedLock lock(*r->pZyzsLock);
      for (int i = 0; i < rules; ++i) {
        auto* z = new ZyzsInfo();
        std::snprintf(z->zqdm, sizeof z->zqdm, "%s", StockCode(i % kStocks).c_str());
        z->cbj = 10.00;
        z->bzy = TRUE;
        z->zylx = 1;
        z->zybl = 100.0;  // out of reach
        z->bzs = TRUE;
        z->zslx = 1;
        z->zsbl = 100.0;
        z->xsflag = 2;
        z->setcode = 1;
        r->ZyzsList.push_back(z);
        r->ZyzsIndex[std::string(z->zqdm) + "#" + std::to_string(i)] = z;
      }
    }
    ScopedLock lock(AccountRegistryLock);
    ClientMap[client->Token() + client->AccountId()] = r;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable strings_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  std::vector<ClientInfo*> records_;
  int moves_ = 0;
};

UINT KeepOrder(void*) { return 0; }  // never called: nothing fires
int NoSubscription() { return 0; }

// range(0) accounts x range(1) armed presets each.
void BM_PresetWorkerPass(benchmark::State& state) {
  TriggerDesk desk(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
  YmdWorkerCalls calls;
  calls.autoTrade = &KeepOrder;
  calls.subscribe = &NoSubscription;
  for (auto _ : state) {
    state.PauseTiming();
    desk.MoveQuotes();
    AnswerSubscribeFlag = 1;  // the host answered the subscription: price presets are due
    state.ResumeTiming();
    YmdWorkerPass(calls);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_PresetWorkerPass)
    ->Args({10, 1000})
    ->Args({25, 1000})
    ->Args({50, 1000})
    ->Args({50, 250})
    ->Args({50, 500})
    ->Unit(benchmark::kMillisecond);

// range(0) accounts x range(1) rules each.
void BM_TpSlWorkerPass(benchmark::State& state) {
  TriggerDesk desk(static_cast<int>(state.range(0)), 0, static_cast<int>(state.range(1)));
  ZyzsWorkerCalls calls;
  calls.autoTrade = &KeepOrder;
  for (auto _ : state) {
    state.PauseTiming();
    desk.MoveQuotes();
    state.ResumeTiming();
    ZyzsWorkerPass(calls);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_TpSlWorkerPass)
    ->Args({10, 500})
    ->Args({25, 500})
    ->Args({50, 500})
    ->Args({50, 125})
    ->Args({50, 250})
    ->Unit(benchmark::kMillisecond);

}  // namespace
