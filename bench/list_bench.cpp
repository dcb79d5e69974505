// The trade list at panel sizes: filling 10k and 100k rows of 20 columns,
// sorting by a text and by a number column (beside a plain stable sort of
// the same texts), refreshing 1,000 rows in place, repainting.
// The cost per row should stay flat from 10k to 100k (no quadratic insert or
// sort in the list or the platform list view).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/controls/control_classes.h"
#include "platform/gdi/gdi_store.h"
#include "platform/gdi/surface.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "services/lists/trade_list.h"

namespace {

constexpr int kColumns = 20;

struct World {
  // A hidden 1,200-pixel list by default; `shown` lists paint.
  explicit World(RECT listRect = RECT{0, 0, 1200, 800}, bool shown = false) {
    fyx::controls::RegisterControlClasses();
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "ListBenchParent";
      RegisterClass(&wc);
      registered = true;
    }
    const DWORD visible = shown ? WS_VISIBLE : 0;
    parent.CreateEx(0, "ListBenchParent", "", WS_POPUP | visible, RECT{0, 0, 1200, 800}, nullptr, 0);
    list = std::make_unique<CTradeListCtrl>();
    list->Create(WS_CHILD | LVS_REPORT | visible, listRect, &parent, 100);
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

// The anchor of BM_SortRows: a stable sort of the same texts, each key
// parsed once (floats for the decimal column, the texts for the text one).
void BM_SortAnchor(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool decimal = state.range(1) == 1;
  std::vector<std::string> texts(static_cast<std::size_t>(rows));
  char text[32];
  for (int i = 0; i < rows; ++i) {
    const unsigned k = static_cast<unsigned>(i) * 2654435761u;
    if (decimal) {
      std::snprintf(text, sizeof text, "%u.%02u", (k >> 8) % 10000, k % 100);
    } else {
      std::snprintf(text, sizeof text, "%06u", k % 1000000);
    }
    texts[static_cast<std::size_t>(i)] = text;
  }
  bool ascending = true;
  for (auto _ : state) {
    std::vector<float> reals;
    if (decimal) {
      reals.reserve(texts.size());
      for (const std::string& t : texts) reals.push_back(std::strtof(t.c_str(), nullptr));
    }
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
      if (decimal) return ascending ? reals[ia] < reals[ib] : reals[ib] < reals[ia];
      return ascending ? texts[ia] < texts[ib] : texts[ib] < texts[ia];
    });
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (int i : order) sorted.push_back(std::move(texts[static_cast<std::size_t>(i)]));
    texts.swap(sorted);
    benchmark::DoNotOptimize(texts.data());
    ascending = !ascending;
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SortAnchor)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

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

// Repaints: a shown list of 600 x 400 pixels, narrower than its 1,200 pixels
// of columns. A paint should cost what its visible cells cost, the same
// after many paints as for the first, and the recording surface should take
// one paint's operations at a few times the cost of pushing them onto a
// plain vector.
struct PaintDesk {
  explicit PaintDesk(int rows) : world(RECT{0, 0, 600, 400}, true) {
    world.Fill(rows);
    Paint();
  }
  void Paint() {
    ::InvalidateRect(world.list->GetSafeHwnd(), nullptr, TRUE);
    ::UpdateWindow(world.list->GetSafeHwnd());
  }
  World world;
  CTradeListCtrl* list = world.list.get();
};

// Each iteration is one whole repaint; the figures are the mean over many
// paints, so a surface that grew with every paint would show here.
void BM_ListRepaint(benchmark::State& state) {
  PaintDesk desk(static_cast<int>(state.range(0)));
  for (auto _ : state) desk.Paint();
  state.counters["kept_ops"] = static_cast<double>(fyx::gdi::Ops(desk.list->GetSafeHwnd()).size());
}
BENCHMARK(BM_ListRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first paint and the 100th, measured alone.
void BM_ListRepaintAfter100(benchmark::State& state) {
  PaintDesk desk(1000);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 99; ++i) desk.Paint();
    state.ResumeTiming();
    desk.Paint();
  }
  state.counters["kept_ops"] = static_cast<double>(fyx::gdi::Ops(desk.list->GetSafeHwnd()).size());
}
BENCHMARK(BM_ListRepaintAfter100)->Unit(benchmark::kMillisecond)->Iterations(3);

// One paint's window operations appended to a surface that already holds
// the previous paint's, against pushing them onto a plain vector.
std::vector<fyx::gdi::DrawOp> OnePaintsOps() {
  PaintDesk desk(1000);
  return fyx::gdi::Ops(desk.list->GetSafeHwnd());
}

void BM_SurfaceAppendOnePaint(benchmark::State& state) {
  const std::vector<fyx::gdi::DrawOp> ops = OnePaintsOps();
  fyx::gdi::Surface surface(SIZE{600, 400});
  for (auto _ : state) {
    auto lk = fyx::gdi::LockStore();
    for (const fyx::gdi::DrawOp& op : ops) surface.AppendLocked(op);
  }
  state.counters["ops"] = static_cast<double>(ops.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ops.size()));
}
BENCHMARK(BM_SurfaceAppendOnePaint)->Unit(benchmark::kMicrosecond);

void BM_PlainVectorAppendOnePaint(benchmark::State& state) {
  const std::vector<fyx::gdi::DrawOp> ops = OnePaintsOps();
  std::vector<fyx::gdi::DrawOp> plain;
  for (auto _ : state) {
    auto lk = fyx::gdi::LockStore();
    plain.clear();  // keeps its capacity, as the surface keeps its own
    for (const fyx::gdi::DrawOp& op : ops) plain.push_back(op);
    benchmark::DoNotOptimize(plain.data());
  }
  state.counters["ops"] = static_cast<double>(ops.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ops.size()));
}
BENCHMARK(BM_PlainVectorAppendOnePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
