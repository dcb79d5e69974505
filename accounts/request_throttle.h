// The windows' older way to the account's throttle, kept while each window
// moves to the order door (accounts/order_door.h): a request a window built
// itself, sent at once or held back through the same records and places as
// the door's, its answers judged by the window's own guard.
//
// Threads: the window's user-interface thread; the held request leaves on
// the order-answer worker's.
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/ui/messages.h"

class IKrJob;
struct ClientInfo;

// Posted to a held request's window instead of its answer when the request
// will never leave, so that the window counts the piece as failed: nothing
// was sent. lParam the request's tag; wParam why:
//  kHeldRefusedLocked  the host's trading screen was locked as it was to leave;
//  kHeldDropped        its account logged out, the day changed or it waited too long.
inline constexpr UINT WM_HELD_REQUEST_REFUSED = WM_USER + 21050;
inline constexpr WPARAM kHeldRefusedLocked = 0;
inline constexpr WPARAM kHeldDropped = 1;

// Sends job (its answer to wnd as message with tag) for rec through the
// throttle; without a throttle at once. The job stays the caller's.
void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag);

// Takes out of the account's queue, unsent, the held requests of wnd whose
// tag of_click accepts; returns how many. Nothing is posted: the window asked.
int DropHeldRequests(ClientInfo* rec, HWND wnd, const std::function<bool(DWORD tag)>& of_click);
