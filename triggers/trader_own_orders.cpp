/*
 * Keeps a per-thread flag raised while AutoTradeProc runs; EngineRequest copies it into each
 * request's traderOwn.
 */
#include "triggers/trader_own_orders.h"

#include "triggers/auto_trade.h"

namespace {

thread_local bool t_traderOwn = false;

}  // namespace

TraderOwnOrders::TraderOwnOrders() : was_(t_traderOwn) { t_traderOwn = true; }
// Restoring the saved value, not clearing it, keeps an outer mark standing.
TraderOwnOrders::~TraderOwnOrders() { t_traderOwn = was_; }

bool PlacingTraderOwnOrders() { return t_traderOwn; }

UINT TraderOrderProc(void* request) {
  const TraderOwnOrders mark;
  return AutoTradeProc(request);
}
