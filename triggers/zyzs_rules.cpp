/*
 * Each price test measures a move against the rule's cost price, in percent or in a money unit,
 * and returns the verdict together with the figures behind it. The wording function later formats
 * those same figures, so it must get the result of the test for the same part and the same rule
 * values. Unit numbers index both the factor tables and the consecutive text ids, so a range check
 * comes before each lookup. The expiry test stands apart and needs only the rule's set time and
 * the current local time.
 */
#include "triggers/zyzs_rules.h"

#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kTextTakeProfit = 10835;  // 10835..10839 by unit
constexpr UINT kTextStopLoss = 10840;    // 10840..10844
constexpr UINT kTextActivation = 10845;  // 10845..10849
constexpr UINT kTextPullBack = 10850;
constexpr int kLastUnit = 4;

bool KnownUnit(int unit) { return unit >= 0 && unit <= kLastUnit; }

// Yuan per threshold unit, and the factor that shows yuan in the unit.
double UnitYuan(int unit) {
  // Entry 0 only fills the percent slot, which callers handle separately. The index is not checked
  // here, so KnownUnit must have passed first.
  static constexpr double kYuan[] = {0, 1, 0.1, 0.01, 0.001};
  return kYuan[unit];
}
double UnitShown(int unit) {
  static constexpr double kShown[] = {0, 1, 10, 100, 1000};
  return kShown[unit];
}

// Profit in percent of the cost price; a rule without a cost price counts
// as 101 % in profit.
double PercentOf(double profit, double cbj) { return cbj > 0 ? profit / cbj * 100 : 101.0; }

bool Reached(double value, double threshold) { return value >= threshold - kZyzsTolerance; }

std::string Text(UINT id) {
  const char* s = GetResString(nullptr, id);
  return s ? s : "";
}

// The li texts of the stop-loss and pull-back parts: their unit word must
// be that of the li figure they show (厘), as the take-profit text has it.
std::string LiText(UINT id) {
  std::string s = Text(id);
  static constexpr std::string_view kFen = "分";
  static constexpr std::string_view kLi = "厘";
  // The search resumes behind the inserted word, so replaced text is not scanned again.
  for (size_t at = s.find(kFen); at != std::string::npos; at = s.find(kFen, at + kLi.size()))
    s.replace(at, kFen.size(), kLi);
  return s;
}

std::string UnitText(UINT first, int unit) {
  const UINT id = first + static_cast<UINT>(unit);
  if (unit == kLastUnit && first != kTextTakeProfit) return LiText(id);
  return Text(id);
}

}  // namespace

ZyzsPartTest TestTakeProfit(const ZyzsInfo& rule, double last) {
  ZyzsPartTest t;
  t.threshold = rule.zybl;
  if (!KnownUnit(rule.zylx)) return t;
  const double p = last - rule.cbj;
  if (rule.zylx == 0) {
    t.shown = PercentOf(p, rule.cbj);
    t.met = Reached(t.shown, rule.zybl);
  } else {
    // With cost 10.00, last 10.50 and unit 3, p is 0.50 and 50 is shown; a zybl of 50 becomes 0.50
    // yuan and is met.
    t.shown = p * UnitShown(rule.zylx);
    t.met = Reached(p, rule.zybl * UnitYuan(rule.zylx));
  }
  return t;
}

ZyzsPartTest TestStopLoss(const ZyzsInfo& rule, double last) {
  ZyzsPartTest t;
  t.threshold = rule.zsbl;
  if (!KnownUnit(rule.zslx)) return t;
  const double l = rule.cbj - last;
  if (rule.zslx == 0) {
    // Without a cost price this gives 101, so -r is -101 and no threshold of zero or more is met.
    const double r = PercentOf(last - rule.cbj, rule.cbj);
    t.shown = -r;
    t.met = Reached(-r, rule.zsbl);
  } else {
    t.shown = l * UnitShown(rule.zslx);
    t.met = Reached(l, rule.zsbl * UnitYuan(rule.zslx));
  }
  return t;
}

ZyzsPartTest TestPullBack(const ZyzsInfo& rule, double last) {
  ZyzsPartTest t;
  t.threshold = rule.dhlbl;
  t.hlbl = rule.hlbl;
  if (!KnownUnit(rule.hllx)) return t;
  // Activation is measured from the high, not from last, so a later fall in price does not undo
  // it.
  const double m = rule.maxprice - rule.cbj;
  if (rule.hllx == 0) {
    t.shown = PercentOf(m, rule.cbj);
    t.activated = Reached(t.shown, rule.dhlbl);
  } else {
    t.shown = m * UnitShown(rule.hllx);
    t.activated = Reached(m, rule.dhlbl * UnitYuan(rule.hllx));
  }
  if (!t.activated) return t;
  const double d = rule.maxprice - last;
  // At the high itself nothing has fallen, so even an hlbl of 0 is not met; a zero m would divide
  // by zero below.
  if (d == 0 || m == 0) return t;
  // Cost 10, high 12 and last 11.50 give 0.50 / 2 * 100 = 25.
  t.ratio = d / m * 100;
  t.met = Reached(t.ratio, rule.hlbl);
  return t;
}

bool ZyzsRuleExpired(const ZyzsInfo& rule, const SYSTEMTIME& now) {
  const YmdTime& set = rule.mdsj;
  if (rule.cycle_type == 0) {
    // A set time that is no date expires the rule: it places nothing.
    const std::int64_t from = fyx::LocalToCrtTime(set.year, set.month, set.day, set.hour, set.minute, set.second);
    const std::int64_t at = fyx::LocalToCrtTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    if (from < 0 || at < 0) return true;
    // Exactly cycle_nminute minutes is still valid, and so is a set time that lies ahead, as the
    // difference is negative.
    return at - from > static_cast<std::int64_t>(rule.cycle_nminute) * 60;
  }
  if (rule.cycle_type == 1) return set.year != now.wYear || set.month != now.wMonth || set.day != now.wDay;
  return false;
}

std::string ZyzsConditionText(int part, const ZyzsInfo& rule, const ZyzsPartTest& test) {
  switch (part) {
    case kZyzsTakeProfit:
      if (!KnownUnit(rule.zylx)) return "";
      return Format(UnitText(kTextTakeProfit, rule.zylx), test.shown, test.threshold);
    case kZyzsStopLoss:
      if (!KnownUnit(rule.zslx)) return "";
      return Format(UnitText(kTextStopLoss, rule.zslx), test.shown, test.threshold);
    case kZyzsPullBack:
      if (!KnownUnit(rule.hllx)) return "";
      return Format(UnitText(kTextActivation, rule.hllx), test.shown, test.threshold) +
             Format(Text(kTextPullBack), test.ratio, test.hlbl);
    default:
      return "";
  }
}
