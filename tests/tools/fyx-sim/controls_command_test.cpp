// The player's `controls` line: what of a window the user can see and use,
// and the bad lines that stop a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

using fyxsim_test::Played;

// Plays "controls" lines against a small window and checks what is reported of each control, or
// which error stops the run. The fixture's own Play wraps the base one: it builds the window
// before the first line and destroys it after the last, so each run has exactly one window 面板 to
// find.
class ControlsCommand : public fyxsim_test::PlayFixture {
 protected:
  ControlsCommand() : PlayFixture("fyx-sim-controls-") {}

  // WS_VISIBLE is left to the caller, since leaving it out is what makes a control hidden.
  static HWND Child(HWND parent, int id, DWORD style) {
    return CreateWindowEx(0, "Edit", "", WS_CHILD | style, 5, 5, 80, 20, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }

  // A top-level window "面板": 11 shown, 12 hidden, 13 shown but disabled.
  Played Play(const std::string& text) {
    // Both callbacks capture this variable by reference: the one listed second runs first and
    // fills it, the other destroys the window after the lines have played.
    HWND panel = nullptr;
    return PlayFixture::Play(
        text, [&](fyxsim::Player&) { DestroyWindow(panel); },
        [&](fyxsim::Player&) {
          panel = CreateWindowEx(0, "Static", "面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
          Child(panel, 11, WS_VISIBLE);
          Child(panel, 12, 0);
          Child(panel, 13, WS_VISIBLE | WS_DISABLED);
        });
  }
};

TEST_F(ControlsCommand, NamesEachControlShownOrHiddenAndDisabled) {
  Played p = Play("controls 面板 11 12 13\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  // The controls come out in the order in which the line names them; "disabled" is added to the
  // shown state rather than replacing it.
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
    // Two of the lines name the good control 11 before the bad word. Even so nothing may be
    // printed, so the whole line has to be checked before any output.
    EXPECT_EQ(p.out.find("controls of"), std::string::npos) << "nothing printed for a bad line";
  }
}

}  // namespace
