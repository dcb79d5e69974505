// The add-in object as the host sees it: identity, interface records and
// feature list, initialisation on the simulated port (listeners, maps,
// edition, paired-order support), notifications and destruction.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/answer_registry.h"
#include "accounts/order_cache.h"
#include "core/app.h"
#include "host/host_codes.h"
#include "host/kr_job.h"
#include "hostsim/module_harness.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_job.h"
#include "hostsim/sim_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "services/sys_settings.h"
#include "tests/test_folder.h"

extern "C" IAddin* Addin_GetObject();

namespace {

// Counts the host's listener calls, so a registration shows in what the
// host's send path does.
class CountingAddin : public CFyxAddin {
 public:
  void OnJobSending(IKrJob* job) override {
    ++sending;
    CFyxAddin::OnJobSending(job);
  }
  void OnPushRecord(IKrPushRecord* record) override {
    ++pushed;
    CFyxAddin::OnPushRecord(record);
  }
  int sending = 0;
  int pushed = 0;
};

class AddinObject : public ::testing::Test {
 protected:
  void SetUp() override {
    TheApp().InitInstance();  // the module's string table, whatever ran before
    g_bExit = 0;
    g_bHasTl = 0;
    folder_ = fyxtest::TestFolder("core_addin_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    addin_ = std::make_unique<CountingAddin>();
  }
  void TearDown() override {
    addin_.reset();
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    g_bExit = 0;
    g_bInactive = 0;
  }
  void WriteConnectCfg(const std::string& text) {
    std::ofstream(std::filesystem::path(port_->GetHomePath()) / "connect.cfg") << text;
  }
  // An order sent through the host's send path; the listeners see it.
  void SendOrder() {
    hostsim::AccountSetup account;
    account.userId = "u1";
    account.accountId = "10001";
    hostsim::SimClient* client = host_->AddAccount(account);
    IKrJob* job = client->CreateJob(0, 0);
    ASSERT_NE(job, nullptr);
    job->SetFunction(202);
    job->Send(nullptr, 0, 0, 0);
    job->Release();
  }

  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  std::unique_ptr<CountingAddin> addin_;
};

TEST_F(AddinObject, EntryPointHandsOutTheOneObjectWithItsIdentity) {
  IAddin* a = Addin_GetObject();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Addin_GetObject(), a);
  EXPECT_STREQ(a->GetName(), "AddinFyx");
  EXPECT_STREQ(a->GetTitle(), "疾风令模块");
  EXPECT_EQ(std::strlen(a->GetBuildDate()), 11u);  // "Mmm dd yyyy"
  EXPECT_EQ(std::strlen(a->GetBuildTime()), 8u);   // "hh:mm:ss"
  EXPECT_EQ(a->GetPort(), nullptr);
  // The host's state switch gets the module's own framework state.
  EXPECT_EQ(a->GetModuleState(), static_cast<void*>(AfxGetStaticModuleState()));
}

TEST_F(AddinObject, InterfaceRecordsAndFeaturesAreCountedAndCopiedUpToMax) {
  EXPECT_EQ(addin_->GetInterfaces(nullptr, 0), 17);
  InterfaceRecord five[5] = {};
  EXPECT_EQ(addin_->GetInterfaces(five, 5), 5);
  EXPECT_STREQ(five[0].name, "IAddinPort");
  EXPECT_STREQ(five[0].version, "6.12");
  EXPECT_STREQ(five[4].name, "IFeatureEntry");

  InterfaceRecord all[20] = {};
  ASSERT_EQ(addin_->GetInterfaces(all, 20), 17);
  const char* const names[] = {"IAddinPort", "IXMLProfile", "IGallery", "IAddin", "IFeatureEntry", "IFeature",
                               "IHelper", "IKrSkinUtility", "IKrGUIUtility", "IKrComm", "IKrClient", "IKrUser",
                               "IKrJob", "IControl", "IFeatureForMainView", "IFeatureForPopView",
                               "IFeatureForOption"};
  const char* const versions[] = {"6.12", "6.01", "6.02", "6.03", "6.05", "6.03", "6.06", "6.03", "6.07",
                                  "6.03", "6.11", "6.05", "6.08", "6.01", "6.03", "6.03", "6.02"};
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(all[i].name, names[i]);
    EXPECT_STREQ(all[i].version, versions[i]);
    EXPECT_EQ(all[i].kind, 4);
  }
  EXPECT_EQ(all[17].name, nullptr);  // nothing written beyond the records

