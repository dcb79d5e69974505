// One logged-in account on the simulated host, made fresh for each fuzz
// input and torn down after it, as the account tests make theirs: virtual
// clock on a Monday morning (UTC+8), account A1 of user u1 with two
// securities, the module's string table current, a ClientInfo filled as the
// login fills it, and every list, answer and cache emptied again at the end
// so that nothing leaks from one input to the next.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accounts/account_exit.h"
#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "accounts/request_layer.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_job.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "tessel/mlang/mlang.h"

namespace fuzz_host {

inline std::int64_t MondayMorningMs() {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(2026, 12, 28, 9, 30, 0) * 1000;
}

// The process-wide state the account layer reads, back to its start.
inline void ResetGlobals() {
  g_bExit = 0;
  g_bFillsWake = 0;
  g_bFundsWake = 0;
  g_bMonitorWake = 0;
  g_nFillsPeriod = -1;
  g_nFundsPeriod = -1;
  AllAccountsMode = 0;
  Query1122Slot = 0;
  OrdersRefreshFlag = 0;
  g_nShowAnswerTime = -1;
  g_hVipPanelWnd = nullptr;
  SetAnswerRoutes(AnswerRoutes{});
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry.clear();
    ClientMap.clear();
    g_pCurClient = nullptr;
  }
  {
    ScopedLock lock(AnswerRegistryLock);
    for (auto& [key, info] : AnswerRegistry) {
      if (!info || key.starts_with("W")) continue;  // also under its "%u" key
      if (info->pJob) info->pJob->Release();
      delete info;
    }
    AnswerRegistry.clear();
  }
  ScopedLock lock(SecurityTypeCacheLock);
  SecurityTypeCache.clear();
}

// A folder per process, for the host's files.
inline const std::filesystem::path& Folder(const char* prefix) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(std::random_device{}()));
  return folder;
}

class AccountHost {
 public:
  explicit AccountHost(const char* prefix) : zone_(480), clock_(MondayMorningMs()) {
    ResetGlobals();
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    folder_ = Folder(prefix);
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
  ~AccountHost() {
    g_bExit = 0;
    for (ClientInfo* r : records_) FreeContents(r);
    ResetGlobals();
    for (ClientInfo* r : records_) DeleteClientInfo(r);
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }
  AccountHost(const AccountHost&) = delete;
  AccountHost& operator=(const AccountHost&) = delete;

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
    if (auto acct = host_->Broker().Account(client->AccountId())) {
      for (const auto& code : acct->codes) {
        GddmRow& row = r->Gddms[r->GddmRowCount++];
        row.nzhlb = static_cast<SHORT>(code.accountClass);
        std::snprintf(row.gddm, sizeof row.gddm, "%s", code.gddm.c_str());
      }
    }
    return r;
  }

  // An order cached as from its order answer: open, nothing filled.
  WtRecord* CacheOrder(const char* wtbh, int qty, const char* code = "600000") {
    WtInfo i;
    std::snprintf(i.wtbh, sizeof i.wtbh, "%s", wtbh);
    std::snprintf(i.zqdm, sizeof i.zqdm, "%s", code);
    i.wtsl = qty;
    i.wtjg = 10.0;
    i.zhlb = 1;
    return AddWtToCache(rec_, &i);
  }

  // An answered query of function whose rows are given, as the host keeps it.
  IKrJob* Answered(WORD function, hostsim::SimAnswer answer) {
    auto* job = new hostsim::SimJob(host_->Requests(), client_);
    job->SetFunction(function);
    job->SetAnswer(std::move(answer));
    job->MarkAnswered();
    return job;
  }
  // The same answer put in the host's query cache for slot -1, where the
  // funds and holdings parse looks for it.
  void CacheAnswer(WORD function, hostsim::SimAnswer answer) {
    IKrJob* job = Answered(function, std::move(answer));
    port_->SetCachedJob(FyxCacheName(rec_->szToken.c_str(), function, -1).c_str(), job, 0);
    job->Release();
  }

  hostsim::SimHost& Host() { return *host_; }
  hostsim::SimPort& Port() { return *port_; }
  ClientInfo* Rec() { return rec_; }

 private:
  static void FreeContents(ClientInfo* r) {
    ResetAccountQueryState(r);
    for (YmdInfo* y : r->YmdList) delete y;
    r->YmdList.clear();
    r->YmdIndex.clear();
    for (ZyzsInfo* z : r->ZyzsList) delete z;
    r->ZyzsList.clear();
    r->ZyzsIndex.clear();
    for (GfLockInfo* g : r->GfLockList) delete g;
    r->GfLockList.clear();
    r->GfLockIndex.clear();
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

}  // namespace fuzz_host
