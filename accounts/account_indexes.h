// The small per-account indexes beside the order cache: the preset-order
// list with its index (YmdIndexKey: serial number and code), the take-profit/
// stop-loss rules by code, the locked holdings "%s%s%d%s" (code, shareholder
// code, set code, seat), the set of fills already seen, and the pruning of
// closed orders from the open-order map.
//
// Each index has its own lock (the list's lock); no call holds two of them.
// AddYmdRecord and AddPanelYmdRecord hold the preset lock while they save the
// list, so the saved list and the index agree. Threads: any.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;
struct WtRecord;
struct YmdInfo;
struct ZyzsInfo;

// Appends a copy with the next serial number and the settings' cycle
// values, saves the list and indexes the copy; the stored copy or null.
YmdInfo* AddYmdRecord(ClientInfo* rec, YmdInfo preset);
// As AddYmdRecord, keeping the cycle values the panel gave.
YmdInfo* AddPanelYmdRecord(ClientInfo* rec, YmdInfo preset);
// The caller holds the preset lock.
void IndexYmdRecord(ClientInfo* rec, YmdInfo* preset);
YmdInfo* FindYmdRecord(ClientInfo* rec, const YmdInfo* key);
ZyzsInfo* FindZyzsRecord(ClientInfo* rec, const ZyzsInfo* key);
// 0 none, 1 take-profit (or trailing), 2 stop-loss, 3 both.
int GetZyzsType(ClientInfo* rec, const char* code);
BOOL IsHoldingLocked(ClientInfo* rec, const char* code, int setcode, const char* gddm, const char* xwdm);
// Removes the first matching locked holding and saves the list; returns 0.
int RemoveGflockRecord(ClientInfo* rec, const char* code, int setcode, const char* gddm, const char* xwdm);
// 1 when the fill was seen before, else records it and returns 0.
int LookupAccountPair(ClientInfo* rec, const char* fillNumber, const char* orderNumber);
void StoreAccountPair(ClientInfo* rec, const char* fillNumber, const char* orderNumber);
// The open-order map entry of an order that is still open (kept); an entry
// of a closed order is removed and null returned.
WtRecord* RemoveAccountIndexEntry(ClientInfo* rec, const char* orderNumber);
