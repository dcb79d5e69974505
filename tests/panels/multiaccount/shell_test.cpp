// The panel object: made by the feature entry from its runtime class name,
// registered on its account, its host controls placed once, its start-up
// run once, Enter, Escape and WM_CLOSE leaving it in place, the settings
// it starts from, its tear-down, and the handlers built later tracing so.
#include <string>

#include "hostsim/controls.h"
#include "platform/files/profile.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "services/panel_windows.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

bool Registered(HWND h) {
  ScopedLock lock(PanelWindowLock);
  for (int i = 0; i < PanelWindowTable.nCount; ++i)
    if (PanelWindowTable.slots[i].hWnd == h) return PanelWindowTable.slots[i].nActive == 1;
  return false;
}

TEST_F(VipFixture, TheFeatureMakesThePanelOnTheCurrentAccount) {
  EXPECT_EQ(Panel().m_pClient, First());
  EXPECT_EQ(g_hVipPanelWnd.load(), PanelWnd());
  EXPECT_TRUE(Registered(PanelWnd()));
  EXPECT_EQ(Panel().m_bStarted, 1) << "TIMER_START ran";
  EXPECT_EQ(std::string(Panel().GetRuntimeClass()->m_lpszClassName), "CVipHQksDlg");
}

TEST_F(VipFixture, HostControlsReplaceTheirPlaceholdersOnce) {
  for (UINT id : {vip::kBuyLockButton, vip::kSellAllButton, vip::kRefreshButton, vip::kChaseBuy, vip::kJgParam,
                  vip::kBookLabels[0], vip::kBookLabels[19], vip::kBuyPriceCaption, vip::kLinkQuoteCheck}) {
    EXPECT_NE(side_->FindControl(Item(id)), nullptr) << id;
  }
  EXPECT_EQ(side_->FindControl(Item(vip::kBuyCode)), nullptr);
  const int live = side_->LiveControls();
  Panel().UpdateData(FALSE);
  Panel().UpdateData(TRUE);
  EXPECT_EQ(side_->LiveControls(), live) << "a second exchange makes no host control again";
}

TEST_F(VipFixture, EnterEscapeAndCloseLeaveThePanelRunning) {
  Press(vip::kHistoryDays, VK_RETURN);
  Press(vip::kHistoryDays, VK_ESCAPE);
  Panel().SendMessage(WM_CLOSE);
  Advance(1500);
  ASSERT_TRUE(::IsWindow(PanelWnd()));
  EXPECT_TRUE(Registered(PanelWnd()));
  EXPECT_EQ(g_hVipPanelWnd.load(), PanelWnd());
  EXPECT_EQ(Panel().m_bDestroying, 0);
}

TEST_F(VipFixture, ClosingUnregistersAndKeepsTheLastCode) {
  Panel().m_strLastCode = kStock;
  const HWND wnd = PanelWnd();
  ClosePanel();
  EXPECT_FALSE(Registered(wnd));
  EXPECT_EQ(g_hVipPanelWnd.load(), nullptr);
  const std::string ini = CVipHQksDlg::UserIniPath(Port().GetUserPath());
  std::string text;
  GetPrivateProfileString("vipfyx", "lastzqdm", "", text, 32, ini);
  EXPECT_EQ(text, kStock);
}

TEST_F(VipFixture, HandlersBuiltLaterTraceThatTheyAreNot) {
  // A command of the preset part and a message of the list part: nothing
  // breaks, nothing is sent.
  Host().Requests().ClearLog();
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(vip::kChaseBuy, BN_CLICKED), 0);
  Panel().SendMessage(vip::WM_LIST_CLICK, 1, 0);
  Advance(100);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_TRUE(::IsWindow(PanelWnd()));
}

class StartSettings : public VipFixture {
 protected:
  StartSettings() { openAtSetUp_ = false; }
};

TEST_F(StartSettings, MergedHistoryDisablesTheDayCountAndLinkedQuotesRunTheirTimer) {
  SysSettings.tjlscj = 1;
  SysSettings.BRELAHQ = 1;
  SysSettings.nlscjnum = 7;
  OpenPanel();
  EXPECT_FALSE(::IsWindowEnabled(Item(vip::kHistoryDays)));
  EXPECT_EQ(Text(vip::kHistoryDays), "7");
  EXPECT_EQ(Panel().m_bLinkQuote, 1);
  EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_LINKQUOTE));
}

TEST_F(StartSettings, WithoutLinkedQuotesNoLinkTimer) {
  OpenPanel();
  EXPECT_TRUE(::IsWindowEnabled(Item(vip::kHistoryDays)));
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_LINKQUOTE));
  EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_FUNDS));
  EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_HOUSEKEEP));
}

TEST_F(StartSettings, WithoutACurrentAccountThePanelStaysEmpty) {
  ClientInfo* current = nullptr;
  {
    ScopedLock lock(AccountRegistryLock);
    current = g_pCurClient;
    g_pCurClient = nullptr;
  }
  OpenPanel();
  EXPECT_EQ(Panel().m_pClient, nullptr);
  EXPECT_EQ(g_hVipPanelWnd.load(), nullptr);
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_START));
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), vip::TIMER_FUNDS));
  EXPECT_EQ(Panel().m_listCancel.GetColumnCount(), 0);
  // Opened again once an account is current, it sets itself up fully.
  ClosePanel();
  {
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = current;
  }
  OpenPanel();
  EXPECT_EQ(Panel().m_pClient, First());
  EXPECT_EQ(Panel().m_listCancel.GetColumnCount(), 8);
}

}  // namespace
