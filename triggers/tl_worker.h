// The paired-order worker: carries out the requested operation of each active paired order, leg by leg.
// The login starts it (the worker-start table); it ends with the stop flag.
//
// About once a second it walks the paired orders that have an operator
// (open 1, close out 2, end 3), finds the logged-in accounts of today's
// trading day that hold their legs, and carries the operator out on each
// account's part. A part reaches its goal (opened 2, closed out 4, ended 6)
// when its legs no longer wait for anything; an opened part also needs the
// confirmation of the other add-in's numbered service 76. The paired order
// reaches the goal once every account it names has its part there: one part
// when both legs name the same account, two otherwise.
//
// Locks: the paired orders are read and written under PairedOrderLock; a
// part and its legs under the account's paired-map lock (the paired-order
// lock inside it to store the account's list). At most one account is
// pinned at a time, and no lock is held while a host request waits.
#pragma once

#include "platform/base/types.h"
#include "triggers/tl_legs.h"

struct ClientInfo;
struct TlInfo;

inline constexpr int kTlCollectCapacity = 300;
inline constexpr int kTlConfirmService = 76;

// The argument is not used.
UINT TlWorkerProc(void* unused);

// out holds kTlCollectCapacity slots. The paired orders with an operator and
// a state other than closed out (4) and ended (6), in list order.
int CollectActiveTlInfos(TlInfo** out);
// out holds kTlCollectCapacity slots. The account's parts of paired order
// tlbh (-1: all), in list order; 0 for a null account.
int CollectTlWtRecords(ClientInfo* rec, TlWtRecord** out, int tlbh);

// One pass of the worker (steps before the wait); memory is the worker's
// own across passes.
void RunTlPass(TlLegMemory& memory);
