// The module's unload as the host's FreeLibrary runs it: the application
// exits and goes while the host is still there, logging out what is still
// logged in, and a later entry builds the module afresh.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/app.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/test_folder.h"

namespace {

TEST(ModuleUnload, LogsOutWhatIsLeftStopsTheWorkersAndALaterEntryStartsAfresh) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(hostsim_test::MondayMorningMs(), 1000);
  const auto folder = fyxtest::TestFolder("core_module_unload_");
  std::filesystem::remove_all(folder);
  {
    hostsim::SimHost host(folder);
    hostsim::SimPort port(host);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.funds = 100000;
    hostsim::SimClient* client = host.AddAccount(setup);

    IAddin* addin = &TheApp().m_addin;
    ASSERT_TRUE(addin->Initialise(&port, 0, 0));
    port.SetActive(client);
    addin->OnLogin(client);
    ASSERT_EQ(ClientMap.size(), 1u);
    ASSERT_NE(g_pOrderAnswerThread.load(), nullptr);

    ExitModule();
    EXPECT_EQ(g_bExit, 1);
    EXPECT_TRUE(ClientMap.empty());
    EXPECT_TRUE(AccountRegistry.empty());
    EXPECT_EQ(g_pOrderAnswerThread.load(), nullptr);
    ExitModule();  // a second unload notice finds nothing to do

    IAddin* again = &TheApp().m_addin;
    ASSERT_TRUE(again->Initialise(&port, 0, 0));
    again->OnLogin(client);
    EXPECT_EQ(g_bExit, 0);
    EXPECT_EQ(ClientMap.size(), 1u);
    again->OnLogout(client);
    EXPECT_TRUE(ClientMap.empty());
    EXPECT_EQ(g_pOrderAnswerThread.load(), nullptr);
    port.DetachAddin();
  }
  g_bExit = 0;
  std::filesystem::remove_all(folder);
}

}  // namespace
