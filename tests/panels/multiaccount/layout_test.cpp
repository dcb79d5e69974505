// The pane divider's arithmetic: the tab lists' width for a ratio, the
// repaint step of a drag, and a damaged stored ratio; the panel laid out
// for its size (narrow, three columns without and with the book), the
// tabs' toolbars, and a drag of the divider from press to release.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "panels/multiaccount/vip_panel.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/surface.h"
#include "platform/ui/input.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

// Of 600 pixels, 0.1 gives 60, raised to 200, and 0.9 gives 540, cut to 600 - 200 = 400. In 350
// pixels both sides cannot have 200: the cut to 350 - 200 = 150 wins over the least width. NaN
// counts as one half. The limits must be applied while the value is still a double, because
// converting 1e300 to int is undefined.
TEST(Divider, TheTabListsKeep200PixelsAndLeave200WhenThereIsRoom) {
  struct Case {
    int available;
    double ratio;
    int left;
  } cases[] = {
      {600, 0.1, 200},  {600, 0.9, 400},  {600, 0.5, 300}, {350, 0.5, 150},
      {1000, -3.0, 200}, {1000, 7.0, 800}, {1000, 1e300, 800}, {1000, -1e300, 200},
      {1000, std::numeric_limits<double>::quiet_NaN(), 500},
  };
  for (const Case& c : cases) EXPECT_EQ(DividerLeftWidth(c.available, c.ratio), c.left) << c.available << " " << c.ratio;
}

TEST(Divider, ADragRepaintsOnlyPastFivePerCent) {
  // In double arithmetic 0.55 - 0.5 comes out slightly above 0.05, so a bare comparison would
  // repaint here. The step needs some slack for rounding, but less than 0.0001, since 0.5501 below
  // must repaint.
  EXPECT_FALSE(DividerDragRepaints(0.5, 0.55)) << "exactly 0.05";
  EXPECT_FALSE(DividerDragRepaints(0.3, 0.25));
  EXPECT_FALSE(DividerDragRepaints(0.5, 0.5));
  EXPECT_TRUE(DividerDragRepaints(0.5, 0.5501));
  EXPECT_TRUE(DividerDragRepaints(0.5, 0.4499));
}

TEST(Divider, ADamagedStoredRatioLaysOutAtTheDefaultAndStaysStored) {
  EXPECT_DOUBLE_EQ(DividerRatioFromSetting(std::numeric_limits<double>::infinity()), 0.5);
  EXPECT_DOUBLE_EQ(DividerRatioFromSetting(std::nan("")), 0.5);
  EXPECT_DOUBLE_EQ(DividerRatioFromSetting(0.02), 0.02) << "a measured small ratio is kept";
  // The settings are global: the test starts from defaults and restores them at its end, so that
  // the NaN does not reach other tests.
  SysSettings = {};
  SysSettings.lrrate2 = std::numeric_limits<double>::quiet_NaN();
  {
    // The panel lives in its own block so that its destructor has run before the stored value is
    // checked; a save on closing would show up there.
    CVipHQksDlg panel;
    EXPECT_DOUBLE_EQ(panel.m_dSplitRate, 0.5);
  }
  EXPECT_TRUE(std::isnan(SysSettings.lrrate2)) << "the stored value is not saved over";
  SysSettings = {};
}

}  // namespace

// ---- The panel laid out for its size, and the divider dragged ----

