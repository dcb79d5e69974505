// The preset list's cell texts and the record helpers of its writers.
#include "panels/multiaccount/vip_ymd_rows.h"

#include <algorithm>
#include <string>

#include "module/client_info.h"
#include "module/list_records.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace vip {
namespace {

// The price texts of the price kinds: detail and 2 decimals, detail and 3,
// short and 2, short and 3.
struct PriceKindTexts {
  int kind;
  UINT ids[4];
};
constexpr PriceKindTexts kPriceKinds[] = {
    {0, {10535, 10536, 10537, 10538}}, {1, {10541, 10542, 10543, 10544}}, {2, {10545, 10546, 10547, 10548}},
    {3, {10549, 10550, 10551, 10552}}, {4, {10553, 10554, 10586, 10587}}, {9, {10555, 10556, 10557, 10558}},
};

// Level texts 0..12 of the order-price settings.
constexpr UINT kLevelText[13] = {10281, 10280, 10279, 10278, 10277, 10310, 10282,
                                 10283, 10284, 10285, 10286, 10316, 10900};

struct PriceSetting {
  int level = 0, direction = 0, offset = 0;
};

// The level, then the direction, then (direction 1 or 2 only) the offset
// in the unit of the decimals rule.
std::string PriceSettingText(const PriceSetting& s, int xsflag) {
  std::string text = s.level >= 0 && s.level < 13 ? Res(kLevelText[s.level]) : "";
  if (s.direction == 1 || s.direction == 2) {
    text += Res(s.direction == 1 ? 10317 : 10318);
    text += Format(Res(xsflag == 2 ? 10539 : 10540), s.offset);
  }
  return text;
}

// Rule texts by part and kind (0..4): [detail][kind].
constexpr UINT kRuleText[3][2][5] = {
    {{10589, 10591, 10593, 10595, 10597}, {10588, 10590, 10592, 10594, 10596}},
    {{10589, 10591, 10593, 10595, 10597}, {10598, 10599, 10600, 10601, 10602}},
    {{10606, 10608, 10610, 10612, 10614}, {10605, 10607, 10609, 10611, 10613}},
};
constexpr UINT kBuildText[3][2][5] = {
    {{10619, 10621, 10623, 10625, 10627}, {10618, 10620, 10622, 10624, 10626}},
    {{10589, 10591, 10593, 10595, 10597}, {10598, 10599, 10600, 10601, 10602}},
    {{10631, 10633, 10635, 10637, 10639}, {10630, 10632, 10634, 10636, 10638}},
};

struct PartValues {
  int kind = -1;
  double value = 0;
};

PartValues PartOf(const ZyzsInfo& rule, int part) {
  switch (part) {
    case kZyzsTakeProfit: return {rule.zylx, rule.zybl};
    case kZyzsTrailing: return {rule.hllx, rule.dhlbl};
    case kZyzsStopLoss: return {rule.zslx, rule.zsbl};
    default: return {};
  }
}

// A kind outside 0..4 shows nothing.
std::string RuleText(const UINT (&table)[3][2][5], const ZyzsInfo& rule, int part, bool detail, UINT fallbackOn,
                     UINT fallbackOff) {
  if (part < 0 || part > 2) return std::string();
  const PartValues v = PartOf(rule, part);
  if (v.kind < 0 || v.kind > 4) return std::string();
  std::string text = Format(Res(table[part][detail ? 1 : 0][v.kind]), v.value);
  if (part == kZyzsTrailing) text += Format(Res(detail ? fallbackOn : fallbackOff), rule.hlbl);
  return text;
}

}  // namespace

