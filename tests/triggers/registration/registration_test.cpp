// The trigger engine in the module as the host loads it: its three workers
// stand in the login's start table, the login starts the two an account
// without paired orders needs, the last logout joins them, and the fills
// analysis calls the reverse-order step.
#include <gtest/gtest.h>

#include "accounts/fill_lists.h"
#include "core/worker_slots.h"
#include "platform/ui/driver.h"
#include "tests/core/login/login_fixture.h"
#include "triggers/reverse_presets.h"
#include "triggers/tl_worker.h"
#include "triggers/trigger_registration.h"
#include "triggers/ymd_worker.h"
#include "triggers/zyzs_worker.h"

namespace {

class TriggerRegistration : public login_test::LoginFixture {};

TEST_F(TriggerRegistration, TheLoginStartsTheTriggerWorkersAndTheLastLogoutJoinsThem) {
  ASSERT_TRUE(kTriggerEngineRegistered);
  EXPECT_EQ(WorkerStartOf(kTpSlSlot).pfnProc, &ZyzsWorkerProc);
  EXPECT_EQ(WorkerStartOf(kPresetSlot).pfnProc, &YmdWorkerProc);
  EXPECT_EQ(WorkerStartOf(kPairedOrderSlot).pfnProc, &TlWorkerProc);
  EXPECT_EQ(GetReverseOrderHook(), &AddFsYmd);

  ASSERT_TRUE(harness_->Initialise());
  hostsim::AccountSetup setup;
  setup.userId = "u1";
  setup.accountId = "10001";
  setup.funds = 100000;
  hostsim::SimClient* a = Host().AddAccount(setup);
  harness_->Login(a);
  fyx::ui::PumpFor(2500);
  EXPECT_NE(addin_->m_pWorkers[kTpSlSlot], nullptr);
  EXPECT_NE(addin_->m_pWorkers[kPresetSlot], nullptr);
  EXPECT_EQ(g_bPresetWorkerStarted, 1);  // the preset worker runs

  harness_->Logout(a);
  fyx::ui::PumpFor(500);
  for (WorkerSlot slot : {kTpSlSlot, kPresetSlot, kPairedOrderSlot}) EXPECT_EQ(addin_->m_pWorkers[slot], nullptr);
}

}  // namespace