namespace {

using vip_test::VipFixture;

// Works on the open panel in client coordinates, so that control rectangles, the divider's
// rectangle and mouse positions can be compared directly.
class Layout : public VipFixture {
 protected:
  void Resize(int width, int height = 640) {
    ::MoveWindow(PanelWnd(), 0, 0, width, height, TRUE);
    // Lets pending messages and timers run, so that the rectangles are read after the layout has
    // settled.
    Advance(50);
  }
  RECT At(UINT id) { return Panel().ItemRect(id); }
  int WidthOf(UINT id) {
    const RECT r = At(id);
    return r.right - r.left;
  }
  // IsWindowVisible is also false while a parent window is hidden, so this says something about
  // the control only while the panel itself is shown.
  bool Shown(UINT id) { return ::IsWindowVisible(Item(id)) != FALSE; }
  // The left button at a client point of the panel, as the user's mouse
  // gives it to the panel itself.
  void Mouse(UINT msg, int x, int y) {
    ::SendMessage(PanelWnd(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  // Selecting a tab in code sends no TCN_SELCHANGE, so the panel has to be told to show the tab's
  // list.
  void SelectTab(int tab) {
    Panel().m_tabList.SetCurSel(tab);
    Panel().ShowListTab();
  }
};

// The widths sit on both sides of the two limits: below 1200 narrow with the book, from 1200 to
// 1499 three columns without it, from 1500 three columns with it. The last case goes back from
// wide to narrow.
TEST_F(Layout, TheWidthChoosesTheSchemeAndWhetherTheBookIsShown) {
  struct Case {
    int width;
    int wide, bookHidden;
  } cases[] = {{1199, 0, 0}, {1200, 1, 1}, {1499, 1, 1}, {1500, 1, 0}, {1100, 0, 0}};
  for (const Case& c : cases) {
    Resize(c.width);
    EXPECT_EQ(Panel().m_bWideLayout, c.wide) << c.width;
    EXPECT_EQ(Panel().m_bBookHidden, c.bookHidden) << c.width;
    EXPECT_EQ(Shown(vip::kBookFrame), !c.bookHidden) << c.width;
    EXPECT_EQ(::IsWindowEnabled(Item(1634)) != FALSE, !c.bookHidden) << c.width << ": the buy-1 price";
    // The buy group ends 2 pixels inside the right edge; the help strip
    // takes the whole width.
    EXPECT_EQ(At(8624).right, c.width - 2) << c.width;
    EXPECT_EQ(WidthOf(vip::kHotkeyHelp), c.width) << c.width;
    EXPECT_FALSE(Shown(1817)) << "the cover is gone after the layout";
  }
}

TEST_F(Layout, ThreeColumnsSplitTheAreaLeftOfTheBookByTheRatio) {
  Panel().m_dSplitRate = 0.5;
  Resize(1600);
  const RECT book = At(vip::kBookFrame);
  // The panes end 2 pixels left of the book. If wa were 1000, the tab lists would be 500 wide and
  // the middle pane would run from 502 to 1000.
  const int wa = book.left - 2;
  EXPECT_EQ(WidthOf(vip::kCancelList), wa / 2);
  EXPECT_EQ(At(vip::kCjmxList).left, wa / 2 + 2);
  EXPECT_EQ(At(vip::kCjmxList).right, wa);
  EXPECT_EQ(At(vip::kCjmxList).bottom, book.bottom - 2);
  EXPECT_EQ(At(vip::kZhGfList).left, wa / 2 + 2);
  // The holdings list runs on to 2 pixels inside the panel's right edge, past the middle pane's
  // end at wa.
  EXPECT_EQ(At(vip::kZhGfList).right, 1598);
  EXPECT_EQ(Panel().m_rcSplitter.left, wa / 2);
  // The divider's strip is 10 pixels wide and starts where the tab lists end, so it reaches 8
  // pixels into the middle pane.
  EXPECT_EQ(Panel().m_rcSplitter.right, wa / 2 + 10);
  EXPECT_EQ(Panel().m_rcSplitArea.right, wa - 2);

  // Below 1500 the panes take the book's place.
  Resize(1300);
  // The hidden book keeps a rectangle, and its right edge bounds the panes.
  const int wa2 = At(vip::kBookFrame).right - 2;
  EXPECT_EQ(WidthOf(vip::kCancelList), wa2 / 2);
  EXPECT_EQ(At(vip::kCjmxList).right, wa2);

  // 200 pixels for the tab lists at least, and 200 left for the middle.
  Resize(1600);
  Panel().m_dSplitRate = 0.05;
  // Setting the ratio moves nothing by itself; the layout has to be run again.
  Panel().RecalcLayout(FALSE);
  EXPECT_EQ(WidthOf(vip::kCancelList), 200);
  Panel().m_dSplitRate = 0.95;
  Panel().RecalcLayout(FALSE);
  EXPECT_EQ(WidthOf(vip::kCancelList), wa - 200);
}

TEST_F(Layout, TheNarrowUpperListsKeep250PixelsWhenTheWindowIsLow) {
  Resize(1100, 320);
  const int t = At(vip::kEtfWtList).top;
  EXPECT_EQ(At(vip::kCancelList).bottom - t, 250);
  EXPECT_GE(At(vip::kCjmxList).top, t + 250) << "the lower pane starts under them, even with no room left";
  // With no room left the lower pane gets height 0, not a negative one.
  EXPECT_EQ(At(vip::kCjmxList).bottom - At(vip::kCjmxList).top, 0);

  Resize(1100, 900);
  const int yb = 900 - (At(vip::kHotkeyHelp).bottom - At(vip::kHotkeyHelp).top) - 3;
  EXPECT_GT(At(vip::kCancelList).bottom - t, 250);
  EXPECT_EQ(At(vip::kCjmxList).bottom, yb);
  EXPECT_EQ(At(vip::kZhGfList).bottom, yb);
  EXPECT_EQ(At(vip::kPushDetail).left, 5) << "the button row starts at 5";
}

TEST_F(Layout, EachTabsToolbarShowsOnlyOnItsTab) {
  struct Case {
    int tab;
    bool filter, fills, presets;
  } cases[] = {{0, true, false, false}, {1, false, false, false}, {2, false, true, false},
               {3, false, true, false}, {4, false, false, true}};
  // One width per scheme, narrow and three columns, as both have to respect the chosen tab.
  for (int width : {1100, 1600}) {
    for (const Case& c : cases) {
      SelectTab(c.tab);
      Resize(width);
      EXPECT_EQ(Shown(vip::kFilterAllCdCheck), c.filter) << width << " tab " << c.tab;
      for (UINT id : {vip::kMergeHistoryCheck, vip::kHistoryDays, vip::kHistoryDaysText})
        EXPECT_EQ(Shown(id), c.fills) << width << " tab " << c.tab << " control " << id;
      for (UINT id : {vip::kYmdSelectAll, vip::kYmdSelectNone, vip::kYmdDelete, vip::kYmdDetailCheck, vip::kTriggerTip})
        EXPECT_EQ(Shown(id), c.presets) << width << " tab " << c.tab << " control " << id;
    }
  }
}

TEST_F(Layout, ShowingTheBookInTheStateItHasChangesNoControl) {
  Resize(1600);
  ASSERT_EQ(Panel().m_bBookHidden, 0);
  ::ShowWindow(Item(vip::kBookFrame), SW_HIDE);
  // The argument tells whether to hide the book: FALSE is the state the panel already has, so the
  // frame hidden behind its back stays hidden. Going to TRUE and back is a real change and shows
  // it again.
  Panel().ShowOrderBook(FALSE);
  EXPECT_FALSE(Shown(vip::kBookFrame));
  Panel().ShowOrderBook(TRUE);
  Panel().ShowOrderBook(FALSE);
  EXPECT_TRUE(Shown(vip::kBookFrame));
}

TEST_F(Layout, ADragHidesTheListsPreviewsTheSplitAndLaysThePanesOutOnRelease) {
  // The saved ratio is what a move is measured against for the 5 per cent step, so both start
  // equal.
  Panel().m_dSplitRate = Panel().m_dSplitRateSaved = 0.5;
  Resize(1600);
  const int wa = At(vip::kBookFrame).left - 2;
  const int l = Panel().m_rcSplitter.left;
  const int y = 300;

  // A press beside the divider is no drag.
  Mouse(WM_LBUTTONDOWN, l - 5, y);
  EXPECT_EQ(Panel().m_bSplitDragging, 0);
  Mouse(WM_LBUTTONUP, l - 5, y);

  Mouse(WM_LBUTTONDOWN, l + 1, y);
  ASSERT_EQ(Panel().m_bSplitDragging, 1);
  for (UINT id : {vip::kCancelList, vip::kCjmxList, vip::kZhGfList}) EXPECT_FALSE(Shown(id)) << id;

  // Under 5 per cent: no repaint; past it, the preview follows.
  Mouse(WM_MOUSEMOVE, l + 30, y);
  // 30 pixels are less than 5 per cent of any area wider than 600, so the saved ratio stays.
  EXPECT_DOUBLE_EQ(Panel().m_dSplitRateSaved, 0.5);
  EXPECT_EQ(::GetCursor(), Panel().m_hSplitCursor);
  Mouse(WM_MOUSEMOVE, l + 300, y);
  // The ratio is the mouse's x over wa, without regard to where in the strip the press was.
  EXPECT_DOUBLE_EQ(Panel().m_dSplitRateSaved, static_cast<double>(l + 300) / wa);
  // Drops what was drawn before, so that the colours below come from the preview's paint alone.
  fyx::gdi::Clear(PanelWnd());
  ::UpdateWindow(PanelWnd());
  const RECT area = Panel().m_rcSplitArea;
  const std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(PanelWnd());
  const int lineX = area.left + static_cast<int>((area.right - area.left) * Panel().m_dSplitRate);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{lineX, area.top + 100}), RGB(255, 0, 0)) << fyx::gdi::DescribeOps(ops);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{lineX + 20, area.top + 100}), ::GetSysColor(COLOR_MENU));

