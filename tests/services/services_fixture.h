// A simulated host in a folder of its own on the virtual clock (UTC+8), with
// one logged-in account, that a test can restart on the same folder to read
// back what was committed to the profile files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "tests/test_folder.h"

namespace services_test {

inline std::int64_t LocalMs(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, s) * 1000 + ms;
}

template <class T, class Index>
void FreeRecords(std::list<T*>& list, Index& index) {
  for (T* r : list) delete r;
  list.clear();
  index.clear();
}

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() : zone_(480), clock_(LocalMs(2026, 12, 28, 9, 30, 0)) {
    folder_ = fyxtest::TestFolder("services_");
    std::filesystem::remove_all(folder_);
    g_bExit = 0;
    Start();
  }
  ~HostFixture() override {
    g_bExit = 0;
    Stop();
    std::filesystem::remove_all(folder_);
  }

  // A new host on the same folder: profiles come back from their files.
  void Restart() {
    Stop();
    Start();
  }

  void Start() {
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.funds = 100000;
    client_ = host_->AddAccount(setup);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    rec_ = NewClientInfo();
    rec_->pPort = port_.get();
    rec_->szToken = client_->Token();
    rec_->szAccountId = "A1";
    rec_->bLoggedIn = 1;
  }

  void Stop() {
    if (rec_ != nullptr) {
      FreeRecords(rec_->YmdList, rec_->YmdIndex);
      FreeRecords(rec_->ZyzsList, rec_->ZyzsIndex);
      FreeRecords(rec_->CwclList, rec_->CwclIndex);
      FreeRecords(rec_->GfLockList, rec_->GfLockIndex);
      FreeRecords(rec_->TlWtList, rec_->TlWtMap);
      for (FsWtEntry* e : rec_->ReverseWtList) delete e;
      rec_->ReverseWtList.clear();
      DeleteClientInfo(rec_);
      rec_ = nullptr;
    }
    port_.reset();
    host_.reset();
  }

  hostsim::SimXmlProfile& AccountProfile() { return client_->User()->Profile(); }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
};

}  // namespace services_test
