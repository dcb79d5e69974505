// Whether the host's quote data can be used, for the trigger engine's quote
// requests.
//
// g_bQuoteAvailable is 1 at load and only ever cleared (by the trigger engine
// when the host's quote data proves unavailable); it is read without a lock.
// Any thread.
#pragma once

#include <atomic>

class IAddinPort;

extern std::atomic<int> g_bQuoteAvailable;

// The sixth byte of the host's general quote record (the quote connection
// state) while quotes are usable and the module runs; 0 otherwise.
int GetHostQuoteState(IAddinPort* port);
