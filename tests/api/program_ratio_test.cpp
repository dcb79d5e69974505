// The position-ratio service functions (FN253 stocks, FN262 futures) as a
// program-trading client calls them: an account named by user key and
// account id, its funds as the funds worker left them.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "api/program_records.h"
#include "platform/text/cp936.h"
#include "tests/api/holdings_fixture.h"

namespace {

struct Funds {
  double total, marketValue, available;
};

class ProgramRatio : public holdings_test::HoldingsFixture {
 protected:
  void SetUp() override {
    HoldingsFixture::SetUp();
    LogIn();
    ASSERT_NE(RecA(), nullptr);
    RecA()->VipFeeRate = 0.0008;
    RecA()->QhBzjRatio = 0.12;
    RecA()->QhFeeRate = 0.0005;
  }

  void SetFunds(const Funds& f) {
    ClientInfo* rec = RecA();
    ScopedLock lock(*rec->pFundsLock1);
    rec->nFundsTotalSource = 0;
    rec->Zj1.total[0] = f.total;
    rec->Zj1.holdingsValue[0] = f.marketValue;
    rec->Zj1.available[0] = f.available;
  }

  template <class Request>
  void Name(Request& q, const std::string& userKey = "") {
    PutField(q.userKey, sizeof q.userKey, userKey.empty() ? RecA()->szUserKey : userKey);
    PutField(q.account, sizeof q.account, RecA()->szRequestAccount);
  }

  std::int32_t Ask(const char* id, const void* q, int size) {
    std::int32_t answer = -7;
    int outLen = 4;
    EXPECT_TRUE(Call(id, q, size, &answer, &outLen));
    EXPECT_EQ(outLen, 4);  // not touched
    return answer;
  }
};

CwRatioRequest Buy(double target, double price) {
  CwRatioRequest q{};
  q.side = 0;
  q.targetRatio = target;
  q.price = price;
  q.maxOrders = -1;
  return q;
}

TEST_F(ProgramRatio, StockQuantities) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Funds funds;
    CwRatioRequest q;
    std::int32_t want;
  } cases[] = {
      // q1 = 20 * 1e6 / 1000 = 20000; q2 = 0.9992 * 150000 / 10 = 14988.
      {"buy bounded by the funds", {1e6, 3e5, 150000}, Buy(50, 10), 14900},
      {"buy bounded by the target", {1e6, 3e5, 1e6}, Buy(32, 10), 2000},
      {"ratio just below the target", {1e6, 3e5, 1e6}, Buy(30.001, 10), 0},
      {"ratio above the target", {1e6, 4e5, 1e6}, Buy(30, 10), 0},
      {"capped", {1e9, 0, 1e9}, Buy(100, 1), 999900},
      {"no funds", {0, 0, 150000}, Buy(50, 10), 0},
      {"price 0", {1e6, 3e5, 150000}, Buy(50, 0), 0},
      {"negative price", {1e6, 3e5, 150000}, Buy(50, -10), 0},
      {"price not a number", {1e6, 3e5, 150000}, Buy(50, nan), 0},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    SetFunds(c.funds);
    Name(c.q);
    EXPECT_EQ(Ask("DorvaGN.FN253", &c.q, sizeof c.q), c.want);
  }

  // Without the cap the quantity can pass 999900, and one too large for the
  // answer is held at the largest, not wrapped.
  CwRatioRequest q = Buy(100, 1);
  q.noCap = 1;
  Name(q);
  SetFunds({1e9, 0, 1e9});
  EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), 999200000);
  q.price = 0.01;
  SetFunds({1e12, 0, 1e12});
  EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), 2147483600);

  // An unknown account, and another side, answer 0.
  q = Buy(50, 10);
  SetFunds({1e6, 3e5, 150000});
  Name(q, "nobody");
  EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), 0);
  Name(q);
  q.side = 2;
  EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), 0);
}

TEST_F(ProgramRatio, StockOrderCountLimit) {
  SetFunds({1e6, 3e5, 150000});
  CwRatioRequest q = Buy(50, 10);
  Name(q);
  const int cached = RecA()->nWtCount;
  struct Case {
    int maxOrders;
    std::int32_t want;
  } cases[] = {{0, 0}, {cached, 0}, {cached + 1, 14900}, {-1, 14900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxOrders);
    q.maxOrders = c.maxOrders;
    EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), c.want);
  }
}

