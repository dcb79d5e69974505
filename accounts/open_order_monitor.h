// The open-order monitor: one process-wide thread that goes over the
// monitored accounts (CollectMonitoredAccounts) every three seconds and, for
// each, after letting ReSetScflag confirm its market flags:
//  - while an extra host connection is missing (pHostComm[0], [1]), makes
//    it: after a five-second wait, creates the connection through "KrComm",
//    logs it in (20 s at most; an unanswered login is logged out and
//    dropped) and finds the account's client in it, which becomes pooled
//    client 0 or 1 (pRequestClient) for the request layer. An account with
//    the shared-user mark borrows the connections of an earlier account of
//    the same user instead (a further reference, never logged out by the
//    borrower). Each attempt raises nConnectAttempts; after three the
//    account is no longer monitored while incomplete. A pooled client not
//    found in a connection is looked for again on every pass;
//  - once both connections exist, during trading hours (09:30-11:29,
//    13:00-14:59) compares each open cached order with the current price.
//    The first pass that sees the market at or through the order's price
//    sets the order's monitor mark (bMonitorSeen); a later pass that sees it
//    still open and crossed takes the cache as stale: the account's fills
//    and funds refresh requests are set and both workers woken
//    (g_bFillsWake, g_bFundsWake); on the new fill query the fill paging
//    restarts from the beginning. The order then asks for nothing more
//    until the fills worker has made that refresh (bRefreshData cleared);
//    after it the order's mark is cleared and the sightings start over, so
//    an order resting at the market price asks for one refresh every
//    second pass at most, not every pass.
//
// Thread: started by login with AfxBeginThread; runs until g_bExit; the
// parameter is not used; returns 0. Sleeps 10 ms before each account and
// 1 ms after each order it compared; a wake request (g_bMonitorWake) ends
// the wait between passes early and is cleared then.
//
// Pins: the account of the step, for the whole step; while borrowing, also
// the lending account. The connections and pooled clients are written only
// here and only while the account is pinned (the logout gives them back
// once no pin is held). The cached orders of the open-order table stay
// valid while the account is pinned (the daily reset waits for no pin).
// Locks, each alone: the order lock (order fields, the mark), the position
// lock (fill position text), through the helpers the open-order map lock.
// Messages: none.
#pragma once

#include "platform/base/types.h"

UINT OrderMonitorThread(void* param);
