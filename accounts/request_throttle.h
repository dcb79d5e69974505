// The account's request throttle for the order panels: a request goes at
// once while fewer than the account's per-second limit (plus one) are out,
// otherwise it is held back in the account's queue and the order-answer
// worker sends it when an answer frees a place. Held requests leave in the
// order they were held.
//
// Each request the throttle counts carries a ticket (request field
// kThrottleTicket) recorded with its send tick in the account's
// mapReqCounted; its place comes back once, by whichever comes first: its
// answer, the bounded wait without one (a second past the guards', so that a
// guard that gives up takes its held pieces out first), the account's logout or the day's
// reset. An answer without a live ticket of this session (another add-in's
// order, the host's own window, a request from before a logout, a late
// answer after the wait) frees nothing, and the count never goes below 0.
//
// Threads: any; the account's throttle fields (nReqInFlight, mapReqQueue,
// mapReqCounted, nReqQueueSeq) are touched only under pReqLock, and nothing is sent while
// it is held.
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/ui/messages.h"

class IKrJob;
struct ClientInfo;
struct PendingSend;

// Posted to a held request's window instead of its answer when the request
// will never leave, so that the window counts the piece as failed: nothing
// was sent. lParam the request's tag; wParam why:
//  kHeldRefusedLocked  the host's trading screen was locked as it was to leave;
//  kHeldDropped        its account logged out or the day's reset emptied the queue.
inline constexpr UINT WM_HELD_REQUEST_REFUSED = WM_USER + 21050;
inline constexpr WPARAM kHeldRefusedLocked = 0;
inline constexpr WPARAM kHeldDropped = 1;

// Sends job (its answer to wnd as message with tag) for rec through the
// throttle; without a throttle (none asked or no account) at once. The job
// stays the caller's: a held request keeps its own reference.
void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag);

// Gives back `freed` places (never below 0) and those of requests out for
// kRequestGuardWaitMs without an answer, then takes the oldest held request
// when a place is free, counting it (its ticket in the entry); the caller
// stamps the ticket (StampThrottleTicket), sends it, or gives its place back
// (GiveBackTaken), and frees the entry. Null when none is held, no place is
// free, or the account has no throttle.
PendingSend* TakeHeldRequest(ClientInfo* rec, int freed);

// The answered request's place, when this session's throttle counted it and
// has not given it back yet: given back; returns 1, else 0.
int ReleaseAnswered(ClientInfo* rec, IKrJob* job);

// Gives back the places of the counted requests out for bound ms (from now)
// without an answer; returns how many. Their late answers free nothing.
int ReleaseOverdue(ClientInfo* rec, DWORD now);

// A taken held request that will not leave after all gives its place back.
void GiveBackTaken(ClientInfo* rec, const PendingSend* taken);

// Writes a taken request's ticket on its job before it is sent.
void StampThrottleTicket(IKrJob* job, DWORD ticket);

// The account's session ends (logout, the day's reset): every held request
// is dropped unsent and its window (when still there) gets
// WM_HELD_REQUEST_REFUSED with kHeldDropped; every counted place is given
// back. Returns how many held requests were dropped. The throttle starts a
// new day itself with the day's first request (what the days before held
// goes then, the same way); a day's reset that comes later, once the
// account's workers get to it, ends nothing of the new day (dayReset).
int DropAllHeldRequests(ClientInfo* rec, bool dayReset = false);

// Takes out of the account's queue, unsent, the held requests of wnd whose
// tag of_click accepts (a guard that gave up its click); returns how many.
// Nothing is posted: the window asked. Held requests hold no place.
int DropHeldRequests(ClientInfo* rec, HWND wnd, const std::function<bool(DWORD tag)>& of_click);

// TRUE while some account's throttle may hold a request or count one not
// yet given back: the order-answer worker sweeps only then.
bool ThrottleSweepWanted(DWORD now);
