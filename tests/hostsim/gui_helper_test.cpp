// The host's GUI and skin helpers: message boxes through the platform's one
// recorder and policy (also from a worker), focus notices, encrypted inis,
// skin calls.
#include <gtest/gtest.h>

#include "host/helper_names.h"
#include "hostsim/gui_helper.h"
#include "platform/kernel/thread.h"
#include "tests/hostsim/window_fixture.h"

namespace {

using fyx::ui::MessageBoxRecord;
using fyx::ui::RecordedMessageBoxes;
using hostsim_test::WindowFixture;

class GuiHelperTest : public WindowFixture {
 protected:
  IKrGUIUtility* Gui() { return static_cast<IKrGUIUtility*>(port_.GetHelper(host::kHelperGui)); }
};

TEST_F(GuiHelperTest, HostAndPlatformBoxesShareTheRecorderAndThePolicy) {
  ASSERT_EQ(Gui(), &side_->Gui());
  HWND owner = Top();
  std::vector<std::string> asked;
  hostsim::SetBoxPolicy([&](const MessageBoxRecord& r) {
    asked.push_back(r.source + ":" + r.text);
    return r.text == "撤单?" ? IDCANCEL : IDOK;
  });
  EXPECT_EQ(Gui()->MessageBox("撤单?", "信息提示", host::kMessageBoxQuestion, owner, 0), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "CLIBVERIFY", "错误", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(Gui()->MessageBox("委托已发送", "信息提示", MB_ICONINFORMATION, nullptr, 0), IDOK);
  EXPECT_EQ(asked, (std::vector<std::string>{"host:撤单?", "platform:CLIBVERIFY", "host:委托已发送"}));

  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].source, "host");
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].caption, "信息提示");
  EXPECT_EQ(boxes[0].type, host::kMessageBoxQuestion);
  EXPECT_EQ(boxes[0].answer, IDCANCEL);
  EXPECT_EQ(boxes[0].thread_id, GetCurrentThreadId());
  EXPECT_EQ(boxes[1].source, "platform");
  EXPECT_EQ(boxes[2].type, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(hostsim::HostBoxes().size(), 2u);
}

TEST_F(GuiHelperTest, WithoutPolicyTheDefaultButtonAnswers) {
  struct Case {
    UINT type;
    int want;
  } cases[] = {{MB_ICONINFORMATION, IDOK}, {host::kMessageBoxQuestion, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO, IDYES}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Gui()->MessageBox("t", "c", c.type, nullptr, 0), c.want);
  }
  EXPECT_EQ(Gui()->MessageBoxEx("买入 600000", "确认", host::kMessageBoxBuy, nullptr, 1, "买入确认"), IDOK);
  EXPECT_EQ(side_->Gui().Headings(), std::vector<std::string>{"买入确认"});
  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[4].source, "host-ex");
  EXPECT_EQ(boxes[4].type, host::kMessageBoxBuy);
}

TEST_F(GuiHelperTest, AnswerInTurnThenTheDefault) {
  hostsim::SetBoxPolicy(hostsim::AnswerInTurn({IDCANCEL, IDOK}));
  EXPECT_EQ(Gui()->MessageBox("1", "", MB_OKCANCEL, nullptr, 0), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "2", "", MB_OKCANCEL), IDOK);
  EXPECT_EQ(Gui()->MessageBox("3", "", MB_YESNO, nullptr, 0), IDYES);
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDCANCEL));
  EXPECT_EQ(Gui()->MessageBoxEx("4", "", host::kMessageBoxSell, nullptr, 1, ""), IDCANCEL);
}

struct WorkerBox {
  IKrGUIUtility* gui = nullptr;
  HWND owner = nullptr;
  DWORD thread = 0;
  int answer = 0;
};

UINT ShowBoxOnWorker(void* arg) {
  auto* w = static_cast<WorkerBox*>(arg);
  w->thread = GetCurrentThreadId();
  w->answer = w->gui->MessageBox("查询失败", "信息提示", MB_ICONINFORMATION, w->owner, 0);
  return 0;
}

