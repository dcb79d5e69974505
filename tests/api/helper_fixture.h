// The module initialised on the simulated host, with the service object
// "KrFyxHelper" as another add-in gets it (IAddinPort::GetHelper), accounts
// logged in through the host's events, plain windows standing in the panel
// handles of module/globals.h that keep what is posted to them, and the
// debugger output kept for reading. On the virtual clock.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/push_data_worker.h"
#include "api/fyx_helper.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/logout.h"
#include "host/helper_names.h"
#include "host/push_records.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/files/debug_output.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace helper_test {

// What a stand-in panel window was posted, in arrival order over all of them.
struct Posted {
  HWND window;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
inline std::vector<Posted>& PostedMessages() {
  static std::vector<Posted> seen;
  return seen;
}
inline LRESULT StandInProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER) {
    PostedMessages().push_back({h, msg, wp, lp});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}
inline const char* StandInClass() {
  static const bool once = [] {
    WNDCLASS wc = {};
    wc.lpfnWndProc = StandInProc;
    wc.lpszClassName = "HelperTestPanel";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "HelperTestPanel";
}

inline CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
inline IAddin* ModuleObject() { return Module(); }

class HelperFixture : public ::testing::Test {
 public:
  HelperFixture() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();
    ResetProcessState();
    folder_ = fyxtest::TestFolder("api_helper_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    hostsim::SimHostWindows::Install(harness_->Port());
    Host().CommonProfile().SetValue("ROOT/Common/Debug", "Log", "1");  // trace on at the first login
    SetDebugOutputSink([this](std::string_view text) {
      std::lock_guard lk(debugMu_);
      debug_.append(text).append("\n");
    });
  }

  ~HelperFixture() override {
    SetDebugOutputSink({});
    harness_->Shutdown();
    ShutDownAccounts(*addin_);
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    addin_.reset();
    harness_.reset();
    Module() = nullptr;
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  hostsim::SimHost& Host() { return harness_->Host(); }
  hostsim::SimPort& Port() { return harness_->Port(); }

  // The module initialised, and the service object as another add-in asks
  // the host for it.
  IHelper* Start() {
    EXPECT_TRUE(harness_->Initialise());
    IHelper* h = Port().GetHelper(host::kHelperFyx);
    EXPECT_NE(h, nullptr);
    return h;
  }

  hostsim::SimClient* AddAccount(const std::string& id, int kind = 1) {
    hostsim::AccountSetup setup;
    setup.userId = "u" + id;
    setup.accountId = id;
    setup.kind = kind;
    return Host().AddAccount(setup);
  }
  ClientInfo* LogIn(hostsim::SimClient* c) {
    harness_->Login(c);
    ScopedLock lock(AccountRegistryLock);
    auto it = ClientMap.find(ClientMapKey(c->Token().c_str(), c->AccountId().c_str()));
    return it == ClientMap.end() ? nullptr : it->second;
  }

  // A plain window standing in a panel handle.
  HWND StandIn() {
    HWND h = CreateWindowEx(0, StandInClass(), "panel", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    windows_.push_back(h);
    return h;
  }
  // Serves what was posted to this thread's windows.
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  static host::PushRecord Record(int accountKind, const std::string& identity) {
    host::PushRecord r = {};
    r.size = 208;
    r.kind = accountKind;
    std::snprintf(r.identity, sizeof r.identity, "%s", identity.c_str());
    return r;
  }
  static INT_PTR Submit(IHelper* h, INT_PTR kind, const host::PushRecord* r, INT_PTR size = 208,
                        const host::PushOrderBlock* b = nullptr, INT_PTR blockSize = 0) {
    return h->Slot24(kind, reinterpret_cast<INT_PTR>(r), size, reinterpret_cast<INT_PTR>(b), blockSize);
  }

  // Lets the worker take every queued job and finish the last one (its
  // 10 ms pause on the virtual clock).
  static void Settle() {
    for (int i = 0; i < 10000 && PushJobCount() != 0; ++i) {
      fyx::ui::ServePendingSends();
      Sleep(1);
    }
    EXPECT_EQ(PushJobCount(), 0u);
    for (int i = 0; i < 30; ++i) {
      fyx::ui::ServePendingSends();
      Sleep(1);
    }
  }

  std::string DebugOutput() {
    std::lock_guard lk(debugMu_);
    return debug_;
  }
  static std::string TraceLog() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::FILE* f = std::fopen(TraceLogFileName("", today).c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
  }

 private:
  static void ResetProcessState() {
    g_bExit = 0;
    g_bTraceLog = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    g_nFillsPeriod = -1;
    g_nFundsPeriod = -1;
    RefreshOnNextLogin = 0;
    PushMode = 0;
    PushSeenFlag = 0;
    g_hQzPanel = nullptr;
    g_hZnjyPanel = nullptr;
    g_hVipPanelWnd = nullptr;
    {
      ScopedLock lock(PushJobLock);
      PushJobSequence = 0;
    }
    EmptyPushJobQueue();
    std::memset(g_szLogPath, 0, sizeof g_szLogPath);
    PostedMessages().clear();
  }

 protected:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  std::vector<HWND> windows_;
  std::mutex debugMu_;
  std::string debug_;
};

}  // namespace helper_test
