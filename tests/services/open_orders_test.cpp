#include <gtest/gtest.h>

#include <set>

#include "host/addin_port.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/open_orders.h"
#include "services/show_stock.h"

namespace {

WtRecord* Order(int wtsl, int cjsl, WORD finished = 0, DWORD noCancel = 0) {
  auto* r = new WtRecord();
  r->wtsl = wtsl;
  r->cjsl = cjsl;
  r->bFinished = finished;
  r->bNoCancel = noCancel;
  return r;
}

}  // namespace

TEST(CollectOpenWts, CopiesOnlyOrdersStillOpenAndFreesThePreviousArray) {
  ClientInfo* rec = NewClientInfo();
  WtRecord* open = Order(500, 0);
  WtRecord* partly = Order(500, 200);
  WtRecord* filled = Order(500, 500);
  WtRecord* finished = Order(500, 100, 1);
  WtRecord* cancelSubmitted = Order(500, 100, 0, 1);
  rec->OpenWtMap = {{"1", open}, {"2", partly}, {"3", filled}, {"4", finished}, {"5", cancelSubmitted}};

  WtRecord** table = nullptr;
  ASSERT_EQ(CollectOpenWts(rec, &table), 2);
  EXPECT_EQ((std::set<WtRecord*>{table[0], table[1]}), (std::set<WtRecord*>{open, partly}));
  EXPECT_EQ(table[2], nullptr);  // room for one more, zeroed

  // The next call replaces the array; an empty map or no record gives none.
  rec->OpenWtMap.clear();
  EXPECT_EQ(CollectOpenWts(rec, &table), 0);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(CollectOpenWts(nullptr, &table), 0);
  FreeOpenWts(&table);

  for (WtRecord* r : {open, partly, filled, finished, cancelSubmitted}) delete r;
  DeleteClientInfo(rec);
}

namespace {

UINT g_seenMessage = 0;
WPARAM g_seenNumber = 0;
LRESULT QuoteWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == StockMessage) {
    g_seenMessage = msg;
    g_seenNumber = wp;
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

TEST(ShowStockInQuote, WithoutTheHostItBroadcastsTheMarketCodedNumber) {
  WNDCLASS wc;
  wc.lpfnWndProc = QuoteWindowProc;
  wc.lpszClassName = "FyxTestQuoteWindow";
  RegisterClass(&wc);
  HWND quote = CreateWindowEx(0, "FyxTestQuoteWindow", "quote", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  struct Case {
    int market;
    const char* code;
    WPARAM number;
  } cases[] = {{1, "600000", 7600000}, {0, "000001", 6000001}, {2, "430001", 8430001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    g_seenMessage = 0;
    ShowStockInQuote(nullptr, quote, c.market, c.code);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(g_seenMessage, StockMessage);
    EXPECT_EQ(g_seenNumber, c.number);
  }
  DestroyWindow(quote);
  UnregisterClass("FyxTestQuoteWindow", nullptr);
}
