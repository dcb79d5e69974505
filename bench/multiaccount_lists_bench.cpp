// The multi-account panel's list passes over the group's order caches, on
// the user-interface thread, for 50 accounts: the all-orders rebuild and
// the fills refresh of the cancellable-orders list (WM_CJ_REFRESH) at
// 2,000 and 10,000 orders, and the summary list at 100 and 500 securities
// (10,000 filled orders, the host's quote store holding every security).
// Time per pass; rows are found by key, so each grows with the rows alone.
#include <benchmark/benchmark.h>

#include "accounts/fills_worker.h"
#include "bench/multiaccount_desk.h"

namespace {

constexpr int kSummarySecurities = 500;

struct ListsDesk : multiaccount_bench::Desk {
  ListsDesk() : Desk(kSummarySecurities) {}
};

void BM_AllOrdersRebuild(benchmark::State& state) {
  ListsDesk& desk = warrant_bench::DeskOnce<ListsDesk>();
  desk.UseAccounts(50);
  desk.SetOpenOrders(50, static_cast<int>(state.range(0)));
  for (auto _ : state) desk.Panel().FillAllWtList();
  state.counters["rows"] = desk.Panel().m_listAllWt.GetItemCount();
}

void BM_CancellableFillsRefresh(benchmark::State& state) {
  ListsDesk& desk = warrant_bench::DeskOnce<ListsDesk>();
  desk.UseAccounts(50);
  desk.SetOpenOrders(50, static_cast<int>(state.range(0)));
  desk.Panel().FillWtList(TRUE);
  for (auto _ : state) desk.Panel().SendMessage(WM_CJ_REFRESH);
  state.counters["rows"] = desk.Panel().m_listCancel.GetItemCount();
}

void BM_SummaryList(benchmark::State& state) {
  ListsDesk& desk = warrant_bench::DeskOnce<ListsDesk>();
  desk.UseAccounts(50);
  desk.SetOpenOrders(50, 10000, static_cast<int>(state.range(0)));
  for (auto _ : state) desk.Panel().FillMmtjList();
  state.counters["rows"] = desk.Panel().m_listMmtj.GetItemCount();
}

}  // namespace

BENCHMARK(BM_AllOrdersRebuild)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancellableFillsRefresh)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryList)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
