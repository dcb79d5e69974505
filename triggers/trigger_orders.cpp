#include "triggers/trigger_orders.h"

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "accounts/account_trace.h"
#include "accounts/order_door.h"
#include "accounts/order_split.h"
#include "accounts/request_layer.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/order_check.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/trader_own_orders.h"
#include "triggers/triggered_order.h"

namespace f = host::field;

namespace {

constexpr UINT kTextZyzsNoJob = 10830;       // 自动止盈止损....%s,%.3f,%I64d,创建job失败
constexpr UINT kTextZyzsSending = 10831;     // 自动止盈止损....%s,%.3f,%I64d
constexpr UINT kTextZyzsRefused = 10832;     // %s自动止盈止损失败....%s
constexpr UINT kTextReverseNoJob = 10833;    // 立刻反手委托....%s,%.3f,%I64d,创建job失败
constexpr UINT kTextReverseSending = 10834;  // 立刻反手委托....%s,%.3f,%I64d
constexpr UINT kTextPresetNoJob = 10852;     // 触发预埋单(%d,%d)....%s%s,%.3f,%I64d,创建job失败
constexpr UINT kTextBuy = 10853;             // 买入
constexpr UINT kTextSell = 10854;            // 卖出
constexpr UINT kTextPresetSending = 10855;   // 触发预埋单(%d,%d)....%s%s,%.3f,%I64d
constexpr UINT kTextLost = 11480;            // %s 的自动委托(%I64d)未收到应答，委托结果未知...
constexpr UINT kTextReverseRefused = 11481;  // 立刻反手委托 %s 未能委托: %s

// The kind of account whose refusals are always shown (and end the order).
constexpr int kAlwaysShowKind = 7;
constexpr int kFuturesMarketOrder = 1;  // nbjfs
constexpr int kFuturesMarketBuy = 67;
constexpr int kFuturesMarketSell = 68;

bool Tracing() { return g_bTraceLog.load() != 0; }

bool Ready(const ClientInfo* rec) {
  return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0 && rec->bLoggingOut.load() == 0 && g_bExit.load() == 0;
}

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// What the host's lookup tells of a security; all 0 when it does not know it.
struct SecurityFacts {
  BYTE market = 0;
  SHORT decimals = 0;
  signed char type = 0;
};

SecurityFacts LookUp(IKrUser* user, const std::string& code) {
  SecurityFacts facts;
  if (!user) return facts;
  BYTE spare = 0;
  if (!user->LookupStock(code.c_str(), &facts.market, &facts.decimals, &spare, &facts.type)) facts = {};
  return facts;
}

// The reverse-order request an order carries (fields 147, 150, 157).
struct ReverseMark {
  int wanted = 0;
  int unlimited = 0;
  int count = 0;
};

// One automatic stock order as the pieces carry it.
struct StockOrder {
  std::string account;
  int direction = 0;
  std::string gddm, code, name, seat;
  double price = 0;
  SecurityFacts facts;
  bool hasReverseMark = false;
  ReverseMark mark;
};

OrderJobFields StockFields(const StockOrder& o, long long piece) {
  OrderJobFields order;
  order.accountId = o.account;
  order.side = o.direction;
  order.gddm = o.gddm;
  order.code = o.code;
  order.name = o.name;
  order.price = o.price;
  order.accountClass = o.facts.market;
  order.quantity = static_cast<int>(piece);
  order.priceType = 0;
  order.kind133 = o.facts.type >= 0 ? 2 : 0;
  order.seat = o.seat;
  if (o.hasReverseMark) {
    order.reverse = o.mark.wanted;
    order.noLimit = o.mark.unlimited;
    order.times = o.mark.count;
  }
  return order;
}

// An order of the engine at the order door, on the account's own client:
// its price is worked out, not typed, and goes in the code's decimals; on
// a thread of the trader's own orders (the tip list's) the host's lock is
// asked as it leaves.
DoorRequest EngineRequest(ClientInfo* rec, IKrClient* client, OrderJobFields order) {
  DoorRequest r;
  r.owner.kind = RequestOwnerKind::kEngine;
  r.account = rec;
  r.client = client;
  r.traderOwn = PlacingTraderOwnOrders();
  r.priceTyped = false;
  r.order = std::move(order);
  return r;
}

enum class Answer { kAccepted, kRefused, kUnseen };

// The host's answer to a sent order. With wait, polled by the door within
// the request layer's bound while the account stays ready (an answer not
// seen is not a refusal); without, the send's own return code, read at
// once: the host keeps the later answer for others.
Answer AnswerOf(ClientInfo* rec, const DoorAnswer& a, bool wait) {
  if (wait && (!a.Answered() || !Ready(rec))) return Answer::kUnseen;
  return a.job->GetReturnCode() == 0 ? Answer::kAccepted : Answer::kRefused;
}

std::string ErrorText(IKrJob* job) {
  const char* e = job->GetErrorText();
  return e ? e : "";
}

// What became of the pieces of one call.
struct Tally {
  int accepted = 0;
  int refused = 0;
  int unseen = 0;
  long long unsent = 0;
  long long out = 0;                 // shares of the accepted and unseen pieces
  long long lost = 0;                // shares of the piece whose answer was not seen
  std::vector<std::string> numbers;  // of the accepted pieces
  std::string stopped;               // the door's refusal that ended the call (nothing of that piece left)
  BOOL Result() const {
    if (accepted == 0 && unseen == 0) return refused == 0 && unsent == 0 ? kOrderPlaced : kOrderNotPlaced;
    if (refused == 0 && unseen == 0 && unsent == 0) return kOrderPlaced;
    return kOrderPartlyPlaced;
  }
};

// How one of the three stock senders treats its pieces.
struct StockSender {
  virtual ~StockSender() = default;
  virtual void TraceNoJob(long long piece) const = 0;
  virtual void TraceSending(long long piece, double price) const = 0;
  virtual bool WaitsForAnswer() const = 0;
  virtual void Refused(IKrJob* /*job*/) const {}
};

// Sends the pieces of o split by its plan through the order door, each
// answered (or abandoned) before the next goes; without the answer wait
// each piece's send decides. Ends at the first piece the door does not
// send (no request could be made, or its check or the host's lock refused
// it), at an awaited answer not seen, and when the account leaves or the
// module stops.
Tally PlacePieces(ClientInfo* rec, IKrClient* client, const StockOrder& o, long long quantity,
                  const StockSender& sender) {
  Tally tally;
  OrderSplitter pieces(SplitOrderQuantity(o.facts.type, o.code.c_str(), quantity), quantity);
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  const auto keepGoing = [rec] { return Ready(rec); };
  const bool wait = sender.WaitsForAnswer();
  while (Ready(rec)) {
    const long long piece = pieces.Next(keepGoing);
    if (piece <= 0) break;
    DoorRequest request = EngineRequest(rec, client, StockFields(o, piece));
    request.onSent = [&](const OrderJobFields& sent) { sender.TraceSending(piece, sent.price); };
    const DoorAnswer a = SendThroughDoorAndWait(rec->pPort, request, wait);
    if (!a.sent.Went()) {
      if (a.sent.outcome == DoorOutcome::kNotSent) {
        sender.TraceNoJob(piece);
      } else {
        tally.stopped = DoorRefusalText(a.sent);
      }
      tally.unsent = pieces.Left() + piece;
      return tally;
    }
    const Answer answer = AnswerOf(rec, a, wait);
    if (answer == Answer::kAccepted) {
      ++tally.accepted;
      tally.out += piece;
      char number[100] = {};
      a.job->MoveFirst();
      if (a.job->MoveNext() && a.job->GetFieldValue(f::kOrderNumber, number, sizeof number, 0) && number[0])
        tally.numbers.emplace_back(number);
    } else if (answer == Answer::kRefused) {
      ++tally.refused;
      sender.Refused(a.job.get());
    } else {
      ++tally.unseen;
      tally.out += piece;
      tally.lost = piece;
      break;
    }
  }
  tally.unsent = pieces.Left();
  return tally;
}

int PresetDirection(const YmdInfo& p) {
  if (p.mdfs == 2) return p.bsflag;
  switch (p.mdtype) {
    case 0: case 1: case 4: case 5: case 7: return 0;
    case 2: case 3: case 6: case 8: case 9: return 1;
    default: return p.bsflag;
  }
}

// Fields 147, 150 and 157 of a preset order: its reverse-order request.
ReverseMark PresetReverseMark(const YmdInfo& p) {
  ReverseMark m;
  m.wanted = p.bnolimitfs || p.fswtnum > 0 ? 1 : 0;
  m.unlimited = p.bnolimitfs ? 1 : 0;
  m.count = p.bnolimitfs ? 1 : (p.fswtnum > 0 ? p.fswtnum : 0);
  return m;
}

std::string DirectionWord(int bsflag) { return Res(bsflag == 0 ? kTextBuy : kTextSell); }

class PresetSender final : public StockSender {
 public:
  PresetSender(ClientInfo* rec, const YmdInfo& p, const StockOrder& o) : rec_(rec), p_(p), o_(o) {}
  void TraceNoJob(long long piece) const override { Trace(kTextPresetNoJob, piece, o_.price); }
  void TraceSending(long long piece, double price) const override {
    if (Tracing()) Trace(kTextPresetSending, piece, price);
  }
  bool WaitsForAnswer() const override { return ShouldWaitForAnswer(rec_); }
  void Refused(IKrJob* job) const override {
    const std::string text = ErrorText(job);
    const bool show = p_.bcftip || g_nFirstAccountKind == kAlwaysShowKind;
    if (show) ShowPlaceRefusal(rec_, text);
    NotePlaceRefusal(text, show);
  }

