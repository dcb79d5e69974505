// The desk of the warrant panel's benchmarks: the module on the simulated
// host, on the virtual clock, with one account logged in and the warrant
// panel open on it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "accounts/account_registry.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"

namespace warrant_bench {

inline CFyxAddin*& Module() {
  static CFyxAddin* module = nullptr;
  return module;
}
inline IAddin* ModuleObject() { return Module(); }

class WarrantDesk {
 public:
  // folder: the simulation folder's name under the temporary directory;
  // addStocks lists the bench's own securities before the account logs in.
  WarrantDesk(const char* folder, const std::function<void(hostsim::SimHost&)>& addStocks)
      : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    host.AddStock("580026", "江铜CWB1", 1.234, 1);
    if (addStocks) addStocks(host);
    hostsim::AccountSetup setup;
    setup.accountId = "100001";
    setup.userId = "u100001";
    setup.funds = 1000000;
    client_ = host.AddAccount(setup);
    harness_->Login(client_);
    harness_->SetActive(client_);
    fyx::ui::PumpFor(500);
    rec_ = CurrentAccount();
    panel_ = std::make_unique<CQzHQksDlg>(addin_.get(), nullptr);
    panel_->Create(qz::kDialogId, CWnd::FromHandle(side_->GetMainWnd()));
    panel_->ShowWindow(SW_SHOW);
    fyx::ui::PumpFor(500);
  }
  // Not torn down: see DeskOnce.

  CQzHQksDlg& Panel() { return *panel_; }
  ClientInfo* Account() { return rec_; }
  hostsim::SimModuleHarness& Harness() { return *harness_; }

 private:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
  std::unique_ptr<CQzHQksDlg> panel_;
};

// One desk for the process. Its workers would still be running while the
// process's statics are destroyed, so the process ends from an exit
// handler, after the results are out, without destroying anything.
template <class Desk>
Desk& DeskOnce() {
  static Desk* desk = [] {
    auto* d = new Desk();
    std::atexit([] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
    return d;
  }();
  return *desk;
}

}  // namespace warrant_bench
