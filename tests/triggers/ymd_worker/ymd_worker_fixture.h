// A logged-in account (accounts_test::AccountFixture) listed in ClientMap
// for the preset-order worker, with presets added to its list, and stand-in
// quote reads and order routine that a test feeds and reads back.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <algorithm>
#include <vector>

#include "accounts/account_registry.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/ui/window.h"
#include "services/quote_state.h"
#include "services/sys_settings.h"
#include "tests/accounts/account_fixture.h"
#include "triggers/triggered_order.h"
#include "triggers/ymd_worker.h"

namespace ymd_test {

struct FakeQuote {
  double last = -1.0;
  double askOne = 0;
  double bidOne = 0;
  double orderPrice = 0;  // what a read with an order price wanted gives
};

// What the stand-ins were asked and what they handed out.
struct Fakes {
  std::map<std::string, FakeQuote> quotes;
  std::set<std::string> newVolume;  // codes whose volume moved
  std::set<std::string> failing;    // codes whose quote read throws
  int plainReads = 0;               // reads of the last price only
  int priceReads = 0;               // reads with an order price wanted
  int bookReads = 0;                // futures reads
  std::vector<TriggeredOrder> orders;  // copies of what the order routine got
  int subscribeCalls = 0;
};
inline Fakes& State() {
  static Fakes fakes;
  return fakes;
}

inline void FakeSnapshot(ClientInfo*, int, const char* code, double* last, BOOL wantFirst, int, double* firstPrice,
                         BOOL, int, double*, int, long long, int) {
  Fakes& f = State();
  if (f.failing.count(code)) throw std::runtime_error("quote read failed");
  (wantFirst ? f.priceReads : f.plainReads)++;
  auto it = f.quotes.find(code);
  *last = it == f.quotes.end() ? -1.0 : it->second.last;
  if (wantFirst && it != f.quotes.end()) *firstPrice = it->second.orderPrice;
}
inline void FakePrices(ClientInfo*, int, const char* code, double* last, double* askOne, double* bidOne) {
  Fakes& f = State();
  ++f.bookReads;
  auto it = f.quotes.find(code);
  *last = it == f.quotes.end() ? -1.0 : it->second.last;
  if (it != f.quotes.end()) {
    *askOne = it->second.askOne;
    *bidOne = it->second.bidOne;
  }
}
inline BOOL FakeNewVolume(ClientInfo*, int, const char* code, ULONG) { return State().newVolume.count(code) ? 1 : 0; }
inline UINT FakeAutoTrade(void* p) {
  auto* order = static_cast<TriggeredOrder*>(p);
  State().orders.push_back(*order);
  delete order;
  return 0;
}
inline int FakeSubscribe() {
  ++State().subscribeCalls;
  return 0;
}

inline YmdWorkerCalls Calls() {
  YmdWorkerCalls c;
  c.prices = &FakePrices;
  c.snapshot = &FakeSnapshot;
  c.newVolume = &FakeNewVolume;
  c.autoTrade = &FakeAutoTrade;
  c.subscribe = &FakeSubscribe;
  return c;
}

class YmdWorkerFixture : public accounts_test::AccountFixture {
 protected:
  YmdWorkerFixture() {
    State() = Fakes{};
    Reset();
    List(rec_, "k1");
    {
      ScopedLock lock(SysSettingsLock);
      SysSettings.zzmrjg = 1;
      SysSettings.cdmrjg = 2;
      SysSettings.zymcjg = 3;
      SysSettings.dsmrjg = 8;
      SysSettings.BFSTIMEWT = TRUE;
    }
  }
  ~YmdWorkerFixture() override {
    for (TriggeredOrder* t : tipInbox_) delete t;
    // The presets still listed; the logout would free them.
    for (ClientInfo* r : listed_) {
      ScopedLock lock(*r->pYmdLock);
      for (YmdInfo* y : r->YmdList) delete y;
      r->YmdList.clear();
      r->YmdIndex.clear();
    }
    Reset();
    ScopedLock lock(SysSettingsLock);
    SysSettings = SysSettingsBlock{};
  }
  static void Reset() {
    YmdTipPrompt = -1;
    g_tWorkersStarted = -1;
    AnswerSubscribeFlag = 0;
    g_hTipListWnd = nullptr;
    g_bPresetWorkerStarted = 0;
  }

  // Lists r as logged in today.
  void List(ClientInfo* r, const std::string& key) {
    if (std::find(listed_.begin(), listed_.end(), r) == listed_.end()) listed_.push_back(r);
    r->nTradeDate = 20261228;
    ScopedLock lock(AccountRegistryLock);
    ClientMap[key] = r;
  }

  // An armed stock preset of code, 100 shares, appended to r's list.
  YmdInfo* Add(ClientInfo* r, YmdInfo y) {
    auto* p = new YmdInfo(y);
    p->BRUNNING = 1;
    if (p->wtsl == 0) p->wtsl = 100;
    ScopedLock lock(*r->pYmdLock);
    p->nymdid = ++r->nYmdSerial;
    r->YmdList.push_back(p);
    r->YmdIndex[YmdIndexKey(*p)] = p;
    return p;
  }
  static YmdInfo ChaseBuy(const char* code, double at) {
    YmdInfo y;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", code);
    y.mdfs = 0;
    y.mdtype = 0;
    y.cfjg = at;
    y.setcode = 1;
    y.xsflag = 2;
    y.mdsj = {2026, 12, 28, 9, 0, 0};
    return y;
  }
  bool Listed(ClientInfo* r, const YmdInfo* y) {
    ScopedLock lock(*r->pYmdLock);
    return std::find(r->YmdList.begin(), r->YmdList.end(), y) != r->YmdList.end();
  }
  // A pass after the start-up window, with the FN50 flag for price presets.
  void Pass(bool answered = true) {
    if (answered) AnswerSubscribeFlag = 1;
    YmdWorkerPass(Calls());
  }

  // A window of the test thread standing in for the tip list: it keeps
  // the orders it is sent.
  HWND OpenTipList() {
    static const bool once = [] {
      WNDCLASS wc = {};
      wc.lpfnWndProc = &TipProc;
      wc.lpszClassName = "YmdTipStandIn";
      RegisterClass(&wc);
      return true;
    }();
    (void)once;
    Inbox() = &tipInbox_;
    HWND h = CreateWindowEx(0, "YmdTipStandIn", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_hTipListWnd = h;
    return h;
  }
  static std::vector<TriggeredOrder*>*& Inbox() {
    static std::vector<TriggeredOrder*>* inbox = nullptr;
    return inbox;
  }
  static LRESULT TipProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_YMD_TRIGGERED) {
      Inbox()->push_back(reinterpret_cast<TriggeredOrder*>(wp));
      return kTipListTook;
    }
    return DefWindowProc(h, msg, wp, lp);
  }

  std::vector<TriggeredOrder*> tipInbox_;
  std::vector<ClientInfo*> listed_;
};

}  // namespace ymd_test
