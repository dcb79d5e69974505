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

#include "platform/base/types.h"
#include "platform/ui/messages.h"

class IKrJob;
struct ClientInfo;
struct PendingSend;

// Posted to a held request's window instead of its answer when the host's
// trading screen was locked as it was to leave, so that the window counts
// the piece as failed: nothing was sent. wParam 0, lParam the request's tag.
inline constexpr UINT WM_HELD_REQUEST_REFUSED = WM_USER + 21050;

// Sends job (its answer to wnd as message with tag) for rec through the
// throttle; without a throttle (none asked or no account) at once. The job
// stays the caller's: a held request keeps its own reference.
void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag);

// Gives back `freed` places (an answered request, or one taken and not sent)
// and takes the oldest held request when one is held, counting it as out
// again; the caller sends or refuses it and frees the entry. Null when none
// is held (or the account has no throttle).
PendingSend* TakeHeldRequest(ClientInfo* rec, int freed);
