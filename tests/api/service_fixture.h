// The numbered service functions as another add-in reaches them: the module
// on the simulated host (a full login, with the add-in's workers, on the
// virtual clock), two accounts of their own users, and Call, which runs the
// id's feature entry as the host does, calls slot 25 of the IHelper it hands
// out and releases it again.
//
// The accounts are defined but not logged in: LogIn() logs both in (A first)
// and makes A the host's active account. Trace logs are on from the first
// login, so LockLines() reads what the bodies wrote to the lock log.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/dorva_export.h"
#include "host/feature.h"
#include "host/helper.h"
#include "host/helper_calls.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"
#include "tests/core/login/login_fixture.h"
#include "tests/services/trace_lines.h"

namespace service_test {

class ServiceFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kIdA = "10001";
  static constexpr const char* kIdB = "20002";

  ServiceFixture() {
    AsyncWtRequested = 0;
    AnswerSubscribeFlag = 0;
  }
  ~ServiceFixture() override {
    SetServiceBodyHookForTests(nullptr);
    AsyncWtRequested = 0;
    AnswerSubscribeFlag = 0;
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    a_ = DefineAccount(kIdA, aParams_, aCodes_);
    b_ = DefineAccount(kIdB, bParams_, {});
  }

  // Host client parameters of A or B (e.g. {281, 1} for a credit account);
  // before SetUp, i.e. in a derived fixture's constructor.
  void SetParamsA(std::map<int, int> p) { aParams_ = std::move(p); }
  void SetParamsB(std::map<int, int> p) { bParams_ = std::move(p); }
  // A's shareholder codes (empty: the simulated host's defaults); before
  // SetUp.
  void SetCodesA(std::vector<hostsim::ShareholderCode> codes) { aCodes_ = std::move(codes); }

  void LogIn() {
    harness_->Login(a_);
    harness_->Login(b_);
    harness_->SetActive(a_);
  }

  // Runs the id's feature entry, slot 25 on the helper it gives, Release.
  // FALSE (and nothing called) when the module has no such entry.
  BOOL Call(const char* id, const void* in, int inLen, void* out, int* outLen) {
    IFeatureEntry* entry = Port().FindFeatureEntry(id);
    if (entry == nullptr) return FALSE;
    IFeature* made = nullptr;
    if (!entry->Execute(nullptr, nullptr, &made) || made == nullptr) return FALSE;
    auto* helper = reinterpret_cast<IHelper*>(made);
    const INT_PTR result = helper->CallService(host::AsWord(in), inLen, host::AsWord(out), host::AsWord(outLen), 0);
    helper->Release();
    return static_cast<BOOL>(result);
  }

  // The same through IAddinPort::GetHelper, as an add-in that keeps the
  // host's object (the port owns it and releases it at shut-down).
  BOOL CallViaPort(const char* id, const void* in, int inLen, void* out, int* outLen) {
    IHelper* helper = Port().GetHelper(id);
    if (helper == nullptr) return FALSE;
    return static_cast<BOOL>(
        helper->CallService(host::AsWord(in), inLen, host::AsWord(out), host::AsWord(outLen), 0));
  }

  ClientInfo* RecA() const { return RecordOf(a_); }
  ClientInfo* RecB() const { return RecordOf(b_); }

  static int PinCountOf(ClientInfo* rec) {
    ScopedLock lock(*rec->pPinLock);
    return rec->nPinCount;
  }

  // Today's lock log, messages only (time stamps cut), as UTF-8.
  static std::vector<std::string> LockLines() { return LogLines("lock"); }
  static std::vector<std::string> MainLines() { return LogLines(""); }
  static std::vector<std::string> ZhinfoLines() { return LogLines("zhinfo"); }

 protected:
  hostsim::SimClient* a_ = nullptr;
  hostsim::SimClient* b_ = nullptr;

 private:
  hostsim::SimClient* DefineAccount(const std::string& id, const std::map<int, int>& params,
                                    const std::vector<hostsim::ShareholderCode>& codes) {
    hostsim::AccountSetup setup;
    setup.codes = codes;
    setup.userId = "u" + id;
    setup.accountId = id;
    setup.funds = 100000;
    setup.params = params;
    return Host().AddAccount(setup);
  }

  static std::vector<std::string> LogLines(const char* topic) { return test_trace::TodaysLines(topic); }

  std::map<int, int> aParams_;
  std::map<int, int> bParams_;
  std::vector<hostsim::ShareholderCode> aCodes_;
};

}  // namespace service_test
