// The module's add-in object on the simulated host, logged in through the
// real login, with stand-in workers put into the worker slots (the account
// workers themselves are not part of these tests), a window on the test
// thread that workers send to, and the day's trace log read back.
//
// Each test leaves the module logged out and stopped: ShutDownAccounts ends
// whatever login period is still open, then the process-wide state is reset.
#pragma once

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/helper_registration.h"
#include "core/logout.h"
#include "core/worker_slots.h"
#include "host/helper_names.h"
#include "hostsim/helper_base.h"
#include "hostsim/module_harness.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/panel_windows.h"
#include "services/trace_log.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace logout_test {

inline CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
inline IAddin* ModuleObject() { return Module(); }

// A stand-in worker: polls the stop flag like the account workers do; while
// Hold() is set it does not end even when the flag is up.
inline std::atomic<int>& Hold() {
  static std::atomic<int> hold{0};
  return hold;
}
inline UINT PollingWorker(void*) {
  while (!g_bExit || Hold()) Sleep(100);
  return 0;
}

// A stand-in worker that, on seeing the stop flag, finishes its step with a
// synchronous send to a panel on the user-interface thread.
constexpr UINT kPanelPing = WM_USER + 777;
struct SendingWorkerArgs {
  HWND panel = nullptr;
  std::atomic<LRESULT> answer{0};
};
inline UINT SendingWorker(void* p) {
  auto* args = static_cast<SendingWorkerArgs*>(p);
  while (!g_bExit) Sleep(100);
  args->answer = SendMessage(args->panel, kPanelPing, 0, 0);
  return 0;
}

// The messages the test thread's windows received, in order.
struct Received {
  HWND window;
  UINT message;
};
inline std::vector<Received>& Inbox() {
  static std::vector<Received> inbox;
  return inbox;
}
// The account-state notices a panel handled: the record's logged-in flag then.
inline std::vector<int>& StateNotices() {
  static std::vector<int> notices;
  return notices;
}
inline LRESULT RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPanelPing) return 42;
  if (msg == WM_ACCOUNT_STATE) StateNotices().push_back(reinterpret_cast<ClientInfo*>(wp)->bLoggedIn);
  if (msg >= WM_USER) {
    Inbox().push_back({h, msg});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}
inline const char* WindowClass() {
  static const bool once = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "LogoutTestWindow";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "LogoutTestWindow";
}

class LogoutFixture : public ::testing::Test {
 public:
  LogoutFixture() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();
    ResetProcessState();
    folder_ = fyxtest::TestFolder("core_logout_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    Host().CommonProfile().SetValue("ROOT/Common/Debug", "Log", "1");  // trace on at the first login
    EXPECT_TRUE(harness_->Initialise());
  }

  ~LogoutFixture() override {
    Hold() = 0;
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

  // An account of its own user, or of user when given.
  hostsim::SimClient* AddAccount(const std::string& id, const std::string& user = "", int kind = 1) {
    hostsim::AccountSetup setup;
    setup.userId = user.empty() ? "u" + id : user;
    setup.accountId = id;
    setup.kind = kind;
    return Host().AddAccount(setup);
  }

  // A logged-in account of its own user, and its record.
  hostsim::SimClient* LogIn(const std::string& id, ClientInfo** rec) {
    hostsim::SimClient* c = AddAccount(id);
    harness_->Login(c);
    *rec = RecordOf(c);
    return c;
  }

  // Accounts a and b of their own users, both logged in.
  struct Pair {
    hostsim::SimClient* a = nullptr;
    hostsim::SimClient* b = nullptr;
    ClientInfo* ra = nullptr;
    ClientInfo* rb = nullptr;
    bool ok() const { return ra && rb; }
  };
  Pair LogInTwo(const std::string& a = "A1", const std::string& b = "B1") {
    Pair p;
    p.a = LogIn(a, &p.ra);
    p.b = LogIn(b, &p.rb);
    return p;
  }

  static ClientInfo* RecordOf(hostsim::SimClient* c) {
    ScopedLock lock(AccountRegistryLock);
    auto it = ClientMap.find(ClientMapKey(c->Token().c_str(), c->AccountId().c_str()));
    return it == ClientMap.end() ? nullptr : it->second;
  }

  // The host's logout event, as the host calls it.
  void Logout(hostsim::SimClient* c) { harness_->Logout(c); }

  // The n-th worker slot whose worker is not built, for the stand-ins: the
  // login starts nothing into it and it holds no real worker.
  static WorkerSlot StandInSlot(int n = 0) {
    for (int i = 0; i < kWorkerSlotCount; ++i)
      if (!WorkerStartOf(static_cast<WorkerSlot>(i)).pfnProc && n-- == 0) return static_cast<WorkerSlot>(i);
    ADD_FAILURE() << "every worker is built: give the stand-ins slots of their own";
    return kPairedOrderSlot;
  }

  static size_t Parked() {
    ScopedLock lock(LogoutMapLock);
    return LogoutMap.size();
  }
  static bool IsParked(const ClientInfo* rec) {
    ScopedLock lock(LogoutMapLock);
    for (const auto& [key, r] : LogoutMap)
      if (r == rec) return true;
    return false;
  }

  Thread* StartWorker(THREAD_PROC proc, void* arg = nullptr) {
    Thread* t = BeginThread(proc, arg);
    EXPECT_NE(t, nullptr);
    addin_->bWorkersStopped = 0;
    return t;
  }

  HWND Window() {
    HWND h = CreateWindowEx(0, WindowClass(), "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    windows_.push_back(h);
    return h;
  }

  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  int StateResets() const {
    int n = 0;
    for (const auto& s : harness_->Port().StateValues())
      if (s.id == 4 && s.value == 0) ++n;
    return n;
  }

  // The messages of today's main trace log (kept in code page 936), without
  // their time stamps.
  static std::vector<std::string> TraceLines() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::ifstream in(TraceLogFileName("", today), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(FromCp936(line.size() > 13 ? line.substr(13) : line));
    }
    return lines;
  }

 private:
  static void ResetProcessState() {
    g_bExit = 0;
    g_bTraceLog = 0;
    g_bHostDisabled = 0;
    g_bOrderSync = 0;
    g_nFillsPeriod = -1;
    g_nFundsPeriod = -1;
    g_nShowAnswerTime = -1;
    AllAccountsMode = 0;
    g_bPresetWorkerStarted = 0;
    g_bPairedOrdersLoaded = 0;
    g_pCurClient = nullptr;
    YtdPanelWnd = nullptr;
    g_hVipPanelWnd = nullptr;
    QhYmdPanelWnd = nullptr;
    std::memset(g_szHomePath, 0, sizeof g_szHomePath);
    std::memset(g_szLogPath, 0, sizeof g_szLogPath);
    Inbox().clear();
    StateNotices().clear();
    ScopedLock lock(PanelWindowLock);
    PanelWindowTable = {};
  }

 protected:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  std::vector<HWND> windows_;
};

}  // namespace logout_test
