/*
 * Tests the scenario parser by itself and then the player that runs the parsed lines. The parser
 * tests look at the fields of a line or at the error and its line number. The player tests go
 * through PlayerTest::Play, which parses the text, runs it on a new player in a temporary folder
 * and returns the status with the transcript: 0 for success, 1 for a failed expectation, 2 for a
 * bad line. The window tests create their panels around Play, so a panel can serve several runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"
#include "platform/files/debug_output.h"
#include "platform/menus/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/test_folder.h"

using fyxsim::ParseError;
using fyxsim::ParseLine;
using fyxsim::ParseScenario;

TEST(ScenarioParse, WordsKeysQuotesAndComments) {
  ParseError err;
  // The command is lowered to expect, while the stored text keeps its capital letter and quotes
  // and loses only the outer blanks and the comment. Words with an equals sign go to the keys and
  // not to the words. The 7 is the caller's line number, handed through.
  auto l = ParseLine(R"(  Expect request 202 140=600000 141="浦发 银行" # the order)", 7, &err);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->number, 7);
  EXPECT_EQ(l->command, "expect");
  EXPECT_EQ(l->words, (std::vector<std::string>{"request", "202"}));
  EXPECT_EQ(l->keys.at("140"), "600000");
  EXPECT_EQ(l->keys.at("141"), "浦发 银行");
  EXPECT_EQ(l->text, R"(Expect request 202 140=600000 141="浦发 银行")");

  // Inside quotes a # is plain text, and a backslash keeps a quote from ending the word.
  auto q = ParseLine(R"(echo "a # is text" "say \"hi\"")", 1, &err);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->words, (std::vector<std::string>{"a # is text", "say \"hi\""}));

  EXPECT_FALSE(ParseLine("   # only a comment", 2, &err));
  EXPECT_FALSE(ParseLine("", 3, &err));
  // Blank and comment lines return nothing, just as malformed ones do. A line number still at 0 is
  // what tells that there was nothing to parse rather than an error.
  EXPECT_EQ(err.line, 0);
}

TEST(ScenarioParse, MalformedLinesNameTheirNumber) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"stock 1 2\necho \"open", 2},
      {"\n\n\"quoted\" command", 3},
      {"account x =empty", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<fyxsim::ScenarioLine> lines;
    ParseError err;
    EXPECT_FALSE(ParseScenario(c.text, &lines, &err));
    EXPECT_EQ(err.line, c.line);
    EXPECT_FALSE(err.reason.empty());
  }
}

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fyxtest::TestFolder("fyx-sim-test-");
    // Starts from an empty folder even if an interrupted run left files behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  int Play(const std::string& text, std::string* transcript = nullptr) {
    std::vector<fyxsim::ScenarioLine> lines;
    ParseError err;
    EXPECT_TRUE(ParseScenario(text, &lines, &err)) << err.reason;
    std::ostringstream out;
    int rc;
    {
      // The stream is declared before the player because the player writes to it. The block ends
      // the player before the transcript is taken, so whatever it prints while closing is
      // included.
      fyxsim::Player player(out, {"", folder_.string()});
      rc = player.Run(lines);
    }
    if (transcript) *transcript = out.str();
    return rc;
  }

  std::filesystem::path folder_;
};

// Common start of the order tests. The account comes before its login, since logging in to an
// unknown account is a bad line, and the final line end lets a test append its own lines directly.
const char* const kWorld =
    "stock 600000 浦发银行 10.00\n"
    "account 10001 user=alice funds=100000\n"
    "login 10001\n";

// Each wanted line, in this order, somewhere in the transcript; the first
// one missing (or out of order) is reported.
::testing::AssertionResult InOrder(const std::string& out, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& w : wanted) {
    size_t found = out.find(w, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "missing or out of order: " << w << "\n" << out;
    // The next search starts behind this match, so a text wanted twice must really occur twice.
    at = found + w.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(PlayerTest, OrderFillsWhenTheQuoteCrosses) {
  std::string out;
  // The buy at 9.90 is below the price of 10.00 and waits. The quote of 9.89 drops under the
  // limit, and only then are the 200 shares filled and held.
  EXPECT_EQ(Play(std::string(kWorld) +
                     "order 10001 buy 600000 9.90 200\n"
                     "expect request 202 121=10001 130=0 144=200\n"
                     "quote 600000 9.89\n"
                     "expect order 10001 600000 filled=200\n"
                     "expect holding 10001 600000 200\n",
                 &out),
            0)
      << out;
  EXPECT_NE(out.find("request 202 order #1 on 10001:"), std::string::npos);
  EXPECT_NE(out.find("answer 202 order #1 on 10001: ok, order number"), std::string::npos);
}

// Each line carries the time its event happened, and an answer follows its
// own request (by serial) rather than all requests of a command coming first.
TEST_F(PlayerTest, RequestsAndAnswersPrintInterleavedAtTheirOwnTimes) {
  std::string out;
  EXPECT_EQ(Play(std::string(kWorld) +
                     "account 20002 user=bob funds=100000\n"
                     "login 20002\n"
                     "policy 202 delay=120\n"
                     "order 10001 buy 600000 9.90 200\n"
                     "order 20002 buy 600000 9.80 100\n",
                 &out),
            0)
      << out;
  // With a delay of 120 ms the first answer comes at .120, the second order is placed at that
  // moment, and its answer follows at .240. The number after # runs on across accounts, while the
  // order number in the answer is 1 for both accounts.
  EXPECT_TRUE(InOrder(out, {
                               "[09:30:00.000] user places buy 200 600000 at 9.90 on 10001\n",
                               "[09:30:00.000] request 202 order #1 on 10001: ",
                               "[09:30:00.120] answer 202 order #1 on 10001: ok, order number 1\n",
                               "[09:30:00.120] user places buy 100 600000 at 9.80 on 20002\n",
                               "[09:30:00.120] request 202 order #2 on 20002: ",
                               "[09:30:00.240] answer 202 order #2 on 20002: ok, order number 1\n",
                           }));
}

TEST_F(PlayerTest, FailedExpectationGivesOneAndPlaysOn) {
  std::string out;
  // No order is placed, so there is no request 202 to find. The echo shows that a failed
  // expectation does not end the run.
  EXPECT_EQ(Play(std::string(kWorld) + "expect request 202\necho still here\n", &out), 1);
  EXPECT_NE(out.find("FAILED: expect request 202"), std::string::npos);
  EXPECT_NE(out.find("still here"), std::string::npos);
}

TEST_F(PlayerTest, BadLinesStopWithTwo) {
  const char* bad[] = {
      "frobnicate\n",                        // unknown command
      "login nobody\n",                      // unknown account
      "stock 600000 x ten\n",                // not a number
      "account 1 user=u\naccount 1 user=u\n",  // defined twice
      "advance soon\n",
      "show nothing\n",
      "service FN3\n",
      "service 3 in=abc\n",  // odd hex
  };
  // Each text runs on a player of its own, so the account counts as a duplicate only through the
  // repeated line in its own text.
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Play(text), 2);
  }
}

TEST_F(PlayerTest, ServiceWithoutTheAddinSaysSo) {
  std::string out;
  // The service's refusal is ordinary output that a scenario can expect, so the status stays 0.
  EXPECT_EQ(Play("service 3 in=0100\nexpect output \"no such service\"\n", &out), 0) << out;
}

TEST_F(PlayerTest, AdvanceMovesTheVirtualClock) {
  std::string out;
  // The clock starts at 09:30:00, and 90 seconds later it shows 09:31:30.
  EXPECT_EQ(Play("advance 90s\necho later\n", &out), 0);
  EXPECT_NE(out.find("09:31:30.000] later"), std::string::npos) << out;
}

namespace {

// A panel that asks before it acts: a click shows a question box and writes
// the answer into its edit 100.
LRESULT AskingPanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    // MessageBox returns only once the box is answered, so the edit is written with the real
    // result, and an expect text line can check what the panel was told.
    int answer = MessageBox(hwnd, "确认下单?", "提示", MB_OKCANCEL | MB_ICONQUESTION);
    SetWindowText(GetDlgItem(hwnd, 100), answer == IDOK ? "ok" : "cancel");
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST_F(PlayerTest, WindowsAreDrivenByCaptionAndControlId) {
  WNDCLASS wc;
  wc.lpfnWndProc = AskingPanelProc;
  wc.lpszClassName = "FyxSimTestPanel";
  RegisterClass(&wc);
  // Made outside the player and kept until the end of the test, so the later runs also find it on
  // the desktop.
  HWND panel = CreateWindowEx(0, "FyxSimTestPanel", "下单面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, panel,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(100)), nullptr, nullptr);
  ASSERT_TRUE(panel && edit);
  std::string out;
  // The typed 600000 is overwritten by the first click, whose box is answered with cancel. After
  // answer default the second click gets the default button, OK, and the edit changes to ok.
  EXPECT_EQ(Play("type 下单面板 100 600000\n"
                 "expect text 下单面板 100 600000\n"
                 "answer cancel\n"
                 "click 下单面板\n"
                 "expect box 确认下单\n"
                 "expect text 下单面板 100 cancel\n"
                 "answer default\n"
                 "click 下单面板\n"
                 "expect text 下单面板 100 ok\n"
                 "windows\n",
                 &out),
            0)
      << out;
  EXPECT_NE(out.find("message box (platform) \"提示\": 确认下单? -> 2"), std::string::npos) << out;
  EXPECT_NE(out.find("下单面板"), std::string::npos);
  // The host's own main window is there too.
  EXPECT_EQ(Play("windows\n", &out), 0);
  EXPECT_NE(out.find("windows:"), std::string::npos) << out;
  // A caption that matches no window is a bad line, not a failed expectation.
  EXPECT_EQ(Play("click 没有的窗口\n"), 2);
  // The window goes first, because a class cannot be unregistered while a window of it exists.
  DestroyWindow(panel);
  UnregisterClass("FyxSimTestPanel", nullptr);
}

namespace {

// A panel whose click traces, asks with a popup menu, opens a window, shows
// a box and closes the window again: the transcript has each where it
// happened, and trace lines only while trace is on.
LRESULT BusyPanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    OutputDebugString("panel clicked\n");
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 7, "买入");
    TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, hwnd, nullptr);
    DestroyMenu(menu);
    // This window stays open across the message box, so its opening must print before the box and
    // its closing after it.
    HWND note = CreateWindowEx(0, WC_STATIC, "提示窗", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
    MessageBox(hwnd, "已下单", "提示", MB_OK);
    DestroyWindow(note);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST_F(PlayerTest, WhatTheUserSeesPrintsWhereItHappened) {
  WNDCLASS wc;
  wc.lpfnWndProc = BusyPanelProc;
  wc.lpszClassName = "FyxSimBusyPanel";
  RegisterClass(&wc);
  HWND panel = CreateWindowEx(0, "FyxSimBusyPanel", "忙碌面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  std::string out;
  // The last line passes although trace is off by then, because it finds the trace line that the
  // first click already printed.
  EXPECT_EQ(Play("menu 买入\n"
                 "trace on\n"
                 "click 忙碌面板\n"
                 "trace off\n"
                 "echo again\n"
                 "click 忙碌面板\n"
                 "expect box 已下单\n"
                 "expect output \"trace: panel clicked\"\n",
                 &out),
            0)
      << out;
  EXPECT_TRUE(InOrder(out, {
                               "user clicks 忙碌面板 0\n",
                               "trace: panel clicked\n",
                               "popup menu: \"买入\" [7] -> 7\n",
                               "window opened \"提示窗\"\n",
                               "message box (platform) \"提示\": 已下单 -> 1 (OK)\n",
                               "window closed \"提示窗\"\n",
                               "trace off\n",
                               "again\n",
                               "user clicks 忙碌面板 0\n",
                               "popup menu: ",
                               "message box (platform)",
                               "ok: expect box 已下单",
                           }));
  size_t off = out.find("trace off"), end = out.find("ok: expect box");
  // Looks only at the stretch from the trace off line up to the box check. It must end there,
  // because the last expect line quotes "trace: panel clicked" itself and would match.
  EXPECT_EQ(out.substr(off, end - off).find("trace: "), std::string::npos) << "no trace lines once it is off\n" << out;
  DestroyWindow(panel);
  UnregisterClass("FyxSimBusyPanel", nullptr);
}
