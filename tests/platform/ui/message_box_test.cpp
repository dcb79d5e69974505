// Platform message boxes: recorded, answered by the policy, a modal loop.
#include <atomic>

#include "platform/kernel/thread.h"
#include "platform/ui/message_box.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

class MessageBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearRecordedMessageBoxes();
  }
  void TearDown() override {
    SetMessageBoxPolicy(nullptr);
    SetMessageBoxAnswerDelay(0);
    SetMessageBoxObserver(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(MessageBoxTest, DefaultButtonsAndThePolicy) {
  struct Case {
    UINT type;
    int want;
  } cases[] = {{MB_OK, IDOK},
               {MB_OKCANCEL | MB_ICONINFORMATION, IDOK},
               {MB_YESNO, IDYES},
               {0x141, IDCANCEL},        // OK/Cancel, information, second button default
               {MB_YESNO | 0x100, IDNO},
               {0x3 | 0x200, IDCANCEL},  // yes/no/cancel, third button default
               {MB_OK | 0x100, IDOK}};   // no second button: the first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", c.type), c.want);
  }
  ClearRecordedMessageBoxes();
  SetMessageBoxPolicy([](const MessageBoxRecord& r) { return r.type & MB_OKCANCEL ? IDCANCEL : IDOK; });
  HWND owner = Top();
  EXPECT_EQ(MessageBox(owner, "确认下单?", "信息提示", 0x21), IDCANCEL);
  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "确认下单?");
  EXPECT_EQ(boxes[0].caption, "信息提示");
  EXPECT_EQ(boxes[0].type, 0x21u);
  EXPECT_EQ(boxes[0].answer, IDCANCEL);
  EXPECT_EQ(boxes[0].thread_id, GetCurrentThreadId());
}

TEST_F(MessageBoxTest, TheOwnerKeepsReceivingMessagesWhileABoxIsOpen) {
  HWND panel = Top();
  PumpUntilIdle();
  bool reply_seen_before_answer = false;
  bool reply_seen = false;
  CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 7) reply_seen = true;
    return std::nullopt;
  };
  SetMessageBoxPolicy([&](const MessageBoxRecord&) {
    reply_seen_before_answer = reply_seen;
    return IDOK;
  });
  PostMessage(panel, WM_USER + 7, 0, 0);
  MessageBox(panel, "text", "caption", MB_OK);
  EXPECT_TRUE(reply_seen_before_answer);
}

struct LatePost {
  HWND target = nullptr;
  DWORD after_ms = 0;
};

UINT SleepThenPost(void* p) {
  auto* a = static_cast<LatePost*>(p);
  Sleep(a->after_ms);
  PostMessage(a->target, WM_USER + 8, 0, 0);
  return 0;
}

TEST_F(MessageBoxTest, AnAnswerDelayKeepsTheBoxOpenServingTheThread) {
  HWND panel = Top();
  PumpUntilIdle();
  const DWORD t0 = GetTickCount();
  std::vector<std::string> observed;
  SetMessageBoxObserver([&](const MessageBoxRecord& r) {
    observed.push_back(r.source + ":" + r.text + ":" + std::to_string(r.answer));
  });
  SetMessageBoxPolicy([](const MessageBoxRecord& r) { return r.type == MB_YESNO ? IDNO : IDOK; });
  SetMessageBoxAnswerDelay(2000);
  DWORD served_at = 0;
  size_t observed_when_served = 0;
  CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 8) {
      served_at = GetTickCount() - t0;
      observed_when_served = observed.size();
    }
    return std::nullopt;
  };
  LatePost post{panel, 500};
  Thread* t = BeginThread(SleepThenPost, &post);
  EXPECT_EQ(MessageBox(panel, "first", "c", MB_YESNO), IDNO);
  EXPECT_EQ(GetTickCount() - t0, 2000u);
  EXPECT_EQ(served_at, 500u);
  EXPECT_EQ(observed_when_served, 1u);  // told when shown, before the answer came

  MessageBoxRecord host;
  host.owner = panel;
  host.text = "second";
  host.source = "host";
  EXPECT_EQ(ShowRecordedBox(host), IDOK);
  EXPECT_EQ(GetTickCount() - t0, 4000u);
  EXPECT_EQ(observed, (std::vector<std::string>{"platform:first:7", "host:second:1"}));
  EXPECT_EQ(RecordedMessageBoxes().size(), 2u);

  SetMessageBoxAnswerDelay(0);
  MessageBox(panel, "third", "c", MB_OK);
  EXPECT_EQ(GetTickCount() - t0, 4000u);  // at once again
  EXPECT_EQ(observed.size(), 3u);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  delete t;
}

}  // namespace
}  // namespace fyx::ui::test
