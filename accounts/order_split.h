// The one planner that splits an order into chunks and pieces: the trigger
// engine's automatic orders and the order panels' batches and clear-outs
// take their plan here and hand out the pieces with OrderSplitter.
//
// Split settings (group AUTOFC): bonds (security type 0, 1 or 2) by ZQUSE,
// ZQVOL x 10000 shares a chunk, ZQSJNUM pieces a chunk; other types below 0
// or above 3: warrants (IsWarrantCode) by QZUSE, QZVOL x 10000, QZSJNUM,
// any other security by GPUSE, GPVOL x 10000 + GPLSVOL x 100, GPSJNUM; type
// 3 is never split. A quantity below its chunk size, or a class whose switch
// is off, goes as one order. Within a chunk every piece but the last is a
// random share of what is left (1 to 49 percent, rounded down to 10 shares
// for types 0 and above, 100 below); the last takes the rest, and a short
// last chunk goes whole.
//
// The order panels (WarrantSplitPlan) split warrants by QZUSE, QZVOL x
// 10000 and QZSJNUM (at most 1000 pieces a chunk), in lots of 100, each
// random share 10 to 49 percent; no order of theirs carries more than
// maxOrder shares, split or not, so a holding too large for one order goes
// in several.
//
// The random pieces of one splitter (one account's order) never repeat a
// size: a repeated draw is drawn again, at most a few times, and then the
// nearest unused size in lots is taken.
//
// The clear-outs (ClearoutSplitPlan) split by the same settings, each random
// share 10 to 49 percent in lots of 100 whatever the kind.
//
// Never lost: a random share that rounds down to nothing gives the rest of
// its chunk as one order, so the pieces always add up to the quantity. A
// chunk size below one share, or pieces below one, means no split (such
// settings could never shorten the rest).
//
// Threads: the caller's (a trigger worker or order thread, a panel's
// user-interface thread). The random
// draws are the calling thread's CRT generator (platform/kernel/random.h),
// which the caller seeds; each draw is preceded by a 1 ms sleep.
#pragma once

#include <functional>
#include <set>

#include "platform/base/types.h"

struct ClientInfo;

struct OrderSplitPlan {
  bool split = false;    // false: the whole quantity as one order
  long long unit = 0;    // shares a chunk, at least 1 when split
  int pieces = 1;        // orders a chunk, at least 1
  long long lot = 100;   // random pieces are multiples of it
  int minPercent = 1;    // a random share is minPercent..49 percent of what is left
  long long maxOrder = 0;  // the most one piece carries; 0: no bound
};

// The plan for quantity shares of code whose host lookup gave secType
// (the signed class byte), by the current settings.
OrderSplitPlan SplitOrderQuantity(signed char secType, const char* code, long long quantity);

// The order panels' plan for quantity shares of a warrant (or any code
// the panel trades), by the current settings.
OrderSplitPlan WarrantSplitPlan(long long quantity, long long maxOrder);

// The clear-out's plan for quantity shares of code (as SplitOrderQuantity,
// random shares of 10 to 49 percent in lots of 100).
OrderSplitPlan ClearoutSplitPlan(signed char secType, const char* code, long long quantity);

// Hands out the pieces of one order in sending order.
class OrderSplitter {
 public:
  OrderSplitter(const OrderSplitPlan& plan, long long quantity);

  // The next piece (> 0), or 0 when nothing is left or keepGoing turned
  // false before a random draw; what was not handed out stays in Left().
  long long Next(const std::function<bool()>& keepGoing);
  // Shares not handed out yet.
  long long Left() const { return rest_ + chunk_; }

 private:
  long long NearestUnused(long long piece) const;

  OrderSplitPlan plan_;
  std::set<long long> used_;  // random piece sizes handed out
  long long rest_;        // not yet cut into chunks
  long long chunk_ = 0;   // left of the current chunk
  long long chunkStart_ = 0;
  int index_ = 0;         // next piece of the current chunk
};

// ShouldWaitForAnswer, the rule whether an automatic order waits for the
// host's answer, is the request layer's (accounts/request_layer.h).

