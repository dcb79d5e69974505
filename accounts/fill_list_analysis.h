// The fill-list analysis: one answer of an account's fills query (1108, or
// 256 for hosts that page their fills) after the first full pass of the day.
// Every fill not seen before is applied to its cached order: the order's
// filled quantity rises (never above the order quantity) or a cancellation
// closes it, the fill is chained to the order, the account's counts and the
// bought and sold amounts follow, the fill list shows the answer's new
// fills, a fill whose order is not cached yet is parked, and a reverse order
// that has just become completely filled gets its reverse preset order.
// When the answer cannot tell everything (no order numbers, no fill numbers,
// no cancellations, orders still open), the account's orders are queried as
// well, on the calling thread.
//
// Summary mode (function 1108 without fill numbers): a row carries the
// order's total filled quantity and the order keeps one fill record.
//
// A damaged row (no security code, a quantity that is not a number, a
// price or an amount that is text but not a number) is skipped before
// anything is recorded: it changes nothing. An empty price reads as 0, so
// the row is a cancellation (hosts leave the price of one empty).
//
// Threads: the thread that sent the fills query (the fills worker or
// another caller of the request layer), holding a pin on the record. Locks:
// the order lock only while one order and the account's counts change; the
// fill-list, parked-fill, seen-fill, order-number index and open-order locks
// each alone, after it. The helper, the reverse-order hook and the holdings
// update run with no lock held.
#pragma once

#include <string>

#include "module/order_record.h"
#include "platform/base/types.h"

class IKrJob;
struct ClientInfo;

// The number of answer rows, or 0 for a failed or empty answer.
int AnalyseFillList(ClientInfo* rec, IKrJob* answer);

// ---- shared with the first-pass analysis (orders_fills_analysis.h) ----

// One fill row of an answer as the fill analyses read it.
struct FillRow {
  std::string wtbh;  // field 146 as given
  char zqdm[10] = {};
  std::string name;  // field 141
  CjData cj;
  bool summary = false;  // 1108 without a fill number
  bool cancel = false;   // cj.cjsl is then 0 or negative
};
enum class FillRowStatus { kUse, kOtherAccount, kDamaged };
// Reads the current row of answer.
FillRowStatus ReadFillRow(ClientInfo* rec, IKrJob* answer, FillRow* row);

struct FillApplyRules {
  bool parkOtherCode = false;  // park (not skip) a fill of an order cached under another code
  bool copyName = false;       // an order without a name takes the row's
};
// What applying one row did; order is null when the fill was parked or
// skipped.
struct FillApplied {
  WtRecord* order = nullptr;
  bool completed = false;  // this row made the order completely filled
  bool filled = false;     // the order is completely filled and not finished
  bool markA = false;      // the order is an ETF-service order
  bool markC = false;      // the order is a reverse order
  WORD bsflag = 0;
};
// Adds the row to the fill list (outside summary mode), applies it to its
// cached order or parks it, and takes the order out of the open-order map
// when it is done.
FillApplied ApplyFillRow(ClientInfo* rec, const FillRow& row, const FillApplyRules& rules);