 private:
  void Trace(UINT id, long long piece, double price) const {
    TraceMain(Format(GetResString(nullptr, id), p_.mdfs, p_.mdtype, DirectionWord(p_.bsflag), o_.code, price, piece));
  }
  ClientInfo* rec_;
  const YmdInfo& p_;
  const StockOrder& o_;
};

// The take-profit/stop-loss and reverse orders: traced with the code and
// price, always waiting for the answer; only the former traces a refusal.
class CodeTracedSender final : public StockSender {
 public:
  CodeTracedSender(const StockOrder& o, UINT noJob, UINT sending, UINT refused)
      : o_(o), noJob_(noJob), sending_(sending), refused_(refused) {}
  void TraceNoJob(long long piece) const override {
    TraceMain(Format(GetResString(nullptr, noJob_), o_.code, o_.price, piece));
  }
  void TraceSending(long long piece, double price) const override {
    if (Tracing()) TraceMain(Format(GetResString(nullptr, sending_), o_.code, price, piece));
  }
  bool WaitsForAnswer() const override { return true; }
  void Refused(IKrJob* job) const override {
    const std::string text = ErrorText(job);
    if (refused_ != 0 && Tracing()) TraceMain(Format(GetResString(nullptr, refused_), o_.code, text));
    NotePlaceRefusal(text, false);
    if (firstRefusal_.empty()) firstRefusal_ = text;
  }
  // The host's text of the first refused piece.
  const std::string& FirstRefusal() const { return firstRefusal_; }