  EXPECT_EQ(addin_->GetFeatureEntries(nullptr, 0), 93);
  IFeatureEntry* entries[200] = {};
  EXPECT_EQ(addin_->GetFeatureEntries(entries, 200), 93);
  EXPECT_NE(entries[92], nullptr);
  EXPECT_EQ(entries[93], nullptr);
  IFeatureEntry* three[3] = {};
  EXPECT_EQ(addin_->GetFeatureEntries(three, 3), 3);
  EXPECT_STREQ(three[2]->GetId(), "vips.fyxflsz");
}

TEST_F(AddinObject, InitialiseRegistersBothListenersAndSetsUpTheProcessState) {
  port_->SetEdition("edition36", 36);
  // A record left from before: the registry owns it and its request.
  hostsim::AccountSetup before;
  before.userId = "u0";
  before.accountId = "10000";
  auto* job = static_cast<hostsim::SimJob*>(host_->AddAccount(before)->CreateJob(0, 0));
  ASSERT_NE(job, nullptr);
  auto* left = new WtInfo();
  left->pJob = job->GetJobId();
  RecordAnswer(left, AnswerOrderKey(16, "7"));
  ASSERT_EQ(job->References(), 2);
  g_bQzFirstQuery = 0;
  std::strcpy(g_szListUser, "someone");

  ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
  EXPECT_EQ(addin_->GetPort(), port_.get());
  EXPECT_EQ(addin_->m_wndMain.m_hWnd, port_->GetMainWnd());
  EXPECT_EQ(g_bInactive, 0);
  EXPECT_EQ(g_nEdition, 36);
  EXPECT_EQ(g_bQzFirstQuery, 1);
  EXPECT_EQ(g_bZnjyFirstQuery, 1);
  EXPECT_EQ(g_bVipFirstQuery, 1);
  EXPECT_STREQ(g_szListUser, "");
  EXPECT_TRUE(AnswerRegistry.empty());
  EXPECT_EQ(job->References(), 1);  // the record's reference was released
  job->Release();

  SendOrder();
  EXPECT_EQ(addin_->sending, 1);
  EXPECT_EQ(addin_->pushed, 1);
}

TEST_F(AddinObject, DisabledAddinKeepsItsPortAndStaysInactive) {
  port_->SetDisabled(true);
  EXPECT_FALSE(addin_->Initialise(port_.get(), 0, 0));
  EXPECT_EQ(addin_->GetPort(), port_.get());
  EXPECT_EQ(g_bInactive, 1);
  SendOrder();
  EXPECT_EQ(addin_->sending, 0);
  EXPECT_EQ(addin_->pushed, 0);
}

TEST_F(AddinObject, PairedOrdersOnlyForHasTlTwo) {
  struct Case {
    const char* cfg;
    int hasTl;
  };
  const Case cases[] = {
      {"[VERSION]\nHasTl=2\n", 1}, {"[VERSION]\nHasTl=1\n", 0}, {"[VERSION]\nHasTl=3\n", 0},
      {"[VERSION]\nOther=2\n", 0}, {"[version]\nhastl=2\n", 1}, {nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg ? c.cfg : "no file");
    g_bHasTl = 0;
    std::filesystem::remove(std::filesystem::path(port_->GetHomePath()) / "connect.cfg");
    if (c.cfg) WriteConnectCfg(c.cfg);
    CFyxAddin addin;
    addin.Initialise(port_.get(), 0, 0);
    EXPECT_EQ(g_bHasTl, c.hasTl);
  }
}

TEST_F(AddinObject, UserNoticesMarkOnlyThatUsersLoggedInAccounts) {
  ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
  hostsim::AccountSetup account;
  account.userId = "alice";
  account.accountId = "1";
  hostsim::SimClient* client = host_->AddAccount(account);
  IKrUser* user = client->User();

  ClientInfo mine, parked, other;
  mine.szUserKey = parked.szUserKey = user->GetUserKey();
  other.szUserKey = "Kbob";
  mine.bLoggedIn = other.bLoggedIn = 1;
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    AccountRegistry["a1"] = &mine;
    AccountRegistry["a2"] = &mine;  // one record under two keys
    AccountRegistry["p"] = &parked;
    AccountRegistry["b"] = &other;
  }
  const auto a = reinterpret_cast<INT_PTR>(user);
  EXPECT_EQ(addin_->OnNotify(host::kNotifyUserReady, a, 0, 0, 0), 0);
  EXPECT_EQ(mine.bReady, 1);
  EXPECT_EQ(parked.bReady, 0);  // not logged in
  EXPECT_EQ(other.bReady, 0);
  EXPECT_EQ(addin_->OnNotify(host::kNotifyUserReady, 0, 0, 0, 0), 0);  // no user: nothing
  EXPECT_EQ(addin_->OnNotify(host::kNotifyUserNotReady, a, 0, 0, 0), 0);
  EXPECT_EQ(mine.bReady, 0);
  g_bExit = 1;  // while stopping the notices change nothing
  addin_->OnNotify(host::kNotifyUserReady, a, 0, 0, 0);
  EXPECT_EQ(mine.bReady, 0);
  EXPECT_EQ(addin_->OnNotify(0x1234, a, 0, 0, 0), 0);
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    AccountRegistry.clear();
  }
}

