// The player's profile, answer and nextday commands, and lines played inside
// modal dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/xml_profile.h"
#include "hostsim/sim_host.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

using fyxsim_test::Played;

// Each test plays a short scenario text through the player and checks the exit code, the printed
// output, the error text and sometimes a file under folder_. Tests that need a window create it
// with Panel before the run; a click line reaches its procedure as WM_LBUTTONDOWN, and the
// procedure writes what it saw into edit 100. That text is read by an "expect text" line during
// the run or by Edit afterwards. The windows belong to the fixture, not to a run, so several runs
// in one test can share one. Exit code 0 means all lines held, 2 that a line stopped the run.
class CommandsTest : public fyxsim_test::PlayFixture {
 protected:
  CommandsTest() : PlayFixture("fyx-sim-commands-") {}
  void TearDown() override {
    // The panels go before the base fixture tears down. Destroying a panel also destroys its child
    // edit, so only top-level windows are listed.
    for (HWND w : windows_) DestroyWindow(w);
    PlayFixture::TearDown();
  }

  // A file that cannot be opened reads as an empty string. A check that some text is absent would
  // then pass too, so pair it with a check for text that must be there.
  std::string FileText(const std::string& relative) {
    std::ifstream in(folder_ / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A top-level window with the caption and an edit 100, of a class whose
  // procedure the test gives.
  HWND Panel(const char* className, const char* caption, WNDPROC proc) {
    // Each caller passes its own className, so a procedure registered by one test never serves the
    // window of another.
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND panel = CreateWindowEx(0, className, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    // For a child window the HMENU argument carries the control id, here 100, which is how
    // GetDlgItem and the scenario lines find the edit.
    CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, panel,
                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(100)), nullptr, nullptr);
    windows_.push_back(panel);
    return panel;
  }
  static std::string Edit(HWND panel) { return GetWindowTextString(GetDlgItem(panel, 100)); }

  std::vector<HWND> windows_;
};

}  // namespace

// ---- profile ----

TEST_F(CommandsTest, ProfileValuesReachEachProfileAndItsFile) {
  // which is the profile's name as the command takes it; file is where its values must end up,
  // relative to folder_.
  struct Case {
    const char* which;
    const char* file;
  } cases[] = {
      {"system", "profiles/system.xml"},
      {"user", "profiles/user.xml"},
      {"common", "profiles/common.xml"},
      {"login:10001", "profiles/logininfo_10001.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    // The account line comes first because login:10001 is accepted only for an account the
    // scenario has declared. The other three profiles do not need it. The quoted value shows that
    // a blank inside quotes stays part of the value.
    Played p = Play(Format("account 10001 user=alice\n"
                           "profile %s ROOT/SysSet/FYX@basyncwt=YES ROOT/Configs/WTCONTROL/BYDWTTB@Val=\"1 2\"\n"
                           "show profile %s\n",
                           c.which, c.which));
    EXPECT_EQ(p.rc, 0) << p.err;
    EXPECT_NE(p.out.find("<FYX basyncwt=\"YES\""), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("<BYDWTTB Val=\"1 2\""), std::string::npos) << p.out;
    // "show profile" could be answered from memory alone, so the file is read as well, after the
    // run is over.
    const std::string file = FileText(c.file);
    EXPECT_NE(file.find("basyncwt=\"YES\""), std::string::npos) << file;
  }
}

TEST_F(CommandsTest, ProfileSettingReplacesTheValueAndKeepsItsNeighbours) {
  Played p = Play("profile system ROOT/SysSet/autocd@BAUTOCD=1 ROOT/SysSet/autocd@CDDELAYTIME=5\n"
                  "profile system ROOT/SysSet/autocd@BAUTOCD=0\n"
                  "show profile system\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  // Matching the whole element proves more than the new value: BAUTOCD went from 1 to 0 in place,
  // without a second copy, and CDDELAYTIME kept its 5.
  EXPECT_NE(p.out.find("<autocd BAUTOCD=\"0\" CDDELAYTIME=\"5\" />"), std::string::npos) << p.out;
}

// The first four lines put a good setting, B@new=2, before the bad one. Finding no "new"
// afterwards shows that a line is checked as a whole before any of it is applied.
TEST_F(CommandsTest, BadProfileLinesNameTheirLineAndChangeNothing) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"profile system ROOT/SysSet/B@new=2 ROOT/SysSet/C=3", "names no attribute"},
      {"profile system ROOT/SysSet/B@new=2 ROOT/SysSet/C@=3", "names no attribute"},
      {"profile system ROOT/SysSet/B@new=2 SysSet/C@x=3", "does not start at the root element"},
      {"profile system ROOT/SysSet/B@new=2 ROOT//C@x=3", "empty step"},
      {"profile system ROOT/SysSet/B@new= 2", "without blanks around"},
      {"profile system", "at least one"},
      {"profile host ROOT/SysSet/B@new=2", "system, user, common or login:ACCOUNT"},
      {"profile login:99 ROOT/SysSet/B@new=2", "no account \"99\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string kept, added;
    Played p = Play(std::string("profile system ROOT/SysSet/A@kept=1\n") + c.line + "\necho never\n",
                    [&](fyxsim::Player& player) {
                      kept = player.Host().SystemProfile().Value("ROOT/SysSet/A", "kept");
                      added = player.Host().SystemProfile().Value("ROOT/SysSet/B", "new", "none");
                    });
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find(std::string("line 2: ")), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(c.reason), std::string::npos) << p.err;
    EXPECT_EQ(p.out.find("never"), std::string::npos);
    EXPECT_EQ(kept, "1");
    EXPECT_EQ(added, "none");
    const std::string file = FileText("profiles/system.xml");
    // Finding the kept value first proves that the file was written and read, which gives the next
    // check, for an absent text, its meaning.
    EXPECT_NE(file.find("kept=\"1\""), std::string::npos) << file;
    EXPECT_EQ(file.find("new="), std::string::npos) << file;
    // All cases share folder_. Without the removal, the file left by one case could satisfy the
    // "kept" check of the next.
    std::filesystem::remove(folder_ / "profiles" / "system.xml");
  }
}

