#include "triggers/ymd_worker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/worker_waits.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/quote_state.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/preset_triggers.h"
#include "triggers/record_removal.h"
#include "triggers/trigger_orders.h"
#include "triggers/triggered_order.h"

namespace {

constexpr int kPassWaitUnits = 10;  // one second
constexpr UINT kTextExit = 10858;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

// A preset tested and not fired early on asks for the preset tips once.
void EarlyIdleMark() {
  if (YmdTipPrompt.load() != -1 || !InPresetStartupWindow(fyx::CrtTime(), g_tWorkersStarted.load())) return;
  int expected = -1;
  YmdTipPrompt.compare_exchange_strong(expected, 1);
}

// The last quote read of a pass, kept for the presets of the same security.
// Keyed by the kind of read and the market as well as the code, so that a
// stock read (which gives no book prices) never serves a futures preset.
struct QuoteCache {
  bool valid = false;
  bool futures = false;
  int market = 0;
  char code[20] = {};
  double last = -1.0;
  double askOne = 0;
  double bidOne = 0;

  bool Serves(const YmdInfo& t) const {
    return valid && last != -1.0 && futures == (t.bqhflag != 0) && market == t.setcode &&
           std::strncmp(code, t.zqdm, sizeof code - 1) == 0;
  }
  void Take(const YmdInfo& t) {
    valid = true;
    futures = t.bqhflag != 0;
    market = t.setcode;
    const size_t n = strnlen(t.zqdm, std::min(sizeof t.zqdm, sizeof code - 1));
    std::memcpy(code, t.zqdm, n);
    code[n] = '\0';
  }
};

class YmdWorker {
 public:
  explicit YmdWorker(const YmdWorkerCalls& calls) : calls_(calls) {}
  UINT Run();
  void Pass();
  YmdOutcome Evaluate(ClientInfo* rec, YmdInfo* preset);
  void SetAnswerSubscribed(bool on) { answered_ = on; }
  void ReadSettings();

 private:
  bool TakeSnapshot();
  void AccountStep(ClientInfo* rec);
  bool Take(ClientInfo* rec, YmdInfo* preset, YmdInfo* terms);
  // The trigger test of a taken preset: true when it fired (*priceKind
  // set), else false with *outcome. Writes what the test moves on
  // (nddcsed, flastfssj) back to the record.
  bool Test(ClientInfo* rec, YmdInfo* preset, const YmdInfo& terms, const SYSTEMTIME& now, int* priceKind,
            YmdOutcome* outcome);
  bool ReadQuote(ClientInfo* rec, const YmdInfo& terms);

