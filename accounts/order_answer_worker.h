// The order-answer worker: one process-wide thread that takes the answered
// orders and cancels out of the answer registry (accounts/answer_registry.h),
// one at a time and strictly in serial order, and for each one
//  - finds its account (kind and account name of the job's user and client)
//    and pins it while it works on it;
//  - tells the request's record that its answer came
//    (accounts/request_records.h): the throttle's place it took comes back
//    once, and the account's held requests leave while places are free
//    (each asked as it leaves: its window there, its click's wait not over,
//    its day today, the host's lock open for the trader's own);
//  - brings a placed order into the account's order cache (or only its date
//    text, when the order is cached already) and marks the account's orders
//    as changed; a cancel marks them too;
//  - once the registry has run empty, turns the marks into fills and funds
//    refresh requests and wakes both workers (g_bFillsWake, g_bFundsWake).
// Every kThrottleSweepMs of idle passes, while any request is held or out,
// the records end what is due without an answer (clicks past their wait,
// requests of an earlier day or of a window that went, places of requests
// never answered) and held requests leave while places are free.
// An answer whose account is not found is tried again each pass; after
// kAnswerAccountWaitMs without its account it is dropped, so later answers
// never wait for good. A record leaves the registry under both its keys.
//
// Thread: started by login with AfxBeginThread (g_pOrderAnswerThread), runs
// until g_bExit; the parameter is not used. It then frees whatever is still
// registered and returns 0. Passes sleep 1 ms after an answer, 10 ms when
// idle (platform Sleep, so tests run it on the virtual clock).
//
// Pins: the answer's account for its handling; each account of the drain
// step's snapshot while its marks are written. Locks, each alone:
// AnswerRegistryLock (lookups and removals only), the request book's lock
// (never across a send: the host's listeners run inside it), the order lock
// for a date-text update. Messages: WM_WT_CACHED sent to the multi-account
// panel through AddWtToCache, with no lock held; WM_REQUEST_ENDED posted by
// the records.
#pragma once

#include "platform/base/types.h"

// How long an answer waits for its account to be found before it is dropped.
inline constexpr DWORD kAnswerAccountWaitMs = 3000;

UINT OrderAnswerHookThread(void* param);
