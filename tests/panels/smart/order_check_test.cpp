// What a smart-trading order or preset is for: a code the host knows, the
// code's own market and decimals in every record, and a book price only
// from the ordered code's own book.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "hostsim/quotes.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace f = host::field;

constexpr const char* kFund = "510050";

class SmartOrderCheck : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    hostsim::Quote q;
    q.code = kFund;
    q.name = "测试基金";
    q.market = q.accountClass = 1;
    q.decimals = 3;
    q.tick = 0.001;
    q.last = q.preClose = 2.5;
    Host().Quotes().Set(q);
    fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  }
  std::vector<YmdInfo> Stored(int i) {
    std::vector<YmdInfo> out;
    ClientInfo* rec = Account(i);
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* y : rec->YmdList) out.push_back(*y);
    return out;
  }
  bool BoxSays(const std::string& part) {
    for (const auto& b : hostsim::HostBoxes())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SmartOrderCheck, AChaseBuyForAnUnknownCodeStoresNothingAndSaysWhy) {
  SetUpBuyCode();
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 3000;
  Panel().UpdateMaxBuyable();
  const size_t before0 = Stored(0).size(), before1 = Stored(1).size();
  Type(zn::kBuyCode, "600999");
  Advance(1500);
  SetText(zn::kBuyPrice, "10.20");
  SetText(zn::kBuyQty, "5000");
  ClickItem(zn::kChaseBuy);
  Advance(50);
  EXPECT_EQ(Stored(0).size(), before0);
  EXPECT_EQ(Stored(1).size(), before1);
  EXPECT_TRUE(BoxSays("600999"));
  EXPECT_EQ(Text(zn::kBuyQty), "5000") << "what was typed stays";
  EXPECT_FALSE(Panel().RequestsOut());
}

TEST_F(SmartOrderCheck, APresetCarriesItsOwnCodesMarketAndDecimals) {
  SetUpBuyCode();  // 600000: Shanghai, 2 decimals
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 3000;
  Panel().UpdateMaxBuyable();
  const size_t before = Stored(0).size();
  // Typed over the set-up code, with no set-up of its own.
  Panel().m_strBuyCode = kStockSz;
  Panel().m_strBuyHqCode = kStockSz;
  Panel().UpdateData(FALSE);
  SetText(zn::kBuyPrice, "12.10");
  SetText(zn::kBuyQty, "1000");
  ClickItem(zn::kChaseBuy);
  Advance(50);
  const auto a = Stored(0);
  ASSERT_EQ(a.size(), before + 1);
  EXPECT_EQ(std::string(a.back().zqdm), kStockSz);
  EXPECT_EQ(a.back().zhlb, 0);
  EXPECT_EQ(a.back().setcode, 0) << "Shenzhen's, not the set-up stock's";
  EXPECT_EQ(a.back().xsflag, 2);
}

TEST_F(SmartOrderCheck, ABookClickIsRefusedWhenTheBookIsAnotherSecuritys) {
  Type(zn::kBuyCode, kFund);
  Advance(1500);
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 400;
  Panel().UpdateMaxBuyable();
  Type(zn::kSellCode, kStock);
  Advance(1500);
  ASSERT_EQ(Panel().m_strBuyCode, kFund) << "the sides are not linked";
  Host().Requests().ClearLog();
  // The click lands on the buy side while the book shows the sell code's.
  Panel().m_nActiveSide = 0;
  Panel().QuickBuy(10.01);
  Advance(500);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_TRUE(BoxSays(kFund));
  EXPECT_FALSE(Panel().RequestsOut());
  // On the side whose book it is, the price goes in that code's decimals.
  Panel().m_nActiveSide = 1;
  Host().Broker().SetHolding("10001", kStock, 1000, 9.0);
  Advance(3000);
  Panel().QuickSell(10.01);
  Advance(500);
  for (const auto& s : Sent(host::fn::kOrder)) {
    EXPECT_EQ(FieldOf(s, f::kCode), kStock);
    EXPECT_EQ(FieldOf(s, f::kPrice), "10.01");
  }
}

}  // namespace
}  // namespace zn_test
