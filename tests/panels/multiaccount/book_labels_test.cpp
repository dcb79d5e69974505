// The order book's labels: a click and a double click on a price both
// report WM_HQ_PRICE_DBLCLK with the price's level (buy 5..1 = 6..10, sell
// 1..5 = 11..15), the menu request WM_HQ_PRICE_MENU; the buy volumes red,
// the sell volumes green; a click on the buy-1 price fills the sell price.
#include <string>

#include <gtest/gtest.h>

#include "hostsim/controls.h"
#include "panels/multiaccount/vip_panel.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class BookLabels : public VipFixture {
 protected:
  hostsim::SimLabelControl* Label(UINT id) {
    for (int i = 0; i < 20; ++i)
      if (vip::kBookLabels[i] == id) return dynamic_cast<hostsim::SimLabelControl*>(Panel().m_lblBook[i].GetCtrl());
    return nullptr;
  }
};

TEST_F(BookLabels, PricesReportTheirLevelAndVolumesTakeTheSidesColour) {
  struct Price {
    UINT id;
    int level;
  } prices[] = {{1634, 6}, {1633, 7}, {1370, 8}, {1369, 9}, {1368, 10},
                {1367, 11}, {1366, 12}, {1365, 13}, {1364, 14}, {1371, 15}};
  for (const Price& p : prices) {
    hostsim::SimLabelControl* label = Label(p.id);
    ASSERT_NE(label, nullptr) << p.id;
    EXPECT_EQ(label->Level(), p.level) << p.id;
    EXPECT_EQ(label->ClickMessage(), vip::WM_HQ_PRICE_DBLCLK) << p.id;
    EXPECT_EQ(label->DblClickMessage(), vip::WM_HQ_PRICE_DBLCLK) << p.id;
    EXPECT_EQ(label->MenuMessage(), vip::WM_HQ_PRICE_MENU) << p.id;
  }
  for (UINT id : {1377u, 1378u, 1379u, 1637u, 1387u}) EXPECT_EQ(Label(id)->TextColor(), 0x0000FFu) << id;
  for (UINT id : {1629u, 1376u, 1374u, 1373u, 1372u}) EXPECT_EQ(Label(id)->TextColor(), 0x008000u) << id;
}

TEST_F(BookLabels, TheBuyOnePriceGoesToTheSellSideAndTheSellOnePriceToTheBuySide) {
  SetText(vip::kBuyCode, kStock);
  Advance(500);
  ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_DBLCLK, 9980, 10);
  Advance(50);
  EXPECT_EQ(Text(vip::kSellPrice), "9.98");
  ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_DBLCLK, 10030, 11);
  Advance(50);
  EXPECT_EQ(Text(vip::kBuyPrice), "10.03");
}

}  // namespace
}  // namespace vip_test
