// Whether the host's quote data can be used, for the trigger engine's quote
// requests.
//
// g_bQuoteAvailable is 1 at load; clearing it takes the host's quotes out of
// use for the rest of the run. The quote reads never clear it: an empty
// record of one security sends that read alone to the quote query. It is
// read without a lock. Any thread.
#pragma once

#include <atomic>

class IAddinPort;

extern std::atomic<int> g_bQuoteAvailable;

// The sixth byte of the host's general quote record (the quote connection
// state) while quotes are usable and the module runs; 0 otherwise.
int GetHostQuoteState(IAddinPort* port);
