// The trigger tests of one preset order: its validity, its scan interval,
// the price, time and fill triggers, the futures comparison, the price kind
// an order that fires is placed at, and whether it is confirmed first.
// Pure functions of the preset's values and of the time, prices and
// settings the caller gives; the preset-order worker reads the clock and
// the quotes and writes what changes back to the record.
//
// Prices carry at most three decimals, so a trigger price counts as
// reached within kPresetTolerance (a chase buy at 10.00 fires at a last
// price of 10.00 though the two may differ in binary).
//
// Any thread.
#pragma once

#include <cstdint>

#include "module/list_records.h"
#include "platform/base/types.h"

inline constexpr double kPresetTolerance = 0.0001;
// Within this many seconds of the trigger workers' start every order that
// fires is confirmed in the tip list.
inline constexpr std::int64_t kPresetStartupSeconds = 30;
// How late after a time-sliced window's end its last slice is still taken.
inline constexpr std::int64_t kSliceLateSeconds = 10;

// The price kinds of the preset settings (vipymd), one per trigger type.
struct PresetPriceKinds {
  int zzmrjg = 0;  // chase buy, and a fill-triggered buy
  int cdmrjg = 0;  // bottom-fishing buy
  int zymcjg = 0;  // take-profit sell, and a fill-triggered sell
  int zsmcjg = 0;  // stop-loss sell
  int fsmrjg = 0;  // reverse buy
  int fsmcjg = 0;  // reverse sell
  int dsmrjg = 0;  // timed and time-sliced buy
  int dsmcjg = 0;  // timed and time-sliced sell
};
// The kinds as the settings hold them now.
PresetPriceKinds ReadPresetPriceKinds();

// Whether the test fired, and at which price kind.
struct PresetFire {
  bool fires = false;
  int priceKind = 0;
};

// Validity at local time now: cycle_type 0 ends more than cycle_nminute
// minutes after mdsj (an mdsj that is no date has ended); 1 ends on
// another day than mdsj's and after the close (15:10, futures 15:30); any
// other value never ends.
bool PresetExpired(const YmdInfo& preset, const SYSTEMTIME& now);

// With nscanspan above 0: whether the preset is due at tick, that is, it
// was never evaluated (lasttickcount 0) or at least nscanspan seconds have
// passed since lasttickcount. Ticks wrap; the difference is unsigned, and
// lasttickcount holds the tick's bits. Always due without a span.
bool PresetScanDue(const YmdInfo& preset, DWORD tick);

// Price family, stock order, by mdtype (0 chase buy, 1 bottom-fishing buy,
// 2 take-profit sell, 3 stop-loss sell, 4 reverse buy, 9 reverse sell; no
// other type fires).
PresetFire TestStockPrice(const YmdInfo& preset, double last, const PresetPriceKinds& kinds);

// Futures: the price ncftj watches (0 last, 1 bid one, 2 ask one), and
// whether the ncffx comparison (0 ">", 1 ">=", 2 "<", 3 "<=") of it with
// cfjg holds. An unknown ncftj or ncffx, or a watched price of 0 or below
// (no such price on the book), never holds.
double FuturesWatchedPrice(const YmdInfo& preset, double last, double askOne, double bidOne);
bool FuturesComparisonHolds(const YmdInfo& preset, double watched);

// A futures preset that fired: the reference price its condition text shows
// (ncftj 1 bid one, 2 ask one, any other value the last price), and its
// order price: dspeckwtjg + fjgfd when the price is fixed (bspeckwtjg),
// 1.0 for a market order (nbjfs 1), else the last price (nbjfs 2), bid one
// (3) or ask one (other values) + fjgfd; 0 when that price is missing (a
// last price below 0 is no quote), so that the float alone never becomes
// the price.
double FuturesReferencePrice(const YmdInfo& preset, double last, double askOne, double bidOne);
double FuturesOrderPrice(const YmdInfo& preset, double last, double askOne, double bidOne);

// 09:15:00-11:30:00 or 13:00:00-15:00:00, both ends included.
bool InTradingPeriod(const SYSTEMTIME& now);

// Time family (mdfs 1): 5 timed buy and 6 timed sell fire at or after cfsj
// (a cfsj that is no date never fires); 7 time-sliced buy and 8 time-
// sliced sell fire when sliced orders are on (BFSTIMEWT), now lies in a
// trading period and a slice is due. Slices are due fsspan apart from the
// window's start (fsstartsj) or from the stored slice time (flastfssj); the
// due slice is the last one not after now and must lie in the window
// (a pass at most kSliceLateSeconds after the window's end still takes the
// last slice). A
// due slice is taken at once: the record's flastfssj becomes nextSlice (the
// slice's due time + fsspan), also when the order then cannot be placed.
struct PresetTimeTest {
  PresetFire fire;
  bool sliceTaken = false;
  YmdTime nextSlice;
};
PresetTimeTest TestPresetTime(const YmdInfo& preset, const SYSTEMTIME& now, BOOL slicedOrdersOn,
                              const PresetPriceKinds& kinds);

// Fill family: the price kind of a buy (bsflag 0) or a sell.
int FillPriceKind(const YmdInfo& preset, const PresetPriceKinds& kinds);

// Whether the trigger workers started (calendar seconds; -1 never) at most
// kPresetStartupSeconds before now.
bool InPresetStartupWindow(std::int64_t now, std::int64_t workersStarted);
// A preset that fires is confirmed in the tip list when it asks for it or
// in the start-up window.
bool PresetPrompted(const YmdInfo& preset, std::int64_t now, std::int64_t workersStarted);
