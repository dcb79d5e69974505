// The host's lookup of a security: its market class, price decimals and
// unit kind, asked of the active trading client's user. The order panels
// use it to complete an order's shareholder code and its price format.
//
// Threads: the caller's (the panels' user-interface thread); the client
// and the user object are taken and released within the call.
#pragma once

#include "host/stock_data.h"
#include "platform/base/types.h"

class IAddinPort;
class IKrClient;

// FALSE when info or code is null, there is no host or no active client, or
// the host does not know the code; the caller zeroes info first (an unknown
// code then reads as class 0).
BOOL LookupCodeMarket(IAddinPort* port, const char* code, host::StockLookupInfo* info);
// The same lookup asked of the given client's user (an account's own).
BOOL LookupCodeMarketOn(IKrClient* client, const char* code, host::StockLookupInfo* info);
