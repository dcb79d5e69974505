// The funds worker: one process-wide thread that keeps the funds of every
// logged-in account current, and its holdings whenever a full step is due.
//
// Passes: the worker waits g_nFundsPeriod x 100 ms between passes (sooner
// when g_nFundsPeriod changes or g_bFundsWake is set; the worker takes and
// clears the wake flag), then visits the snapshot's accounts last first,
// 10 ms apart. An account is due
//  - in a woken pass only with its funds refresh request (bRefreshFunds) set,
//    and always in its first step of the day (nFundsQueryState 4);
//  - with the special-refresh flag (bSpecRef) every ZjRefreshSpan x 100 ms;
//  - otherwise inside the trading hours, once its holdings interval has run
//    out or 3 s after its last funds query (at every pass when its funds
//    interval is below 5, which switches the worker to fast mode for good:
//    WaitFundsWake between passes).
// The pass period shrinks to the earliest time an account falls due.
// Accounts whose login date (nTradeDate) is not today are left alone: the
// fills worker resets them for the new day first.
//
// Steps: a funds-only step (one funds query, ParseAnswerFields) once the
// first analysis is done; otherwise a full step: holdings and funds queries,
// ParseZjGfAnswer, the host's state notice and helper notices, and once per
// first step of the day, for accounts with host client parameter 500, the
// stock list (1506, LoadStockList) and query 1122. Queries use pooled client
// slot 1 (request layer). A query the host leaves unanswered past
// kAnswerTimeoutMs ends the step unparsed (a full step stays due as such)
// and the worker goes on with the next account, which it then skips for a
// back-off (accounts/stalled_accounts.h: 30 s, doubling to 5 minutes, ended
// by its next answer).
//
// Thread: started by login with AfxBeginThread; runs until g_bExit; the
// parameter is not used; returns 0. Sleeps and waits go through the
// platform, so tests run it on the virtual clock.
//
// Pins: each due account for its step (pin traces "...18"). Locks: none of
// its own; the request layer, the parsers and LoadStockList take theirs.
// Messages: none.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;

UINT FundsThread(void* param);

// The hours in which an account without the special-refresh flag is queried
// at local time now: 09:00-15:30; kind 16 also only from STARTSCTIME to
// before STOPSCTIME (hours); with the query-time flag 0 also only Monday to
// Friday, 09:10-11:45 and 12:35-15:20 (bounds included).
bool InWorkerQueryHours(const ClientInfo* rec, const SYSTEMTIME& now);
