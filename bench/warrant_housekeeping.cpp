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

#include "bench/warrant_desk.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"
#include "services/lists/list_messages.h"

namespace {

constexpr COLORREF kBlack = 0x000000, kBack = 0xFAFAFA;
constexpr int kFinished = 2;

// The desk with the panel's own timers stopped: each pass is the benchmark's.
class Desk : public warrant_bench::WarrantDesk {
 public:
  Desk() : WarrantDesk("fyx_bench_warrant_housekeeping", nullptr) {
    fyx::ui::PumpFor(1000);
    Panel().KillTimer(qz::TIMER_HOUSEKEEP);
    Panel().KillTimer(qz::TIMER_FUNDS);
  }

  // Rows [from, to) as the order rows the panel keeps: order number in
  // column 0, the status byte `status`.
  void AddRows(int from, int to, int status) {
    CTradeListCtrl& list = Panel().m_lstWt;
    list.EnableRedraw(false);  // the inserts may let messages run: no paint meanwhile
    for (int i = from; i < to; ++i) {
      const int row = list.InsertRow(list.GetItemCount(), std::to_string(100000 + i), kBlack, kBack);
      list.SetCellText(row, 1, "江铜CWB1", kBlack, kBack);
      list.SetCellText(row, 7, "580026", kBlack, kBack);
      list.SetRowStatus(row, status);
    }
    list.EnableRedraw(true);
    if (status == kFinished) Panel().m_bHasFinishedRows = 1;
  }

  // The tick and the sort it posts to the list.
  void Pass() {
    Panel().SendMessage(WM_TIMER, qz::TIMER_HOUSEKEEP, 0);
    MSG msg;
    while (::PeekMessage(&msg, Panel().m_lstWt.GetSafeHwnd(), WM_LIST_SORT, WM_LIST_SORT, PM_REMOVE))
      ::DispatchMessage(&msg);
  }
  // Drops the repaint the pass asked for, then lets what else was posted run.
  void Settle() {
    ::ValidateRect(Panel().m_lstWt.GetSafeHwnd(), nullptr);
    ::ValidateRect(Panel().GetSafeHwnd(), nullptr);
    fyx::ui::PumpUntilIdle();
  }

};

Desk& DeskOnce() { return warrant_bench::DeskOnce<Desk>(); }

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
