/*
 * Builds the condition and confirmation texts by choosing a string id from the record's type
 * fields and filling it through Format. PresetConditionText picks the family, futures before
 * price, time and fill, and its result is meant as the condition argument of PresetPromptText.
 * Neither the records nor any shared state is changed; the one global read is the first account's
 * kind, which selects the wording of a fill trigger.
 */
#include "triggers/auto_trade_text.h"

#include <cstring>

#include "module/globals.h"
#include "module/list_records.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "triggers/triggered_order.h"

namespace {

// String ids of the texts.
constexpr unsigned kStrChaseBuy = 10859;  // each price text has a 3-decimal twin at id + 1
constexpr unsigned kStrDipBuy = 10861;
constexpr unsigned kStrTakeProfitSell = 10863;
constexpr unsigned kStrStopLossSell = 10865;
constexpr unsigned kStrReverseBuy = 10867;
constexpr unsigned kStrReverseSell = 10869;
constexpr unsigned kStrTimedBuy = 10871;
constexpr unsigned kStrSlicedBuyDaily = 10872;
constexpr unsigned kStrSlicedBuyDates = 10873;
constexpr unsigned kStrTimedSell = 10874;
constexpr unsigned kStrSlicedSellDaily = 10875;
constexpr unsigned kStrSlicedSellDates = 10876;
constexpr unsigned kStrFirstFill = 10877;
constexpr unsigned kStrPresetPrompt = 10878;
constexpr unsigned kStrLatestPriceNote = 10879;
// The rule part is added to this id, so the three strings must keep consecutive ids in this order.
constexpr unsigned kStrRuleWords = 10880;  // 10880 take profit, 10881 stop loss, 10882 pull-back
constexpr unsigned kStrZyzsPrompt = 10883;
constexpr unsigned kStrMarketFill = 10996;
// Indexed by ncftj in the same way: 1 gives 11037, the bid.
constexpr unsigned kStrWatchedPrices = 11036;  // 11036 last, 11037 bid one, 11038 ask one

// The account kind whose fill trigger reads as a market fill.
constexpr int kMarketFillKind = 7;

// A text field of a record, up to its terminator or its end.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
  // strnlen stops at the array's size, so a field filled to its last byte without a terminator is
  // not overrun.
  return std::string(text, strnlen(text, N));
}

std::string Stamp(unsigned id, const YmdTime& t) {
  return Format(Res(id), t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// A daily window prints times of day only, while a dated one prints full dates; the two strings
// therefore take different argument lists, each ending with the span.
std::string Sliced(const YmdInfo& p, unsigned dailyId, unsigned datesId) {
  const YmdTime& s = p.fsstartsj;
  const YmdTime& e = p.fsendsj;
  if (p.bperday != 0)
    return Format(Res(dailyId), s.hour, s.minute, s.second, e.hour, e.minute, e.second, p.fsspan);
  return Format(Res(datesId), s.year, s.month, s.day, s.hour, s.minute, s.second, e.year, e.month, e.day, e.hour,
                e.minute, e.second, p.fsspan);
}

std::string PriceCondition(const YmdInfo& p, double last) {
  unsigned id = 0;
  switch (p.mdtype) {
    case 0: id = kStrChaseBuy; break;
    case 1: id = kStrDipBuy; break;
    case 2: id = kStrTakeProfitSell; break;
    case 3: id = kStrStopLossSell; break;
    case 4: id = kStrReverseBuy; break;
    case 9: id = kStrReverseSell; break;
    default: return std::string();
  }
  // Only xsflag 2 keeps the base id. Type 1 with xsflag 3, for example, goes from 10861 to 10862,
  // the 3-decimal twin.
  if (p.xsflag != 2) ++id;
  return Format(Res(id), last, p.cfjg);
}

std::string TimeCondition(const YmdInfo& p) {
  switch (p.mdtype) {
    case 5: return Stamp(kStrTimedBuy, p.cfsj);
    case 6: return Stamp(kStrTimedSell, p.cfsj);
    case 7: return Sliced(p, kStrSlicedBuyDaily, kStrSlicedBuyDates);
    case 8: return Sliced(p, kStrSlicedSellDaily, kStrSlicedSellDates);
    default: return std::string();
  }
}

}  // namespace

int TextDecimals(int xsflag) { return xsflag >= 0 && xsflag <= 6 ? xsflag : 3; }

std::string PriceText(double price, int xsflag) {
  // The inner call turns the doubled percent sign into a single one, so xsflag 2 yields the format
  // %.2f, which the outer call applies to the price.
  return Format(Format("%%.%df", TextDecimals(xsflag)), price);
}

std::string FuturesConditionText(const YmdInfo& p, double reference) {
  const int d = TextDecimals(p.xsflag);
  // With d = 3 this becomes %s%.3f%s%.3f: word, reference, comparison, trigger price.
  const std::string format = Format("%%s%%.%df%%s%%.%df", d, d);
  // The range check comes before the addition, so a stray ncftj gives no word instead of some
  // unrelated string.
  const std::string word = p.ncftj >= 0 && p.ncftj <= 2 ? Res(kStrWatchedPrices + p.ncftj) : std::string();
  static const char* const kComparisons[] = {">", ">=", "<", "<="};
  // The same kind of check guards the array index; an unknown direction prints no comparison sign.
  const char* comparison = p.ncffx >= 0 && p.ncffx <= 3 ? kComparisons[p.ncffx] : "";
  return Format(format, word, reference, comparison, p.cfjg);
}

std::string PresetConditionText(const YmdInfo& preset, double last, double reference) {
  // Tested first, so mdfs plays no part in the text of a futures preset.
  if (preset.bqhflag) return FuturesConditionText(preset, reference);
  switch (preset.mdfs) {
    case 0: return PriceCondition(preset, last);
    case 1: return TimeCondition(preset);
    // Any mdfs other than 0 and 1 reads as a fill trigger.
    default: return Res(g_nFirstAccountKind == kMarketFillKind ? kStrMarketFill : kStrFirstFill);
  }
}

std::string PresetPromptText(const YmdInfo& preset, double orderPrice, const std::string& condition) {
  const std::string note = preset.bspeckwtjg ? std::string() : Res(kStrLatestPriceNote);
  return Format(Res(kStrPresetPrompt), Field(preset.zqdm), Field(preset.zqmc), condition,
                PriceText(orderPrice, preset.xsflag), note, preset.wtsl);
}

std::string ZyzsPromptText(const TriggeredOrder& order, double orderPrice) {
  const ZyzsHoldingRow& h = order.order;
  // Unlike PriceText, this knows two forms only: 2 decimals, or 3 for every other value.
  const std::string price = Format(h.decimals == 2 ? "%.2f" : "%.3f", orderPrice);
  const std::string word =
      order.nTriggerPart >= 0 && order.nTriggerPart <= 2 ? Res(kStrRuleWords + order.nTriggerPart) : std::string();
  // Of the row's texts only the name is converted from code page 936; code and condition go in as
  // stored.
  return Format(Res(kStrZyzsPrompt), word, Field(h.zqdm), FromCp936(Field(h.zqmc)), Field(h.condition), price,
                h.quantity);
}
