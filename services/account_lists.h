// The per-account lists kept in the host's XML user profiles, and the two
// process-wide lists kept with the first account of a login period.
//
// Layout: ROOT/vip/<list>/ITEM (ROOT/vipzhtl/ITEM for the paired orders of
// the multi-account panel), one ITEM per record, the record's keys as its
// attributes (list_records.h). Each function both loads (bLoading TRUE) and
// saves (FALSE) its list; a save replaces the ITEM children and commits the
// profile at once. A missing list element loads as an empty list; an account
// without a trading client, or a profile without a root, leaves the list in
// memory as it was and writes nothing.
//
// While the module stops or after the account has logged out, ymd, zyzs,
// gfcwcl and gflock neither load nor save. The lists that the account's exit
// save writes (tlwt and the three dated lists) are saved whole then as well,
// since that save runs after the logout; they still load nothing.
//
// Threads: any thread. The functions take no lock of their own: the caller
// holds the list's lock (the account record's lock of that list, or
// PairedOrderLock, StockDefaultAccountLock, PositionStrategyLock). At login
// the lists load before the workers start, without locks. The process-wide
// lists say their lock below (REQUIRES); the per-account ones at their
// definitions, where the record's type is complete.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <string>

#include "module/globals.h"
#include "module/list_records.h"
#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/kernel/sync.h"

class IAddinPort;
struct ClientInfo;

void ExchangeYmdList(ClientInfo* rec, BOOL bLoading);
// The saves of these lists and of the two process-wide ones below return
// whether the host took the profile (false also when nothing was written).
bool ExchangeZyzsList(ClientInfo* rec, BOOL bLoading);
bool ExchangeGfcwclList(ClientInfo* rec, BOOL bLoading);
void ExchangeGflockList(ClientInfo* rec, BOOL bLoading);
void ExchangeVipzhtlList(IAddinPort* port, BOOL bLoading) REQUIRES(PairedOrderLock);
void ExchangeTlwtList(ClientInfo* rec, BOOL bLoading);
void ExchangeFswtList(ClientInfo* rec, BOOL bLoading);
void ExchangeEtfwtList(ClientInfo* rec, BOOL bLoading);
void ExchangeCljywtList(ClientInfo* rec, BOOL bLoading);

// The process-wide lists, exchanged through the user profile of the account
// whose token is given (g_szListUser).
extern CCriticalSection StockDefaultAccountLock;
extern CCriticalSection PositionStrategyLock;
bool ExchangeGpdefzhList(IAddinPort* port, const char* token, BOOL bLoading) REQUIRES(StockDefaultAccountLock);
bool ExchangeVipgfcwclList(IAddinPort* port, const char* token, BOOL bLoading) REQUIRES(PositionStrategyLock);

// Locked holdings over all accounts, kept by ExchangeGflockList; the push
// listener reads the flag without a lock.
extern std::atomic<int> g_nLockedHoldings;
extern std::atomic<int> g_bAnyLockedHolding;

// Default account per security: records and their index "%d%s" (setcode,
// zqdm).
extern std::list<GpDefZhInfo> StockDefaultAccountList GUARDED_BY(StockDefaultAccountLock);
extern std::map<std::string, GpDefZhInfo*> StockDefaultAccountMap GUARDED_BY(StockDefaultAccountLock);

// Position strategies of the multi-account panel: records, their index
// "%d%s" (setcode, zqdm) and count.
extern std::list<CwclInfo> PositionStrategyList GUARDED_BY(PositionStrategyLock);
extern std::map<std::string, CwclInfo*> PositionStrategyMap GUARDED_BY(PositionStrategyLock);
extern int PositionStrategyCount GUARDED_BY(PositionStrategyLock);

// How a time-sliced order's slice settings are found when its list is saved.
// By default: the account's cached order (its order map, read under the
// order lock, also while the module stops), else the entry loaded with the
// list (the reverse-order list); an order found in neither is not saved
// again. A lookup installed here (TRUE when it knows the order) replaces
// that; null restores the default.
using FswtSliceLookup = BOOL (*)(ClientInfo* rec, const char* wtbh, BOOL* bnolimitfs, int* fswtnum);
void SetFswtSliceLookup(FswtSliceLookup lookup);
