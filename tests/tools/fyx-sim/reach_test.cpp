// What a user can reach: lines aimed at hidden or disabled controls fail,
// a menu without the item named fails, answer lines say which box they
// answered (and may answer only the next one), controls are named by their
// caption or label, and the module's trigger-time dialog opens from a line.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/menus/menu.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"

namespace {

using fyxsim_test::Played;

// Plays lines against a panel with reachable, hidden and disabled controls and reads from the
// transcript what the user could do and how each control was named. The fixture makes the panel in
// SetUp, before any player exists, so it outlasts the single runs of a test. PanelProc turns a
// press of the main button into two message boxes and a right click into a popup menu, which gives
// the answer and menu lines something to act on. A run returns 1 when a line failed but play went
// on, and 2 when a line was refused as bad.
constexpr int kButton = 101, kHidden = 102, kDisabled = 103, kEdit = 104, kCheck = 105;

// A click on the button shows a box, or with a right click a popup menu.
LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == kButton) {
    // Two boxes in a row let a test tell an answer meant for one box from an answer that stays in
    // force.
    MessageBox(hwnd, "确认下单?", "提示", MB_OKCANCEL);
    MessageBox(hwnd, "再次确认?", "提示", MB_OKCANCEL);
    return 0;
  }
  if (msg == WM_RBUTTONDOWN) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 7, "买入");
    AppendMenu(menu, MF_STRING, 8, "卖出");
    POINT at{10, 10};
    // With TPM_RETURNCMD the chosen id comes back as the return value and no WM_COMMAND is sent.
    // The value is dropped here because the test reads the choice from the transcript.
    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, hwnd, nullptr);
    // The menu belongs to no window, so nothing else would free it.
    DestroyMenu(menu);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

