// The warrant panel's list tabs, its refresh button (and the lists' refresh
// command) and its settings button.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "panels/warrant/qz_panel.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {
namespace {

// Checks which list is visible for the selected tab, and what the refresh and settings handlers
// leave behind. Choose moves the selection and then calls the panel's change handler itself, so
// the test covers the handler's work rather than the delivery of the notice. The visible window
// and m_nCurTab are checked together, because the handler has to keep the two in step.
class ListTabs : public PanelFixture {
 protected:
  bool DetailShown() { return ::IsWindowVisible(Item(qz::kCjList)) != FALSE; }
  bool SummaryShown() { return ::IsWindowVisible(Item(qz::kCjHzList)) != FALSE; }
  void Choose(int tab) {
    Panel().m_tabList.SetCurSel(tab);
    // Starts at 7 so that the 0 expected below can only come from the handler writing it.
    LRESULT result = 7;
    Panel().OnSelchangeListTab(nullptr, &result);
    EXPECT_EQ(result, 0);
  }
};

TEST_F(ListTabs, AFreshPanelShowsTheSummaryUnderTheSecondTab) {
  CQzHQksDlg& p = Panel();
  ASSERT_EQ(p.m_tabList.GetItemCount(), 2);
  EXPECT_EQ(p.m_tabList.GetCurSel(), 1);
  EXPECT_EQ(p.m_nCurTab, 1);
  EXPECT_TRUE(SummaryShown());
  EXPECT_FALSE(DetailShown());
}

TEST_F(ListTabs, ChoosingATabShowsItsListAndTheShownTabChangesNothing) {
  Choose(0);
  EXPECT_EQ(Panel().m_nCurTab, 0);
  EXPECT_TRUE(DetailShown());
  EXPECT_FALSE(SummaryShown());
  // Hiding the detail list by hand shows whether the same tab touches it.
  ::ShowWindow(Item(qz::kCjList), SW_HIDE);
  Choose(0);
  EXPECT_FALSE(DetailShown());
  Choose(1);
  EXPECT_EQ(Panel().m_nCurTab, 1);
  EXPECT_TRUE(SummaryShown());
  EXPECT_FALSE(DetailShown());
}

TEST_F(ListTabs, RefreshAsksTheWorkersAndReloadsNothingItself) {
  ClientInfo* rec = Account();
  for (int press = 0; press < 2; ++press) {  // pressing again only asks again
    // Cleared on each pass, so a 1 read afterwards comes from this press and not from the one
    // before.
    rec->bRefreshData = 0;
    rec->bRefreshFunds = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    const int rows = Panel().m_lstWt.GetItemCount();
    if (press == 0)
      Panel().OnRefresh();
    else
      Panel().SendMessage(WM_LIST_REFRESHCMD);  // the lists' refresh command
    EXPECT_EQ(rec->bRefreshData.load(), 1);
    EXPECT_EQ(rec->bRefreshFunds.load(), 1);
    EXPECT_EQ(g_bFillsWake.load(), 1);
    EXPECT_EQ(g_bFundsWake.load(), 1);
    EXPECT_EQ(Panel().m_lstWt.GetItemCount(), rows);
  }
}

TEST_F(ListTabs, TheSettingsButtonKeepsThePartCountAndOpensTheSettingsPage) {
  SysSettings.QZQCNUM = 4;
  Panel().OnSysSettings();
  EXPECT_EQ(Panel().m_nQzqcNumAtSettings, 4);
  // The settings page is requested from the host by feature name; the search accepts other
  // requests beside it.
  const std::vector<std::string> asked = Port().RunFeatures();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "basic.fyxset_sxsj"), asked.end());
}

}  // namespace
}  // namespace qz_test
