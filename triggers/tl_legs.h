// The leg step of the paired-order worker: what each leg of an account's
// part of a paired order needs under the part's operator. Open (1) only
// watches; close out (2) cancels what still works, trades filled quantities
// back in the opposite direction and chases those orders until they fill;
// end (3) cancels what still works and drops what was still to be sent.
//
// A leg's state is also kept in its cached order; both are written together
// whenever the order was looked up. A leg whose order the cache does not
// know yet waits (and keeps its part from finishing) until the account's
// orders have been fully queried; then the order counts as gone.
//
// Locks: every read and write of a part's legs is made under the account's
// paired-map lock, which is released while an order is looked up or a
// cancel or order is sent and answered; an order's fields are read and
// written under the order lock taken inside it. The order cache appends legs
// and moves their states on other threads meanwhile: a state set before a
// cancel goes back after a failed cancel only while nothing else moved it.
//
// Threads: the paired-order worker only, with the account pinned.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/base/types.h"

struct ClientInfo;
struct TlWtLeg;
struct TlWtRecord;

// What a part still waits for after its legs were walked.
struct TlPartPending {
  bool open = false;
  bool close = false;
  bool end = false;
  bool givenUp = false;  // a leg's rest was given up: the close out leaves shares held
};

// What the leg step shares with the worker for one paired order in a pass.
struct TlPassShared {
  bool orderSync = false;     // ask for an order synchronisation after the pass
  int lastRefresh = 0;        // when this paired order's accounts were last refreshed (seconds)
  bool refreshAsked = false;  // a refresh was asked for in this pass
};

// The worker's own memory of legs across passes (not stored): the retry
// counts of legs whose rest is still to be sent, what was traded back from a
// leg whose order was still working, so that fills arriving after that
// cancel are traded back too once the order is over, and the chase legs
// whose cancel was confirmed: their unfilled part goes again only once the
// order is over and its filled count is final.
struct TlLegMemory {
  std::map<std::string, int> chaseCount;
  std::map<std::string, int> reverseCount;
  std::map<std::string, int> tradedBack;
  std::set<std::string> chaseAfterCancel;
};

// Gives up the rest of a leg after this many counted attempts: the leg is
// dropped (6), not closed out, and the trader is told once; its part and
// paired order end given up (6), not closed out (4).
inline constexpr int kTlMaxSendAttempts = 9;

// At least 3 s since the paired order's last refresh: asks the account's
// fills and funds workers to refresh it and notes the request.
void RefreshIfDue(ClientInfo* rec, TlPassShared& pass);

// Walks the legs of part in list order under noperator, setting pending.
void RunTlLegs(ClientInfo* rec, TlWtRecord* part, int noperator, TlPartPending& pending, TlPassShared& pass,
               TlLegMemory& memory);
