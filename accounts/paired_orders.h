// Paired orders of an account: the orders a paired-order tool sends as legs
// (request field 510 = -763) are gathered per paired-order number into a
// TlWtRecord with its legs in order of arrival, indexed under "tl%ldwt".
// The records survive a restart through the account's tlwt list.
//
// Locks: the paired-map lock guards the paired-order map and every leg; the
// paired-order lock guards the paired-order list, so a walk of the list holds
// both and a change of it too. Where both are needed the paired-map lock is
// taken first. Both are re-entrant. FindTlWt and FindTlInfo take no lock: their
// callers hold the paired-map lock or PairedOrderInfoLock.
//
// Threads: any.
#pragma once

#include "module/globals.h"
#include "module/paired_index.h"  // the indexes the legs are filed in
#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"

struct ClientInfo;
struct TlInfo;
struct TlWtLeg;
struct TlWtRecord;
struct WtRecord;

// Builds the leg of a newly cached order (btlwt set) and files it under its
// paired order, creating that paired order when it is the first leg.
void RegisterTlWtLeg(ClientInfo* rec, const WtRecord* order);
// The leg built from an order: local time now, the order's values.
TlWtLeg MakeTlWtLeg(const WtRecord& order);
