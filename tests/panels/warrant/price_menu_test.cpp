// The order book's price menu: the prices offered around a clicked level,
// the two columns, the refusals, and the quick orders its entries place.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_driver.h"
#include "platform/text/format.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace {

// The price label of levels 6 (bid 5) .. 15 (ask 5).
constexpr UINT kLabel[10] = {1634, 1633, 1370, 1369, 1368, 1367, 1366, 1365, 1364, 1371};
UINT LabelOf(int level) { return kLabel[level - 6]; }

class PriceMenu : public qz_test::OrderPathFixture {
 protected:
  void SetUp() override {
    OrderPathFixture::SetUp();
    if (HasFatalFailure()) return;
    CQzHQksDlg& p = Panel();
    p.m_strBuyCode = kWarrant;
    p.m_strSellCode = kWarrant;
    p.m_nActiveSide = 0;
    p.m_strPriceFmt = "%.3f";
    p.m_nPriceDecimals = 3;
    fyx::menus::ClearShownMenus();
  }
  void TearDown() override {
    fyx::menus::SetMenuChooser(nullptr);
    fyx::menus::ClearShownMenus();
    OrderPathFixture::TearDown();
  }

  // The labels of the book: level -> text; every other label empty.
  void Book(std::initializer_list<std::pair<int, const char*>> levels) {
    for (UINT id : kLabel) ::SetWindowText(Item(id), "");
    for (const auto& [level, text] : levels) ::SetWindowText(Item(LabelOf(level)), text);
  }
  // A click at the level's price (in thousandths); the menus it showed.
  std::vector<fyx::menus::ShownMenu> Click(int level, WPARAM thousandths) {
    fyx::menus::ClearShownMenus();
    ::SendMessage(PanelWnd(), WM_HQ_PRICE_CLICK, thousandths, level);
    fyx::ui::PumpUntilIdle();
    return fyx::menus::ShownMenus();
  }
  // The prices of one column as the entries show them.
  static std::vector<std::string> Column(const fyx::menus::ShownMenu& m, const char* suffix, UINT firstId) {
    std::vector<std::string> out;
    const std::string tail = std::string("元 ") + suffix;
    for (const auto& item : m.items) {
      if (item.id < firstId || item.id >= firstId + 100) continue;
      EXPECT_EQ(item.id, firstId + out.size()) << item.text;
      EXPECT_EQ(item.text.substr(item.text.size() - tail.size()), tail);
      out.push_back(item.text.substr(0, item.text.size() - tail.size()));
    }
    return out;
  }
};

struct MenuCase {
  const char* what;
  int decimals;
  int level;
  WPARAM clicked;
  const char* above;  // the next higher level's label (nullptr: left empty)
  const char* below;  // the next lower level's label
  std::vector<std::string> prices;
};

