// The open orders of one account, copied out for the workers that act on
// them (auto-cancel, the open-order monitor).
//
// CollectOpenWts copies the open-order map under its lock, then reads the
// orders' states under the order lock (the fills write them under it); it
// never holds both. The records it hands out stay owned by the account.
// Any thread; the caller pins the account.
#pragma once

struct ClientInfo;
struct WtRecord;

// Frees the array *out holds from the previous call (the caller keeps the
// pointer between calls) and sets it to null. Then copies every order of the
// open-order map that is still open (IsWtOpen: not finished, filled quantity
// known and short of the order quantity) and not marked cancel-submitted.
// Returns the count;
// the new array (room for the count plus one) belongs to the caller, who
// frees it with FreeOpenWts or by the next call. 0 for a null record or an
// empty map.
int CollectOpenWts(ClientInfo* rec, WtRecord*** out);
void FreeOpenWts(WtRecord*** out);
