// One pass of list maintenance for a trigger worker: the records it may
// evaluate now, and the ended ones removed from the account's list after
// every open window was told of them.
//
// The trigger workers' threads; the list locks are held only while a list
// is scanned, never while a window is told.
#pragma once

#include "triggers/triggered_order.h"

// Fills out (room for kTriggerBatch) with the armed, free presets; returns
// their count.
int RemoveYmdRecord(ClientInfo* rec, YmdInfo** out);
// The same for take-profit/stop-loss rules.
int RemoveZyzsRecord(ClientInfo* rec, ZyzsInfo** out);
