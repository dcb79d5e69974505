// Showing a security in the host's quote window: through the port while the
// host takes the add-in's requests, else by broadcasting the registered
// message "Stock" to every top-level window (the host's quote windows listen
// for it). User-interface thread.
#pragma once

#include <string>

#include "platform/base/types.h"

class IAddinPort;

// Market 0 sends the code as the number "6<code>", market 1 as "7<code>",
// any other as "8<code>": 600000 in market 1 travels as 7600000.
void ShowStockInQuote(IAddinPort* port, HWND wnd, int market, const std::string& code);
