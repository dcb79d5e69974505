// The trigger tests of one preset on fed times and prices: validity, scan
// interval, the price, futures, time and time-sliced triggers.
#include "triggers/preset_triggers.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/clock.h"

namespace {

SYSTEMTIME At(int day, int hour, int minute, int second) {
  SYSTEMTIME st = {};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  return st;
}

PresetPriceKinds Kinds() {
  PresetPriceKinds k;
  k.zzmrjg = 1;
  k.cdmrjg = 2;
  k.zymcjg = 3;
  k.zsmcjg = 4;
  k.fsmrjg = 6;
  k.fsmcjg = 7;
  k.dsmrjg = 8;
  k.dsmcjg = 9;
  return k;
}

class PresetTriggers : public ::testing::Test {
 protected:
  fyx::ScopedFixedZone zone_{480};
};

TEST_F(PresetTriggers, ValidityEndsByMinutesOrAtTheCloseOfTheDay) {
  struct Case {
    const char* what;
    int cycle;
    BOOL futures;
    SYSTEMTIME now;
    bool expired;
  };
  const Case cases[] = {
      {"30 minutes: still at 10:30:00", 0, FALSE, At(28, 10, 30, 0), false},
      {"30 minutes: over at 10:30:01", 0, FALSE, At(28, 10, 30, 1), true},
      {"the day: stock at 15:10:59", 1, FALSE, At(28, 15, 10, 59), false},
      {"the day: stock from 15:11:00", 1, FALSE, At(28, 15, 11, 0), true},
      {"the day: futures at 15:30:59", 1, TRUE, At(28, 15, 30, 59), false},
      {"the day: futures from 15:31:00", 1, TRUE, At(28, 15, 31, 0), true},
      {"the day: evening", 1, TRUE, At(28, 16, 0, 0), true},
      {"the day: made yesterday, first pass today", 1, FALSE, At(29, 9, 15, 0), true},
      {"no end", 2, FALSE, At(31, 23, 0, 0), false},
      {"an unknown validity never ends", 7, FALSE, At(31, 23, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YmdInfo y;
    y.mdsj = {2026, 12, 28, 10, 0, 0};
    y.cycle_type = c.cycle;
    y.cycle_nminute = 30;
    y.bqhflag = c.futures;
    EXPECT_EQ(PresetExpired(y, c.now), c.expired);
  }
  YmdInfo y;
  y.cycle_type = 0;
  y.cycle_nminute = 30;
  EXPECT_TRUE(PresetExpired(y, At(28, 10, 0, 0))) << "a made time that is no date";
}

TEST_F(PresetTriggers, ScanIntervalCountsWholeSecondsAcrossTheTickWrap) {
  YmdInfo y;
  y.nscanspan = 5;
  EXPECT_TRUE(PresetScanDue(y, 123)) << "never evaluated";
  y.lasttickcount = 10000;
  EXPECT_FALSE(PresetScanDue(y, 14999));
  EXPECT_TRUE(PresetScanDue(y, 15000));
  // A tick past 2^31 is stored as a negative int and still counts.
  y.lasttickcount = static_cast<int>(0xFFFFF000u);
  EXPECT_FALSE(PresetScanDue(y, 0x00000100u));
  EXPECT_TRUE(PresetScanDue(y, 0xFFFFF000u + 5000u));
  // A tick from before a restart, ahead of the clock, does not hold the
  // preset back for days.
  y.lasttickcount = 2000000000;
  EXPECT_TRUE(PresetScanDue(y, 5000));
  y.nscanspan = 0;
  y.lasttickcount = 10000;
  EXPECT_TRUE(PresetScanDue(y, 10001)) << "no span: every pass";
}

TEST_F(PresetTriggers, StockPriceTriggersFireAtTheirPriceWithTheirKind) {
  struct Case {
    int mdtype;
    double last;
    bool fires;
    int kind;
  };
  const Case cases[] = {
      {0, 10.00, true, 1},  {0, 9.99, false, 1},  {1, 10.00, true, 2}, {1, 10.01, false, 2},
      {2, 10.00, true, 3},  {2, 9.99, false, 3},  {3, 9.99, true, 4},  {3, 10.01, false, 4},
      {4, 10.00, true, 6},  {4, 10.02, false, 6}, {9, 10.50, true, 7}, {9, 9.99, false, 7},
      {5, 10.00, false, 0}, {6, 10.00, false, 0}, {7, 10.00, false, 0}, {8, 10.00, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mdtype " << c.mdtype << " at " << c.last);
    YmdInfo y;
    y.mdtype = c.mdtype;
    y.cfjg = 10.00;
    const PresetFire f = TestStockPrice(y, c.last, Kinds());
    EXPECT_EQ(f.fires, c.fires);
    if (c.fires) {
      EXPECT_EQ(f.priceKind, c.kind);
    }
  }
}

TEST_F(PresetTriggers, FuturesComparisonOfTheWatchedPrice) {
  struct Case {
    const char* what;
    int ncftj;
    int ncffx;
    bool holds;
  };
  // cfjg 3500; last 3500, bid 3499, ask 3501.
  const Case cases[] = {
      {"last > at equal", 0, 0, true},    {"last >= at equal", 0, 1, true}, {"last < at equal", 0, 2, true},
      {"bid > 3500", 1, 0, false},        {"bid <= 3500", 1, 3, true},      {"ask >= 3500", 2, 1, true},
      {"ask < 3500", 2, 2, false},        {"unknown comparison", 0, 4, false},
      {"unknown watched price", 3, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YmdInfo y;
    y.bqhflag = TRUE;
    y.cfjg = 3500;
    y.ncftj = c.ncftj;
    y.ncffx = c.ncffx;
    EXPECT_EQ(FuturesComparisonHolds(y, FuturesWatchedPrice(y, 3500, 3501, 3499)), c.holds);
  }
  YmdInfo y;
  y.cfjg = 3500;
  y.ncftj = 2;
  y.ncffx = 2;
  EXPECT_FALSE(FuturesComparisonHolds(y, FuturesWatchedPrice(y, 3500, 0, 3499))) << "no asks on the book";
}

TEST_F(PresetTriggers, TimedOrdersFireAtOrAfterTheirTimeAlsoOutsideTradingHours) {
  YmdInfo y;
  y.mdfs = 1;
  y.mdtype = 5;
  y.cfsj = {2026, 12, 28, 12, 0, 0};
  EXPECT_FALSE(TestPresetTime(y, At(28, 11, 59, 59), TRUE, Kinds()).fire.fires);
  const PresetTimeTest t = TestPresetTime(y, At(28, 12, 0, 0), TRUE, Kinds());
  EXPECT_TRUE(t.fire.fires);
  EXPECT_EQ(t.fire.priceKind, 8);
  EXPECT_FALSE(t.sliceTaken);
  y.mdtype = 6;
  EXPECT_EQ(TestPresetTime(y, At(28, 20, 0, 0), FALSE, Kinds()).fire.priceKind, 9);
  EXPECT_TRUE(TestPresetTime(y, At(28, 20, 0, 0), FALSE, Kinds()).fire.fires);
  y.cfsj = {};
  EXPECT_FALSE(TestPresetTime(y, At(28, 12, 0, 0), TRUE, Kinds()).fire.fires) << "a trigger time that is no date";
  y.mdtype = 0;
  y.cfsj = {2026, 12, 28, 9, 0, 0};
  EXPECT_FALSE(TestPresetTime(y, At(28, 12, 0, 0), TRUE, Kinds()).fire.fires) << "a price type in the time family";
}

TEST_F(PresetTriggers, SlicesFireOncePerSpanInsideTheWindowAndTradingPeriods) {
  YmdInfo y;
  y.mdfs = 1;
  y.mdtype = 7;
  y.bperday = 1;
  y.fsstartsj = {2026, 12, 1, 11, 0, 0};  // the day does not count
  y.fsendsj = {2026, 12, 1, 13, 30, 0};
  y.fsspan = 60;
  int fired = 0;
  int firedAtLunch = 0;
  for (int s = 10 * 3600 + 50 * 60; s <= 14 * 3600; s += 10) {
    const SYSTEMTIME now = At(28, s / 3600, s / 60 % 60, s % 60);
    const PresetTimeTest t = TestPresetTime(y, now, TRUE, Kinds());
    EXPECT_EQ(t.fire.fires, t.sliceTaken);
    if (!t.fire.fires) continue;
    ++fired;
    if (s > 11 * 3600 + 30 * 60 && s < 13 * 3600) ++firedAtLunch;
    EXPECT_GE(s, 11 * 3600);
    EXPECT_LE(s, 13 * 3600 + 30 * 60);
    EXPECT_EQ(t.fire.priceKind, 8);
    y.flastfssj = t.nextSlice;
  }
  EXPECT_EQ(firedAtLunch, 0);
  EXPECT_EQ(fired, 31 + 31) << "11:00..11:30 and 13:00..13:30, a minute apart";

  y.flastfssj = {};
  EXPECT_FALSE(TestPresetTime(y, At(28, 11, 10, 0), FALSE, Kinds()).fire.fires) << "sliced orders switched off";
  const PresetTimeTest first = TestPresetTime(y, At(28, 11, 10, 0), TRUE, Kinds());
  ASSERT_TRUE(first.sliceTaken);
  EXPECT_EQ(first.nextSlice.hour, 11);
  EXPECT_EQ(first.nextSlice.minute, 11);

  // A dated window counts the full dates.
  y.bperday = 0;
  y.mdtype = 8;
  y.fsstartsj = {2026, 12, 28, 9, 30, 0};
  y.fsendsj = {2026, 12, 28, 10, 0, 0};
  EXPECT_TRUE(TestPresetTime(y, At(28, 10, 0, 0), TRUE, Kinds()).fire.fires);
  EXPECT_EQ(TestPresetTime(y, At(28, 10, 0, 0), TRUE, Kinds()).fire.priceKind, 9);
  EXPECT_TRUE(TestPresetTime(y, At(28, 10, 0, 1), TRUE, Kinds()).fire.fires) << "the 10:00 slice, a pass late";
  EXPECT_FALSE(TestPresetTime(y, At(28, 10, 0, 11), TRUE, Kinds()).fire.fires) << "too long after the end";
  EXPECT_FALSE(TestPresetTime(y, At(29, 9, 40, 0), TRUE, Kinds()).fire.fires);
}

// Passes that run a little late keep the slices on their minutes: the next
// slice is due a span after the slice that was due, not after the pass, so
// the last slice of the window is not pushed past its end. After a stall
// the slice due now is taken, not every missed one in a burst.
TEST_F(PresetTriggers, LatePassesKeepEverySliceOfTheWindow) {
  YmdInfo y;
  y.mdfs = 1;
  y.mdtype = 7;
  y.fsstartsj = {2026, 12, 28, 9, 31, 0};
  y.fsendsj = {2026, 12, 28, 9, 33, 0};
  y.fsspan = 60;
  const int start = 9 * 3600 + 31 * 60;
  std::vector<int> firedAt;
  // Passes 1.3 s apart: each a little later than a one-second cadence.
  for (int tenths = 0; tenths <= 4 * 600; tenths += 13) {
    const int at = start + tenths / 10;
    const PresetTimeTest t = TestPresetTime(y, At(28, at / 3600, at / 60 % 60, at % 60), TRUE, Kinds());
    if (!t.sliceTaken) continue;
    firedAt.push_back(at);
    y.flastfssj = t.nextSlice;
  }
  ASSERT_EQ(firedAt.size(), 3u) << "09:31, 09:32 and 09:33";
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(firedAt[i], start + i * 60);
    EXPECT_LE(firedAt[i], start + i * 60 + 2);
  }

  // A stall of several spans: one slice, the one due now, and the cadence
  // stays on the minute.
  y.fsendsj = {2026, 12, 28, 10, 0, 0};
  y.flastfssj = {2026, 12, 28, 9, 34, 0};
  const PresetTimeTest late = TestPresetTime(y, At(28, 9, 40, 30), TRUE, Kinds());
  ASSERT_TRUE(late.sliceTaken);
  EXPECT_EQ(late.nextSlice.minute, 41);
  EXPECT_EQ(late.nextSlice.second, 0);
  y.flastfssj = late.nextSlice;
  EXPECT_FALSE(TestPresetTime(y, At(28, 9, 40, 31), TRUE, Kinds()).fire.fires);
}

// The futures price of a preset that fired, for the order routine and the
// tip list alike: a fixed price, a market order, or the book price by nbjfs
// plus the float; a missing price never leaves the float alone.
TEST_F(PresetTriggers, FuturesOrderAndReferencePrices) {
  struct Case {
    const char* what;
    int nbjfs;
    BOOL fixed;
    double last, askOne, bidOne;
    double price;
  };
  const Case cases[] = {
      {"fixed price", 2, TRUE, -1.0, 0, 0, 3502.0},
      {"market order", 1, FALSE, 3500.0, 3501.0, 3499.0, 1.0},
      {"last", 2, FALSE, 3500.0, 3501.0, 3499.0, 3502.0},
      {"bid one", 3, FALSE, 3500.0, 3501.0, 3499.0, 3501.0},
      {"ask one", 0, FALSE, 3500.0, 3501.0, 3499.0, 3503.0},
      {"no quote", 2, FALSE, -1.0, 0, 0, 0.0},
      {"empty ask side", 4, FALSE, 3500.0, 0, 3499.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YmdInfo y;
    y.bqhflag = TRUE;
    y.nbjfs = c.nbjfs;
    y.bspeckwtjg = c.fixed;
    y.dspeckwtjg = 3500.0;
    y.fjgfd = 2.0;
    EXPECT_DOUBLE_EQ(FuturesOrderPrice(y, c.last, c.askOne, c.bidOne), c.price);
  }
  YmdInfo y;
  for (int ncftj : {0, 1, 2, 7}) {
    y.ncftj = ncftj;
    const double expected[] = {10.0, 9.0, 11.0, 10.0};
    EXPECT_DOUBLE_EQ(FuturesReferencePrice(y, 10.0, 11.0, 9.0), expected[ncftj == 7 ? 3 : ncftj]) << ncftj;
  }
}

TEST_F(PresetTriggers, PromptInTheStartupWindowOrWhenAsked) {
  YmdInfo y;
  EXPECT_TRUE(PresetPrompted(y, 1030, 1000));
  EXPECT_FALSE(PresetPrompted(y, 1031, 1000));
  EXPECT_FALSE(PresetPrompted(y, 5, -1)) << "workers never started";
  y.bcftip = 1;
  EXPECT_TRUE(PresetPrompted(y, 5000, 1000));
  YmdInfo sell;
  sell.bsflag = 1;
  EXPECT_EQ(FillPriceKind(YmdInfo{}, Kinds()), 1);
  EXPECT_EQ(FillPriceKind(sell, Kinds()), 3);
}

}  // namespace
