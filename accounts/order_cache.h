// The order cache of an account: one WtRecord per order number, linked into
// the account's order list (the first record stays at the head, every later
// one goes directly after it), found through the order map and, while the
// order is open, through the open-order map.
//
// Callers never ask the host for a single order: FindWtRecord answers from
// the cache and, on a miss, completes it from AnswerRegistry (the orders the
// host answered since login) and tells the multi-account panel.
//
// Threads: the UI thread, every worker and the service functions. Locks:
// the order lock guards the order list, the cached-order count and the order
// map; the open-order lock the open-order map. The two are never held
// together, AnswerRegistryLock is never held with either, and no lock is held
// while a window message is sent. The duplicate test and the insertion of
// AddWtToCache are one step under the order lock, so two threads that miss
// on one number cache it once.
//
// Every call does nothing (returns null) for a missing record, an account
// that is not logged in, or while the module stops.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/ui/messages.h"

struct ClientInfo;
struct WtInfo;
struct WtRecord;
class IKrJob;

inline constexpr UINT WM_WT_CACHED = WM_USER + 21024;    // wParam WtRecord*, lParam ClientInfo*
inline constexpr UINT WM_WT_ANSWERED = WM_USER + 21027;  // posted with 0, 0

// The registry key of an order answer: "W", the account kind, a separator
// and the order number, so kind 1 with "23" and kind 12 with "3" stay apart.
std::string AnswerOrderKey(int kind, const char* orderNumber);

// Caches an order built from info: the new record, the record already cached
// under its number, or null.
WtRecord* AddWtToCache(ClientInfo* rec, const WtInfo* info);
// The cached order, completed from AnswerRegistry on a miss.
WtRecord* FindWtRecord(ClientInfo* rec, const char* orderNumber);
// The cached order, without completion.
WtRecord* IsWtCached(ClientInfo* rec, const char* orderNumber);
// Enters an open order in the open-order map (nothing for a closed one).
void IndexCachedWt(ClientInfo* rec, const char* orderNumber, WtRecord* order);
// An orders answer has been taken into the order list: its tick is kept
// (ClientInfo::dwOrdersAnswerTick).
void MarkOrdersAnswered(ClientInfo* rec);
// Whether the order list holds an order of code on side (0 buy, 1 sell)
// for quantity shares, of any state.
bool HasCachedOrderOf(ClientInfo* rec, const char* code, WORD side, long long quantity);
// Fills info from an answered order request: order number from the first
// answer row (the caller has made it current), the rest from the request
// fields as sent. The answer tick and job are left as they are.
void FillWtInfoFromRequest(ClientInfo* rec, IKrJob* job, WtInfo* info);

// Account-class helpers (the shared ones of services/account_kinds.h, kept
// here for the callers of this header): the class (host field 125) of the
// account's first shareholder row whose code is gddm, 0 when none matches;
// the market code of a class, 0 for 0, 2, 12, 13, 14, else 1.
int AccountClassOfGddm(const ClientInfo* rec, const char* gddm);
int SetcodeOfAccountClass(int accountClass);
// The account's market flag for a class; 0 for classes of no market.
int MarketFlagOfClass(const ClientInfo* rec, int accountClass);
// Request field 130 as a buy/sell flag: the number, with the futures texts
// 67/68 and "C"/"D" read as 0 and 1.
WORD ParseBsFlag(const char* text);