TEST_F(AddinObject, ResourceModuleNoticeSwitchesResourcesAndStrings) {
  AFX_MODULE_STATE* state = AfxGetStaticModuleState();
  static const int kOtherModule = 0;
  const auto other = reinterpret_cast<INT_PTR>(&kOtherModule);
  EXPECT_EQ(addin_->OnNotify(host::kNotifyResourceModule, other, 0, 0, 0), 0);
  EXPECT_EQ(state->m_hCurrentResourceHandle, reinterpret_cast<HINSTANCE>(other));
  EXPECT_EQ(GetCurrentStringTable()->GetCurrentModule(), reinterpret_cast<HMODULE>(other));
  g_bExit = 1;  // handled while stopping too
  EXPECT_EQ(addin_->OnNotify(host::kNotifyResourceModule, 0, 0, 0, 0), 0);
  EXPECT_EQ(state->m_hCurrentResourceHandle, state->m_hCurrentInstanceHandle);
  EXPECT_EQ(GetCurrentStringTable()->GetCurrentModule(), reinterpret_cast<HMODULE>(state->m_hCurrentInstanceHandle));
  EXPECT_STREQ(addin_->GetTitle(), "疾风令模块");
}

TEST_F(AddinObject, DestructionStopsTheModuleAndWithdrawsOnlyWhatItRegistered) {
  {
    CountingAddin never;  // never initialised: nothing to withdraw
  }
  EXPECT_EQ(g_bExit, 1);
  g_bExit = 0;
  SendOrder();
  g_bExit = 0;

  addin_.reset();
  addin_ = std::make_unique<CountingAddin>();
  EXPECT_NE(g_brGrey, nullptr);
  EXPECT_NE(g_brWhite, nullptr);
  ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
  addin_.reset();
  EXPECT_EQ(g_bExit, 1);
  EXPECT_EQ(g_brGrey, nullptr);
  EXPECT_EQ(g_brWhite, nullptr);
  g_bExit = 0;
  SendOrder();  // the host no longer calls the destroyed object
}

CFyxAddin* g_harnessAddin = nullptr;
IAddin* HarnessObject() { return g_harnessAddin; }

TEST_F(AddinObject, SimulatedHostLoadsRunsAndLeavesTheModule) {
  auto addin = std::make_unique<CFyxAddin>();
  g_harnessAddin = addin.get();
  {
    hostsim::SimModuleHarness harness(folder_ / "harness", &HarnessObject);
    ASSERT_TRUE(harness.Initialise());
    hostsim::SimPort& port = harness.Port();
    EXPECT_EQ(addin->GetPort(), &port);
    IFeatureEntry* entry = port.FindFeatureEntry("vips.RefreshForce");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kFeatureKindCommand);
    EXPECT_EQ(port.FindFeatureEntry("vips.nothing"), nullptr);
    // Features whose classes or commands are not built run nothing.
    EXPECT_FALSE(port.RunFeature("vips.asyncwt", 1));
    EXPECT_TRUE(port.RunFeature("vips.RefreshForce", 1)) << "the forced refresh is built";
    EXPECT_EQ(port.GetHelper("KrFyxHelper"), nullptr);
    hostsim::AccountSetup account;
    account.userId = "u9";
    account.accountId = "90001";
    hostsim::SimClient* client = harness.Host().AddAccount(account);
    harness.Login(client);
    harness.Refresh();
    harness.Logout(client);
    harness.Shutdown();
    addin.reset();  // unloaded while the host is still there
  }
  g_harnessAddin = nullptr;
}

}  // namespace
