/*
 * Decides whether a preset order has expired, is due for a scan or fires now, and which price it
 * goes by. Apart from ReadPresetPriceKinds, which copies the shared settings under their lock, the
 * functions work from the record, prices and times passed in. The record is never changed:
 * TestPresetTime returns the next slice time in its result and expects it back as flastfssj on a
 * later call.
 */
#include "triggers/preset_triggers.h"

#include "platform/kernel/clock.h"
#include "services/sys_settings.h"

namespace {

std::int64_t Seconds(const YmdTime& t) {
  return fyx::LocalToCrtTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}
std::int64_t Seconds(const SYSTEMTIME& t) {
  return fyx::LocalToCrtTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}
// Today at the time of day of t.
std::int64_t TodayAt(const SYSTEMTIME& now, const YmdTime& t) {
  return fyx::LocalToCrtTime(now.wYear, now.wMonth, now.wDay, t.hour, t.minute, t.second);
}
int SecondOfDay(const SYSTEMTIME& t) { return t.wHour * 3600 + t.wMinute * 60 + t.wSecond; }

// The tolerance favours firing, so a price that rounding leaves a hair short of the threshold
// still counts as reached.
bool Reached(double price, double threshold) { return price + kPresetTolerance >= threshold; }
bool FellTo(double price, double threshold) { return threshold + kPresetTolerance >= price; }

}  // namespace

PresetPriceKinds ReadPresetPriceKinds() {
  // All kinds are copied under one lock, so they belong to the same state of the settings.
  ScopedLock lock(SysSettingsLock);
  PresetPriceKinds k;
  k.zzmrjg = SysSettings.zzmrjg;
  k.cdmrjg = SysSettings.cdmrjg;
  k.zymcjg = SysSettings.zymcjg;
  k.zsmcjg = SysSettings.zsmcjg;
  k.fsmrjg = SysSettings.fsmrjg;
  k.fsmcjg = SysSettings.fsmcjg;
  k.dsmrjg = SysSettings.dsmrjg;
  k.dsmcjg = SysSettings.dsmcjg;
  return k;
}

bool PresetExpired(const YmdInfo& preset, const SYSTEMTIME& now) {
  const YmdTime& made = preset.mdsj;
  if (preset.cycle_type == 0) {
    const std::int64_t from = Seconds(made);
    const std::int64_t at = Seconds(now);
    if (from < 0 || at < 0) return true;  // no date to count from: it places nothing
    // A cycle of 5 minutes still holds at 300 seconds and has expired at 301. Widening before the
    // multiplication keeps large minute counts from overflowing.
    return at - from > static_cast<std::int64_t>(preset.cycle_nminute) * 60;
  }
  if (preset.cycle_type == 1) {
    if (made.year != now.wYear || made.month != now.wMonth || made.day != now.wDay) return true;
    const int closeMinute = preset.bqhflag ? 30 : 10;
    // The closing minute itself still counts: a stock preset lives through 15:10:59 and a futures
    // preset through 15:30:59.
    return now.wHour > 15 || (now.wHour == 15 && now.wMinute > closeMinute);
  }
  return false;
}

bool PresetScanDue(const YmdInfo& preset, DWORD tick) {
  // A zero lasttickcount means no earlier scan to measure from, so the preset is due at once.
  if (preset.nscanspan <= 0 || preset.lasttickcount == 0) return true;
  const DWORD last = static_cast<DWORD>(preset.lasttickcount);
  // Unsigned subtraction keeps the interval right across a wrap of the tick counter.
  return tick - last >= static_cast<DWORD>(preset.nscanspan) * 1000u;
}

PresetFire TestStockPrice(const YmdInfo& preset, double last, const PresetPriceKinds& kinds) {
  const double at = preset.cfjg;
  switch (preset.mdtype) {
    case 0: return {Reached(last, at), kinds.zzmrjg};
    case 1: return {FellTo(last, at), kinds.cdmrjg};
    case 2: return {Reached(last, at), kinds.zymcjg};
    case 3: return {FellTo(last, at), kinds.zsmcjg};
    case 4: return {FellTo(last, at), kinds.fsmrjg};
    case 9: return {Reached(last, at), kinds.fsmcjg};
    // Types 5 to 8 end here as well; they fire by time, in TestPresetTime.
    default: return {};
  }
}

double FuturesWatchedPrice(const YmdInfo& preset, double last, double askOne, double bidOne) {
  switch (preset.ncftj) {
    case 0: return last;
    case 1: return bidOne;
    case 2: return askOne;
    default: return -1.0;
  }
}

bool FuturesComparisonHolds(const YmdInfo& preset, double watched) {
  // Also turns away the -1 that FuturesWatchedPrice returns for an unknown ncftj, and NaN, because
  // the test is negated.
  if (!(watched > 0)) return false;  // an empty side of the book is no price
  const double at = preset.cfjg;
  switch (preset.ncffx) {
    case 0: return watched + kPresetTolerance > at;
    case 1: return watched + kPresetTolerance >= at;
    case 2: return at + kPresetTolerance > watched;
    case 3: return at + kPresetTolerance >= watched;
    default: return false;
  }
}