 private:
  const StockOrder& o_;
  UINT noJob_;
  UINT sending_;
  UINT refused_;  // 0: no trace
  mutable std::string firstRefusal_;
};

thread_local PlacedPieces t_placed;

// The refusals of the order check told or traced today: each once a day per
// account, record (or code) and reason.
struct Told {
  CCriticalSection lock;
  std::set<std::tuple<const ClientInfo*, const void*, std::string, int>> entries GUARDED_BY(lock);
};
Told& ToldRefusals() {
  static Told told;
  return told;
}
bool FirstToday(const ClientInfo* rec, const void* record, const std::string& text) {
  Told& t = ToldRefusals();
  ScopedLock held(t.lock);
  return t.entries.emplace(rec, record, text, fyx::LocalDateNumber()).second;
}

// Each refusal of the order check is traced once a day per account and code.
bool FirstCheckRefusalToday(const ClientInfo* rec, const std::string& code, const std::string& text) {
  return FirstToday(rec, nullptr, code + " " + text);
}

// A refusal of the order door (its check, or the host's lock on the
// trader's own order) is traced once a day per account and code.
void TraceRefusal(const ClientInfo* rec, const std::string& code, const std::string& text) {
  if (Tracing() && FirstCheckRefusalToday(rec, code, text)) TraceMain(Format("%s %s: %s", rec->szAccountId, code, text));
}

// An order that names no shareholder code takes the account's own of the
// code's market; one it names goes as named, and the door refuses it when
// the account does not hold it for that market. The check's refusal, or
// empty.
std::string OwnGddmIfNone(ClientInfo* rec, IKrClient* client, StockOrder* o) {
  if (!o->gddm.empty()) return {};
  OrderAsk ask;
  ask.code = o->code;
  ask.account = rec;
  ask.checkPrice = false;  // the door judges the price as it goes
  ask.client = client;
  OrderTarget target;
  const OrderRefusal why = CheckOrder(rec->pPort, ask, &target);
  if (why != OrderRefusal::kNone) return OrderRefusalText(why, ask, target);
  o->gddm = target.gddm;
  return {};
}

// The pieces of a stock order of the engine; a refusal that kept a piece
// from going (nothing of it left) is traced and given in tally.stopped.
Tally PlaceStockOrder(ClientInfo* rec, IKrClient* client, StockOrder* o, long long quantity,
                      const StockSender& sender) {
  Tally tally;
  tally.stopped = OwnGddmIfNone(rec, client, o);
  if (tally.stopped.empty()) {
    tally = PlacePieces(rec, client, *o, quantity, sender);
  } else {
    tally.unsent = quantity;
  }
  if (!tally.stopped.empty()) TraceRefusal(rec, o->code, tally.stopped);
  return tally;
}

// An order whose answer was not seen is never sent again; the trader hears
// of it once, with the code and the shares of the piece.
void TellLost(ClientInfo* rec, const std::string& code, long long quantity) {
  const std::string text = Format(Res(kTextLost), code, quantity);
  TraceMain(text);
  ShowPlaceRefusal(rec, text);
}

}  // namespace

