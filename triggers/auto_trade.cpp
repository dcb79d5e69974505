#include "triggers/auto_trade.h"

#include <cstring>
#include <memory>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/quote_reads.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/message_queue.h"
#include "services/lists/info_message_box.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/auto_trade_text.h"
#include "triggers/order_routines.h"
#include "triggers/preset_triggers.h"
#include "triggers/record_end.h"
#include "triggers/trigger_orders.h"
#include "triggers/triggered_order.h"

namespace {

// Accounts of this first-login kind count a refused order as done.
constexpr int kRefusalEndsKind = 7;

bool Stopping() { return g_bExit.load() != 0; }
bool Tracing() { return g_bTraceLog.load() != 0; }
// Quote reads give a last price of -1.0 when there is no quote.
bool NoQuote(double last) { return last < 0.0; }

template <std::size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

void TraceUnlock(const char* tag) { WriteTraceLogLock(Format("exit lock FALSE...%s", tag).c_str()); }

// The confirmation box: the host's GUI helper, else the module's own box on
// the thread's main window. The button pressed.
int AskUser(ClientInfo* rec, const std::string& text) {
  IHelper* helper = rec->pPort ? rec->pPort->GetHelper(host::kHelperGui) : nullptr;
  if (auto* gui = static_cast<IKrGUIUtility*>(helper))
    return gui->MessageBox(text.c_str(), GetResString(nullptr, kStrInfoCaption), host::kMessageBoxQuestion, nullptr,
                           0);
  CWnd* main = AfxGetMainWnd();
  return InfoMessageBox(main ? main->GetSafeHwnd() : nullptr, text.c_str(), MB_OKCANCEL | MB_ICONQUESTION);
}

// One run of the routine on a copy of the request. The record it names is
// touched only while the account is pinned and only until its last state is
// written: from then on the list maintenance may free it. The run holds a
// ticket of the account's order routines, which its logout waits for.
class OrderRoutine {
 public:
  OrderRoutine(const TriggeredOrder& order, WPARAM id) : order_(order), id_(id), rec_(order.pClientInfo) {}
  void Run();

 private:
  void RunPreset();
  void RunRule();
  void FuturesPrices(const YmdInfo& p, const std::string& code, double* last, double* reference, double* price);
  double StockPrice(const YmdInfo& p, const std::string& code, double* last);
  double RulePrice(const std::string& code, double* last);
  // The record's last state (triggers/record_end.h); done: ended whatever
  // its kind (given up after refusals).
  void Settle(bool done);
  // Hands the record back to the workers unchanged.
  void Release();
  // The record was ended elsewhere meanwhile (the trader, the list
  // maintenance): nothing is placed, and it is let go so it can be removed.
  bool EndedMeanwhile();
  // The condition's prices: those that met it when the worker saw them.
  void MetPrices(double* last, double* reference) const;
  void Exit(const char* tag);
  void Reply();
  bool GivesUp(const void* record, int serial, const std::string& code);

