// The warrant panel's once-a-second housekeeping (the trading-lock poll, the
// clock, the status notice and the prune pass of the orders list) with 1,000
// and 10,000 rows in the orders list: time per pass on the user-interface
// thread, the re-sort it asks for included; the repaint that would follow
// is left out (the list is validated after each pass: the platform's
// recording surface, not the pass's work). Quiet: every row open, so the
// pass only re-sorts. Prune: a tenth of the rows finished, deleted by the
// pass (put back between passes, outside the timing). The module runs on the
// simulated host, on the virtual clock, with the panel open on one
// logged-in account.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"
#include "services/lists/list_messages.h"

namespace {

constexpr COLORREF kBlack = 0x000000, kBack = 0xFAFAFA;
constexpr int kFinished = 2;

CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
IAddin* ModuleObject() { return Module(); }

// The module with one account logged in and the warrant panel open on it.
class Desk {
 public:
  Desk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / "fyx_bench_warrant_housekeeping";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    host.AddStock("580026", "江铜CWB1", 1.234, 1);
    hostsim::AccountSetup setup;
    setup.accountId = "100001";
    setup.userId = "u100001";
    setup.funds = 1000000;
    client_ = host.AddAccount(setup);
    harness_->Login(client_);
    harness_->SetActive(client_);
    fyx::ui::PumpFor(500);
    panel_ = std::make_unique<CQzHQksDlg>(addin_.get(), nullptr);
    panel_->Create(qz::kDialogId, CWnd::FromHandle(side_->GetMainWnd()));
    panel_->ShowWindow(SW_SHOW);
    fyx::ui::PumpFor(1500);
    // The timers stay still: each pass is the benchmark's own.
    panel_->KillTimer(qz::TIMER_HOUSEKEEP);
    panel_->KillTimer(qz::TIMER_FUNDS);
  }
  // Not torn down: see DeskOnce.

  CQzHQksDlg& Panel() { return *panel_; }

  // Rows [from, to) as the order rows the panel keeps: order number in
  // column 0, the status byte `status`.
  void AddRows(int from, int to, int status) {
    CTradeListCtrl& list = panel_->m_lstWt;
    list.EnableRedraw(false);  // the inserts may let messages run: no paint meanwhile
    for (int i = from; i < to; ++i) {
      const int row = list.InsertRow(list.GetItemCount(), std::to_string(100000 + i), kBlack, kBack);
      list.SetCellText(row, 1, "江铜CWB1", kBlack, kBack);
      list.SetCellText(row, 7, "580026", kBlack, kBack);
      list.SetRowStatus(row, status);
    }
    list.EnableRedraw(true);
    if (status == kFinished) panel_->m_bHasFinishedRows = 1;
  }

  // The tick and the sort it posts to the list.
  void Pass() {
    panel_->SendMessage(WM_TIMER, qz::TIMER_HOUSEKEEP, 0);
    MSG msg;
    while (::PeekMessage(&msg, panel_->m_lstWt.GetSafeHwnd(), WM_LIST_SORT, WM_LIST_SORT, PM_REMOVE))
      ::DispatchMessage(&msg);
  }
  // Drops the repaint the pass asked for, then lets what else was posted run.
  void Settle() {
    ::ValidateRect(panel_->m_lstWt.GetSafeHwnd(), nullptr);
    ::ValidateRect(panel_->GetSafeHwnd(), nullptr);
    fyx::ui::PumpUntilIdle();
  }

 private:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  hostsim::SimClient* client_ = nullptr;
  std::unique_ptr<CQzHQksDlg> panel_;
};

// One desk for the process. Its workers would still be running while the
// process's statics are destroyed, so the process ends from an exit
// handler, after the results are out, without destroying anything.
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

void BM_HousekeepingQuiet(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int rows = static_cast<int>(state.range(0));
  desk.Panel().m_lstWt.DeleteAllRows();
  desk.AddRows(0, rows, 0);
  desk.Settle();
  for (auto _ : state) desk.Pass();
  desk.Settle();
  if (desk.Panel().m_lstWt.GetItemCount() != rows) state.SkipWithError("rows went");
  state.counters["rows"] = rows;
}

void BM_HousekeepingPrune(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int rows = static_cast<int>(state.range(0));
  const int finished = rows / 10;
  desk.Panel().m_lstWt.DeleteAllRows();
  desk.AddRows(0, rows - finished, 0);
  desk.Settle();
  for (auto _ : state) {
    state.PauseTiming();
    desk.AddRows(rows - finished, rows, kFinished);
    desk.Settle();
    state.ResumeTiming();
    desk.Pass();
  }
  if (desk.Panel().m_lstWt.GetItemCount() != rows - finished) state.SkipWithError("the finished rows stayed");
  state.counters["rows"] = rows;
  state.counters["pruned"] = finished;
}

}  // namespace

BENCHMARK(BM_HousekeepingQuiet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HousekeepingPrune)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