bool EngineOrderMayGo(ClientInfo* rec, const void* record, const std::string& code) {
  if (!rec) return false;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return true;  // the placing finds no client either and sends nothing
  OrderAsk ask;
  ask.code = code;
  ask.account = rec;
  ask.checkPrice = false;  // the price is read when the order goes
  ask.client = client.get();
  OrderTarget target;
  const OrderRefusal why = CheckOrder(rec->pPort, ask, &target);
  if (why == OrderRefusal::kNone) return true;
  const std::string text = Format("%s %s", code, OrderRefusalText(why, ask, target));
  if (FirstToday(rec, record, text)) {
    TraceMain(Format("%s %s", rec->szAccountId, text));
    ShowPlaceRefusal(rec, text);
  }
  return false;
}

void ForgetToldEngineRefusals() {
  Told& t = ToldRefusals();
  ScopedLock held(t.lock);
  t.entries.clear();
}

PlacedPieces TakePlacedPieces() {
  PlacedPieces taken = std::move(t_placed);
  t_placed = {};
  return taken;
}

BOOL PlaceYmdOrder(ClientInfo* rec, YmdInfo* preset, double price) {
  ClearNotedPlaceRefusal();
  if (!rec || !preset) return kOrderNotPlaced;
  if (preset->bqhflag) return PlaceQhYmdOrder(rec, preset, price);
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return kOrderNotPlaced;
  if (preset->wtsl <= 0) return kOrderPlaced;
  HostRef<IKrUser> user = TakeClientUser(client.get());
  StockOrder o;
  o.account = rec->szRequestAccount;
  o.direction = PresetDirection(*preset);
  o.gddm = Text(preset->gddm);
  o.code = Text(preset->zqdm);
  o.name = Text(preset->zqmc);
  o.seat = Text(preset->xwdm);
  o.price = price;
  o.facts = LookUp(user.get(), o.code);
  o.hasReverseMark = true;
  o.mark = PresetReverseMark(*preset);
  const PresetSender sender(rec, *preset, o);
  const Tally tally = PlaceStockOrder(rec, client.get(), &o, preset->wtsl, sender);
  if (!tally.stopped.empty()) {
    const bool show = preset->bcftip || g_nFirstAccountKind == kAlwaysShowKind;
    if (show) ShowPlaceRefusal(rec, Format("%s %s", o.code, tally.stopped));
    NotePlaceRefusal(tally.stopped, show);
  }
  if (tally.unseen > 0) TellLost(rec, o.code, tally.lost);
  return tally.Result();
}

