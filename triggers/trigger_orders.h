// The orders the trigger engine places without a window: the preset order
// (stocks and futures), the take-profit/stop-loss sell of a holding and the
// immediate reverse order of a fill. Each sends the host's order request
// (202) on the account's trading client from the calling thread and splits
// a large stock quantity by the automatic split-order settings.
//
// Any worker or order thread; they block while they wait for answers. The
// caller keeps rec alive (a pin).
#pragma once

#include "platform/base/types.h"

struct ClientInfo;
struct YmdInfo;
struct WtRecord;
struct ZyzsHoldingRow;

// TRUE when at least one order was accepted, or there was nothing to place.
// A futures preset (bqhflag) goes to PlaceQhYmdOrder.
BOOL PlaceYmdOrder(ClientInfo* rec, YmdInfo* preset, double price);
BOOL PlaceQhYmdOrder(ClientInfo* rec, YmdInfo* preset, double price);
// TRUE when every piece sent was accepted (also for a quantity of 0).
BOOL PlaceZyzsOrder(ClientInfo* rec, const ZyzsHoldingRow* order, double price);
// The opposite side of a filled order, same security and quantity.
void PlaceReverseOrder(ClientInfo* rec, const WtRecord* order, double price);
