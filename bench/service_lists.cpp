// The list service functions another add-in calls most (FN3 orders, FN4
// fills, FN7 cancellable orders, FN6 logged-in accounts), each as a size
// query and as a fill, over 50 and 200 logged-in accounts with 2,000 orders
// each (half filled, the rest open): time per call. The module runs on the
// simulated host, on the virtual clock; the orders are put in the accounts'
// order caches as the workers would leave them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "api/dorva_export.h"
#include "api/lists_records.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "host/feature.h"
#include "host/helper.h"
#include "host/helper_calls.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"

namespace {

constexpr int kOrdersPerAccount = 2000;

CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
IAddin* ModuleObject() { return Module(); }

void CacheOrders(ClientInfo* rec, int count) {
  for (int i = 0; i < count; ++i) {
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%d", i + 1);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", i % 2 ? "600000" : "000001");
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "名称");
    std::snprintf(r->gddm, sizeof r->gddm, "%s", "A123456789");
    r->setcode = static_cast<WORD>(i % 2);
    r->zhlb = 1;
    r->wtjg = 10.0 + (i % 100) * 0.01;
    r->wtsl = 1000;
    r->cjsl = i % 2 ? 1000 : 0;
    r->cjjg = i % 2 ? r->wtjg : 0;
    r->bFinished = static_cast<WORD>(i % 2);
    const int when[6] = {2026, 1, 5, 9, 30 + i / 3600, (i / 60) % 60};
    std::memcpy(r->wtsj, when, sizeof when);
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
  }
}

// The module with `accounts` logged in, each with its orders.
class Desk {
 public:
  explicit Desk(int accounts)
      : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / ("fyx_bench_service_" + std::to_string(accounts));
    std::filesystem::remove_all(folder_);
    // The provider's class registers itself where it is defined; linked
    // from the static library, that object must be referenced to be in.
    benchmark::DoNotOptimize(RUNTIME_CLASS(CDorvaExport));
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    for (int i = 0; i < accounts; ++i) {
      hostsim::AccountSetup setup;
      setup.accountId = std::to_string(100001 + i);
      setup.userId = "u" + setup.accountId;
      setup.funds = 1000000;
      harness_->Login(harness_->Host().AddAccount(setup));
    }
    fyx::ui::PumpFor(500);  // the logins' first answers
    std::vector<ClientInfo*> records;
    {
      ScopedLock lock(AccountRegistryLock);
      for (auto& [key, rec] : ClientMap) records.push_back(rec);
    }
    for (ClientInfo* rec : records) CacheOrders(rec, kOrdersPerAccount);
    if (static_cast<int>(records.size()) != accounts)
      std::fprintf(stderr, "bench: %d of %d accounts logged in\n", static_cast<int>(records.size()), accounts);
  }
  ~Desk() {
    harness_->Shutdown();
    addin_.reset();  // gives its helpers back to the port, so before the host goes
    harness_.reset();
    Module() = nullptr;
    std::filesystem::remove_all(folder_);
  }

  BOOL Call(const char* id, const void* in, int inLen, void* out, int* outLen) {
    IFeatureEntry* entry = harness_->Port().FindFeatureEntry(id);
    IFeature* made = nullptr;
    if (!entry || !entry->Execute(nullptr, nullptr, &made) || !made) return FALSE;
    auto* helper = reinterpret_cast<IHelper*>(made);
    const INT_PTR r = helper->CallService(host::AsWord(in), inLen, host::AsWord(out), host::AsWord(outLen), 0);
    helper->Release();
    return static_cast<BOOL>(r);
  }

 private:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
};

// One desk at a time. The last one's workers would still be running while
// the process's statics are destroyed, so the process ends from an exit
// handler, after the results are out, without destroying anything.
Desk* g_desk = nullptr;

Desk& DeskOf(int accounts) {
  static int made = 0;
  if (made != accounts) {
    delete g_desk;
    g_desk = new Desk(accounts);
    if (made == 0) std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    made = accounts;
  }
  return *g_desk;
}

// state.range(0): accounts; range(1): 0 a size query, 1 the fill. An id
// without a size query (FN6) is given `room` bytes and only filled.
void RunList(benchmark::State& state, const char* id, const void* in, int inLen, int room = 0) {
  Desk& desk = DeskOf(static_cast<int>(state.range(0)));
  if (room > 0) {
    std::vector<char> out(static_cast<size_t>(room));
    int len = room;
    for (auto _ : state) {
      len = room;
      benchmark::DoNotOptimize(desk.Call(id, in, inLen, out.data(), &len));
    }
    state.counters["bytes"] = len;
    return;
  }
  int needed = 0;
  const BOOL sized = desk.Call(id, in, inLen, nullptr, &needed);
  if (!sized || needed <= 0) {
    state.SkipWithError("the size query found nothing");
    return;
  }
  std::vector<char> out(static_cast<size_t>(needed > 0 ? needed : 1));
  for (auto _ : state) {
    int len = state.range(1) ? needed : 0;
    const BOOL ok = desk.Call(id, in, inLen, state.range(1) ? out.data() : nullptr, &len);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(len);
  }
  state.counters["bytes"] = needed;
}

ListRequest AllOrders() {
  ListRequest q{};
  q.bValid = 1;
  return q;
}

void BM_Fn3Orders(benchmark::State& state) {
  const ListRequest q = AllOrders();
  RunList(state, "DorvaGN.FN3", &q, sizeof q);
}
void BM_Fn4Fills(benchmark::State& state) {
  const ListRequest q = AllOrders();
  RunList(state, "DorvaGN.FN4", &q, sizeof q);
}
void BM_Fn7Cancellable(benchmark::State& state) {
  CancellableRequest q{};
  RunList(state, "DorvaGN.FN7", &q, sizeof q);
}
void BM_Fn6Accounts(benchmark::State& state) {
  char in[4] = {};
  RunList(state, "DorvaGN.FN6", in, sizeof in, 256 * 62);
}

template <int Accounts>
void Sizes(benchmark::internal::Benchmark* b) {
  for (int fill : {0, 1}) b->Args({Accounts, fill});
  b->ArgNames({"accounts", "fill"})->Unit(benchmark::kMillisecond);
}

template <int Accounts>
void FillOnly(benchmark::internal::Benchmark* b) {
  b->Args({Accounts, 1})->ArgNames({"accounts", "fill"})->Unit(benchmark::kMicrosecond);
}

}  // namespace

// All runs of one size together: the module is set up once per size.
BENCHMARK(BM_Fn3Orders)->Apply(Sizes<50>);
BENCHMARK(BM_Fn4Fills)->Apply(Sizes<50>);
BENCHMARK(BM_Fn7Cancellable)->Apply(Sizes<50>);
BENCHMARK(BM_Fn6Accounts)->Apply(FillOnly<50>);
BENCHMARK(BM_Fn3Orders)->Apply(Sizes<200>);
BENCHMARK(BM_Fn4Fills)->Apply(Sizes<200>);
BENCHMARK(BM_Fn7Cancellable)->Apply(Sizes<200>);
BENCHMARK(BM_Fn6Accounts)->Apply(FillOnly<200>);
