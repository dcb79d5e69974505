// The module's add-in object on the simulated host, with recording stand-ins
// for the host helpers the login and the helper registration call, panel
// windows that record the account-state notice, and the day's trace log
// read back to see which workers a login tried to start.
//
// Each test leaves the module logged out and stopped: the harness logs out
// what the host logged in, the add-in's shut-down what a test logged in
// itself; the fixture then checks that no worker and no record is left.
#pragma once

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/request_layer.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/helper_registration.h"
#include "core/logout.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "hostsim/helper_base.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/panel_windows.h"
#include "services/trace_log.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace login_test {

// "PushHelper": what it was handed to register and to withdraw.
struct PushRecorder final : hostsim::SimHelperBase<> {
  std::vector<INT_PTR> registered, withdrawn;
  INT_PTR CallService(INT_PTR a, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    registered.push_back(a);
    return 0;
  }
  INT_PTR CallService27(INT_PTR a, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    withdrawn.push_back(a);
    return 0;
  }
};

// The module's service object as the host hands it out.
struct ServiceObject final : hostsim::SimHelperBase<> {};

// "KrVipHelper": writes a display name per account id.
struct VipNames final : hostsim::SimHelperBase<> {
  std::map<std::string, std::string> names;
  INT_PTR CallService29(INT_PTR client, INT_PTR buffer, INT_PTR, INT_PTR, INT_PTR) override {
    auto it = names.find(reinterpret_cast<IKrClient*>(client)->GetAccountId());
    if (it != names.end()) std::strcpy(reinterpret_cast<char*>(buffer), it->second.c_str());
    return it != names.end();
  }
};

// "DorvaGN.FN79": the inputs it was given (the next paired-order number).
struct PairedNumberService final : hostsim::SimHelperBase<> {
  std::vector<int> inputs;
  INT_PTR CallService(INT_PTR in, INT_PTR size, INT_PTR out, INT_PTR, INT_PTR) override {
    if (size == sizeof(int) && out) inputs.push_back(*reinterpret_cast<const int*>(in));
    return TRUE;
  }
};

// A panel's account-state notices, as each was handled.
struct Notice {
  HWND window;
  ClientInfo* rec;
  int loggedIn;
};
inline std::vector<Notice>& Notices() {
  static std::vector<Notice> seen;
  return seen;
}
// Panels that close (leave the table) when they hear of an account.
inline std::set<HWND>& Leavers() {
  static std::set<HWND> leavers;
  return leavers;
}

