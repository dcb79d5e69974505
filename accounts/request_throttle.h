// The account's request throttle for the order panels: a request goes at
// once while fewer than the account's per-second limit (plus one) are out,
// otherwise it is held back in the account's queue and the order-answer
// worker sends it when an answer frees a place. Held requests leave in the
// order they were held.
//
// Threads: any; the account's throttle fields (nReqInFlight, mapReqQueue,
// nReqQueueSeq) are touched only under pReqLock, and nothing is sent while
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

// Gives back `freed` places (an answered request, or one taken and not sent)
// and takes the oldest held request when one is held, counting it as out
// again; the caller sends or refuses it and frees the entry. Null when none
// is held (or the account has no throttle).
PendingSend* TakeHeldRequest(ClientInfo* rec, int freed);

// Takes out of the account's queue, unsent, the held requests of wnd whose
// tag of_click accepts (a guard that gave up its click); returns how many.
// Nothing is posted: the window asked. Held requests hold no place.
int DropHeldRequests(ClientInfo* rec, HWND wnd, const std::function<bool(DWORD tag)>& of_click);
