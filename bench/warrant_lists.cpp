// The warrant panel's list work on the user-interface thread: the orders
// list refreshed on every fills answer (WM_CJ_REFRESH) and reloaded from the
// order cache, with 1,000 and 10,000 open orders; the all-fills reload of
// the detail list with 10,000 fills; the holdings list from a cached
// holdings answer of 1,000 rows. Time per call, sorting included where the
// reload asks for it. The module runs on the simulated host, on the virtual
// clock, with the panel open on one logged-in account; the orders and fills
// are put in the account's order cache as the workers would leave them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/fills_worker.h"
#include "accounts/order_cache.h"
#include "accounts/request_layer.h"
#include "bench/warrant_desk.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"

namespace {

constexpr int kHoldings = 1000;

// count open warrant orders, each with `fills` fills.
void CacheOrders(ClientInfo* rec, int count, int fills) {
  for (int i = 0; i < count; ++i) {
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%d", 100000 + i);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", "580026");
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "江铜CWB1");
    std::snprintf(r->gddm, sizeof r->gddm, "%s", "A100001");
    r->setcode = 1;
    r->zhlb = 1;
    r->bsflag = static_cast<WORD>(i % 2);
    r->wtjg = 1.2 + (i % 100) * 0.001;
    r->wtsl = 100000;
    for (int k = 0; k < fills; ++k) {
      auto* c = new CjInfo();
      c->cjsl = 100;
      c->cjjg = r->wtjg;
      std::snprintf(c->cjbh, sizeof c->cjbh, "%d-%d", i, k);
      std::snprintf(c->szRemark, sizeof c->szRemark, "%s", i % 2 ? "卖出" : "买入");
      c->hour = 9 + (i + k) / 3600 % 6;
      c->minute = (i + k) / 60 % 60;
      c->second = (i + k) % 60;
      c->pNext = r->pCjList;
      r->pCjList = c;
      r->cjsl += 100;
    }
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
  }
}

// The desk with 1,000 more warrants listed for the holdings.
class Desk : public warrant_bench::WarrantDesk {
 public:
  Desk()
      : WarrantDesk("fyx_bench_warrant_lists", [](hostsim::SimHost& host) {
          for (int i = 0; i < kHoldings; ++i) host.AddStock(Code(i), "权证" + std::to_string(i), 1.0 + i * 0.001, 1);
        }) {}

  static std::string Code(int i) {
    char code[8];
    std::snprintf(code, sizeof code, "580%03d", i);
    return code;
  }

  // Drops every cached order of the account (the bench's own records).
  void ClearOrders() {
    {
      ScopedLock lock(*Account()->pOpenWtLock);
      Account()->OpenWtMap.clear();
    }
    ScopedLock lock(*Account()->pWtLock);
    for (WtRecord* r = Account()->pWtList; r;) {
      WtRecord* next = r->pNext;
      FreeWtRecord(r);
      r = next;
    }
    Account()->pWtList = nullptr;
    Account()->WtMap.clear();
    Account()->nWtCount = 0;
  }

  // Holdings of 1,000 warrants at the broker, queried once so that the host
  // keeps the answer in its cache.
  bool CacheHoldingsAnswer() {
    for (int i = 0; i < kHoldings; ++i)
      Harness().Host().Broker().SetHolding("100001", Code(i), 1000 + i, 1.0);
    int rows = 0, slot = 0;
    return SendRequest(Account()->nHoldingsFunc, Account(), &rows, &slot, 0, TRUE) && rows >= kHoldings;
  }

};

Desk& DeskOnce() { return warrant_bench::DeskOnce<Desk>(); }

// The panel's orders list showing `orders` open orders.
void PrepareOrders(Desk& desk, int orders, int fills) {
  desk.Panel().m_lstWt.DeleteAllRows();
  desk.ClearOrders();
  CacheOrders(desk.Account(), orders, fills);
  desk.Panel().FillWtList();
}

void BM_OrdersRefreshOnFills(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int orders = static_cast<int>(state.range(0));
  PrepareOrders(desk, orders, 0);
  if (desk.Panel().m_lstWt.GetItemCount() != orders) {
    state.SkipWithError("the orders list is not filled");
    return;
  }
  for (auto _ : state) desk.Panel().SendMessage(WM_CJ_REFRESH);
  state.counters["rows"] = desk.Panel().m_lstWt.GetItemCount();
}

void BM_OrdersReload(benchmark::State& state) {
  Desk& desk = DeskOnce();
  const int orders = static_cast<int>(state.range(0));
  PrepareOrders(desk, orders, 0);
  for (auto _ : state) desk.Panel().FillWtList();
  state.counters["rows"] = desk.Panel().m_lstWt.GetItemCount();
}

void BM_AllFillsReload(benchmark::State& state) {
  Desk& desk = DeskOnce();
  desk.Panel().m_lstWt.DeleteAllRows();
  desk.ClearOrders();
  CacheOrders(desk.Account(), static_cast<int>(state.range(0)) / 2, 2);
  for (auto _ : state) {
    desk.Panel().FillAllCjList();
    fyx::ui::PumpUntilIdle();  // the sort it asks for
  }
  state.counters["rows"] = desk.Panel().m_lstCj.GetItemCount();
}

void BM_HoldingsFromCachedAnswer(benchmark::State& state) {
  Desk& desk = DeskOnce();
  if (!desk.CacheHoldingsAnswer()) {
    state.SkipWithError("no cached holdings answer");
    return;
  }
  for (auto _ : state) {
    desk.Panel().FillGfList();
    fyx::ui::PumpUntilIdle();  // the sort it asks for
  }
  state.counters["rows"] = desk.Panel().m_lstGf.GetItemCount();
}

}  // namespace

BENCHMARK(BM_OrdersRefreshOnFills)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdersReload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFillsReload)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldingsFromCachedAnswer)->Unit(benchmark::kMillisecond);
