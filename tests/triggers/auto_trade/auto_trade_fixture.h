// A logged-in account on the simulated host with a live quote for 600000
// (last 10.02, bids 10.00 .. 9.96, asks 10.01 .. 10.05), the host's GUI
// helper answering boxes by the box policy, and a window that keeps what
// the order routine posts to it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "accounts/quote_reads.h"
#include "host/helper_names.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "hostsim/quotes.h"
#include "module/list_records.h"
#include "platform/text/cp936.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/quote_state.h"
#include "services/sys_settings.h"
#include "tests/accounts/order_fixture.h"
#include "triggers/auto_trade.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/triggered_order.h"

namespace auto_trade_test {

namespace f = host::field;
namespace fn = host::fn;

// Registers the class on the first call and returns its name on each one. The static initializer
// runs once per process, as registering a name twice would fail.
inline const char* ReplyClass() {
  static const bool once = [] {
    WNDCLASS wc;
    // The window needs no handling of its own: Replies() takes the messages from the queue before
    // they are dispatched.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "AutoTradeReplies";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "AutoTradeReplies";
}

// direction is 0 for a buy and 1 for a sell; -1 says that the request had no such field.
struct SentOrder {
  std::string code;
  double price = 0;
  int quantity = 0;
  int direction = -1;
};

// The settings, the box policy, the refusal records and the account kind are global to the
// process. The constructor sets them to a known state and the destructor puts them back, so that
// tests do not depend on their order.
class AutoTradeFixture : public accounts_test::OrderFixture {
 protected:
  // saved_ is copied in the initializer list, before the body changes the settings.
  AutoTradeFixture() : saved_(SysSettings) {
    port_->RegisterHelper(host::kHelperGui, &gui_);
    port_->SetQuotesConnected(true);
    ResetQuote();
    // Far more than the 500 of a preset or the 300 of a rule, so a sell is not refused for want of
    // shares.
    host_->Broker().SetHolding("A1", "600000", 100000, 9.0, 0);
    // No price adjustments, no prompts from the settings.
    for (int* mode : {&SysSettings.zysub, &SysSettings.zssub, &SysSettings.subzzmrjg, &SysSettings.subcdmrjg,
                      &SysSettings.subzymcjg, &SysSettings.subzsmcjg, &SysSettings.subfsmrjg,
                      &SysSettings.subdsmrjg, &SysSettings.subdsmcjg, &SysSettings.subfsmcjg})
      *mode = 0;
    SysSettings.bcftip = FALSE;
    g_nFirstAccountKind = 0;
    ClearPlaceRefusals();
    fyx::ui::SetMessageBoxPolicy({});
    fyx::ui::ClearRecordedMessageBoxes();
    reply_ = CreateWindowEx(0, ReplyClass(), "replies", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
  }
  ~AutoTradeFixture() override {
    if (IsWindow(reply_)) DestroyWindow(reply_);
    // Tests set policies that capture this or their own locals; one left in place would refer to a
    // test that is gone.
    fyx::ui::SetMessageBoxPolicy({});
    fyx::ui::ClearRecordedMessageBoxes();
    ClearPlaceRefusals();
    host_->Requests().ClearPolicies();
    g_nFirstAccountKind = 0;
    g_bQuoteAvailable = 1;
    SysSettings = saved_;
  }

  // A trade moves the quote; each case starts from the same one.
  void ResetQuote() {
    // Works on a copy of the stored quote, so fields not set here keep their values. The host must
    // already have a quote for 600000.
    hostsim::Quote q = *host_->Quotes().Get("600000");
    q.last = 10.02;
    for (int i = 0; i < 5; ++i) {
      // The ten levels have different prices, so the price of an order tells which level was read:
      // 10.01 is the first ask, 9.96 the fifth bid.
      q.bid[i] = {10.00 - 0.01 * i, 10000};
      q.ask[i] = {10.01 + 0.01 * i, 10000};
    }
    host_->Quotes().Set(q);
  }

  // An armed stock preset of 600000 in the account's list, taken by the
  // engine (bbusy), as the preset-order worker hands it over.
  YmdInfo* Preset(int mdfs, int mdtype, int quantity = 500) {
    YmdInfo y;
    y.BRUNNING = 1;
    y.mdfs = mdfs;
    y.mdtype = mdtype;
    // The side follows from mdtype: 2, 3, 6, 8 and 9 sell, the others buy.
    y.bsflag = (mdtype == 2 || mdtype == 3 || mdtype == 6 || mdtype == 8 || mdtype == 9) ? 1 : 0;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", "600000");
    std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "浦发银行");
    y.setcode = 1;
    y.zhlb = 1;
    y.xsflag = 2;
    y.wtsl = quantity;
    // With the last price at 10.02 a condition of "at or above 10.00" is met, one of "at or below"
    // is not.
    y.cfjg = 10.00;
    // From here on the record in the list counts, not the local y: the routine changes it and the
    // tests check it.
    YmdInfo* stored = AddPanelYmdRecord(rec_, y);
    stored->bbusy = 1;
    return stored;
  }
  ZyzsInfo* Rule() {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", "600000");
    z->bzy = TRUE;
    z->bzs = TRUE;
    z->bhl = TRUE;
    z->bbusy = 1;
    // One lock covers the list and the index, which have to change together. A second rule in the
    // same test takes over the index entry, while the list keeps both.
    ScopedLock lock(*rec_->pZyzsLock);
    rec_->ZyzsList.push_back(z);
    rec_->ZyzsIndex["600000"] = z;
    return z;
  }

  // AutoTradeProc takes the request over and frees it, so one request serves one call, and a test
  // that needs its address takes it before that call.
  TriggeredOrder* Request(YmdInfo* p, int priceKind = kPriceKindLast) {
    auto* t = new TriggeredOrder();
    t->nKind = kTriggeredPreset;
    t->pClientInfo = rec_;
    t->pYmdInfo = p;
    t->nPriceKind = priceKind;
    return t;
  }
  // part picks the switch that fired: 0 is bzy, 1 is bzs, 2 is bhl. The request carries its own
  // row of the holding, from which the order and the prompt are made.
  TriggeredOrder* RuleRequest(ZyzsInfo* z, int part, int priceKind, long long quantity = 300) {
    auto* t = new TriggeredOrder();
    t->nKind = kTriggeredZyzs;
    t->pClientInfo = rec_;
    t->pZyzsInfo = z;
    t->nTriggerPart = part;
    t->nPriceKind = priceKind;
    ZyzsHoldingRow& h = t->order;
    std::snprintf(h.zqdm, sizeof h.zqdm, "%s", "600000");
    std::snprintf(h.zqmc, sizeof h.zqmc, "%s", ToCp936("浦发银行").c_str());  // held in code page 936
    std::snprintf(h.condition, sizeof h.condition, "%s", "cost 9.00");
    h.quantity = quantity;
    h.market = 1;
    h.decimals = 2;
    return t;
  }
  // The tip list's double-click: the routine is to answer this window.
  TriggeredOrder* Replying(TriggeredOrder* t) {
    // Returns the same request, so that calls can be nested: AutoTradeProc(Replying(Request(p))).
    t->hReplyWnd = reply_;
    t->bReply = 1;
    return t;
  }

  // Reads the host's log of sent requests, so an order that was refused or whose answer was lost
  // is counted too. A loop over cases clears the log first to count from zero.
  std::vector<SentOrder> Orders() const {
    std::vector<SentOrder> out;
    for (const auto& s : SentOf(fn::kOrder)) {
      SentOrder o;
      // A missing field gives an empty text, which atof and atoi turn into 0. For the direction 0
      // would mean a buy, so that one is checked for empty and becomes -1.
      auto field = [&s](int id) {
        auto it = s.fields.find(id);
        return it == s.fields.end() ? std::string() : it->second;
      };
      o.code = field(f::kCode);
      o.price = std::atof(field(f::kPrice).c_str());
      o.quantity = std::atoi(field(f::kQuantity).c_str());
      o.direction = field(f::kDirection).empty() ? -1 : std::atoi(field(f::kDirection).c_str());
      out.push_back(o);
    }
    return out;
  }
  // The identifiers posted to the reply window, in order.
  std::vector<WPARAM> Replies() {
    // Takes the messages out of the queue without waiting, so a second call returns just what came
    // since. It has to run on the thread that created the window, as PeekMessage sees no other
    // thread's messages.
    std::vector<WPARAM> ids;
    MSG msg;
    while (PeekMessage(&msg, reply_, WM_YMD_PROMPT, WM_YMD_PROMPT, PM_REMOVE)) ids.push_back(msg.wParam);
    return ids;
  }
  // The order is still sent and logged; its answer is a failure with this text, which the boxes
  // then show.
  void RefuseOrders() { host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("no funds")); }
  static void AnswerBoxes(int button) { fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(button)); }
  static std::vector<fyx::ui::MessageBoxRecord> Boxes() { return fyx::ui::RecordedMessageBoxes(); }

  SysSettingsBlock saved_;
  hostsim::SimGuiHelper gui_;
  HWND reply_ = nullptr;
};

}  // namespace auto_trade_test
