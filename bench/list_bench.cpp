// The trade list at panel sizes: filling 10k and 100k rows of 20 columns,
// sorting by a text and by a number column, refreshing 1,000 rows in place.
// The cost per row should stay flat from 10k to 100k (no quadratic insert or
// sort in the list or the platform list view).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/ui/window.h"
#include "services/lists/trade_list.h"

namespace {

constexpr int kColumns = 20;

struct World {
  World() {
    fyx::controls::RegisterControlClasses();
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "ListBenchParent";
      RegisterClass(&wc);
      registered = true;
    }
    parent.CreateEx(0, "ListBenchParent", "", WS_POPUP, RECT{0, 0, 1200, 800}, nullptr, 0);
    list = std::make_unique<CTradeListCtrl>();
    list->Create(WS_CHILD | LVS_REPORT, RECT{0, 0, 1200, 800}, &parent, 100);
    list->SetNotifyWnd(parent.GetSafeHwnd());
    list->EnableRowKeyIndex(30000);
    for (int c = 0; c < kColumns; ++c) list->InsertColumn(c, ("c" + std::to_string(c)).c_str(), LVCFMT_LEFT, 60);
    list->GetSortHeader().SetColumnFormat(0, 2, 0, 0, 1);
    list->GetSortHeader().SetColumnFormat(1, 3, 0, 0, 1);
  }
  ~World() {
    list.reset();
    parent.DestroyWindow();
  }

  // As owners fill big lists: redraw off, so that the pump of YieldOnBigList
  // does not repaint the visible rows every tenth insert.
  void Fill(int rows) {
    list->EnableRedraw(false);
    char text[32];
    for (int i = 0; i < rows; ++i) {
      // Scrambled so that neither sort meets its rows already in order.
      const unsigned k = static_cast<unsigned>(i) * 2654435761u;
      std::snprintf(text, sizeof text, "%06u", k % 1000000);
      const int row = list->InsertRow(i, text, 2, 2);
      std::snprintf(text, sizeof text, "%u.%02u", (k >> 8) % 10000, k % 100);
      list->SetCellText(row, 1, text);
      for (int c = 2; c < kColumns; ++c) list->SetCellText(row, c, "text");
      list->SetRowKeyIndexed(row, static_cast<std::uint32_t>(i));
    }
    list->EnableRedraw(true);
    ::ValidateRect(list->GetSafeHwnd(), nullptr);
  }

  CWnd parent;
  std::unique_ptr<CTradeListCtrl> list;
};

void BM_FillRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    World w;
    state.ResumeTiming();
    w.Fill(rows);
    benchmark::DoNotOptimize(w.list->GetItemCount());
    state.PauseTiming();
    w.list->DeleteAllRows();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FillRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// column 0: text kind, column 1: decimal kind.
void BM_SortRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int column = static_cast<int>(state.range(1));
  World w;
  w.Fill(rows);
  int direction = 1;
  for (auto _ : state) {
    w.list->GetSortHeader().SortByColumnNow(column, direction);
    direction = 3 - direction;  // each round a real reorder
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SortRows)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RefreshRowsInPlace(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  World w;
  w.Fill(rows);
  char text[32];
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 1000; ++i) {
      const int row = w.list->FindRowByKey(static_cast<std::uint32_t>((i * 7919) % rows));
      std::snprintf(text, sizeof text, "%d.%02d", round, i % 100);
      w.list->SetCellText(row, 1, text, RGB(200, 0, 0), 2);
      w.list->SetCellText(row, 5, "changed");
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefreshRowsInPlace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
