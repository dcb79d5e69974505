// The module's quote read: one numbered quote field of a security (949 the
// last price, 910-914 the bid prices, 930-934 the ask prices, ...).
//
// The host's own quote record serves while the host's quotes are usable;
// otherwise the account's trading client is asked with the quote query
// (102) and polled every 10 ms. The wait is bounded: the read can run on the
// user-interface thread, where a lost answer would freeze the host. It also
// ends when the module stops or the account logs out or loses its
// connection. A read that gets no value gives -1.0 and changes nothing else;
// in particular it never takes the host's quotes for unusable.
//
// Any thread; no lock is held while the read waits. The caller keeps rec
// alive (a pin, or the user-interface thread's current account).
#pragma once

#include "platform/base/types.h"

struct ClientInfo;

// How long a read waits for the host's answer unless told otherwise.
inline constexpr DWORD kQuoteWaitMs = 3000;

// *value becomes the field's value, or -1.0 when none can be had (no record,
// the module stopping, no client, no answer in waitMs, a failed answer, an
// answer without a row). sendMarket: the query names the market too.
void RequestStockQuote(ClientInfo* rec, const char* code, int market, double* value, int field, BOOL sendMarket,
                       DWORD waitMs = kQuoteWaitMs);
