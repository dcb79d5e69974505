// The tests of a take-profit/stop-loss rule against a last price, its
// validity, and the wording of a condition that was met. Pure functions of
// the rule's values: the worker copies the rule and reads the quote first.
//
// Units of zylx, zslx and hllx: 0 percent of the cost price, 1 yuan, 2 jiao
// (0.1), 3 fen (0.01), 4 li (0.001); any other unit is never met. Prices
// carry at most three decimals, so a threshold counts as reached within
// kZyzsTolerance (a 3-fen rise from 10.00 to 10.03 reaches 3 fen, though
// 10.03 - 10.00 is a little below 0.03 in binary).
//
// Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "module/list_records.h"
#include "platform/base/types.h"

// Parts of a rule (TriggeredOrder::nTriggerPart).
inline constexpr int kZyzsTakeProfit = 0;
inline constexpr int kZyzsStopLoss = 1;
inline constexpr int kZyzsPullBack = 2;

inline constexpr double kZyzsTolerance = 1e-9;

// One part tested: whether it is met, and the figures its condition text
// shows (in the part's unit: percent, or the profit per share times 1, 10,
// 100 or 1000).
struct ZyzsPartTest {
  bool met = false;
  double shown = 0;      // take-profit r or p; stop-loss -r or l; pull-back q or m
  double threshold = 0;  // zybl, zsbl, dhlbl
  // Pull-back only.
  bool activated = false;
  double ratio = 0;    // the fall from the high, percent of the highest profit
  double hlbl = 0;
};

ZyzsPartTest TestTakeProfit(const ZyzsInfo& rule, double last);
ZyzsPartTest TestStopLoss(const ZyzsInfo& rule, double last);
// With the rule's maxprice as it stands (the caller raises it to last first).
ZyzsPartTest TestPullBack(const ZyzsInfo& rule, double last);

// Whether the rule's validity has run out at local time now (cycle_type 0:
// more than cycle_nminute minutes after mdsj; 1: another day than mdsj's;
// otherwise never).
bool ZyzsRuleExpired(const ZyzsInfo& rule, const SYSTEMTIME& now);

// The condition text of a met part (string-table texts 10835 to 10850);
// "" for a unit without a text.
std::string ZyzsConditionText(int part, const ZyzsInfo& rule, const ZyzsPartTest& test);
