// A big scenario played by the scenario player against the built add-in:
// 20 accounts with 500 resting orders each over four stocks, then the
// quotes swinging while the clock advances for 6, 12, 24 and 60 simulated
// minutes, the printed lines going nowhere. Wall time per run should grow
// linearly with the simulated time (ms_per_sim_minute flat), and the
// process's peak memory stay well under 1 GB. The cases run shortest first,
// so the peak each reports is that of the longest run so far.
//
// FYX_SCENARIO_MINUTES (e.g. "6,12") picks the cases to run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/big_scenario.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

std::vector<fyxsim::ScenarioLine> Lines(int minutes) {
  fyxbench::BigScenarioShape shape;
  shape.minutes = minutes;
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  if (!fyxsim::ParseScenario(fyxbench::BigScenario(shape), &lines, &err)) lines.clear();
  return lines;
}

void BM_PlayBigScenario(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  const std::vector<fyxsim::ScenarioLine> lines = Lines(minutes);
  if (lines.empty()) {
    state.SkipWithError("the generated scenario does not parse");
    return;
  }
  const bench_scenario::ScratchFolder folder("fyx-bench-scenario-");
  int rc = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) rc = bench_scenario::Play(lines, folder, FYX_ADDIN_PATH, [](fyxsim::Player&) {});
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (rc == 2) state.SkipWithError("the player stopped at a bad line");
  state.counters["sim_minutes"] = minutes;
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["ms_per_sim_minute"] = ms / static_cast<double>(state.iterations()) / minutes;
  state.counters["peak_rss_MB"] = bench_scenario::PeakRssMb();
}

// The minutes to run: FYX_SCENARIO_MINUTES, or 6, 12, 24 and 60.
std::vector<int> Minutes() {
  std::vector<int> out;
  if (const char* env = std::getenv("FYX_SCENARIO_MINUTES")) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ','))
      if (int m = std::atoi(item.c_str()); m > 0) out.push_back(m);
  }
  if (out.empty()) out = {6, 12, 24, 60};
  return out;
}

const bool kRegistered = [] {
  auto* b = benchmark::RegisterBenchmark("BM_PlayBigScenario", BM_PlayBigScenario);
  for (int m : Minutes()) b->Arg(m);
  b->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
