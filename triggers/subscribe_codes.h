// The quote subscription list: the codes of the armed preset orders, the
// holdings and the open orders of every logged-in account, after the codes
// the host's helpers list ("KrVipHelper", "KrPolicyHelper"), handed to the
// host (IAddinPort::SubscribeStockData) so that their quotes are kept.
//
// At most one collection every 3 s (the first call always collects), and
// only while the host's quotes are usable. Two lists of at most 50 each:
// stocks as 7-byte entries (a market byte 0..9, then the six-character code;
// kind 39), futures as 10-byte slots (the low byte of setcode, the code of
// at most 9 characters, zero padded; kind 59). A list is handed over only
// when it differs from the one handed over last, through the port of the
// first usable account (the host's one port): with no usable account, or
// while the host reports no quote connection, nothing is handed over. An
// entry is listed once; a stock whose market is no single digit (an
// account class 12..14 stands for market 0) or whose code is not six
// characters is left out, so the fixed-width list stays aligned.
//
// It takes an account snapshot of its own: a worker calls it before taking
// the pass's snapshot. One collection at a time (a lock of its own, taken
// before any account lock); any worker thread.
#pragma once

// Always 0.
int CollectSubscribeCodes();
// Forgets the lists handed over last and the time of the last collection,
// so that the next call collects and hands over each list that is not
// empty.
void ClearSubscribedLists();
