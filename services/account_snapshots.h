// Snapshots of the logged-in accounts for the workers and the logout.
//
// Each copies record pointers out of ClientMap under AccountRegistryLock and
// releases it before looking further at any record, so no record lock is
// ever taken under the registry lock. The records may go away once the lock
// is released: a caller that uses one for long pins it first. Every function
// is told its array's capacity and stops there; all return 0 while the
// module stops or when it starts to stop during the walk. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "module/globals.h"
#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"

struct ClientInfo;

inline constexpr int kSnapshotCapacity = 500;

// Each snapshot also lets go, for the calling thread, of every record of its
// earlier snapshots (a worker takes one at the start of each pass and keeps
// no record from one pass to the next): the logout frees a logged-out record
// once every running worker has let go of it (StillHeldBy).

// Every record of ClientMap, in the map's order.
int SnapshotAccounts(ClientInfo** out, int capacity = kSnapshotCapacity);
// A worker's list for one pass: every record of ClientMap, last first, into
// work; table is the worker's snapshot array, grown until it holds them all
// so that no account is left out. False (work empty) while the module stops.
bool SnapshotAccountsLastFirst(std::vector<ClientInfo*>& table, std::vector<ClientInfo*>& work);
// A worker's pass over work: 10 ms before each account (its requests are
// spread out and the stop flag is seen soon), then step(rec), until the
// module stops. A step that throws gives up that account only, after
// failed(rec) (which lets go of what the step held).
void StepEachAccount(const std::vector<ClientInfo*>& work, const std::function<void(ClientInfo*)>& step,
                     const std::function<void(ClientInfo*)>& failed);
// Logged in and connected: a worker may act for the account.
bool AccountUsable(const ClientInfo* rec);
// The logged-in records, with their map keys appended to keys.
int SnapshotAccountsWithKeys(ClientInfo** out, std::vector<std::string>& keys, int capacity = kSnapshotCapacity);
// Accounts of the newer fill query whose position support is not probed yet
// and whose configuration does not already say (SUPPORTFYXCX 0), last first.
int CollectWtNewQueryAccounts(ClientInfo** out, int capacity = kSnapshotCapacity);
// Accounts for the open-order monitor, last first: logged in, user state not
// 3, 4 or 6, and either both extra connections with open orders, or a missing
// connection with fewer than 3 attempts.
int CollectMonitoredAccounts(ClientInfo** out, int capacity = kSnapshotCapacity);

// For a worker between passes or jobs: the calling thread holds no record
// from its snapshots or lookups any more.
void LetGoOfAccounts();
// Whether the thread may still hold a record that logout took out of
// ClientMap with stamp: it has taken a snapshot and not let go since. A
// thread that never took one holds none. Caller holds AccountRegistryLock.
bool StillHeldBy(DWORD threadId, std::uint64_t stamp) REQUIRES(AccountRegistryLock);
