#include "triggers/zyzs_worker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/order_answers_seen.h"
#include "accounts/order_cache.h"
#include "accounts/worker_waits.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/utf8_cut.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/record_removal.h"
#include "triggers/trigger_orders.h"
#include "triggers/triggered_order.h"
#include "triggers/zyzs_rules.h"

namespace {

constexpr int kPassWaitUnits = 10;  // one second
constexpr UINT kTextExit = 10851;
// Within this many seconds of the workers' start every fired part is
// confirmed in the tip list.
constexpr std::int64_t kEarlySeconds = 30;
// A piece whose answer never came is taken as never placed once an orders
// answer this long after its placing lists no such order: the query left
// after the piece had the bounded wait to reach the broker, and its own
// answer came within one more.
constexpr DWORD kUnknownPieceOrdersMs = 60000;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

bool InEarlyWindow() { return fyx::CrtTime() - g_tWorkersStarted.load() <= kEarlySeconds; }

// A part tested and not met early on asks for the preset tips once.
void EarlyIdleMark() {
  if (YmdTipPrompt.load() != -1 || !InEarlyWindow()) return;
  int expected = -1;
  YmdTipPrompt.compare_exchange_strong(expected, 1);
}

// ASCII fields of a fixed record, cut and terminated.
template <size_t N, size_t M>
void CopyAscii(char (&dst)[N], const char (&src)[M]) {
  size_t n = 0;
  for (; n + 1 < N && n < M && src[n]; ++n) dst[n] = src[n];
  dst[n] = '\0';
}
template <size_t M>
std::string_view FieldText(const char (&src)[M]) {
  size_t n = 0;
  while (n < M && src[n]) ++n;
  return std::string_view(src, n);
}

// A UTF-8 text cut to the field on a character boundary.
template <size_t N>
void CopyUtf8(char (&dst)[N], const std::string& src) {
  const size_t n = Utf8CutLength(src, N - 1);
  src.copy(dst, n);
  dst[n] = '\0';
}

// Whether every order of the part has ended in the account's order list
// (finished, or filled to its quantity); false for none, one not listed, or
// a piece whose outcome is not known yet.
bool PartOrdersEnded(ClientInfo* rec, const ZyzsInfo& terms) {
  const std::vector<std::string>& numbers = terms.soldPartOrders;
  if (numbers.empty() || !terms.soldPartUnknown.empty()) return false;
  for (const std::string& number : numbers) {
    WtRecord* o = FindWtRecord(rec, number.c_str());  // may tell a window: no lock held
    if (!o) return false;
    ScopedLock lock(*rec->pWtLock);
    if (o->bFinished == 0 && !(o->cjsl >= 0 && o->cjsl >= o->wtsl)) return false;
  }
  return true;
}

// Whether the holdings answer (holding, serial) already shows the part out
// of terms (held by its order or sold), so that what it shows sellable is
// not the part's. An answer that has once shown it makes every later one
// count; the answer the part was read from never does.
bool AnswerShowsPart(const ZyzsInfo& terms, const GfListItem& holding, int serial) {
  if (terms.nSoldPartSeen) return serial != terms.nSoldPartAt;
  if (serial == terms.nSoldPartAt) return false;
  return holding.gfsl + terms.nSoldPart <= terms.nSoldPartHeld ||
         holding.kmsl + terms.nSoldPart <= terms.nSoldPartSellable;
}

// What the holding's other rules have out that the holdings answer still
// shows sellable: an order waiting in the tip list or being placed, and a
// part the answer does not show yet. The caller holds the rule list's lock.
long long OthersOut(ClientInfo* rec, const ZyzsInfo* rule, const GfListItem& holding, int serial)
    REQUIRES(rec->pZyzsLock) {
  long long out = 0;
  for (const ZyzsInfo* other : rec->ZyzsList) {
    if (other == rule || std::strncmp(other->zqdm, rule->zqdm, sizeof rule->zqdm) != 0) continue;
    if (other->bbusy != 0) out += other->nFiredPart;
    if (other->bSoldPartOut != 0 && !AnswerShowsPart(*other, holding, serial)) out += other->nSoldPart;
  }
  return out;
}

// The account's holding of code and the serial of its holdings answer;
// false when the answer lists no such holding.
bool ReadHolding(ClientInfo* rec, const char* code, GfListItem* holding, int* serial) {
  ScopedLock lock(*rec->pGfLock);
  *serial = rec->nGfAnswerSerial.load();
  auto it = rec->GfIndex.find(code);
  if (it == rec->GfIndex.end() || !it->second) return false;
  *holding = *it->second;
  return true;
}

class ZyzsWorker {
 public:
  explicit ZyzsWorker(const ZyzsWorkerCalls& calls) : calls_(calls) {}
  UINT Run();
  void Pass();

