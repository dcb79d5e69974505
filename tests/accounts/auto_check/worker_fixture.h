// A running account worker on the simulated host and the virtual clock:
// records entered in ClientMap as login leaves them (logged in today),
// trace logs on in the host's log folder, and the worker started on the
// test's request and stopped (g_bExit, bounded join) when the test ends.
// Shared by the auto-check and the remote-order worker tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"
#include "tests/accounts/account_fixture.h"

namespace accounts_test {

inline int TodayNumber() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

inline std::string FieldOf(const hostsim::SentRequest& s, int field) {
  auto it = s.fields.find(field);
  return it == s.fields.end() ? std::string() : it->second;
}

class WorkerFixture : public AccountFixture {
 protected:
  explicit WorkerFixture(THREAD_PROC proc) : proc_(proc) {
    std::filesystem::create_directories(host_->LogPath());
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    Enrol(rec_);
  }
  ~WorkerFixture() override {
    StopWorker();
    host_->Requests().ReleaseDropped();
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
  }

  // Logged in today and entered in the client map, as login leaves it.
  static void Enrol(ClientInfo* r) {
    r->nTradeDate = TodayNumber();
    ScopedLock lock(AccountRegistryLock);
    ClientMap[r->szToken] = r;
  }
  // A further broker account with its record, enrolled.
  ClientInfo* AddRecord(const std::string& accountId) {
    hostsim::AccountSetup setup;
    setup.userId = "u_" + accountId;
    setup.accountId = accountId;
    setup.funds = 100000;
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    Enrol(r);
    return r;
  }

  void StartWorker() {
    worker_ = BeginThread(proc_, &ClientMap);
    ASSERT_NE(worker_, nullptr);
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    EXPECT_TRUE(WaitForThread(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_bExit = 0;
  }

  // Sleeps on the platform clock in 1 ms steps until pred holds (false
  // after ms).
  static bool WaitUntil(const std::function<bool()>& pred, int ms = 10000) {
    for (int waited = 0; waited < ms; ++waited) {
      if (pred()) return true;
      Sleep(1);
    }
    return pred();
  }

  // Requests of function made for accountId.
  size_t SentFor(WORD function, const std::string& accountId = "A1") const {
    size_t n = 0;
    for (auto& s : host_->Requests().Sent())
      if (s.function == function && s.accountId == accountId) ++n;
    return n;
  }

  // Today's trace log of topic ("" for the general one), as UTF-8.
  std::string Log(const char* topic) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::ifstream in(TraceLogFileName(topic, st), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return FromCp936(s.str());
  }

  THREAD_PROC proc_;
  Thread* worker_ = nullptr;
};

}  // namespace accounts_test