  // The release lays out for the exact ratio of the last move and stores it.
  Mouse(WM_MOUSEMOVE, l + 310, y);
  // This move was just 10 pixels past the last repaint, under the step, yet the release must use
  // it and not the previewed position.
  Mouse(WM_LBUTTONUP, l + 310, y);
  EXPECT_EQ(Panel().m_bSplitDragging, 0);
  const double ratio = static_cast<double>(l + 310) / wa;
  EXPECT_DOUBLE_EQ(SysSettings.lrrate2, ratio);
  EXPECT_DOUBLE_EQ(Panel().m_dSplitRateSaved, ratio);
  EXPECT_EQ(WidthOf(vip::kCancelList), static_cast<int>(wa * ratio));
  EXPECT_EQ(At(vip::kCjmxList).left, static_cast<int>(wa * ratio) + 2);
  for (UINT id : {vip::kCancelList, vip::kCjmxList, vip::kZhGfList}) EXPECT_TRUE(Shown(id)) << id;
  // The release brings back the lists of the current panes, not the accounts list, which belongs
  // to the other lower pane.
  EXPECT_FALSE(Shown(vip::kZhList));
}

TEST_F(Layout, ADragToTheFarLeftIsDrawnAndLaidOutAt200AndKeepsTheMeasuredRatio) {
  Resize(1600);
  const int l = Panel().m_rcSplitter.left;
  Mouse(WM_LBUTTONDOWN, l + 1, 300);
  Mouse(WM_MOUSEMOVE, 20, 300);
  fyx::gdi::Clear(PanelWnd());
  ::UpdateWindow(PanelWnd());
  const RECT area = Panel().m_rcSplitArea;
  const std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(PanelWnd());
  // The preview line obeys the same 200 pixel minimum as the layout, so it does not jump on
  // release.
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{area.left + 200, area.top + 50}), RGB(255, 0, 0));
  Mouse(WM_LBUTTONUP, 20, 300);
  EXPECT_EQ(WidthOf(vip::kCancelList), 200);
  EXPECT_LT(SysSettings.lrrate2, 0.05) << "the small ratio as measured";
}

