// The rule tests on fed prices: which part is met, the validity of a rule,
// and the condition texts the tip list shows.
#include "triggers/zyzs_rules.h"

#include <gtest/gtest.h>

#include "platform/kernel/clock.h"
#include "tessel/mlang/mlang.h"

namespace {

// Feeds prices and times straight to the rule functions, with no account, quote or worker pass
// involved. Each test fills a ZyzsInfo in memory, calls a part test or the expiry check, and
// compares the result. The text tests hand a part test's result on to ZyzsConditionText, so they
// cover the measured figures as well as the wording.
ZyzsInfo Rule(double cbj) {
  ZyzsInfo r;
  r.cbj = cbj;
  return r;
}

struct PartCase {
  const char* what;
  int part;
  // 0 percent, 1 yuan, 2 jiao, 3 fen, 4 li; a part with another unit is never met.
  int unit;
  double cbj;
  // Counted in the case's unit; for a pull-back it is the profit at the high that activates the
  // part, not the fall.
  double threshold;
  double last;
  double maxprice;  // pull-back
  double hlbl;      // pull-back
  bool met;
};

// A pull-back needs both its activation and its ratio: cost 10, high 12 and last 11 give a 20 %
// top profit, of which (12 - 11) / (12 - 10) = 50 % is lost. With the high at the cost price that
// divisor is zero, and the part must stay unmet. The 3 fen case guards against rounding: as
// doubles, 10.03 - 10.00 comes out just under 0.03.
TEST(ZyzsRules, PartsMeetTheirThresholdsInEachUnit) {
  const PartCase cases[] = {
      {"percent take-profit reached", kZyzsTakeProfit, 0, 10.00, 5, 10.50, 0, 0, true},
      {"percent take-profit short", kZyzsTakeProfit, 0, 10.00, 5, 10.49, 0, 0, false},
      {"percent take-profit of 3 % at a 3 % rise", kZyzsTakeProfit, 0, 10.00, 3, 10.30, 0, 0, true},
      {"no cost price counts as 101 %", kZyzsTakeProfit, 0, 0, 101, 1.00, 0, 0, true},
      {"no cost price is not 102 %", kZyzsTakeProfit, 0, 0, 102, 1.00, 0, 0, false},
      {"jiao: 5 jiao at +0.50", kZyzsTakeProfit, 2, 10.00, 5, 10.50, 0, 0, true},
      {"jiao: 5 jiao not at +0.49", kZyzsTakeProfit, 2, 10.00, 5, 10.49, 0, 0, false},
      {"yuan", kZyzsTakeProfit, 1, 10.00, 1, 11.00, 0, 0, true},
      {"fen: 3 fen at exactly +0.03", kZyzsTakeProfit, 3, 10.00, 3, 10.03, 0, 0, true},
      {"li: 5 li at +0.005", kZyzsTakeProfit, 4, 1.000, 5, 1.005, 0, 0, true},
      {"unknown unit never", kZyzsTakeProfit, 5, 10.00, 0, 20.00, 0, 0, false},
      {"percent stop-loss reached", kZyzsStopLoss, 0, 10.00, 5, 9.50, 0, 0, true},
      {"percent stop-loss short", kZyzsStopLoss, 0, 10.00, 5, 9.51, 0, 0, false},
      {"percent stop-loss without cost price never", kZyzsStopLoss, 0, 0, 0, 0.01, 0, 0, false},
      {"fen stop-loss", kZyzsStopLoss, 3, 10.00, 20, 9.80, 0, 0, true},
      {"fen stop-loss in profit", kZyzsStopLoss, 3, 10.00, 20, 10.20, 0, 0, false},
      {"unknown unit stop-loss never", kZyzsStopLoss, -1, 10.00, 0, 1.00, 0, 0, false},
      {"pull-back: high 12, last 11 is 50 %", kZyzsPullBack, 0, 10.00, 10, 11.00, 12.00, 50, true},
      {"pull-back: short of the ratio", kZyzsPullBack, 0, 10.00, 10, 11.10, 12.00, 50, false},
      {"pull-back: last at the high", kZyzsPullBack, 0, 10.00, 10, 12.00, 12.00, 50, false},
      {"pull-back: high at the cost price", kZyzsPullBack, 1, 10.00, 0, 9.00, 10.00, 10, false},
      {"pull-back: not activated", kZyzsPullBack, 0, 10.00, 30, 11.00, 12.00, 50, false},
      {"pull-back in yuan", kZyzsPullBack, 1, 10.00, 1, 11.00, 12.00, 50, true},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    ZyzsInfo r = Rule(c.cbj);
    // One unit and one threshold go to all three parts, as only the part named by the case is
    // tested.
    r.zylx = r.zslx = r.hllx = c.unit;
    r.zybl = r.zsbl = r.dhlbl = c.threshold;
    r.maxprice = c.maxprice;
    r.hlbl = c.hlbl;
    const ZyzsPartTest t = c.part == kZyzsTakeProfit ? TestTakeProfit(r, c.last)
                           : c.part == kZyzsStopLoss ? TestStopLoss(r, c.last)
                                                     : TestPullBack(r, c.last);
    EXPECT_EQ(t.met, c.met);
  }
}

TEST(ZyzsRules, ValidityByMinutesByDayOrNone) {
  fyx::ScopedFixedZone zone(480);
  ZyzsInfo r;
  // The minute limit counts from this time and its last second still belongs to it: 10:00:00 plus
  // 30 minutes is valid at 10:30:00 and expired at 10:30:01.
  r.mdsj = {2026, 12, 28, 10, 0, 0};
  auto at = [](int day, int hour, int minute, int second) {
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    return st;
  };
  r.cycle_type = 0;
  r.cycle_nminute = 30;
  EXPECT_FALSE(ZyzsRuleExpired(r, at(28, 10, 30, 0)));
  EXPECT_TRUE(ZyzsRuleExpired(r, at(28, 10, 30, 1)));
  r.cycle_type = 1;
  EXPECT_FALSE(ZyzsRuleExpired(r, at(28, 23, 59, 59)));
  EXPECT_TRUE(ZyzsRuleExpired(r, at(29, 9, 30, 0))) << "set yesterday";
  r.cycle_type = 2;
  EXPECT_FALSE(ZyzsRuleExpired(r, at(31, 9, 30, 0)));
  r.cycle_type = 0;
  r.mdsj = {};
  EXPECT_TRUE(ZyzsRuleExpired(r, at(28, 10, 0, 0))) << "a set time that is no date places nothing";
}

class ZyzsTexts : public ::testing::Test {
 protected:
  ZyzsTexts() { SetCurrentStringTable(&strings_, nullptr, "fyx", 65536); }
  // Runs before strings_ is destroyed, so the current table never points to a dead object.
  ~ZyzsTexts() override { SetCurrentStringTable(nullptr, nullptr, nullptr, 0); }
  CMLangTable strings_;
};

TEST_F(ZyzsTexts, EachPartWordsItsFigureInItsUnit) {
  ZyzsInfo r = Rule(10.00);
  r.zylx = 2;
  r.zybl = 5;
  EXPECT_EQ(ZyzsConditionText(kZyzsTakeProfit, r, TestTakeProfit(r, 10.60)), "止盈,每股盈利6.00角>=5.00角");

  // Li are worded without decimals, jiao and percent with two: 10.00 - 9.97 = 0.03 yuan gives 30厘.
  r.zslx = 4;
  r.zsbl = 20;
  EXPECT_EQ(ZyzsConditionText(kZyzsStopLoss, r, TestStopLoss(r, 9.97)), "止损,每股亏损30厘>=20厘");
  r.zslx = 0;
  r.zsbl = 5;
  EXPECT_EQ(ZyzsConditionText(kZyzsStopLoss, r, TestStopLoss(r, 9.00)), "止损,亏损比例10.00%>=5.00%");

  r.hllx = 4;
  r.dhlbl = 100;
  r.hlbl = 50;
  r.maxprice = 12.00;
  EXPECT_EQ(ZyzsConditionText(kZyzsPullBack, r, TestPullBack(r, 11.00)),
            "获利,每股最大盈利2000厘>=100厘,回落比例50.00%>=50%");
  // The high and the ratio carry over from above; only the activation changes, from 2000 li to 2 /
  // 10 = 20 %.
  r.hllx = 0;
  r.dhlbl = 10;
  EXPECT_EQ(ZyzsConditionText(kZyzsPullBack, r, TestPullBack(r, 11.00)),
            "获利,最大盈利比例20.00%>=10.00%,回落比例50.00%>=50%");
  // A unit outside the known ones gives an empty text rather than a figure without its unit.
  r.hllx = 7;
  EXPECT_EQ(ZyzsConditionText(kZyzsPullBack, r, TestPullBack(r, 11.00)), "");
}

}  // namespace
