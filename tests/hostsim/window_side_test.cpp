// The window half of the simulated port: the main window, helpers by name,
// busy state, hooks, views, shown stocks, linkage, and reply messages
// reaching the sender's window on the virtual clock.
#include <gtest/gtest.h>

#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "platform/kernel/thread.h"
#include "tests/hostsim/window_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using hostsim_test::SeenOf;
using hostsim_test::WindowFixture;

class WindowSideTest : public WindowFixture {};

TEST_F(WindowSideTest, MainWindowAndHelpersAreInstalled) {
  HWND main = port_.GetMainWnd();
  ASSERT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(GetParent(main), nullptr);
  EXPECT_EQ(GetWindowThreadProcessId(main, nullptr), GetCurrentThreadId());
  EXPECT_EQ(side_->FeatureParent(), main);
  EXPECT_EQ(port_.GetHelper(host::kHelperGui), static_cast<IHelper*>(&side_->Gui()));
  EXPECT_EQ(port_.GetHelper(host::kHelperSkin), static_cast<IHelper*>(&side_->Skin()));
  EXPECT_NE(port_.GetHelper(host::kHelperComm), nullptr) << "the port's own helpers stay";
  bool listed = false;
  for (const auto& w : fyx::ui::WindowTree())
    if (w.hwnd == main) listed = w.visible;
  EXPECT_TRUE(listed);
}

TEST_F(WindowSideTest, BusyStateActivityAndViews) {
  EXPECT_FALSE(port_.IsBusy());
  port_.SetBusyState(TRUE);
  EXPECT_TRUE(port_.IsBusy());
  port_.SetBusyState(FALSE);
  EXPECT_FALSE(port_.IsBusy());
  EXPECT_EQ(side_->BusyCalls(), (std::vector<bool>{true, false}));
  side_->SetBusy(true);
  EXPECT_TRUE(port_.IsBusy()) << "the host may be busy on its own";

  port_.NotifyUserActivity();
  port_.NotifyUserActivity();
  EXPECT_EQ(side_->UserActivityCount(), 2);

  EXPECT_EQ(port_.GetActiveView(), nullptr);
  port_.RefreshView(1);
  EXPECT_EQ(side_->RefreshCalls(), std::vector<int>{1});
  EXPECT_FALSE(port_.GetLinkageState());
  side_->SetLinkage(true);
  EXPECT_TRUE(port_.GetLinkageState());
  HWND top = Top();
  port_.ShowStock(top, 1, "600000");
  const auto shown = side_->ShownStocks();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].window, top);
  EXPECT_EQ(shown[0].market, 1);
  EXPECT_EQ(shown[0].code, "600000");
}

TEST_F(WindowSideTest, HooksAnswerOnlyWhatTheirHandlerTakes) {
  HWND top = Top();
  LRESULT result = 5;
  EXPECT_FALSE(port_.WindowProcHook(top, WM_PAINT, 0, 0, &result));
  side_->SetWindowHook([](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_ERASEBKGND) return FALSE;
    *r = 1;
    return TRUE;
  });
  result = 0;
  EXPECT_TRUE(port_.WindowProcHook(top, WM_ERASEBKGND, 0, 0, &result));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(port_.WindowProcHook(top, WM_PAINT, 0, 0, &result));
  EXPECT_EQ(side_->HookedMessages(), 3);

  MSG msg{};
  msg.hwnd = top;
  msg.message = WM_KEYDOWN;
  EXPECT_FALSE(port_.PreTranslateHostWindow(top, &msg));
  side_->SetPreTranslate([](HWND, MSG* m) { return m->message == WM_KEYDOWN ? TRUE : FALSE; });
  result = 9;
  EXPECT_TRUE(port_.PreTranslateHook(top, &msg, nullptr, 0, &result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(port_.PreTranslateHostWindow(top, &msg));
}

IKrJob* QuoteJob(IKrClient* c) {
  IKrJob* job = c->CreateJob(0, 0);
  job->SetFieldText(f::kCode, "600000", 0);
  job->SetFunction(fn::kQuote);
  return job;
}

TEST_F(WindowSideTest, RepliesReachTheSendersWindowOnTheVirtualClock) {
  HWND sender = Top();
  struct Case {
    int delayMs;
    DWORD tag;
  } cases[] = {{0, host::tag::kQuote}, {50, host::tag::WithKey(host::tag::kQuote, 3)}, {2000, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delayMs);
    hostsim_test::Seen().clear();
    host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Delay(c.delayMs));
    IKrJob* job = QuoteJob(client_);
    const DWORD handle = job->Send(sender, host::WM_HOST_REPLY, c.tag, 0);
    job->Release();
    if (c.delayMs > 0) {
      fyx::ui::PumpFor(c.delayMs - 1);
      EXPECT_TRUE(SeenOf(host::WM_HOST_REPLY).empty()) << "not before it is due";
    }
    fyx::ui::PumpFor(c.delayMs > 0 ? 2 : 0);
    const auto replies = SeenOf(host::WM_HOST_REPLY);
    ASSERT_EQ(replies.size(), 1u) << "posted once";
    EXPECT_EQ(replies[0].hwnd, sender);
    EXPECT_EQ(replies[0].wp, handle);
    EXPECT_EQ(static_cast<DWORD>(replies[0].lp), c.tag) << "the 32-bit tag unchanged";
    IKrJob* answer = port_.GetAnswerJob(static_cast<DWORD>(replies[0].wp));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Wait(0, 0), 0);
    EXPECT_EQ(answer->GetRowCount(), 1);
    answer->Release();
    EXPECT_EQ(port_.GetAnswerJob(handle), nullptr) << "claimed once";
  }
}

struct WorkerSend {
  IKrClient* client = nullptr;
  HWND window = nullptr;
  DWORD handle = 0;
};

UINT SendFromWorker(void* arg) {
  auto* w = static_cast<WorkerSend*>(arg);
  IKrJob* job = QuoteJob(w->client);
  w->handle = job->Send(w->window, host::WM_HOST_REPLY, host::tag::kQuote, 0);
  job->Release();
  return 0;
}

TEST_F(WindowSideTest, AWorkersReplyIsDispatchedOnTheWindowsThread) {
  HWND sender = Top();
  WorkerSend w{client_, sender};
  Thread* t = BeginThread(SendFromWorker, &w);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  EXPECT_TRUE(SeenOf(host::WM_HOST_REPLY).empty()) << "queued for the window's own thread";
  fyx::ui::PumpUntilIdle();
  const auto replies = SeenOf(host::WM_HOST_REPLY);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].wp, w.handle);
  IKrJob* answer = port_.GetAnswerJob(w.handle);
  ASSERT_NE(answer, nullptr);
  answer->Release();
}

}  // namespace