BOOL PlaceQhYmdOrder(ClientInfo* rec, YmdInfo* preset, double price) {
  ClearNotedPlaceRefusal();
  if (!rec || !preset) return kOrderNotPlaced;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return kOrderNotPlaced;
  if (preset->wtsl <= 0) return kOrderPlaced;
  if (!Ready(rec)) return kOrderNotPlaced;
  const YmdInfo& p = *preset;
  const ReverseMark mark = PresetReverseMark(p);
  OrderJobFields order;
  order.accountId = rec->szRequestAccount;
  order.side = p.nbjfs == kFuturesMarketOrder ? (p.bsflag == 0 ? kFuturesMarketBuy : kFuturesMarketSell) : p.bsflag;
  order.gddm = Text(p.gddm);
  order.code = Text(p.zqdm);
  order.name = Text(p.zqmc);
  order.price = price;
  order.decimals = p.xsflag;
  order.accountClass = p.zhlb;
  order.quantity = p.wtsl;
  order.priceType = p.wtfs;
  order.seat = Text(p.xwdm);
  order.reverse = mark.wanted;
  order.noLimit = mark.unlimited;
  order.times = mark.count;
  FuturesOrderFields& q = order.futures.emplace();
  q.openClose = p.kpflag;
  q.hedge = p.btqbz;
  q.cjsx = p.ncjsx;
  q.qhFlag = 1;
  q.qhxsFlag = p.xsflag;
  q.zxbddw = static_cast<float>(p.zxbddw);
  q.qhscFlag = p.scflag;
  DoorRequest request = EngineRequest(rec, client.get(), std::move(order));
  request.onSent = [&](const OrderJobFields&) {
    if (Tracing())
      TraceMain(Format(GetResString(nullptr, kTextPresetSending), p.mdfs, 0, DirectionWord(p.bsflag), Text(p.zqdm),
                       price, static_cast<long long>(p.wtsl)));
  };
  const bool wait = ShouldWaitForAnswer(rec);
  const DoorAnswer a = SendThroughDoorAndWait(rec->pPort, request, wait);
  const bool show = p.bcftip || g_nFirstAccountKind == kAlwaysShowKind;
  if (!a.sent.Went()) {
    // Only the host's lock refuses a futures order of the trader's own.
    if (a.sent.outcome != DoorOutcome::kNotSent) {
      const std::string text = DoorRefusalText(a.sent);
      TraceRefusal(rec, Text(p.zqdm), text);
      if (show) ShowPlaceRefusal(rec, Format("%s %s", Text(p.zqdm), text));
      NotePlaceRefusal(text, show);
    }
    return kOrderNotPlaced;
  }
  const Answer answer = AnswerOf(rec, a, wait);
  if (answer == Answer::kRefused) {
    const std::string text = ErrorText(a.job.get());
    if (show) ShowPlaceRefusal(rec, text);
    NotePlaceRefusal(text, show);
  }
  if (answer == Answer::kUnseen) TellLost(rec, Text(p.zqdm), p.wtsl);
  switch (answer) {
    case Answer::kAccepted: return kOrderPlaced;
    case Answer::kRefused: return kOrderNotPlaced;
    case Answer::kUnseen: break;
  }
  return kOrderPartlyPlaced;
}

