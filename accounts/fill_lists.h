// Parked fills and the fill list of an account.
//
// A fill whose order is not cached yet is parked under its order number and
// applied as soon as the order is cached (UpdateEtfWtState, from
// AddWtToCache and order placement) or on the analyses' next pass
// (RefreshEtfWtList). Applying a fill raises the order's filled quantity
// (never above the order quantity), closes the order on a cancellation,
// chains a copy of the fill to it and, while a reverse order is completely
// filled, hands it to the reverse-order hook and tells the host's ETF
// service of its ETF orders.
//
// A fill is applied once: a thread claims a parked record before it applies
// it, and only applied records are freed. A record whose order is missing
// (or has another security code) stays parked for a later refresh, unless
// the caching of its order found it so: then the next refresh frees it.
//
// Threads: workers and the UI thread. The parked-fill lock and the order
// lock are never held together; the hook and the ETF service are called with
// no lock held. Every call does nothing for a missing record, an account not
// logged in, or while the module stops.
#pragma once

#include <vector>

#include "accounts/fill_record.h"
#include "platform/base/types.h"

struct ClientInfo;
struct CjData;
struct WtRecord;

void AddEtfWtRecord(ClientInfo* rec, const CjData* fill, const char* orderNumber, const char* name,
                    const char* code);
void NewEtfWtRecord(ClientInfo* rec, const CjData* fill, const char* orderNumber, const char* name,
                    const char* code);
void UpdateEtfWtState(ClientInfo* rec, const char* orderNumber);
void RefreshEtfWtList(ClientInfo* rec);

// Copies of the account's parked fills (its ETF list) with a fill quantity
// above 0, in list order, taken under the parked-fill lock. A fill already
// applied stands in its order's fill chain and is left out, so that a list
// showing both never shows it twice. Empty for an account not ready.
std::vector<EtfWtRecord> CopyParkedFills(ClientInfo* rec);

// The trigger engine's reverse-order step (AddFsYmd), called for a reverse
// order that is completely filled, on each fill applied to it (the step
// guards itself with the order's reverse-done flag); null: none.
using ReverseOrderHook = void (*)(ClientInfo* rec, WtRecord* order);
void SetReverseOrderHook(ReverseOrderHook hook);
ReverseOrderHook GetReverseOrderHook();
