// The orders the paired-order worker sends for the legs of a paired order:
// the cancel of a leg's cached order (sent only, or sent and confirmed) and
// the placement of a quantity for a leg, in the leg's own direction (a chase
// order) or in the opposite one (a leg traded back), priced from the order
// book at the leg's level plus its offset in ticks.
//
// Requests leave by the order door (accounts/order_door.h) on the
// account's trading client, without a window: a stock leg's order passes
// the one order check (the code, the leg's shareholder code held by the
// account for the code's market, the price worked out in the code's
// decimals), a cancel needs its order number; a refused one sends nothing.
// Answers are polled every 10 ms on the calling thread; a poll ends when the module
// stops, the account logs out or loses its connection, or the host leaves
// the request unanswered for kAnswerTimeoutMs. Placements and fields 135 and
// 319 to 331 make the order a leg of the same part (state 107) when the
// order cache takes it in. Nothing in the part or the leg is written.
//
// Threads: the paired-order worker, with rec pinned. No lock is held while
// a request waits; the caller holds none of the account's locks.
#pragma once

#include <string>

#include "platform/base/types.h"

struct ClientInfo;
struct TlWtLeg;
struct TlWtRecord;

// The order values a cancel passes back to the host.
struct TlCancelArgs {
  int market = 0;           // field 125
  const char* gddm = "";    // 123
  const char* zqdm = "";    // 140
  const char* wtbh = "";    // 146
  const char* text142 = "";
  int field100 = 0;
  const char* xwdm = "";    // 173
  const char* text718 = "";
  const char* text1227 = "";
};

// TRUE once the cancel was sent (whatever the answer); FALSE when it was
// not (nor one without an order number).
BOOL CancelTlOrder(ClientInfo* rec, const TlCancelArgs& order);
// TRUE only when the host answered the cancel and accepted it.
BOOL CancelTlOrderConfirmed(ClientInfo* rec, const TlCancelArgs& order);

// *quantity: in, what to send; out, what the host did not accept (all of it
// when nothing was sent). *price: the order price used when a book price
// was found, else left as it was. *refusal, when given: the host's text of
// the last refusal seen (or the order check's, which ends the placement),
// else left as it was.
void PlaceTlLegOrder(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity, double* price,
                     std::string* refusal = nullptr);
void PlaceTlReverseOrder(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity,
                         double* price, std::string* refusal = nullptr);

// The quote field of a book level: 0..4 ask five .. ask one (934..930),
// 6..10 bid one .. bid five (910..914), anything else the last price (949).
int BookLevelToQuoteField(int level);
