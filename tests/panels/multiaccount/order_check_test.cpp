// What a multi-account order is for: a code the host knows, a shareholder
// code of its market, a price in the code's own decimals, whole lots. A
// refusal sends nothing, says why and keeps what was typed.
#include <numeric>
#include <string>

#include "hostsim/quotes.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

namespace f = host::field;
using vip_test::VipFixture;

constexpr const char* kWarrant = "580001";

class VipOrderCheck : public VipFixture {
 protected:
  // The current account holds only a Shanghai shareholder code.
  VipOrderCheck() { first_.codes = {{1, "A20001", ""}}; }
  void SetUp() override {
    VipFixture::SetUp();
    hostsim::Quote w;
    w.code = kWarrant;
    w.name = "测试权证";
    w.market = w.accountClass = 1;
    w.decimals = 3;
    w.tick = 0.001;
    w.last = w.preClose = 1.5;
    Host().Quotes().Set(w);
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  void EnterBuy(const std::string& code, const std::string& price, const std::string& qty) {
    Type(vip::kBuyCode, code);
    Advance(500);
    SetText(vip::kBuyPrice, price);
    SetText(vip::kBuyQty, qty);
  }
  bool BoxSays(const std::string& part) {
    for (const std::string& t : BoxTexts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(VipOrderCheck, ABuyForWhatItCannotBeForSendsNothingSaysWhyAndKeepsTheEntries) {
  struct Case {
    const char* code;
    const char* price;
    const char* said;
  } cases[] = {
      {"600999", "10.00", "600999"},     // the host does not know it
      {kStockSz, "12.00", "股东代码"},   // no Shenzhen shareholder code
      {kStock, "10.005", "10.005"},      // more decimals than the stock has: never rounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    EnterBuy(c.code, c.price, "1000");
    Press(vip::kBuyQty, VK_RETURN);
    Advance(500);
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
    EXPECT_TRUE(BoxSays(c.said));
    EXPECT_EQ(Text(vip::kBuyQty), "1000");
    EXPECT_EQ(Text(vip::kBuyPrice), c.price);
    EXPECT_FALSE(Panel().OrderRequestsOut());
  }
}

TEST_F(VipOrderCheck, ABookQuickBuyOfACodeTypedAfterAWarrantSendsNothing) {
  SysSettings.buyvol = 1000;
  EnterBuy(kWarrant, "1.500", "");
  Type(vip::kBuyCode, "123456");
  Advance(500);
  Panel().m_nFocusEdit = 0;
  Panel().QuickBuy(1.5);
  Advance(500);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_FALSE(BoxTexts().empty()) << "the trader is told why";
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(VipOrderCheck, ATypedOddLotIsOrderedRoundedDownToWholeLots) {
  EnterBuy(kStock, "10.00", "1250");
  Advance(300);  // the funds pass sets the allotment to the maximum
  Press(vip::kBuyQty, VK_RETURN);
  Advance(1000);
  const std::vector<int> q = OrderQuantities();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(std::accumulate(q.begin(), q.end(), 0), 1200);
  for (const auto& s : Sent(host::fn::kOrder)) EXPECT_EQ(FieldOf(s, f::kGddm), "A20001");
}

}  // namespace
