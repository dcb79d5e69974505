// The fills worker: one process-wide thread that keeps the orders, fills,
// holdings and funds of every logged-in account current and tells the
// panels which of their lists changed.
//
// Passes: the worker waits g_nFillsPeriod x 100 ms between passes (at once
// when g_nFillsPeriod changes; 100 ms after g_bFillsWake, which it takes and
// clears), then visits the snapshot's accounts last first, 10 ms apart.
// A new trading day resets an account first (AccountExit1 and
// ResetAccountQueryState, only while no worker pins it). An account is due
//  - in its first step of the day (nFillsQueryState 4) and in a woken pass
//    with its fills refresh request (bRefreshData) set;
//  - with the special-refresh flag every CjRefreshSpan x 100 ms;
//  - otherwise inside the trading hours once its holdings interval has run
//    out (not kind 16) or 3 s after its last fills query, at every pass when
//    its fills interval is below 5 (fast mode for good: the passes then wait
//    with WaitFillsWakeEarly).
// The pass period shrinks to the earliest time an account falls due.
//
// Steps: the first of the day queries all orders and pages through all
// fills; later ones query the new fills (pushed accounts retry a fill query
// without rows for up to 3 s), then holdings and funds when due, with an
// interval that backs off while they do not change. The analyses run inside
// the request layer (AnswerRoutes); the worker reads the counters they raise
// and sends the panels WM_LIST_REFRESH (and WM_CJ_REFRESH to the warrant
// panel), and the host its state notices and helper notices. Queries use
// pooled client slot 0. One account's query holds the worker at most 2 s:
// a query still out then stays out (parked) and ends the account's step as
// it stood (nothing analysed, its pass state and refresh requests kept);
// the worker goes on with the next account and passes this one over until
// the answer comes, which is then taken as the step would have, or until
// kAnswerTimeoutMs has passed since the send. Then the query is given up
// and the worker skips the account for a back-off
// (accounts/stalled_accounts.h: 30 s, doubling to 5 minutes, ended by its
// next answer), so that the others keep their pace.
// OrdersRefreshFlag is taken (cleared) by the pass that first sees it; every
// account that pass visits from then on counts as having new orders.
//
// Thread: started by login with AfxBeginThread; runs until g_bExit; the
// parameter is not used; returns 0. Sleeps and waits go through the
// platform, so tests run it on the virtual clock.
//
// Pins: each due account for its step, and the active account for its first
// load (pin traces "...17"). Locks: an account's pin lock only for the daily
// reset; no lock is held while it sends to a panel (SendMessage blocks until
// the panel's thread has handled it).
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"

// Panel notices: wParam the orders flag, lParam the fills flag in its low
// word and the holdings flag in its high word (0 unchanged, 1 changed,
// 2 reload in full); WM_CJ_REFRESH carries nothing.
inline constexpr UINT WM_CJ_REFRESH = WM_USER + 20998;
inline constexpr UINT WM_LIST_REFRESH = WM_USER + 20999;

UINT FillsThread(void* param);
