// The pushed fills in flight to the multi-account panel: WM_WT_ANSWERED
// carries the push worker's job in wParam and its account in lParam. The
// worker offers the pair before its synchronous send and withdraws it when
// the send has returned; the panel reads the two only while their pair is
// offered, so a message from any other sender (another window, another
// process, a stale pair) never makes the panel read memory of its choosing.
//
// Threads: any; one leaf lock guards the set.
#pragma once

void OfferPushNotice(const void* job, const void* account);
void WithdrawPushNotice(const void* job, const void* account);
// True while the pair is offered (the sender is blocked in its send).
bool IsOfferedPushNotice(const void* job, const void* account);
