// The trigger engine's quote reads: the last price with up to two order
// prices of chosen book levels, the last and best prices, the traded volume,
// and whether an account holds a security. They read the host's quote record
// while the host's quotes are usable; GetQuoteSnapshot otherwise asks the
// account's trading client (RequestStockQuote, accounts/stock_quote.h, reads
// one field the same way).
//
// GetQuoteSnapshot also asks the query when the host's record of that
// security is empty, for that read only. Its query waits at most
// kQuoteWaitMs and ends early when the module stops or the account drops;
// while the host's quotes are unusable, accounts of brokers 45, 51 and 81
// are not queried. The order prices move by the settings' adjustment of
// the order kind (vipymd, vipzyzs), in steps of 0.001 for decimals 3,
// else 0.01.
//
// A missing quote reads as a last price of -1.0; order-price outputs then
// keep what the caller put there.
//
// Any thread; they block their caller while a query waits. The caller keeps
// rec alive (a pin).
#pragma once

#include "platform/base/types.h"

struct ClientInfo;

// Price kinds: 0..4 ask five .. ask one, 5 last, 6..10 bid one .. bid five,
// 11 the book level that covers the quantity: a buy (preset kinds 0, 1, 4,
// 5, 7) walks the asks, a sell (every other kind, kOrderKindZyzs too) the
// bids; a quantity of 0 takes bid one. The second price walks the bids.
inline constexpr int kPriceKindLast = 5;
inline constexpr int kPriceKindByVolume = 11;
// orderKind of a take-profit/stop-loss order (else the preset's mdtype).
inline constexpr int kOrderKindZyzs = -1;

void GetQuoteSnapshot(ClientInfo* rec, int market, const char* code, double* last, BOOL wantFirst, int firstKind,
                      double* firstPrice, BOOL wantSecond, int secondKind, double* secondPrice, int decimals,
                      long long quantity, int orderKind);
void GetQuotePrices(ClientInfo* rec, int market, const char* code, double* last, double* askOne, double* bidOne);
// The quote's traded volume is non-zero and differs from baseVolume.
BOOL HasNewVolume(ClientInfo* rec, int market, const char* code, ULONG baseVolume);
// The quote's traded volume; 0 without a local record.
ULONG GetPanelQuote(ClientInfo* rec, int market, const char* code);
BOOL IsCodeInAccountIndex(ClientInfo* rec, const char* code);
