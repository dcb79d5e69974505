// The module's quote read: one numbered quote field of a security (949 the
// last price, 910-914 the bid prices, 930-934 the ask prices, ...), and the
// two sources every quote read of the module shares: the host's own quote
// record of a security, and the quote query (102) on the account's trading
// client.
//
// The host's own quote record serves while the host's quotes are usable;
// otherwise the account's trading client is asked with the quote query
// (102) and polled every 10 ms. The wait is bounded: the read can run on the
// user-interface thread, where a lost answer would freeze the host, and a
// worker that waits for one account must not stall the others. It also
// ends when the module stops or the account logs out or loses its
// connection. A read that gets no value gives -1.0 and changes nothing else;
// in particular it never takes the host's quotes for unusable.
//
// Any thread; no lock is held while the read waits. The caller keeps rec
// alive (a pin, or the user-interface thread's current account).
#pragma once

#include "host/stock_data.h"
#include "platform/base/types.h"

struct ClientInfo;
class IAddinPort;
class IKrClient;
class IKrJob;

// How long a read waits for the host's answer unless told otherwise.
inline constexpr DWORD kQuoteWaitMs = 3000;

// *value becomes the field's value, or -1.0 when none can be had (no record,
// the module stopping, no client, no answer in waitMs, a failed answer, an
// answer without a row). sendMarket: the query names the market too.
void RequestStockQuote(ClientInfo* rec, const char* code, int market, double* value, int field, BOOL sendMarket,
                       DWORD waitMs = kQuoteWaitMs);

// The host's quote record of a security (kind 102) into *out, zero-filled
// first. False when the host has none or the record is empty by the host's
// rule (first word 0, field 946 below 0.001, no volume); *out is then not to
// be used.
bool ReadHostQuote(IAddinPort* port, const char* code, int market, host::QuoteRecord* out);

// One quote query of the account: sent on construction, then waited for up
// to waitMs; the job and the client are released on destruction. Answered()
// is true only for an accepted answer with a row, read through Price and
// Volume. Not copyable; one thread.
class QuoteQuery {
 public:
  // traceNoJob: a job that cannot be made is written to the main trace.
  QuoteQuery(ClientInfo* rec, const char* code, int market, BOOL sendMarket, DWORD waitMs, bool traceNoJob);
  ~QuoteQuery();
  QuoteQuery(const QuoteQuery&) = delete;
  QuoteQuery& operator=(const QuoteQuery&) = delete;

  bool Answered() const { return answered_; }
  // A field of the answer's row as a price (atof) or a volume (64-bit).
  double Price(int field) const;
  long long Volume(int field) const;

 private:
  IKrClient* client_ = nullptr;
  IKrJob* job_ = nullptr;
  bool answered_ = false;
};
