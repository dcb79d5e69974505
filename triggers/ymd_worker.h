// The preset-order worker: one pass over the logged-in accounts' armed preset orders about once a second.
// The login starts it (the worker-start table); it ends with the stop flag.
//
// At its start it forgets the subscription lists handed to the host (so the
// first collection is handed over in any case) and sets
// g_bPresetWorkerStarted, from which on it alone collects them. A pass
// refreshes the quote subscription, takes the answer-subscription flag
// (FN50) for the pass, and visits every account whose trading day is today
// and that is ready: it pins it, lets the list maintenance (RemoveYmdRecord)
// remove the ended presets and hand out the free ones, and evaluates each
// (triggers/preset_triggers.h): expiry, the back-off of a refused order
// (triggers/auto_trade_refusals.h), scan interval, then the price, time
// or fill trigger. A preset that fires and whose order price can be read
// becomes a TriggeredOrder for the tip list (the preset asks for
// confirmation, or the workers started at most 30 s ago; it waits while the
// list is not open) or for AutoTradeProc on this thread. A preset that is
// tested and does not fire in the start-up window asks for the preset tips
// once (YmdTipPrompt).
//
// A preset is taken (bbusy 0 -> 1) under the list lock while it is still in
// the list; the worker lets go of it on every path that does not hand it on,
// a failing step included. The fields it writes (lasttickcount, nddcsed,
// flastfssj, and BRUNNING/bfinished on expiry) are written under that lock.
//
// Threads: the worker's own; it holds no lock while it reads quotes, sends
// to the tip list or calls AutoTradeProc.
#pragma once

#include "accounts/quote_reads.h"
#include "platform/base/types.h"
#include "triggers/auto_trade.h"
#include "triggers/subscribe_codes.h"

struct ClientInfo;
struct YmdInfo;

// The argument is not used.
UINT YmdWorkerProc(void* unused);

// What a pass calls beyond the account's lists. A test may give its own
// (the order routine then owns the record it is given).
struct YmdWorkerCalls {
  decltype(&GetQuotePrices) prices = &GetQuotePrices;
  decltype(&GetQuoteSnapshot) snapshot = &GetQuoteSnapshot;
  decltype(&HasNewVolume) newVolume = &HasNewVolume;
  UINT (*autoTrade)(void*) = &AutoTradeProc;
  int (*subscribe)() = &CollectSubscribeCodes;
};

// What became of one preset in an evaluation.
enum class YmdOutcome {
  kSkipped,         // not armed, finished, taken by another thread, or gone from the list
  kExpired,         // its validity ran out: BRUNNING 0, bfinished 1
  kBackingOff,      // its order was refused lately: it waits out the back-off
  kNotDue,          // its scan interval has not passed
  kPassedOver,      // price family while the host's quotes need no poll (no FN50 in the pass)
  kNoQuote,         // no last price
  kNotFired,        // tested; the trigger did not fire
  kNoOrderPrice,    // fired, but no order price could be read
  kNoShareholderCode,  // fired, but the account has no shareholder code of the market (told once)
  kTipListClosed,   // fired, to be confirmed, but the tip list is not open
  kToTipList,       // handed to the tip list
  kToOrderRoutine,  // handed to the order routine
};

// One pass over the logged-in accounts, as the worker makes it between its
// waits.
void YmdWorkerPass(const YmdWorkerCalls& calls = {});
// One evaluation of preset of the (pinned) account rec, with a quote read
// of its own; answerSubscribed stands for the pass's FN50 flag.
YmdOutcome EvaluateYmdRecord(ClientInfo* rec, YmdInfo* preset, bool answerSubscribed,
                             const YmdWorkerCalls& calls = {});
// The worker's loop: passes one second apart until the stop flag is set.
UINT RunYmdWorker(const YmdWorkerCalls& calls);
