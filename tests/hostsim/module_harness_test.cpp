// The harness plays the host's events on an add-in object in the order a
// host does, with the simulated port.
#include "hostsim/module_harness.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/addin_port.h"
#include "host/feature.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "hostsim/helper_base.h"
#include "sim_fixture.h"
#include "tests/test_folder.h"

namespace {

std::vector<std::string>* g_events = nullptr;

class FakeHelper final : public hostsim::SimHelperBase<> {
 public:
  void Release() override { g_events->push_back("helper released"); }
};

class FakeEntry final : public IFeatureEntry {
 public:
  int GetKind() override { return 1; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return "KrFyxHelper"; }
  const char* GetTitle() override { return ""; }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND, IFeature*, IFeature** out) override {
    *out = reinterpret_cast<IFeature*>(static_cast<IHelper*>(&helper));
    return TRUE;
  }
  FakeHelper helper;
};

// Only what the harness calls is recorded.
class FakeAddin final : public IAddin {
 public:
  const char* GetName() override { return "fake"; }
  const char* GetTitle() override { return ""; }
  const char* GetBuildDate() override { return ""; }
  const char* GetBuildTime() override { return ""; }
  int GetInterfaces(InterfaceRecord*, int) override { return 0; }
  BOOL Initialise(IAddinPort* p, int, int) override {
    port = p;
    g_events->push_back("initialise");
    return !p->IsAddinDisabled();
  }
  void Reserved6() override {}
  IAddinPort* GetPort() override { return port; }
  int GetFeatureEntries(IFeatureEntry** buf, int max) override {
    if (!buf || max == 0) return 1;
    buf[0] = &entry;
    return 1;
  }
  BOOL PreTranslateMessage(HWND, MSG*) override { return FALSE; }
  BOOL CanCreateFeature(IFeatureEntry*, HWND, IFeature*, IFeature**, int*) override { return 1; }
  void RefreshHelpers(int) override {}
  void Reserved12(int) override {}
  void OnLogin(IKrClient* c) override {
    IKrClient* active = port->GetActiveClient();
    g_events->push_back(std::string("login ") + c->GetAccountId() + " active " + active->GetAccountId());
    active->Release();
  }
  void OnActiveAccountChanged(IKrClient* c) override { g_events->push_back(std::string("active ") + c->GetAccountId()); }
  void OnLogout(IKrClient* c) override { g_events->push_back(std::string("logout ") + c->GetAccountId()); }
  void Reserved16(int) override {}
  void Reserved17(int) override {}
  void OnRefresh(int now) override { g_events->push_back("refresh " + std::to_string(now > 0)); }
  void OnFeeSettingsChanged(int, int) override {}
  void Reserved20(int) override {}
  void Reserved21(int) override {}
  void Reserved22(int) override {}
  void Reserved23(int) override {}
  void Reserved24(int) override {}
  void Reserved25(int) override {}
  void Reserved26(int, int) override {}
  int OnNotify(int code, INT_PTR a, INT_PTR, INT_PTR, INT_PTR) override {
    g_events->push_back("notify " + std::to_string(code == host::kNotifyUserReady) + " " +
                        reinterpret_cast<IKrUser*>(a)->GetUserId());
    return 0;
  }
  void* GetModuleState() override { return nullptr; }
  void Reserved30(int, int) override {}
  IAddinPort* port = nullptr;
  FakeEntry entry;
};

FakeAddin* g_addin = nullptr;
IAddin* GetFake() { return g_addin; }

TEST(SimModuleHarness, PlaysTheHostsEventsInOrder) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(hostsim_test::MondayMorningMs());
  std::vector<std::string> events;
  g_events = &events;
  FakeAddin addin;
  g_addin = &addin;
  auto folder = fyxtest::TestFolder("hostsim_harness_");
  std::filesystem::remove_all(folder);
  {
    hostsim::SimModuleHarness h(folder, GetFake);
    h.Host().AddStock("600000", "浦发银行", 10.0);
    hostsim::AccountSetup a, b;
    a.userId = b.userId = "u1";
    a.accountId = "A1";
    b.accountId = "A2";
    hostsim::SimClient* ca = h.Host().AddAccount(a);
    hostsim::SimClient* cb = h.Host().AddAccount(b);
    ASSERT_TRUE(h.Initialise());
    EXPECT_EQ(h.Port().GetHelper("KrFyxHelper"), &addin.entry.helper);
    h.Login(ca);
    h.Login(cb);
    h.SetActive(cb);
    h.Refresh();
    h.NotifyUserReady(h.Host().FindUser("u1"), false);
    h.NotifyUserReady(h.Host().FindUser("u1"), true);
    h.Logout(ca);
  }
  std::vector<std::string> want = {"initialise", "login A1 active A1", "login A2 active A1", "active A2",
                                   "refresh 1",  "notify 0 u1", "notify 1 u1", "logout A1",          "logout A2",          "helper released"};
  EXPECT_EQ(events, want);
  std::filesystem::remove_all(folder);
  g_events = nullptr;
}

TEST(SimModuleHarness, DisabledHostIsDeclined) {
  std::vector<std::string> events;
  g_events = &events;
  FakeAddin addin;
  g_addin = &addin;
  auto folder = fyxtest::TestFolder("hostsim_harness_off_");
  {
    hostsim::SimModuleHarness h(folder, GetFake);
    h.Port().SetDisabled(true);
    EXPECT_FALSE(h.Initialise());
    EXPECT_EQ(h.Port().FindFeatureEntry("KrFyxHelper"), nullptr);
  }
  std::filesystem::remove_all(folder);
  g_events = nullptr;
}

}  // namespace
