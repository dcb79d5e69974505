// Funds and holdings parsing: reads the funds and holdings answers that the
// request layer left in the host's query cache and rebuilds the account's
// holdings tables, their indexes and the funds summaries.
//
// ParseZjGfAnswer rebuilds the holdings table (GfList, GfIndex under
// pGfLock), the extended table (GfExList, GfExIndex under pGfExLock) and
// funds summary 1 with the per-group sums (pFundsLock1). It tells the caller
// whether anything changed (*changed) and whether the set of holdings, a
// quantity or a funds balance changed (*substantial; a market value alone
// only sets *changed). ParseAnswerFields reads the funds answer alone into
// summary 2 (pFundsLock2).
//
// Bad input: a row of another account, with an empty security code, a
// missing column or a malformed number is skipped or read as 0; it never
// stops the parse. A missing client or answer, a logged-out account or a
// stopping module (also in the middle of an answer) returns FALSE and the
// tables keep what they held.
//
// Threads: a worker thread that holds a pin on the record. Each table and
// summary is replaced under its own lock, taken for the rebuild only (the
// change detection takes the index locks for single lookups); readers on
// other threads see the old or the new table whole. Large answers sleep
// 1 ms every 200 records.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;

BOOL ParseZjGfAnswer(ClientInfo* rec, int holdingsSlot, int fundsSlot, int* changed, int* substantial);
BOOL ParseAnswerFields(ClientInfo* rec, int fundsSlot);

// The currency group of an account class: 0 for 0, 1, 12; 1 for 3, 13;
// 2 for 2, 14; -1 for any other class.
int CurrencyGroupOfClass(int accountClass);
