// The add-in's refresh event: what it asks the host to run, and when.
//
// Most tests call OnRefresh directly with chosen times on an add-in whose
// port holds stand-in entries for the tip commands, so a test sees each run
// and can act inside it as a command would. One test runs the loaded module
// through the simulated host's harness on the virtual clock.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/refresh_event.h"
#include "host/feature.h"
#include "hostsim/module_harness.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "platform/files/debug_output.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace {

struct WorkerStandIn : Thread {};

// A command entry of the host: counts its runs into a shared log and calls
// `inside` while it runs.
class StandInCommand final : public IFeatureEntry {
 public:
  StandInCommand(std::string id, std::vector<std::string>& log) : id_(std::move(id)), log_(log) {}
  int GetKind() override { return host::kFeatureCommand; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return id_.c_str(); }
  const char* GetTitle() override { return id_.c_str(); }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND, IFeature*, IFeature**) override {
    log_.push_back(id_);
    if (inside) inside();
    return TRUE;
  }
  std::function<void()> inside;

 private:
  std::string id_;
  std::vector<std::string>& log_;
};

void ResetRefreshState() {
  g_bExit = 0;
  g_bTipListReopen = 0;
  g_hTipListWnd = nullptr;
  YmdTipPrompt = -1;
  g_bHqTipBlocked = 1;
  AsyncWtRequested = 0;
}

std::filesystem::path TestFolder(const char* prefix) {
  auto folder = fyxtest::TestFolder(prefix);
  std::filesystem::remove_all(folder);
  return folder;
}

constexpr int kT0 = 1'800'000'000;  // a calendar time, seconds

class RefreshEvent : public ::testing::Test {
 protected:
  RefreshEvent()
      : zone_(480),
        clock_(hostsim_test::MondayMorningMs()),
        folder_(TestFolder("core_refresh_")),
        host_(folder_),
        port_(host_),
        tipList_("vips.tiplist", runs_),
        ymdTip_("vips.ymdtip", runs_),
        hqTip_("vips.hqtip", runs_) {
    TheApp().InitInstance();
    ResetRefreshState();
    addin_ = std::make_unique<CFyxAddin>();
    addin_->Initialise(&port_, 0, 0);
    // The module's own entries stay unknown to the port: these answer.
    port_.RegisterFeature(&tipList_);
    port_.RegisterFeature(&ymdTip_);
    port_.RegisterFeature(&hqTip_);
  }
  ~RefreshEvent() override {
    // A worker the event started (once the worker is built) ends here as at
    // the last logout; tests put their stand-ins back to null themselves.
    if (Thread* worker = addin_->m_pWorkers[kRemoteOrderSlot]) {
      g_bExit = 1;
      EXPECT_TRUE(WaitForThread(worker, 10'000));
      delete worker;
      addin_->m_pWorkers[kRemoteOrderSlot] = nullptr;
    }
    addin_.reset();
    ResetRefreshState();
    std::filesystem::remove_all(folder_);
  }

  // Every request of the event raised and due at time t.
  void RaiseEveryRequest(int t) {
    g_bTipListReopen = 1;
    addin_->tPresetWorkerStart = t - 5;
    YmdTipPrompt = 1;
    addin_->tQuoteTipClock = {1, t - 120};
    port_.SetQuotesConnected(false);
    AsyncWtRequested = 1;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  hostsim::SimHost host_;
  hostsim::SimPort port_;
  std::vector<std::string> runs_;
  StandInCommand tipList_, ymdTip_, hqTip_;
  std::unique_ptr<CFyxAddin> addin_;
};

using Runs = std::vector<std::string>;

TEST_F(RefreshEvent, StoppingModuleRunsNothingAndKeepsEveryRequest) {
  RaiseEveryRequest(kT0);
  g_bExit = 1;
  addin_->OnRefresh(kT0);
  EXPECT_EQ(runs_, Runs{});
  EXPECT_EQ(g_bTipListReopen, 1);
  EXPECT_EQ(YmdTipPrompt, 1);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0 - 120);
  EXPECT_EQ(addin_->m_pWorkers[kRemoteOrderSlot], nullptr);

  // Once running again, one call honours them all, in order.
  g_bExit = 0;
  addin_->OnRefresh(kT0);
  EXPECT_EQ(runs_, (Runs{"vips.tiplist", "vips.ymdtip", "vips.hqtip"}));
  EXPECT_EQ(g_bTipListReopen, 0);
  EXPECT_EQ(YmdTipPrompt, 0);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0);
}

TEST_F(RefreshEvent, StopDuringACommandSkipsTheStepsAfterIt) {
  // A command's modal loop may let the host's last logout through.
  RaiseEveryRequest(kT0);
  tipList_.inside = [] { g_bExit = 1; };
  addin_->OnRefresh(kT0);
  EXPECT_EQ(runs_, Runs{"vips.tiplist"});
  EXPECT_EQ(YmdTipPrompt, 1);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0 - 120);
  EXPECT_EQ(addin_->m_pWorkers[kRemoteOrderSlot], nullptr);
}

