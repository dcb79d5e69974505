// What the fills of paired-order legs have frozen, and the leg states that
// follow the orders' fills and cancellation.
//
// After the answer analyses have applied fills they bring the legs up to
// date from the order cache (ScanHoldings for every leg of the account,
// ApplyOrderToHolding for the legs of one order). A leg freezes a quantity
// of securities (djsl) or an amount of money (djje), positive while the leg
// is in state 1, negative otherwise. States 2, 4 and 6 are final; a state
// change is written to the leg and to its order together.
//
// The frozen totals of an account (GetHoldingQuantityA/B/C) add what other
// add-ins report through the host's numbered services 82 (quantity) and 69
// (amount); without them the module's own sums are returned.
//
// Locks: every walk of the paired orders and every change of a leg happens
// under the paired-map lock; the order lock is taken inside it to read and
// write an order. ScanHoldings completes the order cache for the legs
// before it takes the lock, since caching an order sends a window message.
// The services are called with no lock held. Threads: the
// answer analyses' workers and the push listener.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;
struct WtRecord;

void ScanHoldings(ClientInfo* rec);
void ApplyOrderToHolding(ClientInfo* rec, WtRecord* order);
// Frozen quantity of the legs of (code, shareholder code, seat) on the side
// bsflag (A) or the other side (B), leaving out paired order tlbh when
// leaveOut is set and tlbh is not -1.
int GetHoldingQuantityA(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int leaveOut,
                        int tlbh, int bsflag);
int GetHoldingQuantityB(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int leaveOut,
                        int tlbh, int bsflag);
double GetHoldingQuantityC(ClientInfo* rec, int leaveOut, int tlbh);

// The byte layouts of the two service requests (little-endian, zero-filled).
inline constexpr int kQuantityRequestSize = 177;
inline constexpr int kAmountRequestSize = 112;
void BuildQuantityRequest(const ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int tlbh,
                          int bsflag, unsigned char (&out)[kQuantityRequestSize]);
void BuildAmountRequest(const ClientInfo* rec, int leaveOut, int tlbh, unsigned char (&out)[kAmountRequestSize]);
