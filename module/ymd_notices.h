// The preset-done blocks in flight to a window that claims them. The
// trigger engine offers a block ([ClientInfo*, n x YmdInfo*], new[]) before
// it sends WM_YMD_DONE to such a window, and withdraws it when the send has
// returned: a block the window claimed is the window's (it frees it); one
// it did not claim (its window went meanwhile, or it never got there) is
// freed by the engine. A wParam that was never offered is no block: the
// receiver neither reads nor frees it, so no other sender can make the view
// free or read memory of its choosing.
//
// Threads: any; one lock guards the set.
#pragma once

// The sender, before its send.
void OfferYmdNotice(void** block);
// The receiver: true once for an offered block, which is then its own.
bool ClaimYmdNotice(void** block);
// The sender, after its send: true when no receiver claimed the block (the
// sender frees it).
bool WithdrawYmdNotice(void** block);