TEST_F(CommandsTest, ProfileRefusesAPathThroughALeafElement) {
  // An element the add-in made without children cannot take new ones: the
  // value would be lost, so the line fails.
  std::string added;
  Played p = Play(
      "profile system ROOT/Leaf/Child@a=1\n",
      [&](fyxsim::Player& player) { added = player.Host().SystemProfile().Value("ROOT/Leaf/Child", "a", "none"); },
      [](fyxsim::Player& player) {
        // This second callback runs before the first line is played, so Leaf is already there when
        // the path reaches it.
        auto& profile = player.Host().SystemProfile();
        profile.AddNode(profile.FindPath("ROOT"), "Leaf", host::kXmlNodeElement, 0);
      });
  EXPECT_EQ(p.rc, 2);
  // The message gives the path up to the element that refuses, then the step that could not be
  // made below it.
  EXPECT_NE(p.err.find("line 1: \"ROOT/Leaf\" cannot hold \"Child\""), std::string::npos) << p.err;
  EXPECT_EQ(added, "none");
}

// ---- answer after= ----

namespace {

// A click asks a question and writes the answer into edit 100.
LRESULT AskingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    int answer = MessageBox(hwnd, "确认撤单?", "提示", MB_OKCANCEL | MB_ICONQUESTION);
    SetWindowText(GetDlgItem(hwnd, 100), answer == IDOK ? "ok" : "cancel");
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST_F(CommandsTest, AnswerAfterKeepsTheBoxOpenOnTheClock) {
  HWND panel = Panel("FyxSimAskingPanel", "撤单面板", AskingProc);
  ASSERT_TRUE(panel);
  // The clock starts at 09:30:00.000. The first box stays open for 3 s, so "first" is stamped
  // 09:30:03.000. The second answer line replaces the delay along with the answer, so "second"
  // carries the same stamp.
  Played p = Play("answer cancel after=3s\n"
                  "click 撤单面板\n"
                  "expect text 撤单面板 100 cancel\n"
                  "echo first\n"
                  "answer ok\n"
                  "click 撤单面板\n"
                  "expect text 撤单面板 100 ok\n"
                  "echo second\n");
  EXPECT_EQ(p.rc, 0) << p.out << p.err;
  // The first box took three seconds; without after= the next answers at once.
  EXPECT_NE(p.out.find("[09:30:03.000] first"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("[09:30:03.000] second"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("message boxes answer cancel after 3s"), std::string::npos) << p.out;
}

TEST_F(CommandsTest, BadAnswerLines) {
  // In order: a time that is no duration, an empty time, an unknown option, an unknown answer and
  // no answer at all. Only the line number is checked, not the wording of the reason.
  const char* bad[] = {
      "answer ok after=soon",
      "answer ok after=",
      "answer ok later=3s",
      "answer maybe",
      "answer",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    Played p = Play(std::string("echo start\n") + line + "\n");
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find("line 2: "), std::string::npos) << p.err;
  }
}

// ---- nextday ----

namespace {

// A click writes the local date and time into edit 100.
LRESULT ClockProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    // The string made by Format lives until the end of the whole statement, so its c_str() stays
    // valid during the SetWindowText call.
    SetWindowText(GetDlgItem(hwnd, 100), Format("%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay,
                                                st.wHour, st.wMinute, st.wSecond)
                                             .c_str());
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST_F(CommandsTest, NextDayMovesTheClockAndTheBrokerToTheNextWeekdayOpening) {
  HWND panel = Panel("FyxSimClockPanel", "时钟", ClockProc);
  ASSERT_TRUE(panel);
  // The run starts on Monday 2026-01-05 at 09:30.
  struct Case {
    const char* before;
    const char* now;
    int day;
  } cases[] = {
      {"", "2026-01-06 09:30:00", 20260106},
      {"advance 14h\n", "2026-01-06 09:30:00", 20260106},  // 23:30 the same day
      {"advance 15h\n", "2026-01-07 09:30:00", 20260107},  // past midnight: the day after that
      {"nextday\nnextday\nnextday\n", "2026-01-09 09:30:00", 20260109},
      {"nextday\nnextday\nnextday\nnextday\n", "2026-01-12 09:30:00", 20260112},  // Friday to Monday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // One more nextday follows the lines in before. With three there, the clock stands on Thursday
    // the 8th and this one gives Friday the 9th; with four it stands on Friday and this one skips
    // to Monday the 12th. Each run starts again from the same Monday.
    Played p = Play(std::string(c.before) + "nextday\nclick 时钟\n");
    EXPECT_EQ(p.rc, 0) << p.err;
    EXPECT_EQ(Edit(panel), c.now);
    EXPECT_NE(p.out.find(Format("09:30:00.000] next trading day %d\n", c.day)), std::string::npos) << p.out;
  }
  // nextday takes no count; an argument is a bad line.
  EXPECT_EQ(Play("nextday 2\n").rc, 2);
}

TEST_F(CommandsTest, NextDayMakesTodaysBuysSellable) {
  // All 500 shares held were bought today (today=500), so none can be sold and the order for 100
  // is refused. After nextday the same order passes, without a second login.
  Played p = Play("stock 600000 浦发银行 10.00\n"
                  "account 10001 user=alice funds=100000\n"
                  "holding 10001 600000 500 9.50 today=500\n"
                  "login 10001\n"
                  "order 10001 sell 600000 10.00 100\n"
                  "expect answer 202 refused\n"
                  "nextday\n"
                  "order 10001 sell 600000 10.00 100\n"
                  "expect answer 202 ok\n");
  EXPECT_EQ(p.rc, 0) << p.out << p.err;
}

// ---- modal dialogs ----

namespace {

// The scenario texts below use these control ids as plain numbers, such as "type 改单 1000 300", and
// IDOK as 1. Changing an id means changing the texts too.
constexpr int kEditDlg = 9101, kConfirmDlg = 9102;
constexpr int IDC_QTY = 1000, IDC_MORE = 1001;

// The four numbers of an item are its left, top, right and bottom edges, not a size: the button 更多
// runs from 120 to 190 in a dialog 200 wide.
fyx::ui::DialogTemplate EditTemplate() {
  fyx::ui::DialogTemplate t;
  t.id = kEditDlg;
  t.caption = "改单";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 100;
  t.items = {
      {IDC_QTY, "Edit", "", {8, 8, 108, 20}, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
      {IDC_MORE, "Button", "更多", {120, 8, 190, 20}, WS_VISIBLE | WS_TABSTOP},
      {IDOK, "Button", "确定", {40, 80, 90, 94}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", "取消", {100, 80, 150, 94}, WS_VISIBLE | WS_TABSTOP},
  };
  return t;
}

// OK is the only button, and ConfirmProc handles no IDCANCEL. A stopped run must therefore be able
// to end this dialog without help from the test's code.
fyx::ui::DialogTemplate ConfirmTemplate() {
  fyx::ui::DialogTemplate t;
  t.id = kConfirmDlg;
  t.caption = "确认";
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = 100;
  t.cy = 40;
  t.items = {{IDOK, "Button", "确定", {20, 10, 80, 30}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}};
  return t;
}

// Global because the dialog procedure has no object to write to. It outlives a run, so a test
// clears it before playing.
std::string g_confirmed;  // what the nested dialog saw

INT_PTR ConfirmProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    g_confirmed = "confirmed";
    EndDialog(dlg, IDOK);
    return TRUE;
  }
  // TRUE for WM_INITDIALOG lets the dialog manager set the first focus; 0 for other messages
  // leaves them to the default handling.
  return msg == WM_INITDIALOG;
}

// OK ends with the quantity typed; "more" opens the nested confirmation.
INT_PTR EditProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    HWND opener = GetParent(dlg);  // the owner
    // The quantity is copied out before EndDialog, while the dialog's controls still exist. This
    // happens for Cancel as well as OK; the two differ in the result handed to EndDialog.
    SetWindowText(GetDlgItem(opener, 100), GetWindowTextString(GetDlgItem(dlg, IDC_QTY)).c_str());
    EndDialog(dlg, LOWORD(wp));
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDC_MORE) {
    static const fyx::ui::DialogTemplate confirm = ConfirmTemplate();
    // Passing dlg as the owner disables the edit dialog while the confirmation is open. The call
    // returns only when the confirmation has ended, so this procedure is suspended inside its own
    // message.
    DialogBoxIndirectParam(nullptr, &confirm, dlg, ConfirmProc, 0);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

// A click opens the edit dialog; its result and the quantity land in edit 100.
LRESULT OpenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    static const fyx::ui::DialogTemplate edit = EditTemplate();
    INT_PTR result = DialogBoxIndirectParam(nullptr, &edit, hwnd, EditProc, 0);
    std::string quantity = GetWindowTextString(GetDlgItem(hwnd, 100));
    SetWindowText(GetDlgItem(hwnd, 100), (std::to_string(result) + " " + quantity).c_str());
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST_F(CommandsTest, LinesAfterTheOpeningLinePlayInsideTheDialogUntilItEnds) {
  HWND opener = Panel("FyxSimDialogOpener", "委托", OpenerProc);
  ASSERT_TRUE(opener);
  g_confirmed.clear();
  Played p = Play("click 委托\n"                  // 1: opens 改单
                  "expect window 改单\n"          // 2..: inside it
                  "click 改单 1001\n"             // opens 确认 inside 改单
                  "expect window 确认\n"
                  "click 确认 1\n"                // ends 确认; back in 改单
                  "type 改单 1000 300\n"
                  "echo typed\n"
                  "click 改单 1\n"                // ends 改单; line 1 returns
                  "expect text 委托 100 \"1 300\"\n"
                  "echo after\n");
  EXPECT_EQ(p.rc, 0) << p.out << p.err;
  EXPECT_EQ(g_confirmed, "confirmed");
  EXPECT_EQ(Edit(opener), "1 300");
  const size_t open = p.out.find("modal dialog \"改单\" open");
  const size_t nested = p.out.find("modal dialog \"确认\" open");
  const size_t inside = p.out.find("] typed");
  const size_t after = p.out.find("] after");
  ASSERT_NE(open, std::string::npos) << p.out;
  // The order of these texts shows the nesting. A missing nested or inside position is npos, the
  // largest size_t, and so fails the comparison after it.
  EXPECT_LT(open, nested);
  EXPECT_LT(nested, inside);
  EXPECT_LT(inside, after);
  EXPECT_EQ(p.out.find("FAILED"), std::string::npos) << p.out;
}

TEST_F(CommandsTest, AStoppedRunCancelsTheOpenDialogs) {
  HWND opener = Panel("FyxSimDialogOpener2", "委托", OpenerProc);
  ASSERT_TRUE(opener);
  // login and stock are valid commands that are refused only because a dialog is open. In the last
  // case two dialogs are open, and the message names the inner one.
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"echo start\nclick 委托\ntype 改单 1000 5\n", "line 2: the scenario ends while the dialog \"改单\" is open"},
      {"account 1 user=u\nclick 委托\nlogin 1\necho never\n", "line 3: login while the dialog \"改单\" is open"},
      {"click 委托\nstock 600000 x 1.00\n", "line 2: stock while the dialog \"改单\" is open"},
      {"click 委托\nfrobnicate\necho never\n", "line 2: unknown command"},
      {"click 委托\nclick 改单 1001\n", "line 2: the scenario ends while the dialog \"确认\" is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The five cases share one window. A "2 " left by the previous case would otherwise satisfy
    // the last check of this one.
    SetWindowText(GetDlgItem(opener, 100), "");
    Played p = Play(c.text);
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find(c.err), std::string::npos) << p.err;
    EXPECT_EQ(p.out.find("never"), std::string::npos) << p.out;
    // The dialog was cancelled (IDCANCEL) and the opening line returned.
    EXPECT_EQ(Edit(opener).substr(0, 2), "2 ") << Edit(opener);
  }
}