TEST_F(Layout, TheReleaseShowsThePushedFillsWhileTheyCoverTheLowerPane) {
  Resize(1600);
  // Set after the resize, so it is the release that has to choose between the two lists.
  Panel().m_bPushDetailShown = 1;
  const int l = Panel().m_rcSplitter.left;
  Mouse(WM_LBUTTONDOWN, l + 1, 300);
  Mouse(WM_LBUTTONUP, l + 100, 300);
  EXPECT_TRUE(Shown(vip::kPushCjList));
  EXPECT_FALSE(Shown(vip::kCjmxList));
}

TEST_F(Layout, WithTheBookHiddenTheAccountsButtonsMayReachItsRightEdge) {
  Panel().m_nLowerPane = 1;
  Panel().m_dSplitRate = 0.9;
  Resize(1300);
  ASSERT_EQ(Panel().m_bBookHidden, 1);
  const int limit = At(vip::kBookFrame).right - 2;
  int shown = 0;
  for (UINT id : {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock}) {
    // A button is shown exactly when it fits completely left of the limit.
    EXPECT_EQ(Shown(id), At(id).right <= limit) << id;
    shown += Shown(id) ? 1 : 0;
  }
  // Without this, the loop would also pass with all four buttons hidden.
  EXPECT_GT(shown, 0) << "buttons beyond the hidden book's left edge";

  // The same after a drag's release.
  const int l = Panel().m_rcSplitter.left;
  // The press hides the lists and the release lays out anew, so the button rectangles are read
  // again; the limit holds because the panel's size is unchanged.
  Mouse(WM_LBUTTONDOWN, l + 1, 300);
  Mouse(WM_LBUTTONUP, l + 1, 300);
  for (UINT id : {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock})
    EXPECT_EQ(Shown(id), At(id).right <= limit) << id;
  EXPECT_TRUE(Shown(vip::kZhList));
}

TEST_F(Layout, TheCursorShowsTheDividerThenWhetherThePanelIsBusy) {
  Resize(1600);
  const int l = Panel().m_rcSplitter.left;
  Mouse(WM_MOUSEMOVE, l + 1, 300);
  EXPECT_EQ(::GetCursor(), Panel().m_hSplitCursor);
  // FALSE means busy and gives the wait cursor; TRUE gives the arrow back.
  Panel().SetBusyState(FALSE);
  Mouse(WM_MOUSEMOVE, l - 50, 300);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
  Panel().SetBusyState(TRUE);
  Mouse(WM_MOUSEMOVE, l - 50, 300);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));

  // No divider in the narrow scheme.
  Resize(1100);
  // The place where the divider would be is taken from the member, to show that neither the cursor
  // nor a press reacts there in the narrow scheme.
  const RECT was = Panel().m_rcSplitter;
  Mouse(WM_MOUSEMOVE, was.left + 1, 300);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  Mouse(WM_LBUTTONDOWN, was.left + 1, 300);
  EXPECT_EQ(Panel().m_bSplitDragging, 0);
}

}  // namespace
