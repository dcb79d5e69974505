// Logout, the end of a login period, and the active-account change.
//
// A logout waits (bounded) for the order routines placing the account's
// orders, saves the account's lists (the preset and rule lists among them)
// while it is still logged in, takes the record out of ClientMap and
// AccountRegistry, ends the tip list's waiting rows of the account, gives its host connections
// back and parks it in LogoutMap. While other accounts stay logged in, each
// logout also frees the records parked by earlier logouts that no worker can
// reach any more (unpinned, and every running worker has taken a fresh
// snapshot or let go since the record left the maps), so a long period does
// not collect them.
// The logout that empties ClientMap ends the login period: it raises
// g_bExit, joins every worker, then releases and frees the parked records
// and empties the process-wide lists of the period.
//
// Rules that keep records alive while something may use them:
//  - a record is freed only after every worker has been joined and its pin
//    count is 0; a worker that does not end within the join's bound keeps
//    its slot and every parked record stays parked (logged), to be released
//    by a later last logout that joins it;
//  - g_pCurClient is cleared, under AccountRegistryLock, when its record is
//    freed;
//  - a record's host connections and pooled clients are given back only
//    once no worker holds a pin on it (logged out records cannot be pinned);
//    whatever could not be given back then goes with the record's release.
//
// Threads: everything here runs on the host's user-interface thread. The
// joins and pin waits keep serving the messages other threads send to this
// thread's windows, since a worker may be inside a synchronous send to a
// panel when it sees the stop flag. No record lock is taken while
// AccountRegistryLock or LogoutMapLock is held, and those two are never held
// together.
#pragma once

#include "platform/base/types.h"

class CFyxAddin;
class IKrClient;
class IKrUser;
struct ClientInfo;

// Posted (0, 0) to the pre-filled view, the multi-account panel and the
// futures view when the host's active account has changed.
inline constexpr UINT WM_CURACCOUNT_CHANGED = 0x400 + 21028;

// Both account events find the host's client among the records this way:
// the record's token is the client's GetAccountKey2 and its szAccountId is
// the client's account text ("" matches any), which for kind 32 is the
// user's id (single account) or "<user id> <account id>". user is the
// client's user (needed for kind 32 only; may be null otherwise).
bool MatchesClient(const ClientInfo* rec, IKrClient* client, IKrUser* user);

// How long one worker's join and one record's pin wait may take.
inline constexpr DWORD kWorkerJoinBoundMs = 30000;
inline constexpr DWORD kPinWaitBoundMs = 30000;
// How long a logout waits for the order routines of its account.
inline constexpr DWORD kOrderRoutineBoundMs = 10000;

// Frees everything the record owns (its lists, maps and their records, its
// pooled clients and connections) but not the record or its lock objects
// (DeleteClientInfo). Waits, bounded, until no pin is held first; FALSE, with
// nothing freed, when a pin is still held then. TRUE for a null record.
bool ReleaseAccountRecord(ClientInfo* rec);

// Joins every worker of the add-in's slots, then the push-data worker and
// the order-answer worker, each with the bounded join; a joined worker's
// thread object is deleted and its slot cleared. TRUE when all have ended.
// The caller raises g_bExit first.
bool StopWorkers(CFyxAddin& addin);

// For the add-in's destructor, first of all (before it raises g_bExit, so
// that panels still hear of the accounts) and while the port is valid: logs
// out every account still logged in as the host's logout would (lists
// saved, records parked), then ends the login period (workers joined,
// records and the period's lists released). Does nothing when no account is
// logged in, no worker runs and no record is parked.
void ShutDownAccounts(CFyxAddin& addin);
