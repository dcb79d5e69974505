// The toolbar control and CToolBar as the print preview uses them.
#include <gtest/gtest.h>

#include "platform/controls/afx_toolbar.h"
#include "platform/ui/driver.h"
#include "tests/platform/controls/control_fixture.h"

namespace fyx::controls {
namespace {

class ToolBarTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    RegisterToolBarResource({8070, 16, 16, {32837, 32838, 0, 32839, 0, 32840, 32841, 0, 32842, 0, 32843}, {}});
  }
  void TearDown() override {
    SetToolBarCreationFails(false);
    ControlTest::TearDown();
  }
  BOOL Make(CToolBar& bar) {
    return bar.CreateEx(CWnd::FromHandle(parent_), TBSTYLE_FLAT,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS, RECT{4, 4, 0, 0});
  }
};

TEST_F(ToolBarTest, LoadsTheResourceAndSendsCommandsOfEnabledButtons) {
  CToolBar bar;
  ASSERT_TRUE(Make(bar));
  EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_TOOLBAR));
  EXPECT_FALSE(bar.GetStyle() & WS_DLGFRAME);  // the gripper is a bar style, not a window style
  ASSERT_TRUE(bar.LoadToolBar(8070));
  EXPECT_EQ(bar.GetCount(), 11);
  EXPECT_EQ(bar.GetItemID(2), 0u);
  EXPECT_EQ(bar.GetItemID(3), 32839u);
  RECT rc;
  ASSERT_TRUE(bar.GetItemRect(3, &rc));
  EXPECT_EQ(rc.left, 4 + 23 + 23 + 8);
  EXPECT_EQ(rc.top, 4);
  EXPECT_EQ(rc.bottom - rc.top, 22);
  bar.GetWindowRect(&rc);
  EXPECT_EQ(rc.bottom - rc.top, 26);

  bar.GetToolBarCtrl().EnableButton(32837, FALSE);
  EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(32837));
  EXPECT_TRUE(bar.IsButtonEnabled(32838));
  RECT first, print;
  bar.GetItemRect(0, &first);
  bar.GetItemRect(bar.CommandToIndex(32842), &print);
  ClearHeard();
  fyx::ui::Click(bar.m_hWnd, POINT{first.left + 5, first.top + 5});
  EXPECT_TRUE(HeardOf(WM_COMMAND, 0).empty());
  fyx::ui::Click(bar.m_hWnd, POINT{print.left + 5, print.top + 5});
  auto commands = HeardOf(WM_COMMAND, 0);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, 32842u);

  RECT rest;
  RepositionBars(CWnd::FromHandle(parent_), AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &rest);
  EXPECT_EQ(rest.top, 26);
  // The frame's own member call does the same.
  RECT rest2;
  CWnd::FromHandle(parent_)->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &rest2);
  EXPECT_EQ(rest2.top, 26);
  RepositionBars(CWnd::FromHandle(parent_), AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  RECT client;
  GetClientRect(parent_, &client);
  bar.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, client.right);
  EXPECT_FALSE(bar.LoadToolBar(9999));
}

TEST_F(ToolBarTest, CreationFailureCanBeInjected) {
  SetToolBarCreationFails(true);
  CToolBar bar;
  EXPECT_FALSE(Make(bar));
  EXPECT_FALSE(bar.LoadToolBar(8070));
  SetToolBarCreationFails(false);
  EXPECT_TRUE(Make(bar));
}

}  // namespace
}  // namespace fyx::controls
