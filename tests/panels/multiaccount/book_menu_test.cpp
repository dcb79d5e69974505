// The order book's price menu and double-click on the panel: a chosen item
// orders once at the price the menu showed, a command the menu did not
// offer orders nothing, and the double-click fills the order entry.
#include <string>

#include <gtest/gtest.h>

#include "platform/menus/menu_driver.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

namespace f = host::field;

class BookMenu : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Panel().m_strBuyCode = Panel().m_strSellCode = kStock;
    // The book shown is the code's: its prices may be ordered.
    Panel().m_strHqBuyCode = Panel().m_strHqSellCode = kStock;
    Panel().ShowData();
    Panel().m_nFocusEdit = 0;
    Panel().m_strPriceFmt = "%.2f";
    Panel().m_nPriceDecimals = 2;
    SysSettings.buyvol = 1000;
    SysSettings.sellvol = 1000;
    SysSettings.nwtjgws = 2;
    First()->nMaxBuyQty = 5000;
    Host().Requests().ClearLog();
    fyx::menus::ClearShownMenus();
  }
  void TearDown() override {
    fyx::menus::SetMenuChooser(nullptr);
    VipFixture::TearDown();
  }
  // Bid 1 (level 10) at 10.00, ask 1 (level 11) at 10.03.
  void Book() {
    ::SetWindowText(Item(1368), "10.00");
    ::SetWindowText(Item(1367), "10.03");
    ::SetWindowText(Item(1369), "9.99");
  }
  void Menu(DWORD priceThousandths, int level) {
    ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_MENU, priceThousandths, level);
    Advance(50);
  }
};

TEST_F(BookMenu, TheMenuOffersBuysAndSellsAndAChosenBuyOrdersOnceAtItsPrice) {
  Book();
  std::vector<std::string> shown;
  fyx::menus::SetMenuChooser([&](const fyx::menus::ShownMenu& m) {
    for (const auto& i : m.items) shown.push_back(i.text);
    return fyx::menus::FindCommand(m, "10.01元 买入");
  });
  Menu(10000, 10);
  const std::vector<std::string> want = {"10.02元 买入", "10.01元 买入", "10.00元 买入",
                                         "10.02元 卖出", "10.01元 卖出", "10.00元 卖出"};
  EXPECT_EQ(shown, want);
  Advance(500);
  const auto sent = Sent(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kPrice), "10.01");
  EXPECT_EQ(FieldOf(sent[0], f::kQuantity), "1000");
}

TEST_F(BookMenu, NothingIsOrderedBeyondTheMenuOrWhileARequestIsOut) {
  Book();
  fyx::menus::SetMenuChooser([](const fyx::menus::ShownMenu&) { return 0u; });
  Menu(10000, 10);  // a tight menu: three prices, then nothing chosen
  ::SendMessage(PanelWnd(), WM_COMMAND, vip::kHqPriceBuyFirst + 4, 0);  // not offered
  ::SendMessage(PanelWnd(), WM_COMMAND, vip::kHqPriceSellFirst + 3, 0);
  Advance(200);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());

  fyx::menus::ClearShownMenus();
  const DWORD held = HoldRequestOut();
  Menu(10000, 10);
  Menu(10000, 16);
  EndHeldOut(held);
  Menu(0, 10);
  EXPECT_TRUE(fyx::menus::ShownMenus().empty()) << "no menu while a request is out, off the book or at 0";
}

TEST_F(BookMenu, ADoubleClickPutsABidOnTheSellSideAndAnAskOnTheBuySide) {
  ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_DBLCLK, 10000, 10);
  Advance(50);
  EXPECT_EQ(Text(vip::kSellPrice), "10.00");
  EXPECT_EQ(Text(vip::kBuyPrice), "10.00");
  EXPECT_EQ(::GetFocus(), Item(vip::kSellQty));

  SetText(vip::kBuyQty, "");
  ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_DBLCLK, 10030, 11);
  Advance(50);
  EXPECT_EQ(Text(vip::kBuyPrice), "10.03");
  EXPECT_EQ(Panel().m_bFillSellQty, 0);
  EXPECT_EQ(::GetFocus(), Item(vip::kBuyQty));
  EXPECT_FALSE(Text(vip::kBuyQty).empty()) << "an empty quantity is filled from the buyable and buyvol";

  SetText(vip::kBuyQty, "300");
  ::SendMessage(PanelWnd(), vip::WM_HQ_PRICE_DBLCLK, 10030, 11);
  Advance(50);
  EXPECT_EQ(Text(vip::kBuyQty), "300") << "a quantity entered stays";
}

}  // namespace
}  // namespace vip_test