  const TriggeredOrder order_;
  const WPARAM id_;  // the request's address, an identifier for the tip list
  ClientInfo* const rec_;
  int pin_ = TRUE;
  bool settled_ = false;
  bool replied_ = false;
};

void OrderRoutine::Run() {
  // Without a logged-in account its records may be gone: nothing is touched.
  if (!rec_ || rec_->bLoggedIn.load() == 0) {
    Reply();
    return;
  }
  const OrderRoutineTicket ticket(rec_);
  if (!ticket.Admitted()) {
    // The account is logging out: its lists are stored as they are, and the
    // record stays armed for its next login.
    Release();
    TraceUnlock("23_leaving");
    Reply();
    return;
  }
  WriteTraceLogLock("exit lock TRUE...23");
  if (!PinAccount(rec_, &pin_)) {
    TraceUnlock("23_logout");
    Reply();
    return;
  }
  try {
    if (rec_->bReady.load() == 0) {
      Release();
      Exit("23_notready");
    } else if (order_.nKind == kTriggeredZyzs) {
      RunRule();
    } else {
      RunPreset();
    }
  } catch (...) {
    if (pin_ == FALSE) {
      TraceUnlock("AUTOTRADE EXCEPT");
      Release();
      PinAccount(rec_, &pin_);
    }
  }
  Reply();
}

void OrderRoutine::FuturesPrices(const YmdInfo& p, const std::string& code, double* last, double* reference,
                                 double* price) {
  double ask = 0;
  double bid = 0;
  GetQuotePrices(rec_, p.setcode, code.c_str(), last, &ask, &bid);
  *reference = FuturesReferencePrice(p, *last, ask, bid);
  *price = FuturesOrderPrice(p, *last, ask, bid);
}

double OrderRoutine::StockPrice(const YmdInfo& p, const std::string& code, double* last) {
  double price = 0;
  double unused = 0;
  GetQuoteSnapshot(rec_, p.setcode, code.c_str(), last, TRUE, order_.nPriceKind, &price, FALSE, 0, &unused, p.xsflag,
                   p.wtsl, p.mdtype);
  return NoQuote(*last) || price <= 0 ? 0.0 : price;
}

double OrderRoutine::RulePrice(const std::string& code, double* last) {
  const ZyzsHoldingRow& h = order_.order;
  const bool second = order_.nTriggerPart == 1;  // stop loss reads the second pair
  double first = 0;
  double other = 0;
  GetQuoteSnapshot(rec_, h.market, code.c_str(), last, second ? FALSE : TRUE, second ? 0 : order_.nPriceKind, &first,
                   second ? TRUE : FALSE, second ? order_.nPriceKind : 0, &other, h.decimals, h.quantity,
                   kOrderKindZyzs);
  const double price = second ? other : first;
  return NoQuote(*last) || price <= 0 ? 0.0 : price;
}

void OrderRoutine::RunPreset() {
  YmdInfo* p = order_.pYmdInfo;
  if (!p) {
    Exit("23-1");
    return;
  }
  const std::string code = Field(p->zqdm);
  const bool futures = p->bqhflag != 0;
  double last = -1.0;
  double reference = 0;
  double price = 0;
  if (futures) {
    FuturesPrices(*p, code, &last, &reference, &price);
  } else {
    price = StockPrice(*p, code, &last);
    if (p->bspeckwtjg) price = p->dspeckwtjg;
  }
  if (!p->bspeckwtjg && price <= 0) {
    Release();  // no usable price now: a later pass fires it again
    Exit("23-2");
    return;
  }

  const bool ask = p->bcftip != 0 && p->bconfirmed == 0;
  int answer = IDOK;
  if (ask || Tracing()) {
    MetPrices(&last, &reference);
    const std::string text = PresetPromptText(*p, price, PresetConditionText(*p, last, reference));
    if (Tracing()) WriteTraceLog(text.c_str());
    if (ask) answer = AskUser(rec_, text);
  }
  if (ask && answer == IDOK && !p->bspeckwtjg) {
    // The prompt promised the latest price.
    double fresh = 0;
    double freshLast = -1.0;
    if (futures && p->nbjfs > 1) {
      double unused = 0;
      FuturesPrices(*p, code, &freshLast, &unused, &fresh);
    } else {
      fresh = StockPrice(*p, code, &freshLast);
    }
    if (fresh > 0) price = fresh;
  }
  p->bconfirmed = 0;
  if (answer == IDOK && EndedMeanwhile()) return;

  bool givenUp = false;
  const BOOL placed = answer == IDOK ? PlaceYmdOrder(rec_, p, price) : kOrderNotPlaced;
  if (answer == IDOK && !placed && g_nFirstAccountKind != kRefusalEndsKind) {
    if (!GivesUp(p, p->nymdid, code)) {
      Release();  // stays armed for a later pass
      Exit("23-3");
      return;
    }
    givenUp = true;
  }
  // Part went and part was refused: the preset is done, and the trader
  // hears what the broker did not take.
  if (placed == kOrderPartlyPlaced) TellRefusedPieces(rec_, code, p->wtsl, TakeSentPieces());
  ForgetPlaceRefusals(rec_, p, p->nymdid, code.c_str());
  Settle(givenUp);
  Exit("23-4");
}

void OrderRoutine::RunRule() {
  ZyzsInfo* z = order_.pZyzsInfo;
  if (!z) {
    Exit("23-5");
    return;
  }
  const std::string code = Field(order_.order.zqdm);
  double last = -1.0;
  double price = RulePrice(code, &last);
  if (price <= 0) {
    Release();
    Exit("23-6");
    return;
  }

  const bool ask = z->bcftip != 0 && z->bconfirmed == 0;
  int answer = IDOK;
  if (ask || Tracing()) {
    const std::string text = ZyzsPromptText(order_, price);
    if (Tracing()) WriteTraceLog(text.c_str());
    if (ask) answer = AskUser(rec_, text);
  }
  if (ask && answer == IDOK) {
    double freshLast = -1.0;
    const double fresh = RulePrice(code, &freshLast);
    if (fresh > 0) price = fresh;
  }
  z->bconfirmed = 0;
  if (answer == IDOK && EndedMeanwhile()) return;

  const BOOL placed = answer == IDOK ? PlaceZyzsOrder(rec_, &order_.order, price) : kOrderNotPlaced;
  if (answer == IDOK && !placed && g_nFirstAccountKind != kRefusalEndsKind && !GivesUp(z, 0, code)) {
    Release();  // stays switched on for a later pass
    Exit("23-7");
    return;
  }
  ForgetPlaceRefusals(rec_, z, 0, code.c_str());
  // Shares not sellable yet are still held: the rule stays armed for them.
  if (answer == IDOK && KeepRuleForTheRest(order_, placed)) {
    settled_ = true;
    Exit("23-8");
    return;
  }
  Settle(true);
  Exit("23-8");
}

// A refused record is never given up: it stays armed and waits out the
// back-off its refusal starts (the workers skip it meanwhile).
bool OrderRoutine::GivesUp(const void* record, int serial, const std::string& code) {
  CountPlaceRefusal(rec_, record, serial, code.c_str());
  return false;
}

void OrderRoutine::Settle(bool done) {
  if (settled_) return;
  EndTriggeredRecord(order_, done);
  settled_ = true;
}

void OrderRoutine::Release() {
  if (settled_) return;
  ReleaseTriggeredRecord(order_);
  settled_ = true;
}

bool OrderRoutine::EndedMeanwhile() {
  if (TriggeredRecordArmed(order_)) return false;
  Release();
  Exit("23-ended");
  return true;
}

void OrderRoutine::MetPrices(double* last, double* reference) const {
  if (!order_.bMetQuote || !order_.pYmdInfo) return;
  *last = order_.dMetLast;
  *reference = FuturesWatchedPrice(*order_.pYmdInfo, order_.dMetLast, order_.dMetAskOne, order_.dMetBidOne);
}

void OrderRoutine::Exit(const char* tag) {
  TraceUnlock(tag);
  if (pin_ == FALSE) PinAccount(rec_, &pin_);
}

// Every way out tells a tip list that waits for this request, so its row
// leaves the waiting state.
void OrderRoutine::Reply() {
  if (replied_) return;
  replied_ = true;
  if (order_.hReplyWnd && order_.bReply) PostMessage(order_.hReplyWnd, WM_YMD_PROMPT, id_, 0);
}

}  // namespace

UINT AutoTradeProc(void* request) {
  if (!request) return 0;
  fyx::SetCurrentThreadDescription("the order routine of a triggered order");
  // The routine owns the request from here. It works on a copy; the block
  // itself is freed only when the routine ends, so that its address, the
  // tip list's identifier of the request, is not handed to another request
  // before the tip list has been told.
  std::unique_ptr<TriggeredOrder> owned(static_cast<TriggeredOrder*>(request));
  // The starter's pin goes last: until then the account's records stay.
  struct StartPin {
    ClientInfo* rec;
    ~StartPin() {
      int state = FALSE;
      if (rec) PinAccount(rec, &state);
    }
  } startPin{owned->bAccountPinned ? owned->pClientInfo : nullptr};
  if (Stopping()) return 0;
  OrderRoutine routine(*owned, reinterpret_cast<WPARAM>(request));
  routine.Run();
  return 0;
}
