// The configuration readers on a module initialised with the simulated host:
// one folder per test (ctest runs the tests side by side), a virtual clock,
// and records made as the login would make them before the readers run.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "services/sys_settings.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace config_test {

inline CFyxAddin*& ModuleSlot() {
  static CFyxAddin* module = nullptr;
  return module;
}
inline IAddin* ModuleObject() { return ModuleSlot(); }

using Attributes = std::map<std::string, std::string>;

class ConfigReaders : public ::testing::Test {
 public:
  ConfigReaders() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();  // the module's string table
    g_bExit = 0;
    folder_ = fyxtest::TestFolder("core_config_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    ModuleSlot() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
  }
  ~ConfigReaders() override {
    for (ClientInfo* rec : records_) DeleteClientInfo(rec);
    harness_->Shutdown();
    addin_.reset();
    harness_.reset();
    ModuleSlot() = nullptr;
    g_bHasTl = 0;
    std::filesystem::remove_all(folder_);
  }

  // Initialises the module under an edition number of the host.
  void Start(int edition = 0) {
    harness_->Port().SetEdition("sim", edition);
    ASSERT_TRUE(harness_->Initialise());
  }

  hostsim::SimHost& Host() { return harness_->Host(); }

  // An account of that kind whose login information holds these
  // ROOT/Configs values ("SECTION/KEY" -> Val); none: no Configs node.
  hostsim::SimClient* AddAccount(int kind, std::map<std::string, std::string> configs = {},
                                 const std::string& accountId = "A1") {
    hostsim::AccountSetup setup;
    setup.userId = "u" + accountId;
    setup.accountId = accountId;
    setup.kind = kind;
    setup.configs = std::move(configs);
    return Host().AddAccount(setup);
  }

  // A Configs node without keys.
  static void AddEmptyConfigs(hostsim::SimClient* client) { client->LoginInfo().CreatePath("ROOT/Configs", 2, 2); }

  // A zeroed record of the client's account with the kind the login read.
  ClientInfo* Record(hostsim::SimClient* client, int kind) {
    ClientInfo* rec = NewClientInfo();
    records_.push_back(rec);
    rec->nKind = kind;
    rec->szToken = client ? client->Token() : "no-such-token";
    return rec;
  }

  // Replaces the account's shareholder rows by these Value elements.
  static void SetGddmValues(hostsim::SimClient* client, const std::vector<Attributes>& rows) {
    hostsim::SimXmlProfile& p = client->LoginInfo();
    XmlNode values = p.CreatePath("ROOT/Gddms/Values", 2, 2);
    p.RemoveChildren(values, nullptr);
    for (const Attributes& row : rows) {
      XmlNode v = p.AddNode(values, "Value", 2, 8 | 2);
      for (const auto& [key, value] : row) p.SetAttribute(v, key.c_str(), value.c_str());
    }
  }

  // A settings value in the host's system profile (ROOT/SysSet/<section>@key).
  void SetSysSet(const std::string& section, const std::string& key, const std::string& value) {
    Host().SystemProfile().SetValue("ROOT/SysSet/" + section, key, value);
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  std::vector<ClientInfo*> records_;
};

}  // namespace config_test
