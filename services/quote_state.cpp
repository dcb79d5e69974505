#include "services/quote_state.h"

#include "host/addin_port.h"
#include "host/stock_data.h"
#include "module/globals.h"

std::atomic<int> g_bQuoteAvailable{1};

int GetHostQuoteState(IAddinPort* port) {
  if (g_bQuoteAvailable.load() == 0 || g_bExit.load() != 0 || port == nullptr) return 0;
  host::StockStatusRecord record{};
  if (!port->ReadStockData("", 0, host::kStockDataStatus, &record, 1, 0, 0, 0, 0)) return 0;
  return record.quotesConnected;
}
