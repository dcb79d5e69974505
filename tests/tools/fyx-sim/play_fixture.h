// A test that plays scenario text on the player, in a simulation folder of
// its own (runs of a suite at the same time each get theirs), with the
// transcript, stderr and the run's status.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace fyxsim_test {

struct Played {
  int rc = 0;
  std::string out;
  std::string err;
};

class PlayFixture : public ::testing::Test {
 protected:
  explicit PlayFixture(const char* prefix) : prefix_(prefix) {}

  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              (prefix_ + std::to_string(std::random_device{}()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // before: sets the host up behind the scenario (the player and its desktop
  // exist); after: looks at it once the run has ended, before the player goes.
  Played Play(const std::string& text, const std::function<void(fyxsim::Player&)>& after = {},
              const std::function<void(fyxsim::Player&)>& before = {}) {
    std::vector<fyxsim::ScenarioLine> lines;
    fyxsim::ParseError err;
    EXPECT_TRUE(fyxsim::ParseScenario(text, &lines, &err)) << err.reason;
    Played p;
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    {
      fyxsim::Player player(out, {"", folder_.string()});
      if (before) before(player);
      p.rc = player.Run(lines);
      if (after) after(player);
    }
    p.err = ::testing::internal::GetCapturedStderr();
    p.out = out.str();
    return p;
  }

  std::filesystem::path folder_;

 private:
  std::string prefix_;
};

}  // namespace fyxsim_test
