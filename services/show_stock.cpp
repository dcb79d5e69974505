#include "services/show_stock.h"

#include "host/addin_port.h"
#include "module/globals.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"

void ShowStockInQuote(IAddinPort* port, HWND wnd, int market, const std::string& code) {
  if (port && g_bHostDisabled.load() == 0) {
    port->ShowStock(wnd, market, code.c_str());
    return;
  }
  const char* form = market == 0 ? "6%s" : market == 1 ? "7%s" : "8%s";
  const int number = Atoi(Format(form, code));
  PostMessage(HWND_BROADCAST, StockMessage, static_cast<WPARAM>(static_cast<UINT>(number)), 0);
}
