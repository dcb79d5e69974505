// The pane divider's arithmetic: the tab lists' width for a ratio, the
// repaint step of a drag, and a damaged stored ratio.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "panels/multiaccount/vip_panel.h"
#include "services/sys_settings.h"

namespace {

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
  SysSettings = {};
  SysSettings.lrrate2 = std::numeric_limits<double>::quiet_NaN();
  {
    CVipHQksDlg panel;
    EXPECT_DOUBLE_EQ(panel.m_dSplitRate, 0.5);
  }
  EXPECT_TRUE(std::isnan(SysSettings.lrrate2)) << "the stored value is not saved over";
  SysSettings = {};
}

}  // namespace
