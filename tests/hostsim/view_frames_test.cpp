// The host's view frames: a view made in its own captioned frame, sized to
// it, active while open, and ended with Destroy when the user closes it.
#include "hostsim/view_frames.h"

#include <gtest/gtest.h>

#include "platform/ui/styles.h"
#include "tests/hostsim/window_fixture.h"

namespace {

// A view as a module makes one: a child window of the parent it is given.
class FakeView final : public IFeatureForPopView {
 public:
  explicit FakeView(int* destroyed) : destroyed_(destroyed) {}
  IFeatureForMainView* GetObject() override { return this; }
  INT_PTR GetUserData() override { return 0; }
  INT_PTR SetUserData(INT_PTR d) override { return d; }
  void Destroy() override {
    ++*destroyed_;
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    delete this;
  }
  HWND GetHwnd() override { return hwnd_; }
  void OnHostCall(INT_PTR, INT_PTR) override {}
  BOOL Create(HWND parent, UINT) override {
    hwnd_ = CreateWindowEx(0, hostsim_test::RecorderClass(), "", WS_CHILD, 0, 0, 320, 200, parent, nullptr,
                           nullptr, nullptr);
    return hwnd_ != nullptr;
  }
  void BeginBusy() override {}
  void EndBusy() override {}
  void OnEnable(int) override {}
  BOOL RefreshClient() override { return FALSE; }

 private:
  HWND hwnd_ = nullptr;
  int* destroyed_;
};

class ViewEntry final : public IFeatureEntry {
 public:
  int GetKind() override { return kind; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return "demo.view"; }
  const char* GetTitle() override { return "演示视图"; }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND parent, IFeature* existing, IFeature** out) override {
    ++executed;
    parents.push_back(parent);
    if (existing) return TRUE;
    if (!makes) return FALSE;
    auto* v = new FakeView(&destroyed);
    v->Create(parent, 0);
    *out = reinterpret_cast<IFeature*>(static_cast<IFeatureForMainView*>(v));
    return TRUE;
  }
  int kind = host::kFeatureView;
  bool makes = true;
  int executed = 0;
  int destroyed = 0;
  std::vector<HWND> parents;
};

class ViewFrames : public hostsim_test::WindowFixture {
 protected:
  ViewFrames() { port_.RegisterFeature(&entry_); }
  ViewEntry entry_;
};

TEST_F(ViewFrames, AViewOpensInAFrameCaptionedWithItsTitleAndSizedToIt) {
  hostsim::SimViewFrames frames(port_, side_);
  std::string why;
  HWND frame = frames.Open("demo.view", &why);
  ASSERT_NE(frame, nullptr) << why;
  EXPECT_EQ(GetWindowTextString(frame), "演示视图");
  ASSERT_EQ(entry_.parents.size(), 1u);
  EXPECT_EQ(entry_.parents[0], frame);
  IFeatureForMainView* view = frames.ViewIn(frame);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(side_->GetActiveView(), view);
  EXPECT_TRUE(IsWindowVisible(view->GetHwnd()));
  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right - client.left, 320);
  EXPECT_EQ(client.bottom - client.top, 200);

  // Opened again, the entry gets its view back and no second frame is made.
  EXPECT_EQ(frames.Open("demo.view", &why), frame);
  EXPECT_EQ(entry_.executed, 2);
}

TEST_F(ViewFrames, TheCloseBoxEndsTheViewAndTheHostForgetsIt) {
  hostsim::SimViewFrames frames(port_, side_);
  std::string why;
  HWND frame = frames.Open("demo.view", &why);
  ASSERT_NE(frame, nullptr) << why;
  PostMessage(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(entry_.destroyed, 1);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(side_->GetActiveView(), nullptr);
  // A new view next time, not the destroyed one.
  HWND again = frames.Open("demo.view", &why);
  ASSERT_NE(again, nullptr) << why;
  EXPECT_NE(frames.ViewIn(again), nullptr);
  frames.CloseAll();
  EXPECT_EQ(entry_.destroyed, 2);
}

TEST_F(ViewFrames, NoFrameStaysForAFeatureThatIsNoViewOrMakesNone) {
  hostsim::SimViewFrames frames(port_, side_);
  std::string why;
  EXPECT_EQ(frames.Open("no.such", &why), nullptr);
  entry_.makes = false;
  EXPECT_EQ(frames.Open("demo.view", &why), nullptr);
  EXPECT_EQ(why, "feature demo.view made no view");
  entry_.kind = host::kFeatureCommand;
  EXPECT_EQ(frames.Open("demo.view", &why), nullptr);
  EXPECT_EQ(why, "feature demo.view is no view");
  for (const auto& w : fyx::ui::WindowTree()) EXPECT_NE(w.text, "演示视图");
}

TEST_F(ViewFrames, AViewMadeBeforeUnderTheMainWindowMovesIntoItsFrame) {
  // The add-in's own command ran the feature first: the host made its view
  // under the main window, with no frame of its own.
  ASSERT_TRUE(port_.RunFeature("demo.view", 1));
  ASSERT_EQ(entry_.parents.size(), 1u);
  hostsim::SimViewFrames frames(port_, side_);
  std::string why;
  HWND frame = frames.Open("demo.view", &why);
  ASSERT_NE(frame, nullptr) << why;
  IFeatureForMainView* view = frames.ViewIn(frame);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(entry_.executed, 2) << "the entry got its view back, no second one";
  EXPECT_EQ(GetParent(view->GetHwnd()), frame);
  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right - client.left, 320);
}

}  // namespace
