// The player's commands for a window's size and the mouse on it, and the
// host's current security: resize sizes the client area, drag presses,
// moves and releases the left button between two client points of the
// window, where prints a control's place, link sets the security the host
// shows and whether views may follow it; and the bad lines of each.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/stock_data.h"
#include "hostsim/sim_port.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"
#include "tools/fyx-sim/player.h"

namespace {

// Plays scenario text against a window made for each run and checks the transcript, the window and
// the host's state. Play creates the window in the before callback, once the player exists, and
// reads the client size, current security and linkage in the after callback, while that player is
// still there. Button messages reach MouseProc, which appends them to a global list; SetUp empties
// it per test, so presses add up over several runs within one test.
constexpr int kChild = 200;

struct Press {
  UINT msg;
  int x, y;
};
std::vector<Press> g_presses;

LRESULT MouseProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Moves are not kept, so one drag gives exactly two entries. The casts to short restore the sign
  // of coordinates, which LOWORD and HIWORD hand out as unsigned.
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
    g_presses.push_back({msg, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
  return DefWindowProc(h, msg, wp, lp);
}

class LayoutCommands : public fyxsim_test::PlayFixture {
 protected:
  LayoutCommands() : PlayFixture("fyx-sim-layout-") {}
  void SetUp() override {
    PlayFixture::SetUp();
    g_presses.clear();
  }
  static HWND MakeWindow() {
    // The static initializer registers the class once per process, although a new window is made
    // for every run.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = MouseProc;
      wc.lpszClassName = "FyxSimLayoutCommands";
      RegisterClass(&wc);
      return true;
    }();
    (void)registered;
    HWND w = CreateWindowEx(0, "FyxSimLayoutCommands", "面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300,
                            nullptr, nullptr, nullptr, nullptr);
    // The test of where expects this position and size in the transcript. For a child window the
    // HMENU argument carries the control id.
    CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 300, 20, 40, 30, w,
                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kChild)), nullptr, nullptr);
    return w;
  }
  struct Result : fyxsim_test::Played {
    RECT client{};
    // Starts at -2 so that a value never read cannot pass for -1, which stands for no current
    // security.
    int current = -2;
    BOOL linkage = -1;
  };
  Result Play(const std::string& text) {
    HWND w = nullptr;
    Result r;
    // Assigns only the base part; the fields the after callback wrote into r during the call stay
    // as they are.
    static_cast<fyxsim_test::Played&>(r) = PlayFixture::Play(
        text,
        [&](fyxsim::Player& player) {
          GetClientRect(w, &r.client);
          r.current = player.Port().ReadStockData("", 0, host::kStockDataCurrent, nullptr, 1, 0, 0, 0, 0);
          r.linkage = player.Port().GetLinkageState();
          // The next run makes another window with the same caption, so this one must go first.
          DestroyWindow(w);
        },
        [&](fyxsim::Player&) { w = MakeWindow(); });
    return r;
  }
};

TEST_F(LayoutCommands, ResizeWhereAndDragAsTheUserDoesThem) {
  Result r = Play("resize 面板 640 480\nwhere 面板 200\ndrag 面板 20 40 155 40\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.client.right - r.client.left, 640);
  EXPECT_EQ(r.client.bottom - r.client.top, 480);
  EXPECT_NE(r.out.find("面板 200: at 300,20 size 40x30 shown"), std::string::npos) << r.out;
  ASSERT_EQ(g_presses.size(), 2u);
  EXPECT_EQ(g_presses[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(g_presses[0].x, 20);
  EXPECT_EQ(g_presses[0].y, 40);
  EXPECT_EQ(g_presses[1].msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(g_presses[1].x, 155);
}

TEST_F(LayoutCommands, LinkSetsTheHostsSecurityAndWhetherViewsMayFollowIt) {
  Result shown = Play("stock 600000 浦发银行 10.00 market=1\nlink 600000\n");
  ASSERT_EQ(shown.rc, 0) << shown.err;
  EXPECT_GE(shown.current, 0);
  EXPECT_TRUE(shown.linkage);
  Result none = Play("stock 600000 浦发银行 10.00 market=1\nlink 600000\nlink none\n");
  EXPECT_EQ(none.current, -1);
  Result off = Play("stock 600000 浦发银行 10.00 market=1\nlink 600000\nlink off\n");
  EXPECT_GE(off.current, 0);
  EXPECT_FALSE(off.linkage);
}

TEST_F(LayoutCommands, BadLinesStopTheRun) {
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"resize 面板 640\n", "resize needs a window"},
      {"resize 面板 0 480\n", "above 0"},
      {"resize 无窗 640 480\n", "no window"},
      {"drag 面板 1 2 3\n", "drag needs a window and two client points"},
      {"drag 面板 1 2 x 4\n", "two client points"},
      {"where 面板\n", "where needs a window and control ids"},
      {"where 面板 999\n", "has no control 999"},
      {"link\n", "link needs a code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result r = Play(c.text);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // The list is not cleared between cases, so an empty one shows that no bad line so far pressed
    // the button before it was refused.
    EXPECT_TRUE(g_presses.empty());
  }
}

}  // namespace