double FuturesReferencePrice(const YmdInfo& preset, double last, double askOne, double bidOne) {
  // An unknown ncftj falls back to the last price here, where FuturesWatchedPrice would give -1.
  return preset.ncftj == 1 ? bidOne : preset.ncftj == 2 ? askOne : last;
}

double FuturesOrderPrice(const YmdInfo& preset, double last, double askOne, double bidOne) {
  // A specified price comes first and needs no live quote at all.
  if (preset.bspeckwtjg) return preset.dspeckwtjg + preset.fjgfd;
  if (preset.nbjfs == 1) return 1.0;  // a market order
  const double base = preset.nbjfs == 2 ? last : preset.nbjfs == 3 ? bidOne : askOne;
  // 0.0 means no usable price; a negative last blocks the order even when the base is a bid or
  // ask. A bid of 3500 with an offset of -2 gives 3498.
  return last < 0 || base <= 0 ? 0.0 : base + preset.fjgfd;
}

bool InTradingPeriod(const SYSTEMTIME& now) {
  const int s = SecondOfDay(now);
  // Both ends of each session are included: 11:30:00 is inside, 11:30:01 is not.
  return (s >= 9 * 3600 + 15 * 60 && s <= 11 * 3600 + 30 * 60) || (s >= 13 * 3600 && s <= 15 * 3600);
}

PresetTimeTest TestPresetTime(const YmdInfo& preset, const SYSTEMTIME& now, BOOL slicedOrdersOn,
                              const PresetPriceKinds& kinds) {
  PresetTimeTest out;
  const std::int64_t at = Seconds(now);
  if (at < 0) return out;
  switch (preset.mdtype) {
    case 5:
    case 6: {
      const std::int64_t due = Seconds(preset.cfsj);
      out.fire = {due >= 0 && at >= due, preset.mdtype == 5 ? kinds.dsmrjg : kinds.dsmcjg};
      return out;
    }
    case 7:
    case 8: {
      if (!slicedOrdersOn || !InTradingPeriod(now)) return out;
      // A daily window is moved to today's date, so a slice time stored yesterday lies before its
      // start and the grid begins anew.
      const std::int64_t from = preset.bperday ? TodayAt(now, preset.fsstartsj) : Seconds(preset.fsstartsj);
      const std::int64_t to = preset.bperday ? TodayAt(now, preset.fsendsj) : Seconds(preset.fsendsj);
      if (from < 0 || to < 0 || at < from) return out;
      const std::int64_t stored = Seconds(preset.flastfssj);
      if (at < stored) return out;  // the next slice is not due yet
      // Slices keep the window's cadence: the due slice is the last one on
      // the grid (from the stored slice time, or from the window's start
      // when none is stored for this window) that is not after now. A pass
      // a little late still takes its slice, and one that comes after a
      // stall takes the one due now, never the missed ones in a burst.
      const std::int64_t span = preset.fsspan > 0 ? preset.fsspan : 0;
      const std::int64_t base = stored >= from ? stored : from;
      // With a start at 10:00:00, nothing stored, a span of 60 and now 10:02:30, 150 / 60 * 60 =
      // 120 makes 10:02:00 due and 10:03:00 next. A span of zero makes the present second due.
      const std::int64_t due = span > 0 ? base + (at - base) / span * span : at;
      // A slice due exactly at the window's end still goes, provided the pass comes within the
      // allowed lateness.
      if (due > to || at > to + kSliceLateSeconds) return out;
      SYSTEMTIME next = {};
      // Without a valid next time nothing is taken, so a slice never fires without its successor
      // being known.
      if (!fyx::CrtTimeToLocal(due + span, &next)) return out;
      out.sliceTaken = true;
      out.nextSlice = {next.wYear, next.wMonth, next.wDay, next.wHour, next.wMinute, next.wSecond};
      out.fire = {true, preset.mdtype == 7 ? kinds.dsmrjg : kinds.dsmcjg};
      return out;
    }
    default:
      return out;
  }
}

int FillPriceKind(const YmdInfo& preset, const PresetPriceKinds& kinds) {
  // A bsflag of 0 shares the kind of price type 0, any other value that of type 2.
  return preset.bsflag == 0 ? kinds.zzmrjg : kinds.zymcjg;
}

bool InPresetStartupWindow(std::int64_t now, std::int64_t workersStarted) {
  // A negative start time means no window; the last second of the window still belongs to it.
  return workersStarted >= 0 && now - workersStarted <= kPresetStartupSeconds;
}

bool PresetPrompted(const YmdInfo& preset, std::int64_t now, std::int64_t workersStarted) {
  return preset.bcftip != 0 || InPresetStartupWindow(now, workersStarted);
}
