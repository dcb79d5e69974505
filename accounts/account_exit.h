// Account exit and the daily reset.
//
// AccountExitSave writes back the lists that must survive a restart (the
// three mark sets with the reverse-order list, and the paired orders) and
// releases the requests the throttle still holds; the login and logout
// handlers call it when they give a record up, AccountExit1 (the closing
// step of a trading day) calls it too. ResetAccountQueryState empties the
// account's whole query state (orders, fills, parked fills, paired orders,
// indexes, counters, fill positions, today's fills count and the auto-check
// probe result) so the next queries rebuild it.
//
// Threads: the fills worker (new day, on an account no worker has pinned)
// and the login/logout handlers. Each step holds one lock at a time, except
// the paired-order steps (paired-map lock, then the paired-order lock inside
// it). An index is emptied before the records it points to are freed, under
// the lock its readers take. A lock object the record lacks skips its step's
// work; the step's trace line is written all the same.
#pragma once

struct ClientInfo;

void AccountExit1(ClientInfo* rec);
// dayReset: called by the day's reset (AccountExit1), which leaves the
// throttle's requests of the new day alone.
void AccountExitSave(ClientInfo* rec, bool dayReset = false);
void ResetAccountQueryState(ClientInfo* rec);

// Frees the records of an account's stock list (the stock-list layer
// installs it); called under the stock list lock. Without one the list is
// only emptied.
using StockListRelease = void (*)(ClientInfo* rec);
void SetStockListRelease(StockListRelease release);
