// The order routine of one triggered order: it takes the TriggeredOrder
// over (and deletes it), works out the price, asks the user when the record
// wants it, places the order and moves the record to its next state.
//
// Runs on a thread of its own (the tip list's confirm and double-click, at
// the highest priority) or directly on a trigger worker's thread.
#pragma once

#include "platform/base/types.h"

// request: a TriggeredOrder* (triggers/triggered_order.h); always 0.
UINT AutoTradeProc(void* request);
