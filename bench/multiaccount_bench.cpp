// The multi-account panel's list work on the user-interface thread: the
// cancellable-orders refill from the group's order caches, as on every
// fills refresh, for 50 accounts holding 2,000 and 10,000 open orders in
// all; the holdings summary for 200 accounts of 100 holdings each (the
// same 100 securities, so that the rows are summed over the accounts), and
// for 100 accounts to show the growth. Time per pass. The module runs on
// the simulated host, on the virtual clock, with the panel open; the extra
// accounts are put in the registry as logged-in records, their orders and
// holdings as the workers would leave them.
#include <benchmark/benchmark.h>

#include "bench/multiaccount_desk.h"

namespace {

using vip_bench::Desk;
using vip_bench::kSecurities;

// The refill the fills refresh runs: rows found by order key and updated,
// none added after the first pass.
void BM_CancellableRefill(benchmark::State& state) {
  Desk& desk = warrant_bench::DeskOnce<Desk>();
  desk.UseAccounts(50);
  desk.SetOpenOrders(50, static_cast<int>(state.range(0)));
  desk.Panel().FillWtList(TRUE);
  for (auto _ : state) desk.Panel().FillWtList(FALSE);
  state.counters["rows"] = desk.Panel().m_listCancel.GetItemCount();
}

void BM_HoldingsSummary(benchmark::State& state) {
  Desk& desk = warrant_bench::DeskOnce<Desk>();
  const int accounts = static_cast<int>(state.range(0));
  desk.UseAccounts(accounts);
  desk.SetOpenOrders(accounts, 2000);
  desk.SetHoldings(accounts);
  desk.Panel().FillZhGfList();
  for (auto _ : state) desk.Panel().FillZhGfList();
  state.counters["rows"] = desk.Panel().m_listZhGf.GetItemCount();
  state.counters["holdings"] = accounts * kSecurities;
}

}  // namespace

BENCHMARK(BM_CancellableRefill)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldingsSummary)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
