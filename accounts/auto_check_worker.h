// The auto-check worker: settles, once per account, how an account that
// starts on the new query set queries its fills. The paging fill query
// (256) is tried out:
//  - no rows at all although the account has fills today: the account moves
//    to the old query set (104, 1114, 1102, 1108) for good, with its
//    intervals raised to two seconds and both refresh requests raised;
//  - at least two rows: a second query from the first row's position tells
//    whether later fill queries may carry the position (probe result 0) or
//    must not (1, with a fills refresh request).
// One row or a failed query (the second one too) decide nothing: the
// account is probed again in the next pass. No fills today decides nothing
// either, but the count is asked again only a minute later, then after two,
// four and so on up to ten minutes. An account whose probe is decided, or
// that left the new set, drops out of the list.
//
// Thread: one process-wide thread, started by login with AfxBeginThread,
// until g_bExit; the parameter is not used; returns 0. A pass every ten
// seconds (WaitFillsWake 100), sooner when g_bFillsWake is set; 10 ms before
// each account. Each query blocks until the host answers, the account logs
// out or loses its connection, or the module stops.
//
// Pins: the account being probed, one at a time. Locks: none of its own;
// the request layer takes the record's position lock. Writes the account's
// query numbers, intervals and flags (atomics) and wakes the fills and
// funds workers (g_bFillsWake, g_bFundsWake). Sends no window message.
#pragma once

#include "platform/base/types.h"

UINT AutoCheckThread(void* param);
