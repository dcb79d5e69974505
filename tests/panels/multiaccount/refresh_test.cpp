// The refresh requests: the button wakes the workers for the shown
// accounts; an armed suppression swallows exactly the next refresh.
#include <gtest/gtest.h>

#include "module/globals.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class Refresh : public VipFixture {
 protected:
  // Whether a refresh request ran the button's action.
  bool RanOnRefresh(UINT message) {
    First()->bRefreshData = 0;
    Second()->bRefreshData = 0;
    ::SendMessage(PanelWnd(), message, 0, 1);
    return First()->bRefreshData.load() == 1 && Second()->bRefreshData.load() == 1;
  }
};

TEST_F(Refresh, AnArmedSuppressionSwallowsOnlyTheNextRefresh) {
  constexpr UINT kViewRefresh = WM_USER + 5002, kSuppress = WM_USER + 21030;
  ::SendMessage(PanelWnd(), kSuppress, 0, 0);
  ::SendMessage(PanelWnd(), kSuppress, 0, 0);  // arming does not count
  EXPECT_FALSE(RanOnRefresh(vip::WM_LIST_REFRESHCMD)) << "the user's menu refresh is swallowed";
  EXPECT_TRUE(RanOnRefresh(kViewRefresh)) << "the host's refresh runs";
  EXPECT_TRUE(RanOnRefresh(kViewRefresh));
}

}  // namespace
}  // namespace vip_test
