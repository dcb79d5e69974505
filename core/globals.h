// Process-wide state shared by the add-in core, the services and the account
// workers. The module has no other static state.
//
// Flags and periods are atomics read without a lock on purpose: any thread
// may set them, each reader tests them again at its next step.
//
// Lock rules (written once, here):
//  - AccountRegistryLock guards AccountRegistry, ClientMap and g_pCurClient.
//    It is held only around a lookup or a change of those maps and is always
//    released before any lock of an account record is taken; nothing is
//    called under it.
//  - The locks of one account record (ClientInfo) are taken one at a time by
//    the code that changes what each guards; the only nesting allowed is the
//    paired-map lock held while the paired-order lock or the order lock is
//    taken.
//  - AnswerRegistryLock and PushQueueLock are leaf locks held for single map
//    operations.
//  - No worker holds a lock while it sends a window message to a panel.
#pragma once

#include <atomic>
#include <string>
#include <unordered_map>

#include "platform/kernel/sync.h"

struct ClientInfo;

// ---- stop, wake and period values ----
extern std::atomic<int> g_bExit;         // the module is stopping
extern std::atomic<int> g_bFillsWake;    // run the fills worker now
extern std::atomic<int> g_bFundsWake;    // run the funds worker now
extern std::atomic<int> g_bMonitorWake;  // run the open-order monitor now
extern std::atomic<int> g_bTraceLog;     // trace logs on
// Worker periods in units of 100 ms; -1 until the first login sets them,
// afterwards only ever lowered.
extern std::atomic<int> g_nFillsPeriod;
extern std::atomic<int> g_nFundsPeriod;
// Set at login when host user field 7015 holds 0, 1 or 2; cleared by the
// last logout. Every account then counts as usable.
extern std::atomic<int> AllAccountsMode;
// The slot of the last request for function 1122 (0, or -1 for a fresh
// client); a service function reads the cached answer through it.
extern std::atomic<int> Query1122Slot;

// ---- account registry ----
using AccountMap = std::unordered_map<std::string, ClientInfo*>;
// Every logged-in record under "%d%s" (kind, account name), "%s%s" (user
// key, request account) and "%ssinglezjzh" (user key, single accounts).
extern AccountMap AccountRegistry;  // guarded by AccountRegistryLock
// The same records under the host client's two key texts "%s%s".
extern AccountMap ClientMap;        // guarded by AccountRegistryLock
extern CCriticalSection AccountRegistryLock;
// The host's active account; written only by the active-account event.
extern ClientInfo* g_pCurClient;    // guarded by AccountRegistryLock
