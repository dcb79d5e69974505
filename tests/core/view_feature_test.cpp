// The feature view base on the simulated host: made and ended through the
// view interface, Enter and Escape kept from the host, busy state, the
// active-client check, the skin's painting and colours.
#include "core/feature_view.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "platform/ui/dialog_template.h"
#include "tests/hostsim/window_fixture.h"

namespace {

constexpr UINT kViewDialog = 39921;

int g_viewsAlive = 0;

class CProbeView : public CFeatureView {
  DECLARE_DYNCREATE(CProbeView)
 public:
  CProbeView() : CFeatureView(kViewDialog) { ++g_viewsAlive; }
  ~CProbeView() override { --g_viewsAlive; }
  void OnEnable(int enable) override { enables.push_back(enable); }
  LRESULT OnViewRefresh(WPARAM, LPARAM) {
    ++refreshes;
    return 5;
  }
  void OnOkCommand() { ++oks; }
  std::vector<int> enables;
  int refreshes = 0;
  int oks = 0;
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CProbeView, CFeatureView)

BEGIN_MESSAGE_MAP(CProbeView, CFeatureView)
  ON_MESSAGE(host::WM_VIEW_REFRESH, OnViewRefresh)
  ON_COMMAND(IDOK, OnOkCommand)
END_MESSAGE_MAP()

class FeatureViewTest : public hostsim_test::WindowFixture {
 protected:
  FeatureViewTest() {
    fyx::ui::DialogTemplate t;
    t.id = kViewDialog;
    t.style = WS_CHILD | WS_VISIBLE;
    t.cx = 200;
    t.cy = 120;
    t.items = {{1000, "Edit", "", {8, 8, 60, 20}, WS_VISIBLE | WS_TABSTOP | WS_BORDER}};
    fyx::ui::RegisterDialogTemplate(t);
  }
  ~FeatureViewTest() override {
    if (view_) view_->Destroy();
    side_->SetWindowHook(nullptr);
    side_->SetPreTranslate(nullptr);
  }
  // Made as the feature factory makes it: runtime class, helpers, Create.
  void Make() {
    CObject* object = RUNTIME_CLASS(CProbeView)->CreateObject();
    probe_ = DYNAMIC_DOWNCAST(CProbeView, object);
    ASSERT_NE(probe_, nullptr);
    probe_->m_helpers.Attach(&port_);
    probe_->m_helpers.hParent = side_->GetMainWnd();
    view_ = probe_;
    // The dialog id's high bits are not the template's.
    ASSERT_TRUE(view_->Create(side_->GetMainWnd(), 0x00010000u | kViewDialog));
  }
  void End() {
    view_->Destroy();
    view_ = nullptr;
    probe_ = nullptr;
  }