 private:
  bool TakeSnapshot();
  void AccountStep(ClientInfo* rec);
  void Rules(ClientInfo* rec);
  bool Take(ClientInfo* rec, ZyzsInfo* rule, ZyzsInfo* terms);
  void RuleStep(ClientInfo* rec, ZyzsInfo* rule);
  // The order of a met part, or null when the part cannot fire now; tipList
  // gets the window that is to confirm it, else null.
  std::unique_ptr<TriggeredOrder> Fire(ClientInfo* rec, ZyzsInfo* rule, const ZyzsInfo& terms, int part,
                                       const ZyzsPartTest& test, HWND* tipList);
  void HandOn(std::unique_ptr<TriggeredOrder> order, HWND tipList);
  bool PartAccountedFor(ClientInfo* rec, ZyzsInfo* rule, const ZyzsInfo& terms, const GfListItem& holding,
                        int serial);
  void SettleUnknownPieces(ClientInfo* rec, ZyzsInfo* rule, ZyzsInfo* terms);
  void EndSoldRule(ClientInfo* rec, ZyzsInfo* rule);

  ZyzsWorkerCalls calls_;
  std::vector<ClientInfo*> snapshot_ = std::vector<ClientInfo*>(kSnapshotCapacity);
  std::vector<ClientInfo*> work_;
  ClientInfo* pinned_ = nullptr;  // the account pinned now, if any
  int pin_ = TRUE;
  bool saveMark_ = false;  // a rule of the pinned account raised its high
};

UINT ZyzsWorker::Run() {
  while (!Stopping()) {
    Pass();
    if (Stopping()) break;
    LetGoOfAccounts();  // between passes no record of the snapshot is held
    WaitStop(kPassWaitUnits);
  }
  TraceMain(GetResString(nullptr, kTextExit));
  return 0;
}

void ZyzsWorker::Pass() {
  if (!TakeSnapshot()) return;
  StepEachAccount(
      work_, [this](ClientInfo* rec) { AccountStep(rec); },
      [this](ClientInfo* rec) {
        if (!pinned_) return;
        TraceLock("exit lock FALSE...ZYZS EXCEPT");
        pinned_ = nullptr;
        PinAccount(rec, &pin_);
      });
}

bool ZyzsWorker::TakeSnapshot() { return SnapshotAccountsLastFirst(snapshot_, work_); }

void ZyzsWorker::AccountStep(ClientInfo* rec) {
  if (!rec) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  if (rec->nTradeDate.load() != fyx::DateNumber(st) || !Usable(rec) || IsKind36Off(rec)) return;
  TraceLock("exit lock TRUE...20");
  if (!PinAccount(rec, &pin_)) {
    TraceLock("exit lock FALSE...20_logout");
    return;
  }
  pinned_ = rec;
  Rules(rec);
  TraceLock("exit lock FALSE...20-1");
  pinned_ = nullptr;
  PinAccount(rec, &pin_);
}

void ZyzsWorker::Rules(ClientInfo* rec) {
  saveMark_ = false;
  ZyzsInfo* rules[kTriggerBatch] = {};
  const int n = RemoveZyzsRecord(rec, rules);
  for (int i = 0; i < n; ++i) {
    if (Stopping() || !Usable(rec)) break;
    Sleep(10);
    if (rules[i]) RuleStep(rec, rules[i]);
  }
  if (saveMark_) {
    ScopedLock lock(*rec->pZyzsLock);
    ExchangeZyzsList(rec, FALSE);
  }
}

// Takes rule while it is still in the account's list and copies its values;
// false when it is gone or another thread holds it.
bool ZyzsWorker::Take(ClientInfo* rec, ZyzsInfo* rule, ZyzsInfo* terms) {
  ScopedLock lock(*rec->pZyzsLock);
  if (std::find(rec->ZyzsList.begin(), rec->ZyzsList.end(), rule) == rec->ZyzsList.end()) return false;
  if (!rule->bbusy.CompareExchange(0, 1)) return false;
  rule->nFiredPart = 0;  // no order of the rule waits any more
  *terms = *rule;
  return true;
}

void ZyzsWorker::RuleStep(ClientInfo* rec, ZyzsInfo* rule) {
  ZyzsInfo terms;
  if (!Take(rec, rule, &terms)) return;
  // Lets go of the rule unless it was handed on, also when the step fails.
  struct Held {
    ZyzsInfo* rule;
    bool handedOn = false;
    ~Held() {
      if (!handedOn) rule->bbusy = 0;
    }
  } held{rule};

  SYSTEMTIME now;
  GetLocalTime(&now);
  if (ZyzsRuleExpired(terms, now)) {
    rule->bzy = FALSE;
    rule->bzs = FALSE;
    rule->bhl = FALSE;
    return;  // removed by the next list maintenance
  }
  if (terms.bSoldPartOut && !terms.soldPartUnknown.empty()) SettleUnknownPieces(rec, rule, &terms);
  if (terms.bSoldPartOut) {
    // Holdings that account for the part out and show nothing left: sold,
    // whatever the price does now; a holding bought later is not the rule's.
    GfListItem holding = {};
    int serial = 0;
    const bool held = ReadHolding(rec, terms.zqdm, &holding, &serial);
    if ((!held || holding.gfsl <= 0) && PartAccountedFor(rec, rule, terms, GfListItem{}, serial)) {
      EndSoldRule(rec, rule);
      return;
    }
  }
  const int zyjg = SettingValue(SysSettings.zyjg);
  const int zsjg = SettingValue(SysSettings.zsjg);
  double last = -1.0;
  double unused1 = 0;
  double unused2 = 0;
  calls_.quote(rec, terms.setcode, terms.zqdm, &last, FALSE, zyjg, &unused1, FALSE, zsjg, &unused2, terms.xsflag, 0,
               kOrderKindZyzs);
  if (last < 0.001) return;  // no quote

  HWND tipList = nullptr;
  // The first part that fires ends the rule's step: every part sells what
  // is sellable, and the rule stays taken while that order waits.
  if (rule->bzy) {
    const ZyzsPartTest t = TestTakeProfit(terms, last);
    if (!t.met) {
      EarlyIdleMark();
    } else if (auto order = Fire(rec, rule, terms, kZyzsTakeProfit, t, &tipList)) {
      held.handedOn = true;
      HandOn(std::move(order), tipList);
      return;
    }
  }
  if (rule->bzs) {
    const ZyzsPartTest t = TestStopLoss(terms, last);
    if (!t.met) {
      EarlyIdleMark();
    } else if (auto order = Fire(rec, rule, terms, kZyzsStopLoss, t, &tipList)) {
      held.handedOn = true;
      HandOn(std::move(order), tipList);
      return;
    }
  }
  if (rule->bhl) {
    if (last > terms.maxprice) {
      terms.maxprice = last;
      ScopedLock lock(*rec->pZyzsLock);
      rule->maxprice = last;
      saveMark_ = true;
    }
    const ZyzsPartTest t = TestPullBack(terms, last);
    if (!t.met) {
      EarlyIdleMark();
    } else if (auto order = Fire(rec, rule, terms, kZyzsPullBack, t, &tipList)) {
      held.handedOn = true;
      HandOn(std::move(order), tipList);
      return;
    }
  }
}

// Whether the holdings answer serial may be sold from while the rule has a
// part out. An answer that has once shown the part held by its order or
// sold makes every later one count: what they show sellable is not held by
// a live order, so it is unsold (the order was cancelled, expired or
// refused at the broker, or its shares came back). An answer that never
// saw the part counts from the first one after the part's orders have all
// ended in the order list, or after the trading day has changed.
bool ZyzsWorker::PartAccountedFor(ClientInfo* rec, ZyzsInfo* rule, const ZyzsInfo& terms,
                                  const GfListItem& holding, int serial) {
  if (terms.nSoldPartSeen) return serial != terms.nSoldPartAt;
  if (AnswerShowsPart(terms, holding, serial)) {
    ScopedLock lock(*rec->pZyzsLock);
    rule->nSoldPartSeen = 1;
    return true;
  }
  // An answer that never saw the part: only the end of its orders, or of
  // the day, moves it on.
  const bool newDay = terms.nSoldPartDate != rec->nTradeDate.load();
  if (!newDay && !PartOrdersEnded(rec, terms)) return false;
  // From the next answer on, which comes after the end.
  ScopedLock lock(*rec->pZyzsLock);
  rule->nSoldPartSeen = 1;
  rule->nSoldPartAt = serial;
  rule->nSoldPartDate = rec->nTradeDate.load();
  return false;
}

// A piece of the part whose answer its placing did not see: its answer
// has come since (refused: its shares are unsold again; accepted: its order
// number joins the part's), or an orders answer well after it lists no such
// order (never placed). A part with nothing left out is over: the rule sells
// again from the holdings as they stand, the same day.
void ZyzsWorker::SettleUnknownPieces(ClientInfo* rec, ZyzsInfo* rule, ZyzsInfo* terms) {
  struct Settled {
    DWORD serial;
    long long unsold;    // shares back
    std::string number;  // accepted
  };
  std::vector<Settled> settled;
  const DWORD ordersAt = rec->dwOrdersAnswerTick.load();
  for (const ZyzsInfo::UnknownPiece& p : terms->soldPartUnknown) {
    OrderAnswerSeen seen;
    if (FindOrderAnswer(p.serial, &seen)) {
      settled.push_back({p.serial, seen.refused ? p.quantity : 0, seen.orderNumber});
      TraceMain(Format("%s 止盈止损委托(%I64d)的应答已到: %s", std::string(FieldText(terms->zqdm)), p.quantity,
                       seen.refused ? seen.error : seen.orderNumber));
    } else if (ordersAt != 0 && static_cast<int>(ordersAt - p.since - kUnknownPieceOrdersMs) >= 0 &&
               !HasCachedOrderOf(rec, std::string(FieldText(terms->zqdm)).c_str(), 1, p.quantity)) {
      settled.push_back({p.serial, p.quantity, std::string()});
      TraceMain(Format("%s 止盈止损委托(%I64d)未收到应答, 委托查询中没有该委托", std::string(FieldText(terms->zqdm)),
                       p.quantity));
    }
  }
  if (settled.empty()) return;
  ScopedLock lock(*rec->pZyzsLock);
  for (const Settled& s : settled) {
    auto& unknown = rule->soldPartUnknown;
    unknown.erase(std::remove_if(unknown.begin(), unknown.end(),
                                 [&](const ZyzsInfo::UnknownPiece& p) { return p.serial == s.serial; }),
                  unknown.end());
    rule->nSoldPart -= s.unsold;
    if (!s.number.empty()) rule->soldPartOrders.push_back(s.number);
  }
  if (rule->nSoldPart <= 0) {
    // Nothing of the part reached the broker.
    rule->bSoldPartOut = 0;
    rule->nSoldPart = 0;
    rule->nSoldPartSeen = 0;
    rule->soldPartOrders.clear();
    rule->soldPartUnknown.clear();
  }
  *terms = *rule;
}

// The whole holding is sold: the rule ends as a placed order ends it, and
// the next list maintenance removes it.
void ZyzsWorker::EndSoldRule(ClientInfo* rec, ZyzsInfo* rule) {
  ScopedLock lock(*rec->pZyzsLock);
  rule->bzy = FALSE;
  rule->bzs = FALSE;
  rule->bhl = FALSE;
  rule->bSoldPartOut = 0;
}

std::unique_ptr<TriggeredOrder> ZyzsWorker::Fire(ClientInfo* rec, ZyzsInfo* rule, const ZyzsInfo& terms, int part,
                                                 const ZyzsPartTest& test, HWND* tipList) {
  *tipList = nullptr;
  // A refused rule waits out its back-off; it keeps following the price.
  const std::string code(terms.zqdm, strnlen(terms.zqdm, sizeof terms.zqdm));
  if (PlaceRefusalBackingOff(rec, rule, 0, code.c_str())) return nullptr;
  GfListItem holding = {};
  int serial = 0;
  if (!ReadHolding(rec, terms.zqdm, &holding, &serial) || holding.gfsl <= 0) return nullptr;
  // Only what is sellable now can be sold; after a part was ordered, the
  // rest waits until the holdings account for that order.
  if (rule->bSoldPartOut != 0 && !PartAccountedFor(rec, rule, terms, holding, serial)) return nullptr;
  // The holding's rules share what it holds: what another has out is not
  // this one's to order.
  long long quantity = 0;
  {
    ScopedLock lock(*rec->pZyzsLock);
    quantity = std::min(holding.gfsl, holding.kmsl) - OthersOut(rec, rule, holding, serial);
  }
  if (quantity <= 0) return nullptr;
  if (!EngineOrderMayGo(rec, rule, code)) return nullptr;

  const int priceKind = SettingValue(part == kZyzsStopLoss ? SysSettings.zsjg : SysSettings.zyjg);
  double last = -1.0;
  double price = 0;
  double unused = 0;
  calls_.quote(rec, holding.setcode, holding.zqdm, &last, TRUE, priceKind, &price, FALSE, 0, &unused, terms.xsflag,
               quantity, kOrderKindZyzs);
  if (last < 0.001 || price <= 0) return nullptr;

  if (terms.bcftip || InEarlyWindow()) {
    // A confirmation needs the list's window.
    *tipList = g_hTipListWnd.load();
    if (!*tipList || !IsWindow(*tipList)) return nullptr;
  }

  auto order = std::make_unique<TriggeredOrder>();
  order->nKind = kTriggeredZyzs;
  order->pClientInfo = rec;
  order->nPriceKind = priceKind;
  order->nTriggerPart = part;
  order->pZyzsInfo = rule;
  ZyzsHoldingRow& row = order->order;
  CopyAscii(row.zqdm, holding.zqdm);
  PutField(row.zqmc, sizeof row.zqmc, FieldText(holding.zqmc));
  CopyAscii(row.gddm, holding.gddm);
  CopyAscii(row.field173, holding.xwdm);
  row.quantity = quantity;
  order->bSellablePart = quantity < holding.gfsl ? 1 : 0;
  order->nGfSerial = serial;
  order->nHeld = holding.gfsl;
  order->nSellable = holding.kmsl;
  row.market = holding.setcode;
  // Every row of the tip list shows it, also one of the start-up window.
  CopyUtf8(row.condition, ZyzsConditionText(part, terms, test));
  row.decimals = terms.xsflag;
  {
    // Kept from the holding's other rules while the order waits or goes.
    ScopedLock lock(*rec->pZyzsLock);
    rule->nFiredPart = quantity;
  }
  return order;
}

// The tip list (which owns the record from the send on) or the order
// routine, which owns it at once.
void ZyzsWorker::HandOn(std::unique_ptr<TriggeredOrder> order, HWND tipList) {
  if (tipList) {
    TriggeredOrder* sent = order.release();
    if (SendMessage(tipList, WM_YMD_TRIGGERED, reinterpret_cast<WPARAM>(sent), 0) != kTipListTook) {
      // The list went away between the test and the send: the rule is free
      // again and is tested on the next pass.
      sent->pZyzsInfo->bbusy = 0;
      delete sent;
    }
  } else {
    calls_.autoTrade(order.release());
  }
}

}  // namespace

void ZyzsWorkerPass(const ZyzsWorkerCalls& calls) {
  ZyzsWorker worker(calls);
  worker.Pass();
}

UINT RunZyzsWorker(const ZyzsWorkerCalls& calls) {
  try {
    ZyzsWorker worker(calls);
    return worker.Run();
  } catch (...) {
    TraceLock("exit lock FALSE...ZYZS EXCEPT");
    return 0;
  }
}

UINT ZyzsWorkerProc(void* /*unused*/) { return RunZyzsWorker(ZyzsWorkerCalls{}); }
