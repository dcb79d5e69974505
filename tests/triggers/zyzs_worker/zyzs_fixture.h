// A logged-in account in the client map with one holding (600000, 1000
// shares), a quote the test sets, an order routine that records what it is
// given, and a window standing in for the tip list that takes the records
// it is sent. Passes run on the test thread, so the sends to the window are
// direct calls.
#pragma once

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/accounts/order_fixture.h"
#include "triggers/record_end.h"
#include "triggers/triggered_order.h"
#include "triggers/zyzs_worker.h"

namespace zyzs_test {

struct QuoteBoard {
  double last = -1.0;        // -1: no quote
  double orderPrice = 10.0;  // what a wanted price reads; 0 none
  int reads = 0;
  int priceReads = 0;  // reads that wanted an order price
  std::vector<int> priceKinds;
};
inline QuoteBoard g_quote;
inline std::atomic<int> g_quoteReads{0};  // also read while the worker's thread runs

inline void FakeQuote(ClientInfo*, int, const char*, double* last, BOOL wantFirst, int firstKind, double* first,
                      BOOL, int, double*, int, long long, int) {
  ++g_quote.reads;
  ++g_quoteReads;
  *last = g_quote.last;
  if (g_quote.last < 0 || !wantFirst) return;
  ++g_quote.priceReads;
  g_quote.priceKinds.push_back(firstKind);
  *first = g_quote.orderPrice;
}

// How the recording order routine ends a rule.
enum class Outcome { Placed, Refused };
inline Outcome g_outcome = Outcome::Placed;
inline std::vector<TriggeredOrder> g_placed;  // copies of what the routine was given

inline UINT FakeAutoTrade(void* p) {
  std::unique_ptr<TriggeredOrder> order(static_cast<TriggeredOrder*>(p));
  g_placed.push_back(*order);
  ZyzsInfo* rule = order->pZyzsInfo;
  if (g_outcome == Outcome::Placed && KeepRuleForTheRest(*order)) return 0;
  if (g_outcome == Outcome::Placed) {
    rule->bzy = FALSE;
    rule->bzs = FALSE;
    rule->bhl = FALSE;
  }
  rule->bbusy = 0;
  return 0;
}

// The tip list's rows: the records it took.
inline std::vector<std::unique_ptr<TriggeredOrder>> g_rows;

inline LRESULT TipListProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_YMD_TRIGGERED) {
    g_rows.emplace_back(reinterpret_cast<TriggeredOrder*>(wp));
    return kTipListTook;
  }
  if (msg == WM_ZYZS_CHANGED || msg == WM_YMD_DONE) {
    // The list's rows of those records would end here.
    if (ClaimYmdNotice(reinterpret_cast<void**>(wp))) delete[] reinterpret_cast<void**>(wp);
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

class ZyzsFixture : public accounts_test::OrderFixture {
 protected:
  ZyzsFixture() {
    g_quote = QuoteBoard{};
    g_quoteReads = 0;
    g_outcome = Outcome::Placed;
    g_placed.clear();
    g_rows.clear();
    SysSettings.zyjg = 3;
    SysSettings.zsjg = 7;
    g_tWorkersStarted = fyx::CrtTime() - 3600;
    YmdTipPrompt = -1;
    g_hTipListWnd = nullptr;
    Prepare(rec_);
    Hold(rec_, "600000", 1000);
  }
  ~ZyzsFixture() override {
    g_hTipListWnd = nullptr;
    if (tipList_) DestroyWindow(tipList_);
    g_rows.clear();
    g_tWorkersStarted = 0;
    YmdTipPrompt = -1;
    ScopedLock lock(AccountRegistryLock);
    ClientMap.clear();
  }

  static int Today() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
  }
  static void Prepare(ClientInfo* r) {
    r->nTradeDate = Today();
    ScopedLock lock(AccountRegistryLock);
    ClientMap[r->szToken] = r;
  }
  static void Hold(ClientInfo* r, const char* code, long long qty) {
    ScopedLock lock(*r->pGfLock);
    r->GfList.reserve(8);  // the index points into the list
    GfListItem g = {};
    std::snprintf(g.zqdm, sizeof g.zqdm, "%s", code);
    std::snprintf(g.zqmc, sizeof g.zqmc, "%s", "浦发银行");
    // The account's own Shanghai shareholder code, as a holdings answer has it.
    std::snprintf(g.gddm, sizeof g.gddm, "%s", "A123456789");
    for (int i = 0; i < r->GddmRowCount; ++i)
      if (r->Gddms[i].nzhlb == 1) std::snprintf(g.gddm, sizeof g.gddm, "%s", r->Gddms[i].gddm);
    std::snprintf(g.xwdm, sizeof g.xwdm, "%s", "S77");
    g.setcode = 1;
    g.gfsl = qty;
    g.kmsl = qty;  // all of it sellable
    r->GfList.push_back(g);
    r->GfIndex[code] = &r->GfList.back();
  }
  static void SetHolding(ClientInfo* r, const char* code, long long qty) {
    ScopedLock lock(*r->pGfLock);
    r->GfIndex.at(code)->gfsl = qty;
    r->GfIndex.at(code)->kmsl = qty;
  }
  // A new holdings answer of qty shares, sellable of them sellable.
  static void Answer(ClientInfo* r, const char* code, long long qty, long long sellable) {
    ScopedLock lock(*r->pGfLock);
    r->GfIndex.at(code)->gfsl = qty;
    r->GfIndex.at(code)->kmsl = sellable;
    ++r->nGfAnswerSerial;
  }

  // A rule of r on 600000 with no switch on, no limit, two decimals.
  static ZyzsInfo* AddRule(ClientInfo* r, double cbj = 10.00, const char* code = "600000") {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", code);
    z->cbj = cbj;
    z->setcode = 1;
    z->xsflag = 2;
    ScopedLock lock(*r->pZyzsLock);
    r->ZyzsList.push_back(z);
    r->ZyzsIndex[z->zqdm] = z;
    return z;
  }
  static void TakeProfit(ZyzsInfo* z, int unit, double threshold) {
    z->bzy = TRUE;
    z->zylx = unit;
    z->zybl = threshold;
  }
  static void StopLoss(ZyzsInfo* z, int unit, double threshold) {
    z->bzs = TRUE;
    z->zslx = unit;
    z->zsbl = threshold;
  }
  static void PullBack(ZyzsInfo* z, int unit, double activation, double ratio, double high) {
    z->bhl = TRUE;
    z->hllx = unit;
    z->dhlbl = activation;
    z->hlbl = ratio;
    z->maxprice = high;
  }
  static size_t RuleCount(ClientInfo* r) {
    ScopedLock lock(*r->pZyzsLock);
    return r->ZyzsList.size();
  }
  static int PinCount(ClientInfo* r) {
    ScopedLock lock(*r->pPinLock);
    return r->nPinCount;
  }

  void OpenTipList() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = &TipListProc;
    wc.lpszClassName = "ZyzsTestTipList";
    RegisterClass(&wc);
    tipList_ = CreateWindow("ZyzsTestTipList", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(tipList_, nullptr);
    g_hTipListWnd = tipList_;
  }

  static ZyzsWorkerCalls Calls() { return ZyzsWorkerCalls{&FakeQuote, &FakeAutoTrade}; }
  static void Pass() { ZyzsWorkerPass(Calls()); }

  hostsim::SimXmlProfile& Profile() { return client_->User()->Profile(); }

  HWND tipList_ = nullptr;
};

}  // namespace zyzs_test
