// What the scenario benchmarks share: the generators' stocks and price text,
// a play of parsed lines by the player in a fresh folder with its output
// thrown away, and the process's peak memory.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "hostsim/sim_host.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace bench_scenario {

// The process's peak resident memory so far.
inline double PeakRssMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Stock {
  const char* code;
  const char* name;
  int lastCents;
  const char* market;
};
inline constexpr Stock kStocks[] = {{"600000", "浦发银行", 1000, "1"},
                                    {"600036", "招商银行", 3000, "1"},
                                    {"000001", "平安银行", 1200, "0"},
                                    {"000002", "万科A", 800, "0"}};
inline constexpr int kStockCount = sizeof kStocks / sizeof kStocks[0];

inline std::string Price(int cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", cents / 100, cents % 100);
  return std::string(buf);
}

// Counts what is written and keeps nothing.
class NullBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c == traits_type::eof() ? traits_type::not_eof(c) : c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A folder of its own under the temporary folder, removed when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device{}()))) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Plays the lines against the add-in at `addin` in the folder, emptied
// first; `after` sees the player before it goes. Returns the run's status.
template <class After>
int Play(const std::vector<fyxsim::ScenarioLine>& lines, const ScratchFolder& folder, const char* addin,
         After after) {
  std::error_code ec;
  std::filesystem::remove_all(folder.Path(), ec);
  std::filesystem::create_directories(folder.Path(), ec);
  NullBuf sink;
  std::ostream out(&sink);
  fyxsim::PlayerOptions options;
  options.modulePath = addin;
  options.folder = folder.Path().string();
  fyxsim::Player player(out, options);
  // A benchmark counts every request of its run, so nothing may age out.
  player.Host().Requests().SetHistoryLimit(std::numeric_limits<size_t>::max());
  const int rc = player.Run(lines);
  after(player);
  return rc;
}

}  // namespace bench_scenario