TEST_F(GuiHelperTest, AWorkersBoxIsAnsweredOnThatThread) {
  DWORD policyThread = 0;
  hostsim::SetBoxPolicy([&](const MessageBoxRecord&) {
    policyThread = GetCurrentThreadId();
    return IDCANCEL;
  });
  WorkerBox w{Gui(), side_->GetMainWnd()};
  Thread* t = BeginThread(ShowBoxOnWorker, &w);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  EXPECT_EQ(w.answer, IDCANCEL);
  EXPECT_NE(w.thread, GetCurrentThreadId());
  EXPECT_EQ(policyThread, w.thread) << "the box's loop runs on the calling thread";
  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].thread_id, w.thread);
  EXPECT_EQ(boxes[0].owner, side_->GetMainWnd());
}

TEST_F(GuiHelperTest, InputFocusNoticesAndQueryOnlyMode) {
  HWND top = Top();
  HWND edit = CreateWindow(WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, top, nullptr, nullptr, nullptr);
  SetFocus(edit);
  Gui()->OnInputFocus();
  const auto notices = side_->Gui().FocusNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].focus, edit);
  EXPECT_EQ(notices[0].thread, GetCurrentThreadId());
  EXPECT_FALSE(Gui()->GetQueryOnlyMode());
  side_->Gui().SetQueryOnlyMode(true);
  EXPECT_TRUE(Gui()->GetQueryOnlyMode());
}

TEST_F(GuiHelperTest, EncryptedIniNeedsThePassword) {
  const std::string path = host_->HomePath() + "PXServer.ini";
  side_->Gui().SetEncryptedIni(path, "pw", {{"Server", {{"IP", "10.0.0.1"}, {"Port", "7709"}}}});
  EXPECT_EQ(Gui()->OpenEncryptedIni(path.c_str(), "bad"), nullptr);
  EXPECT_EQ(Gui()->OpenEncryptedIni((path + ".x").c_str(), "pw"), nullptr);
  void* ini = Gui()->OpenEncryptedIni(path.c_str(), "pw");
  ASSERT_NE(ini, nullptr);
  char buf[8];
  EXPECT_EQ(Gui()->GetIniString("server", "ip", "", buf, sizeof buf, ini), 7) << "cut to the buffer";
  EXPECT_STREQ(buf, "10.0.0.");
  EXPECT_EQ(Gui()->GetIniString("Server", "Missing", "def", buf, sizeof buf, ini), 3);
  EXPECT_STREQ(buf, "def");
  EXPECT_EQ(Gui()->GetIniInt("SERVER", "PORT", 0, ini), 7709);
  EXPECT_EQ(Gui()->GetIniInt("Server", "None", -1, ini), -1);
  Gui()->CloseEncryptedIni(ini);
  EXPECT_EQ(side_->Gui().OpenIniCount(), 0);
  EXPECT_EQ(Gui()->GetIniInt("Server", "Port", -1, ini), -1) << "a closed handle reads nothing";
}

TEST_F(GuiHelperTest, SkinHelperRecordsAndHandlesOnlyWhenTold) {
  auto* skin = static_cast<IKrSkinUtility*>(port_.GetHelper(host::kHelperSkin));
  ASSERT_EQ(skin, &side_->Skin());
  HWND top = Top();
  HBRUSH brush = nullptr;
  EXPECT_FALSE(skin->OnEraseBkgnd(top, nullptr));
  EXPECT_FALSE(skin->OnCtlColor(top, nullptr, 6, &brush));
  EXPECT_EQ(brush, nullptr);
  HBRUSH mine = reinterpret_cast<HBRUSH>(0x55);
  side_->Skin().SetHandled(true, mine);
  EXPECT_TRUE(skin->OnEraseBkgnd(top, nullptr));
  EXPECT_TRUE(skin->OnCtlColor(top, nullptr, 6, &brush));
  EXPECT_EQ(brush, mine);
  const auto calls = side_->Skin().Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(calls[0].erase);
  EXPECT_FALSE(calls[1].erase);
  EXPECT_EQ(calls[1].ctlType, 6u);
  EXPECT_EQ(calls[3].window, top);
}

}  // namespace