inline LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACCOUNT_STATE) {
    auto* rec = reinterpret_cast<ClientInfo*>(wp);
    Notices().push_back({h, rec, rec->bLoggedIn.load()});
    if (Leavers().count(h)) UnregisterPanelWindow(h);
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

inline const char* PanelClass() {
  static const bool once = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = "LoginTestPanel";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "LoginTestPanel";
}

inline CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
inline IAddin* ModuleObject() { return Module(); }

class LoginFixture : public ::testing::Test {
 public:
  LoginFixture() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();
    ResetProcessState();
    folder_ = fyxtest::TestFolder("core_login_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    Host().CommonProfile().SetValue("ROOT/Common/Debug", "Log", "1");  // trace on at the first login
    Port().RegisterHelper(host::kHelperPush, &push_);
    Port().RegisterHelper(host::kHelperFyx, &service_);
    Port().RegisterHelper(host::kHelperVip, &vip_);
  }

  ~LoginFixture() override {
    harness_->Shutdown();
    ShutDownAccounts(*addin_);  // what the host did not log out (a test's own OnLogin)
    ExpectAllStopped();
    for (HWND h : panels_)
      if (IsWindow(h)) DestroyWindow(h);
    addin_.reset();
    harness_.reset();
    Module() = nullptr;
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  hostsim::SimHost& Host() { return harness_->Host(); }
  hostsim::SimPort& Port() { return harness_->Port(); }

  // The host offers paired orders (connect.cfg); before Initialise.
  void OfferPairedOrders() {
    std::FILE* f = std::fopen((Host().HomePath() + "connect.cfg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("[VERSION]\r\nHasTl=2\r\n", f);
    std::fclose(f);
    Port().RegisterHelper("DorvaGN.FN79", &pairedNumbers_);
  }

  // An account of its own user; userMode "" leaves field 7024 unset.
  hostsim::SimClient* AddAccount(const std::string& id, const std::string& userMode = "",
                                 std::map<int, int> params = {}, const std::string& field7015 = "",
                                 int kind = 1) {
    hostsim::AccountSetup setup;
    setup.userId = "u" + id;
    setup.accountId = id;
    setup.kind = kind;
    setup.params = std::move(params);
    if (!userMode.empty()) setup.userFields[host::kUserFieldUserMode] = userMode;
    if (!field7015.empty()) setup.userFields[host::kUserFieldAllAccountsMode] = field7015;
    return Host().AddAccount(setup);
  }

  static ClientInfo* RecordOf(hostsim::SimClient* c) {
    ScopedLock lock(AccountRegistryLock);
    auto it = ClientMap.find(ClientMapKey(c->Token().c_str(), c->AccountId().c_str()));
    return it == ClientMap.end() ? nullptr : it->second;
  }

  HWND Panel(int active, bool leaves = false) {
    HWND h = CreateWindowEx(0, PanelClass(), "panel", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    panels_.push_back(h);
    RegisterPanelWindow(h, active);
    if (leaves) Leavers().insert(h);
    return h;
  }

  // How often each worker's start was tried and found the worker unbuilt.
  static std::map<std::string, int> UnbuiltStarts() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::map<std::string, int> count;
    std::FILE* f = std::fopen(TraceLogFileName("", today).c_str(), "rb");
    if (!f) return count;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
      const char* w = std::strstr(line, "worker ");
      if (!w || !std::strstr(line, "is not built yet")) continue;
      const char* name = w + 7;
      count[std::string(name, std::strcspn(name, " "))]++;
    }
    std::fclose(f);
    return count;
  }

  int StateResets() const {
    int n = 0;
    for (const auto& s : harness_->Port().StateValues())
      if (s.id == 4 && s.value == 0) ++n;
    return n;
  }

 private:
  // What the logouts must have left: no worker, no record anywhere.
  void ExpectAllStopped() {
    EXPECT_EQ(g_pOrderAnswerThread, nullptr);
    for (Thread* t : addin_->m_pWorkers) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(addin_->bWorkersStopped, 1);
    {
      ScopedLock lock(AccountRegistryLock);
      EXPECT_TRUE(ClientMap.empty());
      EXPECT_TRUE(AccountRegistry.empty());
    }
    ScopedLock lock(LogoutMapLock);
    EXPECT_TRUE(LogoutMap.empty());
  }

  static void ResetProcessState() {
    g_bExit = 0;
    g_bHasTl = 0;
    g_bTraceLog = 0;
    g_nQueryOnlyMode = 0;
    g_bPresetWorkerStarted = 0;
    g_bTipListReopen = 0;
    RefreshOnNextLogin = 0;
    AllAccountsMode = 0;
    g_bMonitorWake = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    g_tWorkersStarted = 0;
    g_nFirstAccountKind = 0;
    SetAnswerRoutes({});
    std::memset(g_szHomePath, 0, sizeof g_szHomePath);
    std::memset(g_szLogPath, 0, sizeof g_szLogPath);
    ScopedLock lock(PanelWindowLock);
    PanelWindowTable = {};
    Notices().clear();
    Leavers().clear();
  }

 protected:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  PushRecorder push_;
  ServiceObject service_;
  VipNames vip_;
  PairedNumberService pairedNumbers_;
  std::vector<HWND> panels_;
};

inline INT_PTR Word(IHelper* h) { return host::AsWord(h); }

}  // namespace login_test
