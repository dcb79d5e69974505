// The module's add-in object on a simulated host (virtual clock, UTC+8, a
// Monday morning, a fresh folder per test) for the account set-up and the
// fee rates: records are made as the login makes them and set up directly.
// Each test leaves the account maps empty, the process-wide periods unset
// and every record it made freed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "services/account_lists.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace setup_test {

inline CFyxAddin* g_module = nullptr;
inline IAddin* ModuleObject() { return g_module; }

inline void ResetPeriods() {
  g_nFillsPeriod = -1;
  g_nFundsPeriod = -1;
  g_nShowAnswerTime = -1;
}

class SetupFixture : public ::testing::Test {
 protected:
  SetupFixture() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();
    g_bExit = 0;
    ResetPeriods();
    folder_ = fyxtest::TestFolder("core_setup_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    g_module = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    // The configuration readers reach the host through the add-in's port.
    EXPECT_TRUE(harness_->Initialise());
  }
  ~SetupFixture() override {
    {
      ScopedLock lock(AccountRegistryLock);
      ClientMap.clear();
      AccountRegistry.clear();
    }
    for (ClientInfo* rec : records_) Free(rec);
    harness_->Shutdown();
    addin_.reset();
    harness_.reset();
    g_module = nullptr;
    g_bExit = 0;
    ResetPeriods();
    std::filesystem::remove_all(folder_);
  }

  hostsim::SimHost& Host() { return harness_->Host(); }

  hostsim::SimClient* AddAccount(const std::string& userId, const std::string& accountId, int kind = 1) {
    hostsim::AccountSetup account;
    account.userId = userId;
    account.accountId = accountId;
    account.kind = kind;
    return Host().AddAccount(account);
  }

  // A record as the login hands it to the set-up.
  ClientInfo* NewRecord(const std::string& token) {
    ClientInfo* rec = NewClientInfo();
    rec->pPort = &harness_->Port();
    rec->szToken = token;
    rec->bLoggedIn = 1;
    rec->bReady = 1;
    records_.push_back(rec);
    return rec;
  }

  ClientInfo* SetUp(hostsim::SimClient* client) {
    ClientInfo* rec = NewRecord(client->Token());
    addin_->SetUpAccount(rec);
    return rec;
  }

  // Enters a set-up record in ClientMap, as the login does next.
  void Enter(ClientInfo* rec) {
    ScopedLock lock(AccountRegistryLock);
    ClientMap[rec->szToken + rec->szRequestAccount] = rec;
  }

 private:
  static void Free(ClientInfo* rec) {
    for (YmdInfo* r : rec->YmdList) delete r;
    for (ZyzsInfo* r : rec->ZyzsList) delete r;
    for (CwclInfo* r : rec->CwclList) delete r;
    for (GfLockInfo* r : rec->GfLockList) delete r;
    g_nLockedHoldings -= rec->nGfLockCount.load();
    g_bAnyLockedHolding = g_nLockedHoldings.load() != 0 ? 1 : 0;
    DeleteClientInfo(rec);
  }

 protected:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  std::vector<ClientInfo*> records_;
};

}  // namespace setup_test
