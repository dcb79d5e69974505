// The remote-order sync worker: brings orders placed outside the module
// into the order caches by an order query (GetVipCache query 2, job slot 0
// with selection) per account at the account's own interval (nAsyncSpan
// seconds after dwLastRemoteQuery, at least kMinRemoteQueryMs). An account takes part while its switch
// bAsyncWt or the process-wide AsyncWtRequested is set, and only within the
// account workers' query hours (InWorkerQueryHours: 09:00-15:30, kind 16
// also from nStartScTime to before nStopScTime o'clock, the sessions with
// the query-time flag 0). g_bOrderSync makes one
// forced pass at once that queries every logged-in, connected account of
// today, whatever its switch, interval and hours. An account whose first
// fills pass is still pending (state 4) is not queried; like the hours, that
// counts as a sync for the timing.
//
// Thread: one process-wide thread, started by login or by the refresh event
// (while AsyncWtRequested is set) with AfxBeginThread, until g_bExit; the
// parameter is not used; returns 0. Between passes it polls every 10 ms
// until the nearest interval runs out (at most 100 s) or g_bOrderSync is
// set; 10 ms before each account. The query blocks until the host answers,
// the account logs out or loses its connection, or the module stops.
//
// Pins: the account being queried, one at a time. Locks: none of its own;
// the order-list analysis takes the record's order locks. dwLastRemoteQuery
// is written only here after login. Sends no window message.
#pragma once

#include "platform/base/types.h"

// The longest wait between two passes, in ms.
inline constexpr DWORD kRemoteOrderMaxWaitMs = 100000;
// The shortest interval between two sync queries of one account.
inline constexpr DWORD kMinRemoteQueryMs = 3000;

UINT AsyncWtThread(void* param);
