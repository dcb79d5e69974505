// The order-list analysis of the later passes of an account's day: each row
// of an order-query answer either caches an order the cache does not know
// yet (placed elsewhere, or its request answer was missed), brings a cached
// open order up to date (filled quantity, fill price, finished), or dates an
// order that was cached from its own request. Rows of an order already
// closed and dated by a query are skipped.
//
// An order that the query shows finished or completely filled leaves the
// open state here once: the open-order count falls, a finished one is
// counted and taken out of the order-number index and the open-order map.
// After the rows: when orders were added or closed, the account asks for
// fresh fills and funds (both refresh requests and both wake flags); when a
// row dated an order first or changed it (filled quantity, fill price,
// finished, order time), OrdersRefreshFlag is raised (a resting order's
// unchanged row raises nothing; the fills worker takes the flag); when one was
// finished or filled further, the multi-account and policy helpers are told.
// A cached reverse order (mark C) that a row fills in full is handed to the
// reverse-order hook, with no lock held: no later fill completes it.
//
// A damaged row (no order number; a quantity, price or filled quantity that
// is not a number; a new order without a security code or quantity) is
// skipped: it changes nothing.
//
// Threads: the thread that sent the order query, holding a pin on the
// record. Locks: the order lock while one record and the account's counts
// change; SecurityTypeCacheLock, the order-number index and open-order locks
// each alone, outside it. WM_WT_CACHED is sent (SendMessage) to the
// multi-account panel for each order cached, with no lock held; the helpers
// are called with no lock held.
#pragma once

class IKrJob;
struct ClientInfo;

// Always 0. Field 167 (finished) marks an order that ended without filling
// in full; a filled order shows by its filled quantity alone.
int AnalyseOrderList2(ClientInfo* rec, IKrJob* answer);
