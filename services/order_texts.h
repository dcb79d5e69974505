// What the order panels show alike of an order's side, and the in-flight
// counts they keep on an account.
//
// Threads: OrderSideColor and OrderSideText on the user-interface thread
// (the host's field texts); LowerPanelOrders on any.
#pragma once

#include <string>

#include "platform/base/types.h"

struct ClientInfo;

// Colour of a side code 0..8: buys red, sells blue, the cancel kinds navy,
// anything else black.
COLORREF OrderSideColor(int side);
// Display text of a side code (host field 130).
std::string OrderSideText(int side);
// Lowers the panel's slot of the account's orders still expected in the
// cache, never below 0 (a late or repeated answer lowers nothing).
void LowerPanelOrders(ClientInfo* rec, int slot);
