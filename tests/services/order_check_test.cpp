// The one check of what an order is for: the host's lookup of the code, the
// account's shareholder code of its market, the code's own decimals and lot.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "services/shareholder_codes.h"
#include "tessel/mlang/mlang.h"
#include "hostsim/quotes.h"
#include "services/order_check.h"
#include "tests/services/services_fixture.h"

namespace {

class OrderCheckTest : public services_test::HostFixture {
 protected:
  OrderCheckTest() {
    SetCurrentStringTable(&strings_, nullptr, "noname", 10240);
    port_->SetActive(client_);
    Security("600000", 1, 2, -1);  // Shanghai stock
    Security("000001", 0, 2, -1);  // Shenzhen stock
    Security("580001", 1, 3, -1);  // Shanghai warrant, 3 decimals
    Security("110001", 1, 2, 0);   // Shanghai bond, lots of 10
    // The account holds only a Shanghai shareholder code.
    std::strcpy(rec_->Gddms[0].gddm, "FIRST");
    rec_->Gddms[0].nzhlb = 9;
    rec_->GddmRowCount = 1;
    const int slot = MarketSlotOfClass(1);
    std::strcpy(rec_->DefaultGddm[slot], "A1SH");
    rec_->GddmSetMarks[GddmDefaultMark(slot)] = 1;
  }
  ~OrderCheckTest() override { SetCurrentStringTable(nullptr, nullptr, nullptr, 0); }
  void Security(const std::string& code, int cls, int decimals, int unit) {
    hostsim::Quote q;
    q.code = code;
    q.name = "N" + code;
    q.accountClass = cls;
    q.market = cls;
    q.decimals = decimals;
    q.unitKind = unit;
    q.last = q.preClose = 10.0;
    host_->Quotes().Set(q);
  }
  CMLangTable strings_;
};

TEST_F(OrderCheckTest, RefusesWhatTheOrderCannotBeFor) {
  struct Case {
    const char* code;
    bool withAccount;
    double price;
    bool wholeLots;
    long long quantity;
    OrderRefusal expected;
  } cases[] = {
      {"600000", true, 10.01, true, 1200, OrderRefusal::kNone},
      {"600999", true, 10.01, false, 100, OrderRefusal::kUnknownCode},
      {"600999", false, 10.01, false, 100, OrderRefusal::kUnknownCode},
      {"000001", true, 10.01, false, 100, OrderRefusal::kNoGddm},
      {"000001", false, 10.01, false, 100, OrderRefusal::kNone},  // the holding's own code
      {"600000", true, 0.0, false, 100, OrderRefusal::kBadPrice},
      {"600000", true, -1.0, false, 100, OrderRefusal::kBadPrice},
      {"600000", true, 10.005, false, 100, OrderRefusal::kPriceDecimals},  // never rounded to 10.01
      {"580001", true, 1.233, false, 100, OrderRefusal::kNone},
      {"580001", true, 1.2335, false, 100, OrderRefusal::kPriceDecimals},
      // The typed digits decide, whatever the price's size.
      {"600000", true, 5000.005, false, 100, OrderRefusal::kPriceDecimals},
      {"600000", true, 10.0000001, false, 100, OrderRefusal::kPriceDecimals},
      {"600000", true, 5000.01, false, 100, OrderRefusal::kNone},
      {"600000", true, 99999.99, false, 100, OrderRefusal::kNone},
      {"600000", true, 0.07, false, 100, OrderRefusal::kNone},
      {"580001", true, 500.0005, false, 100, OrderRefusal::kPriceDecimals},
      {"580001", true, 123456.789, false, 100, OrderRefusal::kNone},
      // A price that came through a float field reads back by the float's digits.
      {"600000", true, static_cast<double>(5.13f), false, 100, OrderRefusal::kNone},
      {"580001", true, static_cast<double>(1.235f), false, 100, OrderRefusal::kNone},
      {"600000", true, static_cast<double>(10.005f), false, 100, OrderRefusal::kPriceDecimals},
      {"600000", true, 10.0, true, 1250, OrderRefusal::kOddLot},
      {"600000", true, 10.0, false, 1250, OrderRefusal::kNone},  // the window does not round
      {"110001", true, 100.0, true, 1255, OrderRefusal::kOddLot},
      {"110001", true, 100.0, true, 1230, OrderRefusal::kNone},
      {"600000", true, 10.0, true, 0, OrderRefusal::kOddLot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.price) + " " + std::to_string(c.quantity));
    OrderAsk ask;
    ask.code = c.code;
    ask.account = c.withAccount ? rec_ : nullptr;
    ask.price = c.price;
    ask.wholeLots = c.wholeLots;
    ask.quantity = c.quantity;
    OrderTarget target;
    EXPECT_EQ(CheckOrder(port_.get(), ask, &target), c.expected);
  }
}

TEST_F(OrderCheckTest, TheTargetIsTheCodesOwnNotAnotherSecuritys) {
  OrderAsk ask;
  ask.account = rec_;
  ask.price = 1.233;
  ask.code = "580001";
  OrderTarget target;
  ASSERT_EQ(CheckOrder(port_.get(), ask, &target), OrderRefusal::kNone);
  EXPECT_EQ(target.decimals, 3);
  EXPECT_EQ(target.gddm, "A1SH");
  EXPECT_EQ(target.row.nzhlb, 1);
  EXPECT_EQ(target.lot, 100);
  ask.code = "110001";
  ask.price = 100.1;
  ASSERT_EQ(CheckOrder(port_.get(), ask, &target), OrderRefusal::kNone);
  EXPECT_EQ(target.decimals, 2);
  EXPECT_EQ(target.lot, 10);
}

TEST_F(OrderCheckTest, OneShareholderCodeRuleForAnUnknownCode) {
  // An unknown code is not taken for Shenzhen A: no code is guessed.
  const int slot = MarketSlotOfClass(0);
  std::strcpy(rec_->DefaultGddm[slot], "0SZ");
  rec_->GddmSetMarks[GddmDefaultMark(slot)] = 1;
  GddmRow row = FirstGddmRow(rec_);
  EXPECT_EQ(MarketGddm(port_.get(), rec_, &row, "999999", 0), -1);
  EXPECT_STREQ(row.gddm, "FIRST");
  EXPECT_EQ(MarketGddm(port_.get(), rec_, &row, "000001", 0), 1);
  EXPECT_STREQ(row.gddm, "0SZ");
  EXPECT_EQ(MarketGddm(port_.get(), rec_, &row, "000001", 0), 0);
}

TEST_F(OrderCheckTest, ARefusalIsSaidNamingTheCodeAndItsDecimals) {
  OrderAsk ask;
  ask.account = rec_;
  ask.code = "600000";
  ask.price = 10.005;
  OrderTarget target;
  ASSERT_EQ(CheckOrder(port_.get(), ask, &target), OrderRefusal::kPriceDecimals);
  const std::string text = OrderRefusalText(OrderRefusal::kPriceDecimals, ask, target);
  EXPECT_NE(text.find("600000"), std::string::npos) << text;
  EXPECT_NE(text.find("2"), std::string::npos) << text;
  EXPECT_NE(text.find("10.005"), std::string::npos) << text;
  ask.price = 10.0000001;
  EXPECT_NE(OrderRefusalText(OrderRefusal::kPriceDecimals, ask, target).find("10.0000001"), std::string::npos);
  ask.code = "600999";
  EXPECT_NE(OrderRefusalText(OrderRefusal::kUnknownCode, ask, target).find("600999"), std::string::npos);
}

}  // namespace
