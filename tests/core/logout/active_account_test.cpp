// The active-account event: the matching record becomes the current one,
// what depends on it is refreshed and the three views hear of it; a repeated
// event changes nothing; a stopping or disabled module ignores it.
#include <cstring>
#include <map>
#include <string>

#include "host/helper_names.h"
#include "logout_fixture.h"
#include "services/sys_settings.h"

namespace {

using logout_test::Inbox;
using logout_test::LogoutFixture;

// "KrVipHelper": the display name of each account id.
struct VipNames final : hostsim::SimHelperBase<> {
  std::map<std::string, std::string> names;
  INT_PTR CallService30(INT_PTR, INT_PTR accountId, INT_PTR buffer, INT_PTR, INT_PTR) override {
    auto it = names.find(reinterpret_cast<const char*>(accountId));
    if (it == names.end()) return FALSE;
    std::strcpy(reinterpret_cast<char*>(buffer), it->second.c_str());
    return TRUE;
  }
};

class ActiveAccount : public LogoutFixture {
 protected:
  ActiveAccount() {
    Port().RegisterHelper(host::kHelperVip, &vip_);
    ytd_ = YtdPanelWnd = Window();
    vip_panel_ = g_hVipPanelWnd = Window();
    qh_ = QhYmdPanelWnd = Window();
  }

  // The views that were told, in order.
  std::vector<HWND> ViewsTold() {
    Pump();
    std::vector<HWND> told;
    for (const auto& r : Inbox())
      if (r.message == WM_CURACCOUNT_CHANGED) told.push_back(r.window);
    Inbox().clear();
    return told;
  }

  VipNames vip_;
  HWND ytd_ = nullptr, vip_panel_ = nullptr, qh_ = nullptr;
};

TEST_F(ActiveAccount, TheMatchingRecordBecomesCurrentAndTheViewsHear) {
  const Pair two = LogInTwo();
  ASSERT_TRUE(two.ok());
  auto [a, b, ra, rb] = two;
  ra->Config.SZAG = 99;
  vip_.names["A1"] = "Alice";
  ViewsTold();
  const int resets = StateResets();

  harness_->SetActive(a);
  EXPECT_EQ(g_pCurClient, ra);
  EXPECT_EQ(ra->bCurrent, 1);
  EXPECT_EQ(rb->bCurrent, 0);
  EXPECT_EQ(g_CurClientSettings.SZAG, 99);
  EXPECT_EQ(ra->szDisplayName, "Alice");
  EXPECT_EQ(StateResets(), resets + 1);
  EXPECT_EQ(ViewsTold(), (std::vector<HWND>{ytd_, vip_panel_, qh_}));

  // The same account again: it keeps its mark and nothing is announced.
  harness_->SetActive(a);
  EXPECT_EQ(ra->bCurrent, 1);
  EXPECT_EQ(g_pCurClient, ra);
  EXPECT_EQ(StateResets(), resets + 1);
  EXPECT_TRUE(ViewsTold().empty());

  harness_->SetActive(b);
  EXPECT_EQ(g_pCurClient, rb);
  EXPECT_EQ(ra->bCurrent, 0);
  EXPECT_EQ(rb->bCurrent, 1);
  EXPECT_EQ(rb->szDisplayName, "B1");  // the helper knows no other name
  EXPECT_EQ(ViewsTold().size(), 3u);
}

// The refresh spans take the larger of the account's own span and the
// settings; the worker periods only go down; order synchronisation follows
// the settings.
TEST_F(ActiveAccount, RefreshSpansPeriodsAndOrderSyncFollowTheNewAccount) {
  SysSettings.CJSXSJ = 50;
  SysSettings.ZJSXSJ = 15;
  SysSettings.basyncwt = TRUE;
  SysSettings.nasyncspan = 30;
  SaveSysSettings(&Port(), SYSSET_FYX);  // what the event's settings load reads back
  ClientInfo* ra = nullptr;
  hostsim::SimClient* a = LogIn("A1", &ra);
  ASSERT_NE(ra, nullptr);
  ra->Config.FYXZXSXSJ = 20;
  g_nFillsPeriod = 40;
  g_nFundsPeriod = 60;
  g_bOrderSync = 0;

  const DWORD lastSync = ra->dwLastRemoteQuery;
  harness_->SetActive(a);
  EXPECT_EQ(ra->CjRefreshSpan, 50);
  EXPECT_EQ(ra->ZjRefreshSpan, 20);
  EXPECT_EQ(g_nFillsPeriod, 40);
  EXPECT_EQ(g_nFundsPeriod, 20);
  EXPECT_EQ(ra->bAsyncWt, 1);
  EXPECT_EQ(ra->nAsyncSpan, 30);
  // The order-sync request it raised is taken by the running remote-order
  // worker, which syncs at once instead of after its 30 s.
  for (int ms = 0; ms < 5000 && ra->dwLastRemoteQuery == lastSync; ++ms) Sleep(1);
  EXPECT_NE(ra->dwLastRemoteQuery, lastSync);
  EXPECT_EQ(g_bOrderSync, 0);
}

// Of two kind-32 accounts of one user, the one named by the user id and
// the account id is the host's.
TEST_F(ActiveAccount, AKind32UserWithSeveralAccountsFindsTheRightOne) {
  hostsim::SimClient* x1 = AddAccount("X1", "u9", 32);
  hostsim::SimClient* x2 = AddAccount("X2", "u9", 32);
  harness_->Login(x1);
  harness_->Login(x2);
  ClientInfo* r2 = RecordOf(x2);
  ASSERT_NE(r2, nullptr);
  ASSERT_EQ(r2->szAccountId, "u9 X2");

  harness_->SetActive(x2);
  EXPECT_EQ(g_pCurClient, r2);
  EXPECT_EQ(RecordOf(x1)->bCurrent, 0);
}

TEST_F(ActiveAccount, IgnoredWhileStoppingOrDisabled) {
  hostsim::SimClient* a = AddAccount("A1");
  harness_->Login(a);
  ViewsTold();
  const int resets = StateResets();

  g_bExit = 1;
  harness_->SetActive(a);
  g_bExit = 0;
  EXPECT_EQ(g_pCurClient, nullptr);

  Port().SetDisabled(true);
  harness_->SetActive(a);
  Port().SetDisabled(false);
  EXPECT_EQ(g_bHostDisabled, 1);
  EXPECT_EQ(g_pCurClient, nullptr);
  EXPECT_EQ(RecordOf(a)->bCurrent, 0);
  EXPECT_EQ(StateResets(), resets);
  EXPECT_TRUE(ViewsTold().empty());
}

}  // namespace
