// The player's panel commands: a row of a list and a tab picked as the user
// picks them, a mini-quote record sent from the sibling's window, the
// host's trading-screen lock, and the bad lines of each.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/quote_records.h"
#include "hostsim/sim_port.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/control_contents.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

// Plays panel commands against a window with a list and a tab control, then checks what was
// selected or received. Play builds the panel in the before callback, and in the after callback
// reads the selection and tab and destroys the panel. A record sent by WM_COPYDATA takes another
// path: PanelProc copies it into g_received, which SetUp clears once per test, not per run.
// Scenario lines count rows and tabs from 1, while the controls count from 0.
constexpr int kList = 200;
constexpr int kTab = 300;

// What the panel window was sent from the mini-quote window.
struct Received {
  std::string senderClass;
  DWORD size = 0;
  host::GlanceQuote record{};
};
Received g_received;

LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    // WM_COPYDATA passes the sender's window in wParam, which lets the test check which window the
    // record came from.
    g_received.senderClass = GetClassNameString(reinterpret_cast<HWND>(wp));
    g_received.size = cds->cbData;
    // The sender's data is valid only during the message, so it is copied here. With any other
    // size the record stays untouched and only the size tells what arrived.
    if (cds->cbData == sizeof g_received.record) std::memcpy(&g_received.record, cds->lpData, cds->cbData);
    return TRUE;
  }
  return DefWindowProc(h, msg, wp, lp);
}

class PanelCommands : public fyxsim_test::PlayFixture {
 protected:
  PanelCommands() : PlayFixture("fyx-sim-panel-") {}
  void SetUp() override {
    PlayFixture::SetUp();
    g_received = {};
  }

  // A top-level window "面板" with a three-row list and a two-tab control.
  static HWND MakePanel() {
    // Runs once per process, since every run of every test makes a panel of the same class.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = PanelProc;
      wc.lpszClassName = "FyxSimPanelCommands";
      RegisterClass(&wc);
      return true;
    }();
    (void)registered;
    HWND panel = CreateWindowEx(0, "FyxSimPanelCommands", "面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 5, 5, 300, 150, panel,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kList)), nullptr, nullptr);
    // The text field of the column structure is a non-const pointer, so the title has to be a
    // writable array rather than a literal.
    char title[] = "代码";
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = title;
    SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    for (const char* code : {"580026", "600000", "000001"}) {
      std::string text = code;
      LVITEM item;
      item.mask = LVIF_TEXT;
      // Inserting at the current count appends, which keeps the list in the order given: 580026
      // gets index 0, 600000 index 1 and 000001 index 2.
      item.iItem = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
      item.pszText = text.data();
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    HWND tab = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 5, 160, 300, 24, panel,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kTab)), nullptr, nullptr);
    for (const char* name : {"明细", "汇总"}) {
      std::string text = name;
      TCITEM t;
      t.mask = TCIF_TEXT;
      t.pszText = text.data();
      // Here too the current count serves as the insert position, so 明细 becomes tab 0 and 汇总 tab
      // 1.
      SendMessage(tab, TCM_INSERTITEM, SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&t));
    }
    return panel;
  }

  struct Played : fyxsim_test::Played {
    std::vector<int> selection;
    // No tab has index -1, so the 0 or 1 the tests expect must have been read from the control.
    int tab = -1;
  };

  Played Play(const std::string& text) {
    HWND panel = nullptr;
    Played p;
    static_cast<fyxsim_test::Played&>(p) = PlayFixture::Play(
        text,
        [&](fyxsim::Player&) {
          // The controls are children of the panel and go with it, so both are read before
          // DestroyWindow.
          p.selection = fyx::controls::ListViewSelection(GetDlgItem(panel, kList));
          p.tab = static_cast<int>(SendMessage(GetDlgItem(panel, kTab), TCM_GETCURSEL, 0, 0));
          DestroyWindow(panel);
        },
        [&](fyxsim::Player&) { panel = MakePanel(); });
    return p;
  }
};

TEST_F(PanelCommands, SelectPicksTheRowByNumberOrByText) {
  Played byNumber = Play("select 面板 200 row=2\n");
  EXPECT_EQ(byNumber.rc, 0);
  // Row 2 of the scenario is index 1 in the control.
  EXPECT_EQ(byNumber.selection, std::vector<int>{1});
  EXPECT_NE(byNumber.out.find("user selects row 2 of 面板 200: 600000"), std::string::npos) << byNumber.out;

  // Part of the text is enough: 0001 occurs in 000001 but not in 600000 or 580026, so index 2 is
  // the one match.
  Played byText = Play("select 面板 200 text=0001\n");
  EXPECT_EQ(byText.rc, 0) << byText.err;
  EXPECT_EQ(byText.selection, std::vector<int>{2});
}

TEST_F(PanelCommands, TabPicksTheTabAsTheUserDoes) {
  Played p = Play("tab 面板 300 2\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  EXPECT_EQ(p.tab, 1);
}

TEST_F(PanelCommands, GlanceSendsTheMarketsBookFromTheMiniQuoteWindow) {
  // The stock line gives 1.23, which stays the reference price, and the quote line moves the last
  // price to 1.25. The expected book has its best bid at that price and its best ask 0.01 higher,
  // at 1.26.
  Played p = Play("stock 580026 江铜CWB1 1.23\nquote 580026 1.25\nglance 面板 580026 seq=77\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  EXPECT_EQ(g_received.senderClass, host::kGlanceWindowClass);
  // Stops the test on a size mismatch, because PanelProc would then have left the record zeroed
  // and the checks below would fail without saying why.
  ASSERT_EQ(g_received.size, sizeof(host::GlanceQuote)) << "the short layout without the sibling library";
  EXPECT_STREQ(g_received.record.code, "580026");
  EXPECT_FLOAT_EQ(g_received.record.last, 1.25f);
  EXPECT_FLOAT_EQ(g_received.record.bidPrice[0], 1.25f);
  EXPECT_FLOAT_EQ(g_received.record.askPrice[0], 1.26f);
  EXPECT_FLOAT_EQ(g_received.record.reference, 1.23f);
  EXPECT_EQ(g_received.record.sequence, 77u);
}

TEST_F(PanelCommands, BadLinesStopTheRunAndChangeNothing) {
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"select 面板 200 row=4\n", "the list has 3 rows, no row 4"},
      {"select 面板 200 row=0\n", "no row 0"},
      {"select 面板 200 text=999\n", "no row of the list contains \"999\""},
      {"select 面板 200\n", "select needs a window"},
      {"select 面板 201 row=1\n", "has no control 201"},
      {"tab 面板 300 3\n", "the tab control has 2 tabs"},
      {"tab 面板 300 0\n", "tab needs a window"},
      {"glance 面板 123456\n", "no security 123456"},
      {"glance 面板 580026 when=1\n", "takes only seq=N"},
      {"tradelock maybe\n", "tradelock is on or off"},
  };
  // Row 0 and tab 0 are refused because counting starts at 1. Tab 0 gets the general usage
  // message, while tab 3 is a proper number beyond the end and gets the count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The stock is defined first, so that the glance line with when=1 names a known security and
    // fails for its key alone.
    Played p = Play(std::string("stock 580026 江铜CWB1 1.23\n") + c.text);
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find(c.err), std::string::npos) << p.err;
    EXPECT_TRUE(p.selection.empty());
    // The first tab is the selected one in a fresh control, so 0 means that the refused line left
    // it alone.
    EXPECT_EQ(p.tab, 0);
    EXPECT_EQ(g_received.size, 0u);
  }
}

}  // namespace
