// The order-answer worker: one process-wide thread that takes the answered
// orders and cancels out of the answer registry (accounts/answer_registry.h),
// one at a time and strictly in serial order, and for each one
//  - finds its account (kind and account name of the job's user and client)
//    and pins it while it works on it;
//  - releases the account's request throttle: the answered request, when
//    the throttle counted it in this session, is no longer in flight, and
//    the oldest held-back request (mapReqQueue) is sent while a place is
//    free, unless the host's trading screen is locked as it leaves (then
//    WM_HELD_REQUEST_REFUSED goes to its window) or its window is gone (not
//    sent); either way the next one is tried;
//  - brings a placed order into the account's order cache (or only its date
//    text, when the order is cached already) and marks the account's orders
//    as changed; a cancel marks them too;
//  - once the registry has run empty, turns the marks into fills and funds
//    refresh requests and wakes both workers (g_bFillsWake, g_bFundsWake).
// Every kThrottleSweepMs of idle passes the throttles of the logged-in
// accounts give back the places of requests unanswered for the bounded
// wait, and send what they hold while places are free.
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
// AnswerRegistryLock (lookups and removals only), the account's throttle
// lock pReqLock for the in-flight update and the taking of a held request
// only (never across its send or the wait for its answer: the host's
// listeners run inside that send), the order lock for a date-text update.
// Messages: WM_WT_CACHED sent to the multi-account panel through
// AddWtToCache, with no lock held; WM_HELD_REQUEST_REFUSED posted.
#pragma once

#include "platform/base/types.h"

// How long an answer waits for its account to be found before it is dropped.
inline constexpr DWORD kAnswerAccountWaitMs = 3000;

UINT OrderAnswerHookThread(void* param);