TEST_F(PriceMenu, OffersThePricesBetweenTheNeighbouringLevels) {
  const MenuCase cases[] = {
      {"few ticks above", 3, 10, 500, "0.503", "0.499", {"0.502", "0.501", "0.500"}},
      {"both neighbours one tick away", 3, 10, 500, "0.501", "0.499", {"0.500"}},
      {"few ticks on both sides", 3, 11, 500, "0.502", "0.497", {"0.501", "0.500", "0.499", "0.498"}},
      {"ask 5 has nothing above", 3, 15, 500, "0.900", "0.499", {"0.500"}},
      {"bid 5 has nothing below", 3, 6, 500, "0.503", "0.100", {"0.502", "0.501", "0.500"}},
      {"wide gap above", 3, 10, 500, "0.520", "0.499", {"0.519", "0.518", "0.513", "0.506", "0.500"}},
      {"wide gap below", 3, 10, 500, "0.501", "0.480", {"0.500", "0.494", "0.487", "0.482", "0.481"}},
      {"wide gaps both sides", 3, 10, 500, "0.511", "0.489", {"0.510", "0.505", "0.500", "0.495", "0.490"}},
      {"one tick above, wide below", 3, 10, 500, "0.502", "0.490", {"0.501", "0.500", "0.497", "0.494", "0.491"}},
      {"wide above, one tick below", 3, 10, 500, "0.510", "0.498", {"0.509", "0.506", "0.503", "0.500", "0.499"}},
      {"two decimals", 2, 10, 1230, "1.26", "1.22", {"1.25", "1.24", "1.23"}},
      {"two decimals, wide", 2, 12, 1230, "1.40", "1.22", {"1.39", "1.38", "1.34", "1.28", "1.23"}},
      {"an empty neighbour is none", 3, 10, 500, nullptr, "0.499", {"0.500"}},
      {"a zero neighbour is none", 3, 10, 500, "0.000", "0.499", {"0.500"}},
      // A crossed book: one neighbour on the wrong side. Never more than
      // the five slots; the clicked price and those nearest it stay.
      {"lower neighbour above", 3, 10, 500, "0.508", "0.503", {"0.504", "0.503", "0.502", "0.501", "0.500"}},
      {"higher neighbour below", 3, 10, 500, "0.497", "0.492", {"0.500", "0.499", "0.498", "0.497", "0.496"}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    Panel().m_nPriceDecimals = c.decimals;
    Panel().m_strPriceFmt = c.decimals == 2 ? "%.2f" : "%.3f";
    std::vector<std::pair<int, const char*>> book;
    if (c.above != nullptr && c.level < 15) book.emplace_back(c.level + 1, c.above);
    if (c.below != nullptr && c.level > 6) book.emplace_back(c.level - 1, c.below);
    for (UINT id : kLabel) ::SetWindowText(Item(id), "");
    for (const auto& [level, text] : book) ::SetWindowText(Item(LabelOf(level)), text);
    const auto shown = Click(c.level, c.clicked);
    ASSERT_EQ(shown.size(), 1u);
    const auto& m = shown[0];
    EXPECT_EQ(Column(m, "买入", 32880), c.prices);
    EXPECT_EQ(Column(m, "卖出", 33880), c.prices);
    ASSERT_EQ(m.items.size(), 2 * c.prices.size());
    // The sell column starts with the break; nothing else breaks.
    for (size_t i = 0; i < m.items.size(); ++i) EXPECT_EQ(m.items[i].column_break, i == c.prices.size()) << i;
    // The slots hold the entries' prices, the rest zero.
    for (size_t k = 0; k < 5; ++k) {
      if (k < c.prices.size()) {
        EXPECT_EQ(Format(Panel().m_strPriceFmt, Panel().m_dMenuPrice[k]), c.prices[k]) << k;
        EXPECT_GT(Panel().m_dMenuPrice[k], 0.0);
      } else {
        EXPECT_EQ(Panel().m_dMenuPrice[k], 0.0) << k;
      }
    }
  }
}

TEST_F(PriceMenu, AnAbsurdNeighbourStillGivesFivePrices) {
  // Far beyond anything a gap count holds: the counts are bounded, and the
  // menu is the evenly spread one.
  Book({{11, "9999999999"}, {9, "0.499"}});
  const auto shown = Click(10, 500);
  ASSERT_EQ(shown.size(), 1u);
  const auto prices = Column(shown[0], "买入", 32880);
  ASSERT_EQ(prices.size(), 5u);
  EXPECT_EQ(prices[0], "1000000.499");
  EXPECT_EQ(prices[4], "0.500");
}

TEST_F(PriceMenu, OpensAtTheLabelsTopRightCornerOwnedByThePanel) {
  Book({{11, "0.501"}, {9, "0.499"}});
  const auto shown = Click(10, 500);
  ASSERT_EQ(shown.size(), 1u);
  RECT rc{};
  ::GetWindowRect(Item(LabelOf(10)), &rc);
  EXPECT_EQ(shown[0].at.x, rc.right);
  EXPECT_EQ(shown[0].at.y, rc.top);
  EXPECT_EQ(shown[0].owner, PanelWnd());
  EXPECT_EQ(shown[0].flags & TPM_RETURNCMD, 0u);
}

TEST_F(PriceMenu, RefusalsShowNoMenu) {
  Book({{11, "0.501"}, {9, "0.499"}});
  struct Case {
    const char* what;
    int level;
    WPARAM clicked;
    const char* buyCode;
    const char* sellCode;
    int side;
  };
  const Case cases[] = {
      {"level below the book", 5, 500, kWarrant, kWarrant, 0},
      {"level above the book", 16, 500, kWarrant, kWarrant, 0},
      {"no price", 10, 0, kWarrant, kWarrant, 0},
      {"not a warrant on the buy side", 10, 500, kStockSh, kWarrant, 0},
      {"not a warrant on the sell side", 10, 500, kWarrant, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel().m_strBuyCode = c.buyCode;
    Panel().m_strSellCode = c.sellCode;
    Panel().m_nActiveSide = c.side;
    Panel().m_dMenuPrice[0] = 0.777;
    EXPECT_TRUE(Click(c.level, c.clicked).empty());
    EXPECT_EQ(Panel().m_dMenuPrice[0], 0.777);  // the slots of the last menu stay
  }
  // The sell side's code decides while the sell side is active.
  Panel().m_strBuyCode = kStockSh;
  Panel().m_strSellCode = kWarrant;
  Panel().m_nActiveSide = 1;
  EXPECT_EQ(Click(10, 500).size(), 1u);
}

TEST_F(PriceMenu, AClickWhileARequestIsInFlightOnlyShowsTheBusyNotice) {
  Book({{11, "0.501"}, {9, "0.499"}});
  ::SetWindowText(Item(qz::kStatus), "");
  HoldRequest(kOrderLane);
  EXPECT_TRUE(Click(10, 500).empty());
  EXPECT_EQ(Text(qz::kStatus), "正在处理请求，请稍候再试!");
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kStatus)));
  EXPECT_TRUE(Panel().OrdersOut());
  ReleaseHeld();
  EXPECT_EQ(Click(10, 500).size(), 1u);
  EXPECT_FALSE(Panel().OrdersOut());  // building a menu takes no slot
}