class ReachTest : public fyxsim_test::PlayFixture {
 protected:
  ReachTest() : PlayFixture("fyx-sim-reach-") {}
  void SetUp() override {
    PlayFixture::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = "FyxSimReachPanel";
    RegisterClass(&wc);
    panel_ = CreateWindowEx(0, "FyxSimReachPanel", "面板", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    // Adds only WS_CHILD, so a control is hidden unless its caller passes WS_VISIBLE; the button
    // 隐藏 relies on that.
    auto child = [this](const char* cls, const char* text, int id, DWORD style, int x, int y, int width = 60) {
      return CreateWindowEx(0, cls, text, WS_CHILD | style, x, y, width, 20, panel_,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    };
    child(WC_BUTTON, "下单", kButton, WS_VISIBLE, 5, 5);
    child(WC_BUTTON, "隐藏", kHidden, 0, 5, 30);
    child(WC_BUTTON, "禁用", kDisabled, WS_VISIBLE | WS_DISABLED, 5, 55);
    // Labels beside the controls they name: left of an edit, right of a
    // check box without a caption.
    child("Static", "数量:", 0, WS_VISIBLE, 5, 80, 30);
    // The label before it spans x 5 to 35 and the edit starts at 40 in the same row. That
    // closeness ties 数量: to the edit, so keep the two together when moving either.
    child(WC_EDIT, "", kEdit, WS_VISIBLE | WS_TABSTOP, 40, 80);
    child(WC_BUTTON, "", kCheck, WS_VISIBLE | BS_AUTOCHECKBOX, 5, 105, 15);
    // The check box ends at x 20 and this text starts at 24 in the same row, so the box without a
    // caption takes its name from the right.
    child("Static", "买卖关联同一证券", 0, WS_VISIBLE, 24, 105, 100);
  }
  void TearDown() override {
    DestroyWindow(panel_);
    // The policy is not tied to the panel, so it is reset here to keep one test's answers out of
    // the next.
    fyx::ui::SetMessageBoxPolicy(nullptr);
    PlayFixture::TearDown();
  }
  HWND panel_ = nullptr;
};

TEST_F(ReachTest, LinesAimedAtHiddenOrDisabledControlsFailAndReachNothing) {
  struct Case {
    const char* line;
    const char* said;
  } cases[] = {
      {"click 面板 102", "FAILED: click 面板 102: a user cannot reach the control: it is hidden"},
      {"click 面板 103", "FAILED: click 面板 103: a user cannot reach the control: it is disabled"},
      {"type 面板 102 500", "FAILED: type 面板 102 500: a user cannot reach the control: it is hidden"},
      {"key 面板 103 ENTER", "FAILED: key 面板 103 ENTER: a user cannot reach the control: it is disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Played p = Play(std::string(c.line) + "\necho after\n");
    EXPECT_EQ(p.rc, 1) << p.out << p.err;
    EXPECT_NE(p.out.find(c.said), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("] after"), std::string::npos) << "the run goes on";
    // Neither action line may appear: the control is checked before the transcript reports a click
    // or typing.
    EXPECT_EQ(p.out.find("user clicks"), std::string::npos) << p.out;
    EXPECT_EQ(p.out.find("user types"), std::string::npos) << p.out;
    // A line that could not reach its control counts as one failed expectation, although the
    // scenario has no expect line.
    EXPECT_NE(p.out.find("expect lines: 0 passed, 1 failed"), std::string::npos) << p.out;
  }
  // Once shown and enabled they are reached.
  ShowWindow(GetDlgItem(panel_, kHidden), SW_SHOW);
  // The panel belongs to the fixture, so states changed between two runs hold for the next one.
  EnableWindow(GetDlgItem(panel_, kDisabled), TRUE);
  Played p = Play("click 面板 102\nclick 面板 103\n");
  EXPECT_EQ(p.rc, 0) << p.out;
  EXPECT_NE(p.out.find("user clicks 面板 102 \"隐藏\""), std::string::npos) << p.out;
}

TEST_F(ReachTest, ControlsAreNamedByTheirCaptionOrTheLabelBeforeThem) {
  // The click on 101 opens both message boxes. No answer line is given, so each takes its default
  // button and the run goes on.
  Played p = Play("type 面板 104 500\nclick 面板 101\nclick 面板 105\n");
  EXPECT_EQ(p.rc, 0) << p.out;
  EXPECT_NE(p.out.find("user clicks 面板 105 \"买卖关联同一证券\""), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("user types \"500\" into 面板 104 \"数量:\""), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("user clicks 面板 101 \"下单\""), std::string::npos) << p.out;
}

TEST_F(ReachTest, AnswerLinesSayWhichBoxTheyAnsweredAndOnceAnswersOnlyTheNext) {
  // The first box takes the one-time cancel and returns 2; the second is back to its default
  // button and returns 1. Without the word once, in the run further down, the second box returns 2
  // as well.
  Played p = Play("answer cancel once\nclick 面板 101\n");
  EXPECT_EQ(p.rc, 0) << p.out;
  EXPECT_NE(p.out.find("the next message box answers cancel"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("\"提示\": 确认下单? -> 2 (Cancel, by `answer cancel once`)"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("\"提示\": 再次确认? -> 1 (OK)\n"), std::string::npos) << "the default button" << p.out;
  p = Play("answer cancel\nclick 面板 101\n");
  EXPECT_NE(p.out.find("再次确认? -> 2 (Cancel, by `answer cancel`)"), std::string::npos) << p.out;
}

TEST_F(ReachTest, AMenuWithoutTheItemNamedFails) {
  // 卖出 has id 8 in PanelProc's menu, hence the 8 expected below. 撤单 is not in that menu, so the
  // second right click fails its menu line, yet the echo still plays.
  Played p = Play("menu 卖出\nclick 面板 right\nmenu 撤单\nclick 面板 right\necho after\n");
  EXPECT_EQ(p.rc, 1) << p.out;
  EXPECT_NE(p.out.find("-> 8"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("FAILED: menu 撤单: the popup menu has no item \"撤单\""), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("] after"), std::string::npos) << p.out;
}

TEST_F(ReachTest, AFeatureThatDidNotRunSaysWhy) {
  Played p = Play("feature nothing.here\n");
  EXPECT_NE(p.out.find("feature nothing.here did not run: the add-in offers no such feature"), std::string::npos)
      << p.out;
}

// The trigger-time dialog opens from a line; the lines after it play inside
// it, see its controls, take its picture and end it.
TEST_F(ReachTest, TheTriggerTimeDialogOpensFromALine) {
  // Control 1 is IDOK, so the click on it closes the dialog. Until then the dialog line has not
  // finished, and the controls and picture lines play while it is open.
  Played p = Play("dialog 7011 mode=sliced\n"
                  "controls 预埋单触发时间设置 8836 8838 8842\n"
                  "picture 预埋单触发时间设置 trigger-time.png\n"
                  "click 预埋单触发时间设置 1\n"
                  "echo after\n");
  EXPECT_EQ(p.rc, 0) << p.out << p.err;
  EXPECT_NE(p.out.find("modal dialog \"预埋单触发时间设置\" open"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("controls of 预埋单触发时间设置: 8836 shown disabled, 8838 shown disabled, 8842 shown"),
            std::string::npos)
      << p.out;
  // The picture line gives a bare file name, and the file is expected in the folder the fixture
  // handed to the player.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "trigger-time.png"));
  EXPECT_NE(p.out.find("dialog 7011 ended with OK: time-sliced from "), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(" every 10 s, every day"), std::string::npos) << p.out;
  // The echo must come after the dialog's result, which shows that the modal loop had ended by
  // then.
  EXPECT_LT(p.out.find("ended with OK"), p.out.find("] after"));
  // An unknown dialog number is a bad line and stops the run with 2, unlike an unreachable
  // control, which gives 1.
  EXPECT_EQ(Play("dialog 7012\n").rc, 2);
}

}  // namespace
