// Seeded chaos days played against the add-in, each audited. CI plays the
// fixed seeds below; FYX_CHAOS_SEEDS=FIRST-LAST (or one number) plays those
// instead, FYX_CHAOS_STEPS sets the steps of a day. A failing seed prints
// the seed, its first finding and where its scenario was written, which
// replays alone: fyx-sim --play-on FILE. FYX_CHAOS_WRITE=DIR only writes
// the seeds' scenarios there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/sim_host.h"
#include "tests/tools/chaos/chaos_audit.h"
#include "tests/tools/chaos/chaos_day.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

constexpr int kDefaultSteps = 140;
// Enough days to reach every window and every way a request ends; the
// build plays fewer under a sanitizer.
#ifndef FYX_CHAOS_CI_SEEDS
#define FYX_CHAOS_CI_SEEDS 24
#endif
constexpr std::uint32_t kCiSeeds = FYX_CHAOS_CI_SEEDS;

std::vector<std::uint32_t> Seeds() {
  const char* given = std::getenv("FYX_CHAOS_SEEDS");
  if (given == nullptr || *given == '\0') {
    std::vector<std::uint32_t> ci;
    for (std::uint32_t s = 1; s <= kCiSeeds; ++s) ci.push_back(s);
    return ci;
  }
  const std::string text = given;
  const size_t dash = text.find('-');
  const auto first = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
  const auto last =
      dash == std::string::npos ? first : static_cast<std::uint32_t>(std::strtoul(text.c_str() + dash + 1, nullptr, 10));
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t s = first; s <= last && s >= first; ++s) seeds.push_back(s);
  return seeds;
}

int Steps() {
  const char* given = std::getenv("FYX_CHAOS_STEPS");
  return given && *given ? std::atoi(given) : kDefaultSteps;
}

class chaos_day : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(chaos_day, EveryBrokerOrderIsExplainedAndEveryRequestGivesBackWhatItTook) {
  const chaos::Day day = chaos::MakeDay(GetParam(), Steps());
  namespace fs = std::filesystem;
  if (const char* write = std::getenv("FYX_CHAOS_WRITE"); write && *write) {
    std::ofstream(fs::path(write) / ("chaos-" + std::to_string(GetParam()) + ".scn")) << day.text;
    GTEST_SKIP() << "written";
  }
  const fs::path folder = fs::temp_directory_path() / ("fyx-chaos-" + std::to_string(GetParam()) + "-" +
                                                       std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  // Kept before the play, so that a day that crashes leaves it too
  // (tools/chaos-seeds.sh names it); a day that passes takes it away.
  const fs::path kept = fs::temp_directory_path() / ("fyx-chaos-" + std::to_string(GetParam()) + ".scn");
  std::ofstream(kept) << day.text;
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  ASSERT_TRUE(fyxsim::ParseScenario(day.text, &lines, &err)) << "line " << err.line << ": " << err.reason;

  std::ostringstream transcript;
  std::vector<std::string> found;
  int rc = 0;
  ::testing::internal::CaptureStderr();
  {
    fyxsim::PlayerOptions options;
    options.modulePath = FYX_ADDIN_PATH;
    options.folder = (folder / "sim").string();
    options.playOn = true;
    fyxsim::Player player(transcript, options);
    // The audit reads every request of the day, however many.
    player.Host().Requests().SetHistoryLimit(std::numeric_limits<size_t>::max());
    rc = player.Run(lines);
    found = chaos::Audit(day, player.Host());
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  // Steps that met a hidden control or an empty list fail as expectations
  // (status 1) and play on: only the audit judges the day.
  if (rc != 2 && found.empty()) {
    fs::remove_all(folder);
    fs::remove(kept);
    return;
  }
  std::ofstream(fs::path(kept).replace_extension(".txt")) << transcript.str() << stderrText;
  fs::remove_all(folder);
  ADD_FAILURE() << "seed " << GetParam() << ": "
                << (found.empty() ? "the day stopped at a bad line" : found.front())
                << "\n  " << found.size() << " finding(s); scenario " << kept.string() << ", transcript "
                << fs::path(kept).replace_extension(".txt").string();
  for (size_t i = 1; i < found.size(); ++i) ADD_FAILURE() << "seed " << GetParam() << ": " << found[i];
}

// Named by the seed, so that a shard's last "[ RUN ]" names the day it was
// playing.
INSTANTIATE_TEST_SUITE_P(seeds, chaos_day, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) { return std::to_string(info.param); });

}  // namespace
