// Placeholder until the order routine is built.
#include "triggers/auto_trade.h"

#include "triggers/triggered_order.h"

UINT AutoTradeProc(void* request) {
  delete static_cast<TriggeredOrder*>(request);
  return 0;
}
