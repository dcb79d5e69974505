// Helper registration with the host's push helper, and the account-state
// notice that reaches the open panels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/login/login_fixture.h"

namespace login_test {
namespace {

TEST_F(LoginFixture, OneRegistrationPerLoginPeriodAndOneWithdrawal) {
  ASSERT_TRUE(harness_->Initialise());
  harness_->Login(AddAccount("A1"));
  harness_->Login(AddAccount("B2"));
  EXPECT_EQ(push_.registered, (std::vector<INT_PTR>{Word(&service_)}));
  EXPECT_TRUE(push_.withdrawn.empty());

  addin_->RegisterHelpers(FALSE);  // as the add-in object's destruction does
  EXPECT_EQ(push_.withdrawn, (std::vector<INT_PTR>{Word(&service_)}));
  EXPECT_EQ(push_.registered.size(), 1u);
}

TEST_F(LoginFixture, WithoutEitherHelperNothingIsCalledAndTheLoginCompletes) {
  for (const char* missing : {host::kHelperPush, host::kHelperFyx}) {
    SCOPED_TRACE(missing);
    PushRecorder push;
    ServiceObject service;
    Port().RegisterHelper(host::kHelperPush, std::string(missing) == host::kHelperPush ? nullptr : &push);
    Port().RegisterHelper(host::kHelperFyx, std::string(missing) == host::kHelperFyx ? nullptr : &service);
    addin_->RegisterHelpers(TRUE);
    addin_->RegisterHelpers(FALSE);
    EXPECT_TRUE(push.registered.empty());
    EXPECT_TRUE(push.withdrawn.empty());
  }
  Port().RegisterHelper(host::kHelperPush, nullptr);
  ASSERT_TRUE(harness_->Initialise());
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  EXPECT_NE(RecordOf(a), nullptr);
  EXPECT_NE(g_pOrderAnswerThread, nullptr);
}

TEST_F(LoginFixture, NoticeReachesTheActivePanelsInTableOrderBeforeTheBroadcastReturns) {
  ClientInfo* rec = NewClientInfo();
  rec->bLoggedIn = 1;
  // The first panel closes when it hears of the account: it leaves the table
  // in the middle of the walk, and the others still hear of it.
  HWND first = Panel(1, true);
  HWND second = Panel(1);
  Panel(0);
  HWND fourth = Panel(1);

  addin_->BroadcastToPanels(rec);

  // Handled already, with nothing pumped: the record was alive when read.
  ASSERT_EQ(Notices().size(), 3u);
  EXPECT_EQ(Notices()[0].window, first);
  EXPECT_EQ(Notices()[1].window, second);
  EXPECT_EQ(Notices()[2].window, fourth);
  for (const Notice& n : Notices()) {
    EXPECT_EQ(n.rec, rec);
    EXPECT_EQ(n.loggedIn, 1);
  }
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_ACCOUNT_STATE, WM_ACCOUNT_STATE, PM_NOREMOVE));
  EXPECT_EQ(PanelWindowTable.nCount, 3);

  // Destroyed windows are passed over.
  DestroyWindow(second);
  DestroyWindow(fourth);
  Notices().clear();
  addin_->BroadcastToPanels(rec);
  EXPECT_TRUE(Notices().empty());
  DeleteClientInfo(rec);
}

TEST_F(LoginFixture, NoNoticeWhileStoppingOrWithoutARecord) {
  ClientInfo* rec = NewClientInfo();
  Panel(1);
  Panel(1);
  g_bExit = 1;
  addin_->BroadcastToPanels(rec);
  g_bExit = 0;
  addin_->BroadcastToPanels(nullptr);
  EXPECT_TRUE(Notices().empty());

  // An empty table: nothing to tell.
  {
    ScopedLock lock(PanelWindowLock);
    PanelWindowTable = {};
  }
  addin_->BroadcastToPanels(rec);
  EXPECT_TRUE(Notices().empty());
  DeleteClientInfo(rec);
}

}  // namespace
}  // namespace login_test
