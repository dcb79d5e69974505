// The order-list analysis of the first full pass of an account's trading
// day: every row of an order-query answer becomes a cached order (in the
// order cache), with its state worked out from the row (open, filled,
// cancelled, rejected, cancelled on the exchange), its marks given back from
// the mark sets, its market flag and security type completed. Orders already
// cached only take the row's date text. Field 167 (finished) marks an order
// that ended without filling in full; a filled order shows by its filled
// quantity (152 equal to 144) and leaves the open count at once.
//
// A reverse order (mark C) that a row shows filled in full already, as one
// that filled across a logout, is handed to the reverse-order hook once it
// is cached: no later fill completes it, and the hook makes one reverse per
// order.
//
// A damaged row (no order number, no security code, a quantity, filled
// quantity or price that is not a number) is skipped; it changes nothing.
//
// Threads: the worker that sent the order query. Locks: the order lock only
// for the insertion of one record; the mark sets, the open-order map and
// SecurityTypeCache under their own locks, one at a time; the hook with no
// lock held. No paired-order leg is registered here, and apart from the
// hook no window message is sent and no mark set changed.
#pragma once

class IKrJob;
struct ClientInfo;

// The number of rows of the answer, or 0 for a failed or empty answer.
int AnalyseOrderList(ClientInfo* rec, IKrJob* answer);
