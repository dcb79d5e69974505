// The player's `controls` line: what of a window the user can see and use,
// and the bad lines that stop a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

class ControlsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fyx-sim-controls-" + std::to_string(std::random_device{}()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static HWND Child(HWND parent, int id, DWORD style) {
    return CreateWindowEx(0, "Edit", "", WS_CHILD | style, 5, 5, 80, 20, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }

  struct Played {
    int rc = 0;
    std::string out, err;
  };

  // A top-level window "面板": 11 shown, 12 hidden, 13 shown but disabled.
  Played Play(const std::string& text) {
    std::vector<fyxsim::ScenarioLine> lines;
    fyxsim::ParseError err;
    EXPECT_TRUE(fyxsim::ParseScenario(text, &lines, &err)) << err.reason;
    Played p;
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    {
      fyxsim::Player player(out, {"", folder_.string()});
      HWND panel = CreateWindowEx(0, "Static", "面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
      Child(panel, 11, WS_VISIBLE);
      Child(panel, 12, 0);
      Child(panel, 13, WS_VISIBLE | WS_DISABLED);
      p.rc = player.Run(lines);
      DestroyWindow(panel);
    }
    p.err = ::testing::internal::GetCapturedStderr();
    p.out = out.str();
    return p;
  }

  std::filesystem::path folder_;
};

TEST_F(ControlsCommand, NamesEachControlShownOrHiddenAndDisabled) {
  Played p = Play("controls 面板 11 12 13\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  EXPECT_NE(p.out.find("controls of 面板: 11 shown, 12 hidden, 13 shown disabled"), std::string::npos)
      << p.out;
}

TEST_F(ControlsCommand, BadLinesStopTheRun) {
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"controls 面板\n", "controls needs a window and one or more control ids"},
      {"controls 面板 11 x=1\n", "controls needs a window"},
      {"controls 面板 11 1a\n", "\"1a\" is not a control id"},
      {"controls 面板 99\n", "has no control 99"},
      {"controls 别的 11\n", "no window \"别的\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Played p = Play(c.text);
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find(c.err), std::string::npos) << p.err;
    EXPECT_EQ(p.out.find("controls of"), std::string::npos) << "nothing printed for a bad line";
  }
}

}  // namespace
