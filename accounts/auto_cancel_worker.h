// The auto-cancel worker: one process-wide thread that withdraws orders
// which stay open too long. Once a second it walks the cached orders of
// every account and sends the host a cancel for each open order that is due:
//  - normally, while the settings' BAUTOCD is on, every open order once it
//    is CDDELAYTIME seconds old, whoever placed it;
//  - in the all-accounts mode (AllAccountsMode), only orders that carry
//    their own auto-cancel switch, each after its own delay; BAUTOCD and
//    CDDELAYTIME do not count then.
// Open means not finished, filled quantity known (cjsl >= 0) and short of
// the order quantity. An order's age is the pass time (taken once per pass,
// seconds since local midnight) minus its order time; a later order time
// gives a negative age, never due. The worker marks nothing in the orders:
// an order the cache still shows open is cancelled again on a later pass.
// What it keeps between passes is the refusals: an order whose cancel the
// host refused waits 10 s before it is tried again, then twice as long after
// each further refusal, up to a minute; the first refusal's text is traced
// (trace switch on) once per order. That state lives while the order is
// seen open and due.
// Accounts are skipped whose login date is not today, that are logged out
// or not connected, or of kind 36 with the kind-36 query switch at 0.
//
// Thread: started by login with AfxBeginThread, runs until g_bExit; the
// parameter is not used. Writes its exit text (10828) and returns 0. Sleeps
// 10 ms before each account and each order and waits one second between
// passes (platform Sleep/WaitStop, so tests run it on the virtual clock).
//
// Pins: the account being walked, for the whole walk, so that neither the
// daily reset nor the logout frees its orders meanwhile. Locks: the
// account's order lock, only while one order's fields (and its successor)
// are copied; nothing is held while a cancel is sent or awaited. Settings
// and AllAccountsMode are read without a lock.
#pragma once

#include <string>

#include "platform/base/types.h"

struct ClientInfo;
struct WtRecord;

UINT AutoCancelThread(void* param);

// Sends one cancel for a cached order of rec through the order door
// (accounts/order_door.h; nothing for a finished, filled or no-cancel order,
// nor for one without its order number yet) and, unless the account's host
// settings say cancels are not awaited, polls the answer every 10 ms until
// it comes, the account logs out or disconnects, the module stops or
// kAnswerTimeoutMs passes. An accepted cancel is
// traced (10827), a request that cannot be created too (10826). The result
// says whether the host answered with a refusal, and its text. The caller
// keeps rec pinned. Any worker thread.
struct AutoCancelResult {
  bool refused = false;
  std::string errorText;
};
AutoCancelResult SendAutoCancel(ClientInfo* rec, WtRecord* order);