TEST_F(RefreshEvent, TipListWaitsASecondAndForTheOldWindowToGo) {
  g_bTipListReopen = 1;
  addin_->tPresetWorkerStart = kT0;
  addin_->OnRefresh(kT0);
  EXPECT_EQ(runs_, Runs{}) << "same second as the login";
  EXPECT_EQ(g_bTipListReopen, 1);

  g_hTipListWnd = reinterpret_cast<HWND>(0x1234);
  addin_->OnRefresh(kT0 + 1);
  EXPECT_EQ(runs_, Runs{}) << "the old tip list is still open";
  EXPECT_EQ(g_bTipListReopen, 1);

  g_hTipListWnd = nullptr;
  addin_->OnRefresh(kT0 + 1);
  EXPECT_EQ(runs_, Runs{"vips.tiplist"});
  EXPECT_EQ(g_bTipListReopen, 0);
  addin_->OnRefresh(kT0 + 2);
  EXPECT_EQ(runs_, Runs{"vips.tiplist"}) << "one run per request";
}

TEST_F(RefreshEvent, OneShotRequestsRaisedDuringTheirCommandAreHonouredNextCall) {
  g_bTipListReopen = 1;
  tipList_.inside = [] { g_bTipListReopen = 1; };  // the old list's window went meanwhile
  addin_->OnRefresh(kT0);
  EXPECT_EQ(g_bTipListReopen, 1);
  tipList_.inside = nullptr;
  addin_->OnRefresh(kT0);
  EXPECT_EQ(runs_, (Runs{"vips.tiplist", "vips.tiplist"}));
  EXPECT_EQ(g_bTipListReopen, 0);
}

TEST_F(RefreshEvent, PresetTipsRunOnlyWhenAskedAndOnlyOnce) {
  for (int state : {-1, 0}) {
    SCOPED_TRACE(state);
    YmdTipPrompt = state;
    addin_->OnRefresh(kT0);
    EXPECT_EQ(runs_, Runs{});
    EXPECT_EQ(YmdTipPrompt, state);
  }
  YmdTipPrompt = 1;
  // A worker that asks again while the tips run changes nothing: only -1 may
  // become 1.
  ymdTip_.inside = [] {
    int never = -1;
    YmdTipPrompt.compare_exchange_strong(never, 1);
  };
  addin_->OnRefresh(kT0);
  addin_->OnRefresh(kT0 + 1);
  EXPECT_EQ(runs_, Runs{"vips.ymdtip"});
  EXPECT_EQ(YmdTipPrompt, 0);
}

TEST_F(RefreshEvent, QuoteConnectionIsCheckedOnceAMinute) {
  addin_->tQuoteTipClock = {1, kT0};
  port_.SetQuotesConnected(true);
  addin_->OnRefresh(kT0 + 59);
  EXPECT_EQ(g_bHqTipBlocked, 1) << "no check before 60 s";
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0);

  addin_->OnRefresh(kT0 + 60);
  EXPECT_EQ(g_bHqTipBlocked, 0);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0 + 60);

  port_.SetQuotesConnected(false);
  addin_->OnRefresh(kT0 + 100);
  EXPECT_EQ(runs_, Runs{});
  addin_->OnRefresh(kT0 + 120);
  addin_->OnRefresh(kT0 + 121);
  EXPECT_EQ(runs_, Runs{"vips.hqtip"}) << "at most once a minute";
  EXPECT_EQ(g_bHqTipBlocked, 0) << "never blocked again";
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, kT0 + 120);
}

