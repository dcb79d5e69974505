// The account's request throttle for the order panels: a request goes at
// once while fewer than the account's per-second limit (plus one) are out,
// otherwise it is held back in the account's queue and the order-answer
// worker sends it when an answer frees a place.
//
// Threads: any; the account's throttle fields (nReqInFlight, mapReqQueue,
// nReqQueueSeq) are touched only under pReqLock, and nothing is sent while
// it is held.
#pragma once

#include "platform/base/types.h"

class IKrJob;
struct ClientInfo;

// Sends job (its answer to wnd as message with tag) for rec through the
// throttle; without a throttle (none asked or no account) at once. The job
// stays the caller's: a held request keeps its own reference.
void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag);
