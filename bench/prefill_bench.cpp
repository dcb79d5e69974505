// The pre-filled order view's list with 1,000 and 10,000 presets, on the
// user-interface thread: filling it a row per placement, rebuilding it from
// the account's preset list (the start and the account change), and the
// one-second clean-up dropping every row once the engine reported them done.
// The module runs on the simulated host on the virtual clock, with one
// account logged in and the view opened in a host frame. The cost per row
// should stay flat from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "accounts/account_indexes.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "hostsim/view_frames.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"
#include "presets/ytd_panel.h"

namespace {

CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
IAddin* ModuleObject() { return Module(); }

class PrefillDesk {
 public:
  PrefillDesk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 10, 0, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / "bench_prefill";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    windows_ = &hostsim::SimHostWindows::Install(harness_->Port());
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
    views_ = std::make_unique<hostsim::SimViewFrames>(harness_->Port(), windows_);
    std::string why;
    const HWND frame = views_->Open("Stock.ytd", &why);
    view_ = frame ? dynamic_cast<CDlgYtd*>(views_->ViewIn(frame)) : nullptr;
    fyx::ui::PumpFor(500);
    rec_ = CurrentAccount();
  }
  // Not torn down: see the exit handler in Once().

  static PrefillDesk& Once() {
    static PrefillDesk* desk = [] {
      auto* d = new PrefillDesk();
      std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
      return d;
    }();
    return *desk;
  }

  bool Ready() const { return view_ != nullptr && rec_ != nullptr; }
  CDlgYtd& View() { return *view_; }

  // The account's preset list holds n armed pre-filled presets (stored
  // without saving each one: the bench times the view, not the profile).
  void StorePresets(int n) {
    ScopedLock lock(*rec_->pYmdLock);
    for (YmdInfo* r : rec_->YmdList) delete r;
    rec_->YmdList.clear();
    rec_->YmdIndex.clear();
    for (int i = 0; i < n; ++i) {
      auto* y = new YmdInfo(Preset(i));
      y->nymdid = ++rec_->nYmdSerial;
      rec_->YmdList.push_back(y);
      IndexYmdRecord(rec_, y);
    }
  }
  static YmdInfo Preset(int i) {
    YmdInfo y;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", Code(i % 20).c_str());
    std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "股票");
    y.BRUNNING = 1;
    y.bytd = 1;
    y.mdtype = i % 2;
    y.cfjg = 9.50 + (i % 50) * 0.01;
    y.wtsl = 100 * (1 + i % 9);
    y.bsflag = static_cast<SHORT>(i % 3 == 0);
    y.xsflag = 2;
    y.dspeckwtjg = 9.80;
    y.mdsj.hour = 9 + i % 6;
    y.mdsj.minute = i % 60;
    return y;
  }
  void MarkAllDone() {
    CTradeListCtrl& list = view_->m_listYtd;
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetRowStatus(i, ytd::kRowFinished);
  }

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
  hostsim::SimHostWindows* windows_ = nullptr;
  std::unique_ptr<hostsim::SimViewFrames> views_;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
  CDlgYtd* view_ = nullptr;
};

// A row per placement, appended at the bottom.
void BM_PrefillFillByPlacement(benchmark::State& state) {
  PrefillDesk& desk = PrefillDesk::Once();
  if (!desk.Ready()) return state.SkipWithError("the view did not open");
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    desk.View().m_listYtd.DeleteAllRows();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) desk.View().AddYtdRow(PrefillDesk::Preset(i), nullptr);
    state.PauseTiming();
    if (desk.View().m_listYtd.GetItemCount() != n) state.SkipWithError("rows missing");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrefillFillByPlacement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The rebuild from copies of the account's list (start, account change).
void BM_PrefillRefresh(benchmark::State& state) {
  PrefillDesk& desk = PrefillDesk::Once();
  if (!desk.Ready()) return state.SkipWithError("the view did not open");
  const int n = static_cast<int>(state.range(0));
  desk.StorePresets(n);
  for (auto _ : state) desk.View().RefreshYtdList();
  if (desk.View().m_listYtd.GetItemCount() != n) state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrefillRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The clean-up after every row was reported done.
void BM_PrefillCleanup(benchmark::State& state) {
  PrefillDesk& desk = PrefillDesk::Once();
  if (!desk.Ready()) return state.SkipWithError("the view did not open");
  const int n = static_cast<int>(state.range(0));
  desk.StorePresets(n);
  for (auto _ : state) {
    state.PauseTiming();
    desk.View().RefreshYtdList();
    desk.MarkAllDone();
    state.ResumeTiming();
    desk.View().PurgeYtdRows();
    state.PauseTiming();
    if (desk.View().m_listYtd.GetItemCount() != 0) state.SkipWithError("rows left");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrefillCleanup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