std::string YmdConditionText(const YmdInfo& y, bool detail) {
  if (y.mdfs == 2) return Res(y.bsflag == 0 ? 10533 : 10534);
  for (const PriceKindTexts& k : kPriceKinds) {
    if (k.kind != y.mdtype) continue;
    const int column = (detail ? 0 : 2) + (y.xsflag == 2 ? 0 : 1);
    return Format(Res(k.ids[column]), y.cfjg);
  }
  const YmdTime& t = y.cfsj;
  const YmdTime& a = y.fsstartsj;
  const YmdTime& b = y.fsendsj;
  switch (y.mdtype) {
    case 5:
    case 6:
      if (!detail) return Res(y.mdtype == 5 ? 10560 : 10562);
      return Format(Res(y.mdtype == 5 ? 10559 : 10561), t.year, t.month, t.day, t.hour, t.minute, t.second);
    case 7:
    case 8: {
      const bool buy = y.mdtype == 7;
      if (!detail) return Res(buy ? 10565 : 10568);
      if (y.bperday)
        return Format(Res(buy ? 10563 : 10566), a.hour, a.minute, a.second, b.hour, b.minute, b.second);
      return Format(Res(buy ? 10564 : 10567), a.year, a.month, a.day, a.hour, a.minute, a.second, b.year, b.month,
                    b.day, b.hour, b.minute, b.second);
    }
    default:
      return std::string();
  }
}

std::string YmdOrderPriceText(const YmdInfo& y) {
  if (y.mdfs == 2) return Format(y.xsflag == 2 ? "%.2f" : "%.3f", y.dspeckwtjg);
  PriceSetting s;
  {
    ScopedLock lock(SysSettingsLock);
    const SysSettingsBlock& t = SysSettings;
    switch (y.mdtype) {
      case 0: s = {t.zzmrjg, t.subzzmrjg, t.zzmrdw}; break;
      case 1: s = {t.cdmrjg, t.subcdmrjg, t.cdmrdw}; break;
      case 2: s = {t.zymcjg, t.subzymcjg, t.zymcdw}; break;
      case 3: s = {t.zsmcjg, t.subzsmcjg, t.zsmcdw}; break;
      case 4: s = {t.fsmrjg, t.subfsmrjg, t.fsmrdw}; break;
      case 5:
      case 7: s = {t.dsmrjg, t.subdsmrjg, t.dsmrdw}; break;
      case 6:
      case 8: s = {t.dsmcjg, t.subdsmcjg, t.dsmcdw}; break;
      case 9: s = {t.fsmcjg, t.subfsmcjg, t.fsmcdw}; break;
      default: return std::string();
    }
  }
  return PriceSettingText(s, y.xsflag);
}

std::string ZyzsRuleText(const ZyzsInfo& rule, int part, bool detail) {
  return RuleText(kRuleText, rule, part, detail, 10603, 10604);
}

std::string ZyzsBuildText(const ZyzsInfo& rule, int part, bool detail) {
  return RuleText(kBuildText, rule, part, detail, 10628, 10629);
}

std::string ZyzsOrderPriceText(const ZyzsInfo& rule, int part) {
  PriceSetting s;
  {
    ScopedLock lock(SysSettingsLock);
    const SysSettingsBlock& t = SysSettings;
    s = part == kZyzsStopLoss ? PriceSetting{t.zsjg, t.zssub, t.zsdw} : PriceSetting{t.zyjg, t.zysub, t.zydw};
  }
  return PriceSettingText(s, rule.xsflag);
}

bool WithLiveYmdRecord(ClientInfo* account, const void* record, const std::function<void(YmdInfo&)>& fn) {
  if (account == nullptr || record == nullptr || account->pYmdLock == nullptr) return false;
  ScopedLock lock(*account->pYmdLock);
  // The list read in place, where the lock checker sees the lock held.
  const auto it = std::find(account->YmdList.begin(), account->YmdList.end(), static_cast<const YmdInfo*>(record));
  if (it == account->YmdList.end()) return false;
  fn(**it);
  return true;
}

bool WithLiveZyzsRecord(ClientInfo* account, const void* record, const std::function<void(ZyzsInfo&)>& fn) {
  if (account == nullptr || record == nullptr || account->pZyzsLock == nullptr) return false;
  ScopedLock lock(*account->pZyzsLock);
  // The list read in place, where the lock checker sees the lock held.
  const auto it = std::find(account->ZyzsList.begin(), account->ZyzsList.end(), static_cast<const ZyzsInfo*>(record));
  if (it == account->ZyzsList.end()) return false;
  fn(**it);
  return true;
}

}  // namespace vip