  CProbeView* probe_ = nullptr;
  IFeatureForMainView* view_ = nullptr;
};

TEST_F(FeatureViewTest, MadeAndEndedThroughTheViewInterface) {
  const int before = g_viewsAlive;
  Make();
  HWND hwnd = view_->GetHwnd();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(::GetParent(hwnd), side_->GetMainWnd());
  EXPECT_EQ(view_->GetObject(), view_);
  EXPECT_EQ(ViewOfFeature(FeatureOfView(view_)), view_);
  EXPECT_EQ(view_->SetUserData(1234), 1234);
  EXPECT_EQ(view_->GetUserData(), 1234);
  EXPECT_EQ(probe_->m_helpers.nUserData, 1234);
  view_->OnHostCall(1, 2);
  End();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(g_viewsAlive, before);
}

TEST_F(FeatureViewTest, EnterAndEscapeNeitherCloseTheViewNorReachTheHost) {
  std::vector<UINT> commands;
  side_->SetWindowHook([&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) -> BOOL {
    if (msg == WM_COMMAND && LOWORD(wp) <= 3) commands.push_back(LOWORD(wp));
    return FALSE;
  });
  Make();
  HWND hwnd = view_->GetHwnd();
  for (WPARAM id : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(::SendMessage(hwnd, WM_COMMAND, id, 0), 0);
  }
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  EXPECT_EQ(probe_->oks, 0);
  EXPECT_TRUE(commands.empty());
  // Other commands reach the host as every message does.
  ::SendMessage(hwnd, WM_COMMAND, 3, 0);
  EXPECT_EQ(commands, std::vector<UINT>{3});
}

TEST_F(FeatureViewTest, EnableViewSwitchesTheHostsBusyStateOnceEachWay) {
  Make();
  EXPECT_EQ(probe_->EnableView(0), 1);
  probe_->EnableView(0);
  probe_->EnableView(1);
  EXPECT_EQ(side_->BusyCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(probe_->enables, (std::vector<int>{0, 0, 1}));
  // A view ended while busy does not leave the host busy.
  probe_->EnableView(0);
  End();
  EXPECT_EQ(side_->BusyCalls(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(FeatureViewTest, RefreshClientTellsWhetherTheActiveClientChanged) {
  Make();
  port_.SetActive(client_);
  EXPECT_TRUE(view_->RefreshClient());
  EXPECT_FALSE(view_->RefreshClient());
  port_.SetActive(nullptr);
  EXPECT_TRUE(view_->RefreshClient());  // the client went: a change
  EXPECT_FALSE(view_->RefreshClient());
  // The host's refresh runs the view's handler, then the check.
  port_.SetActive(client_);
  EXPECT_EQ(::SendMessage(view_->GetHwnd(), host::WM_VIEW_REFRESH, 0, 0), 5);
  EXPECT_EQ(probe_->refreshes, 1);
  EXPECT_FALSE(view_->RefreshClient());
  // Without a port there is no telling: always a change.
  probe_->m_helpers.pPort = nullptr;
  EXPECT_TRUE(view_->RefreshClient());
  EXPECT_TRUE(view_->RefreshClient());
  probe_->m_helpers.pPort = &port_;
}

TEST_F(FeatureViewTest, SkinPaintsTheBackgroundAndPicksControlColours) {
  Make();
  HWND hwnd = view_->GetHwnd();
  HWND edit = ::GetDlgItem(hwnd, 1000);
  HBRUSH brush = reinterpret_cast<HBRUSH>(0x5151);
  side_->Skin().SetHandled(true, brush);
  side_->Skin().ClearCalls();
  EXPECT_EQ(::SendMessage(hwnd, WM_ERASEBKGND, 0, 0), 1);
  CTLCOLOR c;
  c.hWnd = edit;
  c.nCtlType = 1;
  EXPECT_EQ(::SendMessage(hwnd, WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&c)), reinterpret_cast<LRESULT>(brush));
  const auto calls = side_->Skin().Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].erase);
  EXPECT_EQ(calls[0].window, hwnd);
  EXPECT_FALSE(calls[1].erase);
  EXPECT_EQ(calls[1].window, edit);
  EXPECT_EQ(calls[1].ctlType, 1u);
  // The host's hook comes before the skin.
  side_->SetWindowHook([](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) -> BOOL {
    if (msg != WM_ERASEBKGND) return FALSE;
    *result = 9;
    return TRUE;
  });
  EXPECT_EQ(::SendMessage(hwnd, WM_ERASEBKGND, 0, 0), 9);
  EXPECT_EQ(side_->Skin().Calls().size(), 2u);
}

TEST_F(FeatureViewTest, HostMayConsumeAMessageBeforeTheViewTranslatesIt) {
  Make();
  // A message of a window outside the view, which the view's own dialog
  // manager does not take either.
  MSG msg{};
  msg.hwnd = side_->GetMainWnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = 'A';
  int asked = 0;
  side_->SetPreTranslate([&](HWND, MSG*) -> BOOL {
    ++asked;
    return TRUE;
  });
  EXPECT_TRUE(probe_->PreTranslateMessage(&msg));
  side_->SetPreTranslate([&](HWND, MSG*) -> BOOL {
    ++asked;
    return FALSE;
  });
  EXPECT_FALSE(probe_->PreTranslateMessage(&msg));
  EXPECT_EQ(asked, 2);
}

}  // namespace
