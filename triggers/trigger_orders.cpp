#include "triggers/trigger_orders.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "accounts/account_trace.h"
#include "accounts/order_split.h"
#include "accounts/request_layer.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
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
  return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0 && g_bExit.load() == 0;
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

void SetStockFields(IKrJob* job, const StockOrder& o, long long piece) {
  job->SetFieldText(f::kAccountId, o.account.c_str(), 0);
  OrderJobFields order;
  order.side = o.direction;
  order.gddm = o.gddm;
  order.code = o.code;
  order.name = o.name;
  order.price = static_cast<float>(o.price);
  order.decimals = o.facts.decimals;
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
  SetOrderJobFields(job, order);
}

// The function, the keep-answer mark with the serial, the send without a
// window.
void SendOrder(IKrJob* job) {
  job->SetFunction(host::fn::kOrder);
  job->SetFieldInt(f::kKeepAnswer, 1);
  const DWORD serial = job->GetSerial();
  job->SetFieldDword(f::kSerial, serial);
  job->Send(nullptr, 0, 0, serial);
}

enum class Answer { kAccepted, kRefused, kUnseen };

// The host's answer to a sent order. With wait, polled within the request
// layer's bound while the account stays ready (an answer not seen is not a
// refusal); without, the send's own return code, read at once: the host
// keeps the later answer for others.
Answer AnswerOf(ClientInfo* rec, IKrJob* job, bool wait) {
  if (wait && (!WaitForAnswer(rec, job) || !Ready(rec))) return Answer::kUnseen;
  return job->GetReturnCode() == 0 ? Answer::kAccepted : Answer::kRefused;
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
  virtual void TraceSending(long long piece) const = 0;
  virtual bool WaitsForAnswer() const = 0;
  virtual void Refused(IKrJob* /*job*/) const {}
};

