// The orders the trader asked for in the tip list, by its confirm button or
// a double-click, run on an order thread of their own. Those are the
// trader's own orders: each asks the host's trading lock as it leaves
// (accounts/order_door.h), as a window's order does. The engine's orders
// on its workers do not, and go on while the trading screen is locked.
//
// Threads: the mark belongs to the calling thread.
#pragma once

#include "platform/base/types.h"

// AutoTradeProc (triggers/auto_trade.h) on a thread whose orders are the
// trader's own.
UINT TraderOrderProc(void* request);

// While one lives, the calling thread's orders are the trader's own.
class TraderOwnOrders {
 public:
  TraderOwnOrders();
  ~TraderOwnOrders();
  TraderOwnOrders(const TraderOwnOrders&) = delete;
  TraderOwnOrders& operator=(const TraderOwnOrders&) = delete;

 private:
  bool was_;
};

// Whether the calling thread places the trader's own orders now.
bool PlacingTraderOwnOrders();
