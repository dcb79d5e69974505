// The gate every order, cancel, quick order and clear-out of an order panel
// passes just before it goes. The host's trading lock is asked at that
// moment: a lock the panel's periodic poll has not seen yet still stops the
// order, and the panel brings its lock screen up at once.
//
// Threads: the panel's user-interface thread.
#pragma once

#include <functional>

class IAddinPort;

// FALSE when nothing may go: the panel's lock screen is up (lockShown), there
// is no host to ask, or the host's trading screen is locked; in the last case
// showLock runs first, so that the panel shows its lock screen now.
bool OrderGateOpen(IAddinPort* port, bool lockShown, const std::function<void()>& showLock);
