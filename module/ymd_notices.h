// The record blocks in flight to the module's windows (preset-done and
// rule-changed notices: [ClientInfo*, n records], new[]). The sender offers
// a block before it sends it and withdraws it when the send has returned: a
// block the window claimed is the window's (it frees it); one it did not
// claim (its window went meanwhile, never got there, or does not handle the
// message) is freed by the sender. A wParam that was never offered is no
// block: the receiver neither reads nor frees it, so no other sender can
// make a window free or read memory of its choosing.
//
// Threads: any; one lock guards the set.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"

// The trigger engine's preset notices to the panels.
// wParam: a new block [ClientInfo*, n x YmdInfo*] for this receiver, which
// frees it (delete[]); lParam: n. Sent; the records go right after.
inline constexpr UINT WM_YMD_DONE = WM_USER + 21009;
// wParam: the stored YmdInfo*; lParam: its ClientInfo*. Sent.
inline constexpr UINT WM_YMD_ADDED = WM_USER + 21010;

// The sender, before its send.
void OfferYmdNotice(void** block);
// The receiver: true once for an offered block, which is then its own.
bool ClaimYmdNotice(void** block);
// The sender, after its send: true when no receiver claimed the block (the
// sender frees it).
bool WithdrawYmdNotice(void** block);

// Offers block, sends msg (wParam the block, lParam n) to window, and frees
// the block unless the window claimed it. No window: the block is freed.
void SendClaimedNotice(HWND window, UINT msg, void** block, LPARAM n);