// Sends the pieces of o split by its plan, each answered (or abandoned)
// before the next goes; without the answer wait each piece's send decides.
// Ends at the first job that cannot be made, at an awaited answer not
// seen, and when the account leaves or the module stops.
Tally PlacePieces(ClientInfo* rec, IKrClient* client, const StockOrder& o, long long quantity,
                  const StockSender& sender) {
  Tally tally;
  OrderSplitter pieces(SplitOrderQuantity(o.facts.type, o.code.c_str(), quantity), quantity);
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  const auto keepGoing = [rec] { return Ready(rec); };
  while (Ready(rec)) {
    const long long piece = pieces.Next(keepGoing);
    if (piece <= 0) break;
    IKrJob* job = client->CreateJob(0, 0);
    if (!job) {
      sender.TraceNoJob(piece);
      tally.unsent = pieces.Left() + piece;
      return tally;
    }
    SetStockFields(job, o, piece);
    sender.TraceSending(piece);
    SendOrder(job);
    const Answer answer = AnswerOf(rec, job, sender.WaitsForAnswer());
    if (answer == Answer::kAccepted) {
      ++tally.accepted;
      tally.out += piece;
      char number[100] = {};
      job->MoveFirst();
      if (job->MoveNext() && job->GetFieldValue(f::kOrderNumber, number, sizeof number, 0) && number[0])
        tally.numbers.emplace_back(number);
    } else if (answer == Answer::kRefused) {
      ++tally.refused;
      sender.Refused(job);
    } else {
      ++tally.unseen;
      tally.out += piece;
      tally.lost = piece;
      job->Release();
      break;
    }
    job->Release();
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
  void TraceNoJob(long long piece) const override { Trace(kTextPresetNoJob, piece); }
  void TraceSending(long long piece) const override {
    if (Tracing()) Trace(kTextPresetSending, piece);
  }
  bool WaitsForAnswer() const override { return ShouldWaitForAnswer(rec_); }
  void Refused(IKrJob* job) const override {
    const std::string text = ErrorText(job);
    const bool show = p_.bcftip || g_nFirstAccountKind == kAlwaysShowKind;
    if (show) ShowPlaceRefusal(rec_, text);
    NotePlaceRefusal(text, show);
  }

 private:
  void Trace(UINT id, long long piece) const {
    TraceMain(Format(GetResString(nullptr, id), p_.mdfs, p_.mdtype, DirectionWord(p_.bsflag), o_.code, o_.price,
                     piece));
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
  void TraceSending(long long piece) const override {
    if (Tracing()) TraceMain(Format(GetResString(nullptr, sending_), o_.code, o_.price, piece));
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

// The one order check, asked on the account's own client: the order goes
// with the account's shareholder code of the code's market, never a stored
// or a holding's one. The refusal's text, or empty when the order may go.
std::string CheckOrderOf(ClientInfo* rec, IKrClient* client, StockOrder* o) {
  OrderAsk ask;
  ask.code = o->code;
  ask.account = rec;
  ask.price = o->price;
  ask.checkPrice = false;  // judged below, once the code's decimals are known
  ask.client = client;
  OrderTarget target;
  OrderRefusal why = CheckOrder(rec->pPort, ask, &target);
  if (why == OrderRefusal::kNone) {
    // The engine works its price out from quotes and offsets, nothing typed:
    // it goes in the code's own decimals, and never at 0 or below.
    const double scale = std::pow(10.0, target.decimals);
    o->price = std::round(o->price * scale) / scale;
    if (!(o->price > 0)) why = OrderRefusal::kBadPrice;
  }
  if (why == OrderRefusal::kNone) {
    o->gddm = target.gddm;
    return {};
  }
  std::string text = OrderRefusalText(why, ask, target);
  if (Tracing() && FirstCheckRefusalToday(rec, o->code, text))
    TraceMain(Format("%s %s: %s", rec->szAccountId, o->code, text));
  return text;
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
  const std::string refusal = CheckOrderOf(rec, client.get(), &o);
  if (!refusal.empty()) {
    const bool show = preset->bcftip || g_nFirstAccountKind == kAlwaysShowKind;
    if (show) ShowPlaceRefusal(rec, Format("%s %s", o.code, refusal));
    NotePlaceRefusal(refusal, show);
    return kOrderNotPlaced;
  }
  const PresetSender sender(rec, *preset, o);
  const Tally tally = PlacePieces(rec, client.get(), o, preset->wtsl, sender);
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
  IKrJob* job = client->CreateJob(0, 0);
  if (!job) return kOrderNotPlaced;
  const YmdInfo& p = *preset;
  const int direction =
      p.nbjfs == kFuturesMarketOrder ? (p.bsflag == 0 ? kFuturesMarketBuy : kFuturesMarketSell) : p.bsflag;
  const ReverseMark mark = PresetReverseMark(p);
  job->SetFieldText(f::kAccountId, rec->szRequestAccount.c_str(), 0);
  job->SetFieldInt(f::kDirection, direction);
  job->SetFieldText(f::kGddm, Text(p.gddm).c_str(), 0);
  job->SetFieldText(f::kCode, Text(p.zqdm).c_str(), 0);
  job->SetFieldText(f::kName, Text(p.zqmc).c_str(), 0);
  job->SetFieldDouble(f::kPrice, static_cast<float>(price), p.xsflag);
  job->SetFieldInt(f::kAccountClass, p.zhlb);
  job->SetFieldInt(f::kQuantity, p.wtsl);
  job->SetFieldInt(f::kPriceType, p.wtfs);
  job->SetFieldText(f::kSeat, Text(p.xwdm).c_str(), 0);
  job->SetFieldInt(f::kOpenClose, p.kpflag);
  job->SetFieldInt(f::kHedge, p.btqbz);
  job->SetFieldInt(f::kCjsx, p.ncjsx);
  job->SetFieldInt(f::kQhFlag, 1);
  job->SetFieldInt(f::kOrderStatus, mark.wanted);
  job->SetFieldInt(f::kFillDate, mark.unlimited);
  job->SetFieldInt(f::kFswtNum, mark.count);
  job->SetFieldInt(f::kQhxsFlag, p.xsflag);
  job->SetFieldDouble(f::kZxbddw, static_cast<float>(p.zxbddw), p.xsflag);
  job->SetFieldInt(f::kQhscFlag, p.scflag);
  if (Tracing())
    TraceMain(Format(GetResString(nullptr, kTextPresetSending), p.mdfs, 0, DirectionWord(p.bsflag), Text(p.zqdm),
                     price, static_cast<long long>(p.wtsl)));
  SendOrder(job);
  const Answer answer = AnswerOf(rec, job, ShouldWaitForAnswer(rec));
  if (answer == Answer::kRefused) {
    const std::string text = ErrorText(job);
    const bool show = p.bcftip || g_nFirstAccountKind == kAlwaysShowKind;
    if (show) ShowPlaceRefusal(rec, text);
    NotePlaceRefusal(text, show);
  }
  job->Release();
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
  const std::string refusal = CheckOrderOf(rec, client.get(), &o);
  if (!refusal.empty()) {
    NotePlaceRefusal(refusal, false);
    return kOrderNotPlaced;
  }
  const CodeTracedSender sender(o, kTextZyzsNoJob, kTextZyzsSending, kTextZyzsRefused);
  Tally tally = PlacePieces(rec, client.get(), o, quantity, sender);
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
  const std::string refusal = CheckOrderOf(rec, client.get(), &o);
  if (!refusal.empty()) {
    ShowPlaceRefusal(rec, Format(Res(kTextReverseRefused), o.code, refusal));
    return;
  }
  const CodeTracedSender sender(o, kTextReverseNoJob, kTextReverseSending, 0);
  const Tally tally = PlacePieces(rec, client.get(), o, order->wtsl, sender);
  ClearNotedPlaceRefusal();  // no routine counts a reverse order's refusals
  if (tally.refused > 0) {
    const std::string text = Format(Res(kTextReverseRefused), o.code, sender.FirstRefusal());
    TraceMain(text);
    ShowPlaceRefusal(rec, text);
  }
  if (tally.unseen > 0) TellLost(rec, o.code, tally.lost);
}