TEST_F(RefreshEvent, WhatOneQuoteCheckDoes) {
  struct Case {
    const char* name;
    bool markSet;
    bool recordGiven;
    bool connected;
    bool hqTipRuns;
    int blockedAfter;
    int checkedAt;  // tQuoteTipClock's time after the call
  };
  const Case cases[] = {
      {"connected", true, true, true, false, 0, kT0},
      // Down before any check saw it up: the command runs and stays silent.
      {"down", true, true, false, true, 1, kT0},
      {"no record", true, false, false, false, 1, kT0},
      {"mark not set", false, true, false, false, 1, kT0 - 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_.clear();
    g_bHqTipBlocked = 1;
    addin_->tQuoteTipClock = {c.markSet ? 1 : 0, kT0 - 600};
    port_.SetStatusRecordGiven(c.recordGiven);
    port_.SetQuotesConnected(c.connected);
    addin_->OnRefresh(kT0);
    EXPECT_EQ(runs_, c.hqTipRuns ? Runs{"vips.hqtip"} : Runs{});
    EXPECT_EQ(g_bHqTipBlocked, c.blockedAfter);
    EXPECT_EQ(addin_->tQuoteTipClock.tWhen, c.checkedAt);
  }
}

TEST_F(RefreshEvent, RemoteOrderWorkerStartsOnlyWhenAskedAndNotRunning) {
  addin_->OnRefresh(kT0);
  EXPECT_EQ(addin_->m_pWorkers[kRemoteOrderSlot], nullptr) << "not asked for";

  AsyncWtRequested = 1;
  WorkerStandIn running;
  addin_->m_pWorkers[kRemoteOrderSlot] = &running;
  addin_->OnRefresh(kT0);
  EXPECT_EQ(addin_->m_pWorkers[kRemoteOrderSlot], &running) << "no second worker";

  // An empty slot gets the worker; the next refresh starts no other.
  addin_->m_pWorkers[kRemoteOrderSlot] = nullptr;
  addin_->OnRefresh(kT0);
  Thread* started = addin_->m_pWorkers[kRemoteOrderSlot];
  ASSERT_NE(started, nullptr);
  addin_->OnRefresh(kT0 + 1);
  EXPECT_EQ(addin_->m_pWorkers[kRemoteOrderSlot], started);
  EXPECT_EQ(AsyncWtRequested, 1) << "never cleared";

  g_bExit = 1;
  EXPECT_TRUE(WaitForThread(started, 30000));
  delete started;
  addin_->m_pWorkers[kRemoteOrderSlot] = nullptr;
  g_bExit = 0;
}

// The loaded module through the simulated host, on the virtual clock.
class RefreshThroughHost : public ::testing::Test {
 protected:
  RefreshThroughHost() : zone_(480), clock_(hostsim_test::MondayMorningMs()), folder_(TestFolder("core_refresh_host_")) {
    TheApp().InitInstance();
    ResetRefreshState();
    addin_ = std::make_unique<CFyxAddin>();
    module_ = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
  }
  ~RefreshThroughHost() override {
    harness_->Shutdown();
    addin_.reset();
    harness_.reset();
    module_ = nullptr;
    ResetRefreshState();
    std::filesystem::remove_all(folder_);
  }
  static IAddin* ModuleObject() { return module_; }
  static int Now() { return fyx::CrtTime32(fyx::CrtTime()); }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  static inline CFyxAddin* module_ = nullptr;
};

TEST_F(RefreshThroughHost, TipsRunAsTheModulesOwnCommands) {
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimPort& port = harness_->Port();
  addin_->tQuoteTipClock = {1, Now()};
  port.SetQuotesConnected(true);
  YmdTipPrompt = 1;
  harness_->Refresh();
  // The preset-order tip opens the multi-account panel, the module's own.
  EXPECT_EQ(port.RunFeatures(), (Runs{"vips.ymdtip", "vips.multihbuysell"}));

  fyx::AdvanceClock(59'000);
  harness_->Refresh();
  EXPECT_EQ(g_bHqTipBlocked, 1);
  fyx::AdvanceClock(1'000);
  harness_->Refresh();
  EXPECT_EQ(g_bHqTipBlocked, 0);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, Now());

  port.SetQuotesConnected(false);
  fyx::AdvanceClock(60'000);
  harness_->Refresh();
  EXPECT_EQ(port.RunFeatures(), (Runs{"vips.ymdtip", "vips.multihbuysell", "vips.hqtip"}));
}

}  // namespace
