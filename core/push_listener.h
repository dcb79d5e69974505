// The push listener: the last check on an order before the host sends it.
//
// The add-in object registers itself as the port's push listener and
// forwards the host's call here with its port. For an order (function 202)
// of a logged-in account, the order is refused (IKrPushRecord::Refuse with
// the reason) when it would sell locked holdings, sell holdings frozen by
// paired orders, or spend funds frozen by paired orders. Otherwise the
// request goes out unchanged; the record's fields are never written.
//
// Acts only while g_bExit is clear and the port does not report the add-in
// disabled; a null record or port does nothing.
//
// Threads: any thread that sends an order. Takes AccountRegistryLock inside
// the account lookup and the account's own locks in the holding and funds
// lookups, one at a time.
#pragma once

class IAddinPort;
class IKrPushRecord;

// An order request is on its way out (the host's push-listener slot 0).
void OnPushRecord(IAddinPort* port, IKrPushRecord* record);