TEST_F(PriceMenu, AClosingPanelCutsTheMenuShort) {
  Book({{11, "0.503"}, {9, "0.499"}});
  const HWND panel = g_hQzPanel.load();
  g_hQzPanel = nullptr;
  const auto shown = Click(10, 500);
  g_hQzPanel = panel;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].items.empty());
}

TEST_F(PriceMenu, AClickOnALabelReachesThePanel) {
  Book({{11, "0.501"}, {10, "0.500"}, {9, "0.499"}});
  fyx::menus::ClearShownMenus();
  fyx::ui::ClickDlgItem(PanelWnd(), static_cast<int>(LabelOf(10)));
  fyx::ui::PumpUntilIdle();
  const auto shown = fyx::menus::ShownMenus();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Column(shown[0], "买入", 32880), std::vector<std::string>{"0.500"});
}

TEST_F(PriceMenu, AnEntryOrdersAtItsPrice) {
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.available[0] = Account()->Zj2.balance[0] = 10000.0;
  }
  Book({{11, "0.511"}, {9, "0.489"}});
  fyx::menus::SetMenuChooser(fyx::menus::ChooseText("0.505元 买入"));
  Click(10, 500);
  auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], host::field::kPrice).substr(0, 5), "0.505");
  EXPECT_EQ(FieldOf(orders[0], host::field::kQuantity), "1000");
  Advance(500);

  // The sell column sells what the account holds, at the entry's price.
  SysSettings.SELLVOLFLAG = 2;
  SysSettings.FIXSELLVOL = 2000;
  ASSERT_TRUE(Broker().SetHolding(kAccountId, kWarrant, 5000, 0.4));
  Panel().OnRefresh();
  auto held = [&] {
    ScopedLock lock(*Account()->pGfLock);
    for (const auto& [key, item] : Account()->GfIndex)
      if (item != nullptr && std::string(item->zqdm) == kWarrant && item->kmsl > 0) return true;
    return false;
  };
  for (int i = 0; i < 50 && !held(); ++i) Advance(200);
  ASSERT_TRUE(held());
  Host().Requests().ClearLog();
  fyx::menus::SetMenuChooser(fyx::menus::ChooseText("0.490元 卖出"));
  Click(10, 500);
  orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], host::field::kPrice).substr(0, 5), "0.490");
  EXPECT_EQ(FieldOf(orders[0], host::field::kQuantity), "2000");
}

TEST_F(PriceMenu, CommandsBeyondTheFiveSlotsAreIgnored) {
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  SysSettings.SELLVOLFLAG = 2;
  SysSettings.FIXSELLVOL = 1000;
  for (int k = 0; k < 5; ++k) Panel().m_dMenuPrice[k] = 0.5;
  for (UINT id : {32885u, 32979u, 33885u, 33979u}) {
    SCOPED_TRACE(id);
    Panel().SendMessage(WM_COMMAND, id, 0);
    fyx::ui::PumpUntilIdle();
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  }
}

}  // namespace
