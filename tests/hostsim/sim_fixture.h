// A simulated host on the virtual clock (UTC+8, a Monday morning) in a
// fresh folder, with one account and two securities.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hostsim/sim_host.h"
#include "platform/kernel/clock.h"
#include "tests/test_folder.h"

namespace hostsim_test {

inline std::int64_t MondayMorningMs() {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(2026, 12, 28, 9, 30, 0) * 1000;
}

class SimFixture : public ::testing::Test {
 protected:
  SimFixture() : zone_(480), clock_(MondayMorningMs()) {
    folder_ = fyxtest::TestFolder("hostsim_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    host_->AddStock("600000", "浦发银行", 10.00, 1);
    host_->AddStock("000001", "平安银行", 12.00, 0);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.funds = 100000;
    client_ = host_->AddAccount(setup);
  }
  ~SimFixture() override {
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  hostsim::SimClient* client_ = nullptr;
};

}  // namespace hostsim_test
