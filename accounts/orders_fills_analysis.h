// The orders-and-fills analysis: the answer of an account's first full
// fills query of the trading day (fills pass state 4). It reads and applies
// the rows as the fill-list analysis does (fill_list_analysis.h) and leaves
// behind what the rest of the day relies on:
//   - every fill it meets enters the account's seen-fill set, so the later
//     analyses never count it again;
//   - a fill whose order is cached under another security code is parked,
//     not dropped;
//   - it keeps no fill-row count, makes no reverse preset orders and does
//     not update the holdings row by row; at the end it applies the parked
//     fills and rescans the holdings. It never queries the orders.
// The host's ETF service hears of an ETF-service order from each row of it
// once the order is completely filled: from the row that completes it and
// any after, and from every row of one already complete when the answer
// comes (its order query saw the fill first).
//
// Threads: the thread that sent the fills query, holding a pin on the
// record. Locks as in fill_list_analysis.h: the order lock only while one
// order and the account's counts change, every other lock alone after it;
// the helper is called with no lock held.
#pragma once

class IKrJob;
struct ClientInfo;

// The number of answer rows, or 0 for a failed or empty answer.
int AnalyseFirstFillList(ClientInfo* rec, IKrJob* answer);
