// The take-profit/stop-loss worker: one pass over the logged-in accounts' rules about once a second.
// The login starts it (the worker-start table); it ends with the stop flag.
//
// A pass visits every account whose trading day is today and that is ready,
// pins it, takes the free rules from the list maintenance (RemoveZyzsRecord)
// and tests each rule against the last price. A met part whose holding is
// there and whose order price can be read fires: a TriggeredOrder for a sell
// of the whole holding goes to the tip list (the rule asks for confirmation,
// or the workers started less than 30 s ago) or to AutoTradeProc on this
// thread. A rule fires at most one part per pass and stays taken (bbusy)
// while its order waits, so one rule never sells the holding twice. After
// its order is placed the rule stays armed for what does not sell and
// orders again only from holdings that account for that order
// (triggers/record_end.h): what they then show sellable is unsold, also
// when the order ended without selling (cancelled, expired, refused at the
// broker); holdings that show nothing left end the rule. A piece whose
// answer was lost is never sent again blindly: once its answer comes
// (refused: unsold again; accepted: its order number is the part's) or an
// orders answer a minute after it lists no such order, the rule goes on the
// same day. The rules of one holding share what it holds: what one has out
// (an order waiting in the tip list or being placed, a part the holdings do
// not show yet) another does not order.
//
// A rule is taken (bbusy 0 -> 1) under the list lock while it is still in
// the list, and the list maintenance never frees a taken rule; the worker
// lets go of it (or hands it on) and then no longer touches it.
//
// Threads: the worker's own; it holds no lock while it sends to the tip
// list or calls AutoTradeProc.
#pragma once

#include "accounts/quote_reads.h"
#include "platform/base/types.h"
#include "triggers/auto_trade.h"

// The argument is not used.
UINT ZyzsWorkerProc(void* unused);

// What a pass calls beyond the account's lists: the quote read and the
// order routine. The worker uses GetQuoteSnapshot and AutoTradeProc; a test
// may give its own (the order routine then owns the record it is given).
struct ZyzsWorkerCalls {
  decltype(&GetQuoteSnapshot) quote = &GetQuoteSnapshot;
  UINT (*autoTrade)(void*) = &AutoTradeProc;
};
// One pass over the logged-in accounts, as the worker makes it between its
// waits.
void ZyzsWorkerPass(const ZyzsWorkerCalls& calls = {});
// The worker's loop: passes one second apart until the stop flag is set.
UINT RunZyzsWorker(const ZyzsWorkerCalls& calls);
