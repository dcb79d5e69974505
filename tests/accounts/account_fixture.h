// An account record on the simulated host (virtual clock, UTC+8, a Monday
// morning): account A1 with funds, two securities, the module's string
// table current, and a ClientInfo filled as login would fill it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/request_layer.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "tessel/mlang/mlang.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace accounts_test {

using hostsim_test::MondayMorningMs;

// Resets the process-wide state the account layer reads.
inline void ResetGlobals() {
  g_bExit = 0;
  g_bFillsWake = 0;
  g_bFundsWake = 0;
  g_bMonitorWake = 0;
  g_nFillsPeriod = -1;
  g_nFundsPeriod = -1;
  AllAccountsMode = 0;
  Query1122Slot = 0;
  SetAnswerRoutes(AnswerRoutes{});
  ScopedLock lock(AccountRegistryLock);
  AccountRegistry.clear();
  ClientMap.clear();
  g_pCurClient = nullptr;
}

class AccountFixture : public ::testing::Test {
 protected:
  AccountFixture() : zone_(480), clock_(MondayMorningMs()) {
    ResetGlobals();
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    folder_ = fyxtest::TestFolder("accounts_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    host_->AddStock("600000", "浦发银行", 10.00, 1);
    host_->AddStock("000001", "平安银行", 12.00, 0);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.funds = 100000;
    client_ = host_->AddAccount(setup);
    rec_ = MakeRecord(client_);
  }
  ~AccountFixture() override {
    for (ClientInfo* r : records_) DeleteClientInfo(r);
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    ResetGlobals();
  }

  // A logged-in, connected record of client on the new query set.
  ClientInfo* MakeRecord(hostsim::SimClient* client) {
    ClientInfo* r = NewClientInfo();
    records_.push_back(r);
    r->pPort = port_.get();
    r->szToken = client->Token();
    r->szAccountId = client->AccountId();
    r->szRequestAccount = client->AccountId();
    r->szUserKey = client->User()->GetUserKey();
    r->nKind = 1;
    r->bLoggedIn = 1;
    r->bReady = 1;
    r->nFillsQueryState = 4;
    r->nFundsQueryState = 4;
    r->nFundsFunc = 250;
    r->nHoldingsFunc = 252;
    r->nOrdersFunc = 254;
    r->nFillsFunc = 256;
    r->nPositionField = 169;
    r->nCol146State = 1;
    r->bCancelInFills = 1;
    auto acct = host_->Broker().Account(client->AccountId());
    if (acct) {
      for (const auto& code : acct->codes) {
        GddmRow& row = r->Gddms[r->GddmRowCount++];
        row.nzhlb = static_cast<SHORT>(code.accountClass);
        std::snprintf(row.gddm, sizeof row.gddm, "%s", code.gddm.c_str());
      }
    }
    return r;
  }

  // Places an order at the broker on A1 (directly, not through the module).
  std::string BrokerOrder(int direction, const std::string& code, const std::string& price, long long qty) {
    namespace f = host::field;
    hostsim::SimRow r = {{f::kAccountId, "A1"}, {f::kDirection, std::to_string(direction)}, {f::kCode, code},
                         {f::kPrice, price}, {f::kQuantity, std::to_string(qty)}};
    hostsim::SimAnswer a = host_->Broker().Execute(host::fn::kOrder, r, "A1");
    return a.rows.empty() ? std::string() : a.rows[0][f::kOrderNumber];
  }

  std::vector<hostsim::SentRequest> SentOf(WORD function) const {
    std::vector<hostsim::SentRequest> out;
    for (auto& s : host_->Requests().Sent())
      if (s.function == function) out.push_back(s);
    return out;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable strings_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
  std::vector<ClientInfo*> records_;
};

}  // namespace accounts_test
