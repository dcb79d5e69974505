// The listeners as the loaded module runs them: the add-in object registers
// them with the simulated host's port, which calls them on every order.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/answer_registry.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/module_harness.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace {

namespace f = host::field;

struct WorkerStandIn : Thread {};

CFyxAddin* g_module = nullptr;
IAddin* ModuleObject() { return g_module; }

class ModuleListeners : public ::testing::Test {
 public:
  ModuleListeners() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();  // the module's string table
    g_bExit = 0;
    // One folder per test: ctest runs the tests of this suite side by side.
    folder_ = fyxtest::TestFolder("core_module_listeners_");
    std::filesystem::remove_all(folder_);
    addin_ = std::make_unique<CFyxAddin>();
    g_module = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    g_pOrderAnswerThread = &worker_;
  }
  ~ModuleListeners() override {
    g_pOrderAnswerThread = nullptr;
    {
      ScopedLock lock(AccountRegistryLock);
      AccountRegistry.clear();
    }
    harness_->Shutdown();
    addin_.reset();  // unloaded while the host is still there
    harness_.reset();
    g_module = nullptr;
    g_bExit = 0;
    EmptyAnswerRegistry();
    std::filesystem::remove_all(folder_);
  }

  // Account u1/A1 with funds, trading 600000.
  hostsim::SimClient* AddTradingAccount() {
    harness_->Host().AddStock("600000", "浦发银行", 10.00, 1);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.funds = 100000;
    return harness_->Host().AddAccount(setup);
  }

  hostsim::SentRequest SendOrder(hostsim::SimClient* client, int direction) {
    IKrJob* job = client->CreateJob(0, 0);
    const hostsim::SimRow fields = {{f::kAccountId, client->AccountId()},
                                    {f::kDirection, std::to_string(direction)},
                                    {f::kCode, "600000"},
                                    {f::kPrice, "10.00"},
                                    {f::kQuantity, "100"}};
    for (auto& [id, text] : fields) job->SetFieldText(id, text.c_str(), 0);
    job->SetFunction(host::fn::kOrder);
    job->Send(nullptr, 0, 0, 0);
    while (job->Wait(0, 0)) harness_->Host().Requests().DeliverDue();
    job->Release();
    return harness_->Host().Requests().Sent().back();
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  WorkerStandIn worker_;
};

TEST_F(ModuleListeners, OrdersAreStampedRecordedAndChecked) {
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimClient* client = AddTradingAccount();

  const auto sent = SendOrder(client, 0);
  EXPECT_FALSE(sent.refused);
  EXPECT_EQ(sent.fields.at(f::kSendTick), "1000");
  EXPECT_EQ(sent.fields.at(f::kSendTime), "20261228093000");
  {
    ScopedLock lock(AnswerRegistryLock);
    EXPECT_EQ(AnswerRegistry.size(), 2u);  // serial key and order key
  }

  // A logged-in account with that holding locked: the sale is refused.
  ClientInfo* rec = NewClientInfo();
  rec->nKind = 1;
  rec->szAccountId = "A1";
  rec->bLoggedIn = 1;
  GfLockInfo locked;
  std::snprintf(locked.zqdm, sizeof locked.zqdm, "600000");
  rec->GfLockList.push_back(&locked);
  rec->GfLockIndex[Format("%s%s%d%s", "600000", "", 0, "")] = &locked;
  rec->nGfLockCount = 1;
  g_nLockedHoldings = 1;
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(1, "A1")] = rec;
  }
  const auto refused = SendOrder(client, 1);
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.refusal, "该帐户的股份已锁仓!");
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry.clear();
  }
  g_nLockedHoldings = 0;
  rec->GfLockIndex.clear();
  rec->GfLockList.clear();
  DeleteClientInfo(rec);
}

TEST_F(ModuleListeners, DisabledModuleRegistersNoListener) {
  harness_->Port().SetDisabled(true);
  EXPECT_FALSE(harness_->Initialise());
  hostsim::AccountSetup setup;
  setup.userId = "u1";
  setup.accountId = "A1";
  hostsim::SimClient* client = harness_->Host().AddAccount(setup);
  harness_->Port().SetDisabled(false);  // even if the host changes its mind
  const auto sent = SendOrder(client, 0);
  EXPECT_EQ(sent.fields.count(f::kSendTick), 0u);
}

TEST_F(ModuleListeners, HelpersRefreshedWhileAWorkerSendsOrders) {
  ASSERT_TRUE(harness_->Initialise());
  struct Arg {
    ModuleListeners* test;
    hostsim::SimClient* client;
  } arg{this, AddTradingAccount()};
  auto proc = [](void* p) -> UINT {
    auto* a = static_cast<Arg*>(p);
    for (int i = 0; i < 20; ++i) a->test->SendOrder(a->client, 0);
    return 0;
  };
  Thread* sender = BeginThread(proc, &arg);
  ASSERT_NE(sender, nullptr);
  // The host re-reads the helpers on its own thread meanwhile; the listeners
  // keep reading the port (a race the thread sanitizer reports).
  for (int i = 0; i < 20; ++i) addin_->RefreshHelpers(0);
  ASSERT_TRUE(WaitForThread(sender, 60000));
  delete sender;
  EXPECT_EQ(addin_->GetPort(), &harness_->Port());
  ScopedLock lock(AnswerRegistryLock);
  EXPECT_EQ(AnswerRegistry.size(), 40u);
}

}  // namespace