BOOL PlaceZyzsOrder(ClientInfo* rec, const ZyzsHoldingRow* order, double price) {
  ClearNotedPlaceRefusal();
  t_placed = {};
  t_placed.known = true;
  if (!rec || !order) return kOrderNotPlaced;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return kOrderNotPlaced;
  const long long quantity = order->quantity;
  if (quantity <= 0) return kOrderPlaced;
  // Field 144 is 32 bits: a larger holding cannot be ordered as one piece.
  if (quantity > INT_MAX) return kOrderNotPlaced;
  HostRef<IKrUser> user = TakeClientUser(client.get());
  StockOrder o;
  o.account = rec->szRequestAccount;
  o.direction = 1;
  o.gddm = GetField(order->gddm, sizeof order->gddm);
  o.code = GetField(order->zqdm, sizeof order->zqdm);
  o.name = GetField(order->zqmc, sizeof order->zqmc);
  o.seat = GetField(order->field173, sizeof order->field173);
  o.price = price;
  o.facts = LookUp(user.get(), o.code);
  const CodeTracedSender sender(o, kTextZyzsNoJob, kTextZyzsSending, kTextZyzsRefused);
  Tally tally = PlaceStockOrder(rec, client.get(), &o, quantity, sender);
  if (!tally.stopped.empty()) NotePlaceRefusal(tally.stopped, false);
  if (tally.unseen > 0) TellLost(rec, o.code, tally.lost);
  t_placed.quantity = tally.out;
  t_placed.numbers = std::move(tally.numbers);
  return tally.Result();
}

void PlaceReverseOrder(ClientInfo* rec, const WtRecord* order, double price) {
  if (!rec || !order) return;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return;
  if (order->wtsl <= 0) return;
  HostRef<IKrUser> user = TakeClientUser(client.get());
  StockOrder o;
  o.account = rec->szRequestAccount;
  o.direction = order->bsflag == 0 ? 1 : 0;
  o.gddm = Text(order->gddm);
  o.code = Text(order->zqdm);
  o.name = Text(order->zqmc);
  o.seat = Text(order->xwdm);
  o.price = price;
  o.facts = LookUp(user.get(), o.code);
  o.hasReverseMark = true;
  // The rest of the reverse chain goes on to the next fill: without limit
  // the count stays, otherwise it falls by one.
  o.mark.unlimited = order->bnolimitfs ? 1 : 0;
  o.mark.wanted = order->bnolimitfs || order->fswtnum > 1 ? 1 : 0;
  o.mark.count = order->bnolimitfs ? order->fswtnum : (order->fswtnum > 1 ? order->fswtnum - 1 : 0);
  // Made once per fill: a refusal or a lost answer is told at once, and
  // nothing of it is sent again.
  ClearNotedPlaceRefusal();
  const CodeTracedSender sender(o, kTextReverseNoJob, kTextReverseSending, 0);
  const Tally tally = PlaceStockOrder(rec, client.get(), &o, order->wtsl, sender);
  ClearNotedPlaceRefusal();  // no routine counts a reverse order's refusals
  if (!tally.stopped.empty()) ShowPlaceRefusal(rec, Format(Res(kTextReverseRefused), o.code, tally.stopped));
  if (tally.refused > 0) {
    const std::string text = Format(Res(kTextReverseRefused), o.code, sender.FirstRefusal());
    TraceMain(text);
    ShowPlaceRefusal(rec, text);
  }
  if (tally.unseen > 0) TellLost(rec, o.code, tally.lost);
}
