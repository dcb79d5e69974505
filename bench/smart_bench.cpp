// The smart-trading panel's list work over a group of 50 accounts on the
// user-interface thread: the cancellable-orders refill with 2,500, 5,000
// and 10,000 open orders spread over the accounts, and the holdings list
// read from each account's cached holdings answer at 50, 100 and 200
// holdings an account. Time per call; the growth should be linear. The
// module runs on the simulated host, on the virtual clock, with the panel
// open over all logged-in accounts; the orders are put in the accounts'
// order caches as the workers would leave them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/smart/zn_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"

namespace {

constexpr int kAccounts = 50;

CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
IAddin* ModuleObject() { return Module(); }

std::string Code(int i) {
  char code[8];
  std::snprintf(code, sizeof code, "600%03d", i);
  return code;
}

class Desk {
 public:
  Desk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / "fyx_bench_smart";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    for (int i = 0; i < 200; ++i) host.AddStock(Code(i), "股票" + std::to_string(i), 10.0 + i * 0.01, 1);
    for (int a = 0; a < kAccounts; ++a) {
      hostsim::AccountSetup setup;
      setup.accountId = std::to_string(100001 + a);
      setup.userId = "u" + setup.accountId;
      setup.funds = 1000000;
      hostsim::SimClient* c = host.AddAccount(setup);
      harness_->Login(c);
      clients_.push_back(c);
      if (a == 0) harness_->SetActive(c);
    }
    fyx::ui::PumpFor(500);
    panel_ = std::make_unique<CZnjyHQksDlg>(addin_.get(), nullptr);
    panel_->Create(zn::kDialogId, CWnd::FromHandle(side_->GetMainWnd()));
    panel_->ShowWindow(SW_SHOW);
    fyx::ui::PumpFor(500);
  }

  CZnjyHQksDlg& Panel() { return *panel_; }
  std::vector<ClientInfo*> Accounts() { return panel_->GroupClients(); }
  hostsim::SimModuleHarness& Harness() { return *harness_; }

  // Replaces every account's cached orders by total open orders, spread
  // evenly.
  void CacheOrders(int total) {
    const std::vector<ClientInfo*> accounts = Accounts();
    int serial = 0;
    for (size_t a = 0; a < accounts.size(); ++a) {
      ClientInfo* rec = accounts[a];
      Clear(rec);
      const int n = total / static_cast<int>(accounts.size());
      for (int i = 0; i < n; ++i) {
        auto* r = new WtRecord();
        std::snprintf(r->wtbh, sizeof r->wtbh, "%d", 100000 + serial++);
        std::snprintf(r->zqdm, sizeof r->zqdm, "%s", Code(i % 200).c_str());
        std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "股票");
        std::snprintf(r->gddm, sizeof r->gddm, "%s", "A100001");
        r->setcode = 1;
        r->zhlb = 1;
        r->bsflag = static_cast<WORD>(i % 2);
        r->wtjg = 10.0 + (i % 100) * 0.01;
        r->wtsl = 1000;
        {
          ScopedLock lock(*rec->pWtLock);
          LinkAfterHead(rec->pWtList, r);
          rec->WtMap[r->wtbh] = r;
          ++rec->nWtCount;
        }
        IndexCachedWt(rec, r->wtbh, r);
      }
    }
  }

  // perAccount holdings at the broker for every account, then one refresh
  // so that the host keeps each account's answer in its cache.
  void CacheHoldings(int perAccount) {
    for (int a = 0; a < kAccounts; ++a)
      for (int i = 0; i < 200; ++i)
        Harness().Host().Broker().SetHolding(std::to_string(100001 + a), Code(i), i < perAccount ? 1000 + i : 0,
                                             i < perAccount ? 9.5 : 0.0);
    panel_->OnRefresh();
    fyx::ui::PumpFor(30000);
  }

 private:
  static void Clear(ClientInfo* rec) {
    {
      ScopedLock lock(*rec->pOpenWtLock);
      rec->OpenWtMap.clear();
    }
    ScopedLock lock(*rec->pWtLock);
    for (WtRecord* r = rec->pWtList; r;) {
      WtRecord* next = r->pNext;
      FreeWtRecord(r);
      r = next;
    }
    rec->pWtList = nullptr;
    rec->WtMap.clear();
    rec->nWtCount = 0;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  std::vector<hostsim::SimClient*> clients_;
  std::unique_ptr<CZnjyHQksDlg> panel_;
};

// One desk for the process; its workers still run while the statics go, so
// the process ends from an exit handler after the results are out.
Desk& DeskOnce() {
  static Desk* desk = [] {
    auto* d = new Desk();
    std::atexit([] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
    return d;
  }();
  return *desk;
}

void BM_CancellableOrdersRefill(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int orders = static_cast<int>(state.range(0));
  if (desk.Accounts().size() != static_cast<size_t>(kAccounts)) {
    state.SkipWithError("the group is not the 50 accounts");
    return;
  }
  desk.CacheOrders(orders);
  for (auto _ : state) {
    desk.Panel().FillWtList();
    fyx::ui::PumpUntilIdle();
  }
  state.counters["rows"] = desk.Panel().m_listCd.GetItemCount();
  state.SetComplexityN(orders);
}

void BM_HoldingsFromCachedAnswers(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int perAccount = static_cast<int>(state.range(0));
  desk.CacheHoldings(perAccount);
  for (auto _ : state) {
    desk.Panel().LoadHostGfList();
    fyx::ui::PumpUntilIdle();
  }
  state.counters["rows"] = desk.Panel().m_listGf.GetItemCount();
  state.SetComplexityN(perAccount * kAccounts);
}

}  // namespace

BENCHMARK(BM_CancellableOrdersRefill)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_HoldingsFromCachedAnswers)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
