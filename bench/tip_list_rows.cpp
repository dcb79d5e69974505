// The triggered-order tip list taking 1,000 rows, one WM_YMD_TRIGGERED a
// row as the workers send them: the module on the simulated host, on the
// virtual clock, with one account logged in and the tip list built by the
// host's refresh event. Each row reads the quote of its preset's security.
// Between runs the rows are cancelled and the clean-up removes them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>

#include "accounts/account_registry.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"

namespace {

CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
IAddin* ModuleObject() { return Module(); }

class TipListDesk {
 public:
  TipListDesk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 10, 0, 0) * 1000, 1000) {
    (void)&SetTipOrderThreadStart;  // links the tip list in
    folder_ = std::filesystem::temp_directory_path() / "bench_tip_list_rows";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    for (int s = 0; s < 20; ++s) host.AddStock(Code(s), "股票", 10.00, 1);
    hostsim::AccountSetup setup;
    setup.accountId = "100001";
    setup.userId = "u100001";
    setup.funds = 1000000;
    client_ = host.AddAccount(setup);
    harness_->Login(client_);
    harness_->SetActive(client_);
    fyx::ui::PumpFor(1200);
    harness_->Refresh();  // builds the tip list
    fyx::ui::PumpUntilIdle();
    rec_ = CurrentAccount();
    for (int i = 0; i < 1000; ++i) {
      YmdInfo& y = presets_.emplace_back();
      std::snprintf(y.zqdm, sizeof y.zqdm, "%s", Code(i % 20).c_str());
      std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "股票");
      y.BRUNNING = 1;
      y.mdtype = 1;
      y.cfjg = 10.50;
      y.wtsl = 100;
      y.xsflag = 2;
      y.setcode = 1;
    }
  }
  // Not torn down: see the exit handler in Once().

  static TipListDesk& Once() {
    static TipListDesk* desk = [] {
      auto* d = new TipListDesk();
      std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
      return d;
    }();
    return *desk;
  }

  void SendRows() {
    const HWND list = g_hTipListWnd.load();
    for (YmdInfo& y : presets_) {
      y.bbusy = 1;  // taken by the worker that fired it
      auto* t = new TriggeredOrder();
      t->nKind = kTriggeredPreset;
      t->pClientInfo = rec_;
      t->pYmdInfo = &y;
      t->nPriceKind = 5;
      ::SendMessage(list, WM_YMD_TRIGGERED, reinterpret_cast<WPARAM>(t), 0);
    }
  }
  // Cancels every row and lets the clean-up take them out.
  void ClearRows() {
    CYmdTipDlg& dlg = *reinterpret_cast<CYmdTipDlg*>(addin_->m_pTipList);
    dlg.OnSelectAll();
    dlg.OnCancelChecked();
    fyx::ui::PumpFor(1500);
  }
  int Rows() { return reinterpret_cast<CYmdTipDlg*>(addin_->m_pTipList)->m_list.GetItemCount(); }

 private:
  static std::string Code(int i) {
    char code[8];
    std::snprintf(code, sizeof code, "6%05d", i + 1);
    return code;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
  std::deque<YmdInfo> presets_;  // the rows point at them
};

void BM_TipListTakes1000Rows(benchmark::State& state) {
  TipListDesk& desk = TipListDesk::Once();
  for (auto _ : state) {
    desk.SendRows();
    state.PauseTiming();
    if (desk.Rows() != 1000) state.SkipWithError("the list did not take every row");
    desk.ClearRows();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TipListTakes1000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
