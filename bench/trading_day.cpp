// A trading day played by the scenario player against the built add-in:
// 5 accounts with 50 orders each, then with 200 each (login, fills,
// re-logins, the close, the evening, the night, the next morning). From
// the host's history of sent requests it prints, for each function, the
// requests sent per account per simulated hour in each phase of the day,
// and gives the whole day's figure per function as a counter
// (fnNNN_per_acct_h), beside the day's wall time and the process's peak
// memory. A function whose rate grows from the 50-order day to the
// 200-order day sends in proportion to the resting orders.
//
// FYX_TRADING_DAY_ORDERS (e.g. "50") picks the cases to run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/trading_day_scenario.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_host.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

// The phase of the day a request was sent in, from its tick: the player's
// clock starts at tick 0 on Monday 09:30:00, and the night is a jump to
// 09:30:00 of the next day.
int PhaseOf(DWORD tick) {
  constexpr long long kMinute = 60 * 1000;
  const long long minutesIn = static_cast<long long>(tick) / kMinute;  // since Monday 09:30
  if (minutesIn >= 24 * 60) return 4;                                   // the next morning
  if (minutesIn < 120) return 0;                                        // 09:30-11:30
  if (minutesIn < 210) return 1;                                        // 11:30-13:00
  if (minutesIn < 330) return 2;                                        // 13:00-15:00
  return 3;                                                             // the evening
}

struct DayCounts {
  // function -> phase -> requests; function -> account -> requests (whole day)
  std::map<WORD, std::vector<long long>> byPhase;
  std::map<WORD, std::map<std::string, long long>> byAccount;
};

DayCounts Count(const std::vector<hostsim::SentRequest>& sent) {
  DayCounts c;
  const size_t phases = fyxbench::TradingDayPhases().size();
  for (const hostsim::SentRequest& r : sent) {
    auto& v = c.byPhase[r.function];
    v.resize(phases, 0);
    ++v[PhaseOf(r.sentTick)];
    ++c.byAccount[r.function][r.accountId];
  }
  return c;
}

void PrintTable(int accounts, int orders, const DayCounts& c) {
  const auto& phases = fyxbench::TradingDayPhases();
  double dayHours = 0;
  for (const auto& p : phases) dayHours += p.minutes / 60.0;
  std::printf("\nrequests per account per hour, %d accounts x %d orders\n", accounts, orders);
  std::printf("%-6s", "fn");
  for (const auto& p : phases) std::printf(" %12s", p.name);
  std::printf(" %12s %14s\n", "day", "busiest acct");
  for (const auto& [function, v] : c.byPhase) {
    std::printf("%-6u", static_cast<unsigned>(function));
    long long total = 0;
    for (size_t i = 0; i < phases.size(); ++i) {
      std::printf(" %12.1f", static_cast<double>(v[i]) / accounts / (phases[i].minutes / 60.0));
      total += v[i];
    }
    long long busiest = 0;
    for (const auto& [account, n] : c.byAccount.at(function)) busiest = std::max(busiest, n);
    std::printf(" %12.1f %14.1f\n", static_cast<double>(total) / accounts / dayHours,
                static_cast<double>(busiest) / dayHours);
  }
  std::fflush(stdout);
}

void BM_TradingDay(benchmark::State& state) {
  fyxbench::TradingDayShape shape;
  shape.ordersPerAccount = static_cast<int>(state.range(0));
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  if (!fyxsim::ParseScenario(fyxbench::TradingDayScenario(shape), &lines, &err)) {
    state.SkipWithError("the generated scenario does not parse");
    return;
  }
  const bench_scenario::ScratchFolder folder("fyx-bench-trading-day-");
  int rc = 0;
  DayCounts counts;
  long long sentTotal = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    rc = bench_scenario::Play(lines, folder, FYX_ADDIN_PATH, [&](fyxsim::Player& player) {
      const std::vector<hostsim::SentRequest> sent = player.Host().Requests().Sent();
      sentTotal = static_cast<long long>(sent.size());
      counts = Count(sent);
    });
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (rc == 2) {
    state.SkipWithError("the player stopped at a bad line");
    return;
  }
  PrintTable(shape.accounts, shape.ordersPerAccount, counts);
  double dayHours = 0;
  for (const auto& p : fyxbench::TradingDayPhases()) dayHours += p.minutes / 60.0;
  for (const auto& [function, v] : counts.byPhase) {
    long long total = 0;
    for (long long n : v) total += n;
    state.counters["fn" + std::to_string(function) + "_per_acct_h"] =
        static_cast<double>(total) / shape.accounts / dayHours;
  }
  state.counters["requests"] = static_cast<double>(sentTotal);
  state.counters["wall_ms"] = ms / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = bench_scenario::PeakRssMb();
}

std::vector<int> Orders() {
  std::vector<int> out;
  if (const char* env = std::getenv("FYX_TRADING_DAY_ORDERS")) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ','))
      if (int n = std::atoi(item.c_str()); n > 0) out.push_back(n);
  }
  if (out.empty()) out = {50, 200};
  return out;
}

const bool kRegistered = [] {
  auto* b = benchmark::RegisterBenchmark("BM_TradingDay", BM_TradingDay);
  for (int n : Orders()) b->Arg(n);
  b->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
