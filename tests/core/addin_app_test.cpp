// The application object: the module's own framework state and string
// table, the pre-translation of the host's messages (activity, busy host,
// the module's and the host's windows) and the exit.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tessel/clib/clib_verify.h"
#include "tests/test_folder.h"

namespace {

struct SideState {
  bool busy = false;
  bool hostConsumes = false;
  int activity = 0;
  std::vector<HWND> offered;  // windows offered to the host, in order
};

class RecordingSide final : public hostsim::SimWindowSide {
 public:
  explicit RecordingSide(SideState& s) : s_(s) {}
  void NotifyUserActivity() override { ++s_.activity; }
  BOOL IsBusy() override { return s_.busy; }
  BOOL PreTranslateHostWindow(HWND w, MSG*) override {
    s_.offered.push_back(w);
    return s_.hostConsumes;
  }

 private:
  SideState& s_;
};

// A window of the module's framework.
class ModuleWnd : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG*) override {
    ++seen;
    return consume;
  }
  int seen = 0;
  BOOL consume = FALSE;
};

class AddinApp : public ::testing::Test {
 protected:
  void SetUp() override {
    TheApp().InitInstance();  // the module's string table, whatever ran before
    folder_ = fyxtest::TestFolder("core_app_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    port_->SetWindowSide(std::make_unique<RecordingSide>(side_));
    addin_ = std::make_unique<CFyxAddin>();
    ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
    app_ = std::make_unique<CAddinApp>(addin_.get());
    hostTop_ = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    hostChild_ = CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 10, 10, hostTop_, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    if (module_.m_hWnd) {
      AFX_MANAGE_STATE(AfxGetStaticModuleState());
      module_.DestroyWindow();
    }
    DestroyWindow(hostTop_);
    app_.reset();
    addin_.reset();
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    g_bExit = 0;
  }
  // A module window inside the host's top-level window.
  void CreateModuleWindowIn(HWND parent) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* p = CWnd::FromHandle(parent);
    ASSERT_TRUE(module_.CreateEx(0, "Static", "", WS_CHILD, RECT{0, 0, 10, 10}, p, 5));
  }
  BOOL Pre(HWND hwnd, UINT message) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    return app_->PreTranslateMessage(&msg);
  }

  SideState side_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<CAddinApp> app_;
  HWND hostTop_ = nullptr;
  HWND hostChild_ = nullptr;
  ModuleWnd module_;
};

TEST_F(AddinApp, ClicksAndKeysTellTheHostOfActivity) {
  EXPECT_FALSE(Pre(hostChild_, WM_LBUTTONDOWN));
  EXPECT_FALSE(Pre(hostChild_, WM_KEYDOWN));
  EXPECT_FALSE(Pre(hostChild_, WM_RBUTTONDOWN));
  EXPECT_FALSE(Pre(hostChild_, WM_MOUSEMOVE));
  EXPECT_EQ(side_.activity, 2);
}