  YmdWorkerCalls calls_;
  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  std::vector<ClientInfo*> work_;
  ClientInfo* pinned_ = nullptr;  // the account pinned now, if any
  int pin_ = TRUE;
  bool answered_ = false;  // the pass's copy of the answer-subscription flag
  PresetPriceKinds kinds_;
  BOOL slicedOrdersOn_ = TRUE;
  QuoteCache cache_;
};

UINT YmdWorker::Run() {
  ClearSubscribedLists();
  g_bPresetWorkerStarted = 1;
  while (!Stopping()) {
    Pass();
    if (Stopping()) break;
    LetGoOfAccounts();  // between passes no record of the snapshot is held
    WaitStop(kPassWaitUnits);
  }
  WriteTraceLog(GetResString(nullptr, kTextExit));
  return 0;
}

void YmdWorker::Pass() {
  if (Stopping()) return;
  calls_.subscribe();
  if (!TakeSnapshot()) return;
  cache_ = QuoteCache{};
  answered_ = AnswerSubscribeFlag.exchange(0) != 0;
  ReadSettings();
  StepEachAccount(
      work_, [this](ClientInfo* rec) { AccountStep(rec); },
      [this](ClientInfo* rec) {
        if (!pinned_) return;
        WriteTraceLogLock("exit lock FALSE...YMD EXCEPT");
        pinned_ = nullptr;
        PinAccount(rec, &pin_);
      });
}

void YmdWorker::ReadSettings() {
  kinds_ = ReadPresetPriceKinds();
  slicedOrdersOn_ = SettingValue(SysSettings.BFSTIMEWT);
}

bool YmdWorker::TakeSnapshot() { return SnapshotAccountsLastFirst(snapshot_, work_); }

void YmdWorker::AccountStep(ClientInfo* rec) {
  if (!rec) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  if (rec->nTradeDate.load() != fyx::DateNumber(st) || !Usable(rec) || IsKind36Off(rec)) return;
  WriteTraceLogLock("exit lock TRUE...22");
  if (!PinAccount(rec, &pin_)) {
    WriteTraceLogLock("exit lock FALSE...22_logout");
    return;
  }
  pinned_ = rec;
  YmdInfo* presets[kTriggerBatch] = {};
  const int n = std::min(RemoveYmdRecord(rec, presets), kTriggerBatch);
  for (int i = 0; i < n; ++i) {
    if (Stopping() || !Usable(rec)) break;
    Sleep(10);
    Evaluate(rec, presets[i]);
  }
  WriteTraceLogLock("exit lock FALSE...22-1");
  pinned_ = nullptr;
  PinAccount(rec, &pin_);
}

// Takes preset while it is still in the account's list and armed, and
// copies its values; false when it is gone, ended or held elsewhere.
bool YmdWorker::Take(ClientInfo* rec, YmdInfo* preset, YmdInfo* terms) {
  if (!rec->pYmdLock) return false;
  ScopedLock lock(*rec->pYmdLock);
  if (std::find(rec->YmdList.begin(), rec->YmdList.end(), preset) == rec->YmdList.end()) return false;
  if (preset->BRUNNING == 0 || preset->bfinished != 0) return false;
  if (!preset->bbusy.CompareExchange(0, 1)) return false;
  *terms = *preset;
  terms->zqdm[sizeof terms->zqdm - 1] = '\0';  // the quote reads take it as a C string
  return true;
}

YmdOutcome YmdWorker::Evaluate(ClientInfo* rec, YmdInfo* preset) {
  if (!rec || !preset) return YmdOutcome::kSkipped;
  YmdInfo terms;
  if (!Take(rec, preset, &terms)) return YmdOutcome::kSkipped;
  // Lets go of the preset unless it was handed on, also when the step fails.
  struct Held {
    YmdInfo* preset;
    bool handedOn = false;
    ~Held() {
      if (!handedOn) preset->bbusy = 0;
    }
  } held{preset};

  SYSTEMTIME now;
  GetLocalTime(&now);
  if (PresetExpired(terms, now)) {
    ScopedLock lock(*rec->pYmdLock);
    preset->BRUNNING = 0;
    preset->bfinished = 1;
    return YmdOutcome::kExpired;  // removed by the next list maintenance
  }
  // A refused preset waits out its back-off before it is tested again.
  const std::string code(preset->zqdm, strnlen(preset->zqdm, sizeof preset->zqdm));
  if (PlaceRefusalBackingOff(rec, preset, terms.nymdid, code.c_str())) return YmdOutcome::kBackingOff;
  if (terms.nscanspan > 0) {
    const DWORD tick = GetTickCount();
    if (!PresetScanDue(terms, tick)) return YmdOutcome::kNotDue;
    ScopedLock lock(*rec->pYmdLock);
    preset->lasttickcount = static_cast<int>(tick);
  }

  int priceKind = 0;
  YmdOutcome outcome = YmdOutcome::kNotFired;
  if (!Test(rec, preset, terms, now, &priceKind, &outcome)) {
    if (outcome == YmdOutcome::kNotFired) EarlyIdleMark();
    return outcome;
  }

  if (!terms.bqhflag && !EngineOrderMayGo(rec, preset, code)) return YmdOutcome::kNoShareholderCode;
  if (!terms.bqhflag) {
    double last = -1.0;
    double price = 0;
    double unused = 0;
    calls_.snapshot(rec, terms.setcode, terms.zqdm, &last, TRUE, priceKind, &price, FALSE, 0, &unused, terms.xsflag,
                    terms.wtsl, terms.mdtype);
    if (!((last != -1.0 && price > 0.0) || terms.bspeckwtjg)) return YmdOutcome::kNoOrderPrice;
  }

  HWND tipList = nullptr;
  const bool prompted = PresetPrompted(terms, fyx::CrtTime(), g_tWorkersStarted.load());
  if (prompted) {
    tipList = g_hTipListWnd.load();
    if (!tipList || !IsWindow(tipList)) return YmdOutcome::kTipListClosed;
  }

  auto order = std::make_unique<TriggeredOrder>();
  order->nKind = kTriggeredPreset;
  order->pClientInfo = rec;
  order->pYmdInfo = preset;
  order->nPriceKind = terms.bqhflag ? 0 : priceKind;
  order->bWindowEnded = 0;  // a slice fires only inside its window
  if (terms.mdfs == 0) {  // the quote that met the condition, for its texts
    order->bMetQuote = 1;
    order->dMetLast = cache_.last;
    order->dMetAskOne = cache_.askOne;
    order->dMetBidOne = cache_.bidOne;
  }
  // From here the receiver clears bbusy.
  held.handedOn = true;
  if (prompted) {
    TriggeredOrder* sent = order.release();
    if (SendMessage(tipList, WM_YMD_TRIGGERED, reinterpret_cast<WPARAM>(sent), 0) != kTipListTook) {
      // The list went away between the test and the send: still ours.
      delete sent;
      held.handedOn = false;
      return YmdOutcome::kTipListClosed;
    }
    return YmdOutcome::kToTipList;
  }
  calls_.autoTrade(order.release());
  return YmdOutcome::kToOrderRoutine;
}

bool YmdWorker::Test(ClientInfo* rec, YmdInfo* preset, const YmdInfo& terms, const SYSTEMTIME& now, int* priceKind,
                     YmdOutcome* outcome) {
  *outcome = YmdOutcome::kNotFired;
  if (terms.mdfs == 0) {
    // While the host's quotes are connected, price presets are tested only
    // in passes that follow a subscription request.
    if (!answered_ && GetHostQuoteState(rec->pPort) != 0) {
      *outcome = YmdOutcome::kPassedOver;
      return false;
    }
    if (!ReadQuote(rec, terms)) {
      *outcome = YmdOutcome::kNoQuote;
      return false;
    }
    if (terms.bqhflag) {
      const double watched = FuturesWatchedPrice(terms, cache_.last, cache_.askOne, cache_.bidOne);
      if (!FuturesComparisonHolds(terms, watched)) return false;
      int held = 0;
      {
        ScopedLock lock(*rec->pYmdLock);
        held = ++preset->nddcsed;
      }
      if (held < terms.nddcs) return false;
      *priceKind = 0;
      return true;
    }
    const PresetFire f = TestStockPrice(terms, cache_.last, kinds_);
    *priceKind = f.priceKind;
    return f.fires;
  }
  if (terms.mdfs == 1) {
    const PresetTimeTest t = TestPresetTime(terms, now, slicedOrdersOn_, kinds_);
    if (t.sliceTaken) {
      // Before anything else: a slice that cannot be placed is not retried
      // before the next slice time.
      ScopedLock lock(*rec->pYmdLock);
      preset->flastfssj = t.nextSlice;
    }
    *priceKind = t.fire.priceKind;
    return t.fire.fires;
  }
  if (!calls_.newVolume(rec, terms.setcode, terms.zqdm, terms.lbasevol)) return false;
  *priceKind = FillPriceKind(terms, kinds_);
  return true;
}

// The preset's last price (and, for futures, the best prices) into the
// cache; false without a quote.
bool YmdWorker::ReadQuote(ClientInfo* rec, const YmdInfo& terms) {
  if (cache_.Serves(terms)) return true;
  cache_.Take(terms);
  cache_.last = -1.0;
  cache_.askOne = 0;
  cache_.bidOne = 0;
  if (terms.bqhflag) {
    calls_.prices(rec, terms.setcode, cache_.code, &cache_.last, &cache_.askOne, &cache_.bidOne);
  } else {
    double unused1 = 0;
    double unused2 = 0;
    calls_.snapshot(rec, terms.setcode, cache_.code, &cache_.last, FALSE, 0, &unused1, FALSE, 0, &unused2,
                    terms.xsflag, terms.wtsl, terms.mdtype);
  }
  return cache_.last != -1.0;
}

}  // namespace

void YmdWorkerPass(const YmdWorkerCalls& calls) {
  YmdWorker worker(calls);
  worker.Pass();
}

YmdOutcome EvaluateYmdRecord(ClientInfo* rec, YmdInfo* preset, bool answerSubscribed, const YmdWorkerCalls& calls) {
  YmdWorker worker(calls);
  worker.SetAnswerSubscribed(answerSubscribed);
  worker.ReadSettings();
  return worker.Evaluate(rec, preset);
}

UINT RunYmdWorker(const YmdWorkerCalls& calls) {
  try {
    YmdWorker worker(calls);
    return worker.Run();
  } catch (...) {
    WriteTraceLogLock("exit lock FALSE...YMD EXCEPT");
    return 0;
  }
}

UINT YmdWorkerProc(void* /*unused*/) { return RunYmdWorker(YmdWorkerCalls{}); }
