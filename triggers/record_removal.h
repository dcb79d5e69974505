// One pass of list maintenance for a trigger worker: the records it may
// evaluate now, and the ended ones removed from the account's list after
// every open window was told of them.
//
// The trigger workers' threads; the list locks are held only while a list
// is scanned, never while a window is told.
//
// Ended records (a preset that is stopped, finished or without quantity; a
// rule with its three switches off) go to each open window as a block of
// its own, [ClientInfo*, n records] (new void*[1 + n]; the receiver frees
// it with delete[]), lParam n: WM_YMD_DONE for presets (stock ones to the
// tip list, the multi-account, smart-trading and pre-filled panels; futures
// ones to the tip list and the futures panel; the smart-trading, pre-filled and
// futures panels' blocks are offered and claimed through module/ymd_notices.h and
// freed here when the panel did not take it), WM_ZYZS_CHANGED for rules
// (tip list, multi-account panel). Every ended record is told, also one a
// thread still holds (a tip-list row lets go of it then); only records that
// every open window was told of are then removed and freed, and only while
// no thread holds them (bbusy 0); the list is saved. A rule with bchanged set has it cleared and
// is saved, and is handed out at the next call; when only such rules were
// seen the multi-account panel gets WM_LIST_REFRESH (0, 0x10000).
// While the module stops or after logout no window is told and nothing is
// removed; the calls then return 0.
#pragma once

#include "triggers/triggered_order.h"

// Fills out (room for kTriggerBatch) with the armed, free presets; returns
// their count.
int RemoveYmdRecord(ClientInfo* rec, YmdInfo** out);
// The same for take-profit/stop-loss rules.
int RemoveZyzsRecord(ClientInfo* rec, ZyzsInfo** out);