TEST_F(AddinApp, BusyHostSwallowsClicksAndShowsTheWaitCursorOnMoves) {
  side_.busy = true;
  SetCursor(nullptr);
  EXPECT_TRUE(Pre(hostChild_, WM_LBUTTONDOWN));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  EXPECT_TRUE(side_.offered.empty());

  EXPECT_FALSE(Pre(hostChild_, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_FALSE(side_.offered.empty());  // the move still goes on its way

  side_.offered.clear();
  EXPECT_FALSE(Pre(hostChild_, WM_KEYDOWN));  // keys are not mouse messages
  EXPECT_FALSE(side_.offered.empty());
}

TEST_F(AddinApp, HostWindowsAreOfferedToTheHostOnTheWayUp) {
  EXPECT_FALSE(Pre(hostChild_, WM_KEYDOWN));
  EXPECT_EQ(side_.offered, (std::vector<HWND>{hostChild_, hostTop_}));

  side_.offered.clear();
  side_.hostConsumes = true;
  EXPECT_TRUE(Pre(hostChild_, WM_KEYDOWN));
  EXPECT_EQ(side_.offered, (std::vector<HWND>{hostChild_}));
}

TEST_F(AddinApp, ModuleWindowsPreTranslateThemselvesAndMayConsume) {
  CreateModuleWindowIn(hostTop_);
  EXPECT_FALSE(Pre(module_.m_hWnd, WM_KEYDOWN));
  EXPECT_EQ(module_.seen, 1);
  EXPECT_EQ(side_.offered, (std::vector<HWND>{hostTop_}));  // only the host's window

  side_.offered.clear();
  module_.consume = TRUE;
  EXPECT_TRUE(Pre(module_.m_hWnd, WM_KEYDOWN));
  EXPECT_TRUE(side_.offered.empty());

  // The add-in's own slot asks only a window the module knows.
  MSG msg;
  msg.message = WM_KEYDOWN;
  msg.hwnd = module_.m_hWnd;
  EXPECT_TRUE(addin_->PreTranslateMessage(module_.m_hWnd, &msg));
  EXPECT_EQ(module_.seen, 3);
  msg.hwnd = hostChild_;
  EXPECT_FALSE(addin_->PreTranslateMessage(hostChild_, &msg));
  EXPECT_TRUE(side_.offered.empty());
}

TEST_F(AddinApp, WithoutAPortOnlyTheWindowsAreAsked) {
  CFyxAddin bare;
  CAddinApp app(&bare);
  CreateModuleWindowIn(hostTop_);
  side_.busy = true;
  MSG msg;
  msg.hwnd = module_.m_hWnd;
  msg.message = WM_LBUTTONDOWN;
  EXPECT_FALSE(app.PreTranslateMessage(&msg));
  EXPECT_EQ(module_.seen, 1);
  EXPECT_EQ(side_.activity, 0);
  EXPECT_TRUE(side_.offered.empty());
  g_bExit = 0;
}

TEST_F(AddinApp, ModuleHasItsOwnStateAndStringTable) {
  AFX_MODULE_STATE* state = AfxGetStaticModuleState();
  EXPECT_NE(state, AfxGetProcessModuleState());
  EXPECT_EQ(state->m_pCurrentWinApp, &TheApp());
  EXPECT_EQ(TheApp().m_pAddin, &TheApp().m_addin);
  EXPECT_EQ(GetCurrentStringTable(), &TheApp().m_strings);
  EXPECT_STREQ(TheApp().m_strings.GetName(), "noname");
}

TEST_F(AddinApp, FailedLibraryChecksShowTheirMessageBoxWhileTheModuleRuns) {
  fyx::ui::ClearRecordedMessageBoxes();
  clibVerifyFailed("unit.cpp", 12, "pNode");
  const auto shown = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "CLIBVERIFY");
  EXPECT_EQ(shown[0].text, "FILE:unit.cpp LINE:12 EXCEPTION: pNode");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(shown[0].owner, nullptr);

  // After the exit a failed check shows nothing.
  TheApp().ExitInstance();
  fyx::ui::ClearRecordedMessageBoxes();
  testing::internal::CaptureStderr();
  clibVerifyFailed("unit.cpp", 13, "pNode");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  TheApp().InitInstance();
}

TEST_F(AddinApp, ExitStopsTheModuleLogsAndReleasesTheStringTable) {
  const std::string logs = (folder_ / "logs").string() + "/";
  std::filesystem::create_directories(logs);
  char savedPath[kLogPathSize];
  std::memcpy(savedPath, g_szLogPath, sizeof savedPath);
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", logs.c_str());
  const int savedTrace = g_bTraceLog;
  g_bTraceLog = 1;

  CAddinFyxApp& app = TheApp();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(g_bExit, 1);
  EXPECT_EQ(GetCurrentStringTable(), nullptr);
  std::string text;
  for (const auto& f : std::filesystem::directory_iterator(logs)) {
    std::ifstream in(f.path());
    std::stringstream ss;
    ss << in.rdbuf();
    text += ss.str();
  }
  // The exit text is written in the host's code page.
  EXPECT_NE(text.find("AddinFyx "), std::string::npos);

  app.InitInstance();  // the other tests need the table again
  EXPECT_EQ(GetCurrentStringTable(), &app.m_strings);
  g_bTraceLog = savedTrace;
  std::memcpy(g_szLogPath, savedPath, sizeof savedPath);
}

}  // namespace