TEST_F(ProgramRatio, StockSellIsBoundedByTheSellableHolding) {
  Host().Broker().SetHolding(kIdA, "600000", 5000, 9.5);
  LoadFromBroker(RecA());
  CwRatioRequest q{};
  q.side = 1;
  q.market = 1;
  std::snprintf(q.zqdm, sizeof q.zqdm, "600000");
  q.lowerRatio = 10;
  q.price = 10;
  q.maxOrders = -1;
  Name(q);
  struct Case {
    const char* name;
    Funds funds;
    double lower;
    std::int32_t want;
  } cases[] = {
      {"bounded by the holding", {1e6, 3e5, 0}, 10, 5000},  // q1 = 20000
      {"bounded by the ratio", {1e6, 3e5, 0}, 29.5, 500},  // q1 = 0.5 * 1e6 / 1000
      {"ratio below the lower", {1e6, 3e5, 0}, 31, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFunds(c.funds);
    q.lowerRatio = c.lower;
    EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), c.want);
  }
  // A security that is not held, or not of 6 characters, sells nothing.
  SetFunds({1e6, 3e5, 0});
  q.lowerRatio = 10;
  for (const char* code : {"600036", "60000"}) {
    SCOPED_TRACE(code);
    std::memset(q.zqdm, 0, sizeof q.zqdm);
    std::snprintf(q.zqdm, sizeof q.zqdm, "%s", code);
    EXPECT_EQ(Ask("DorvaGN.FN253", &q, sizeof q), 0);
  }
}

QhCwRatioRequest Qh(int side, double lower, double target, double price, int multiplier) {
  QhCwRatioRequest q{};
  q.side = static_cast<std::uint8_t>(side);
  q.lowerRatio = lower;
  q.targetRatio = target;
  q.price = price;
  q.multiplier = multiplier;
  return q;
}

TEST_F(ProgramRatio, FuturesQuantitiesBySideAndMarginStep) {
  // Ratio 30; one lot: (0.0005 + 0.12) * 10 * 4000 = 4820. Margin step
  // (byte 201 at 0): 20 * 1e7 / (4820 * 100) = 414.9, bounded by 5e6 / 4820.
  struct Case {
    const char* name;
    Funds funds;
    QhCwRatioRequest q;
    std::int32_t withMarginStep;  // byte 201 at 0
    std::int32_t without;         // byte 201 set
  } cases[] = {
      // Side 0 answers the stock-style quantity: 20 * 1e7 / (4000 * 100) =
      // 500, the funds 5e6 * 0.9992 / 4000 = 1249.
      {"buy towards the target", {1e7, 3e6, 5e6}, Qh(0, 0, 50, 4000, 10), 500, 500},
      // 1e6 * 0.9992 / 4000 = 249.8, in hundreds.
      {"buy bounded by the funds", {1e7, 3e6, 1e6}, Qh(0, 0, 50, 4000, 10), 200, 200},
      {"buy above the target", {1e7, 3e6, 5e6}, Qh(0, 0, 30, 4000, 10), 0, 0},
      {"buy without a multiplier", {1e7, 3e6, 5e6}, Qh(0, 0, 50, 4000, 0), 0, 500},
      // (30 - 10) * 1e7 / (4820 * 100) = 414.9
      {"sell towards the lower ratio", {1e7, 3e6, 5e6}, Qh(1, 10, 50, 4000, 10), 414, 414},
      {"sell, target reached: the margin step ends it", {1e7, 3e6, 5e6}, Qh(1, 10, 0, 4000, 10), 0, 414},
      // Never the buy quantity of the margin step.
      {"sell below the lower ratio", {1e7, 3e6, 5e6}, Qh(1, 40, 50, 4000, 10), 0, 0},
      {"sell without a multiplier", {1e7, 3e6, 5e6}, Qh(1, 10, 50, 4000, 0), 0, 0},
      {"price 0", {1e7, 3e6, 5e6}, Qh(0, 0, 50, 0, 10), 0, 0},
      {"no funds", {0, 3e6, 5e6}, Qh(0, 0, 50, 4000, 10), 0, 0},
      {"another side: the margin step's quantity", {1e7, 3e6, 5e6}, Qh(2, 10, 50, 4000, 10), 414, 0},
  };
  for (Case c : cases) {
    for (std::uint8_t lotsOnly : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (lotsOnly ? " (byte 201 set)" : ""));
      SetFunds(c.funds);
      c.q.lotsOnly = lotsOnly;
      Name(c.q);
      EXPECT_EQ(Ask("DorvaGN.FN262", &c.q, sizeof c.q), lotsOnly ? c.without : c.withMarginStep);
    }
  }
}

}  // namespace
