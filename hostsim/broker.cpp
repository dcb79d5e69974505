#include "hostsim/broker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "host/host_codes.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/event_log.h"
#include "hostsim/request_text.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"

namespace hostsim {

namespace f = host::field;
namespace fn = host::fn;

namespace {

std::string Num(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Int(long long v) { return std::to_string(v); }


std::string NowText() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", st.wHour, st.wMinute, st.wSecond);
  return buf;
}

// The next weekday after a date.
int DayAfter(int yyyymmdd) {
  SYSTEMTIME st;
  if (!ShiftTradingDays(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100, 1, &st)) return yyyymmdd + 1;
  return fyx::DateNumber(st);
}

std::string Get(const SimRow& r, int field) {
  auto it = r.find(field);
  return it == r.end() ? std::string() : it->second;
}

bool IsNewSet(WORD function) {
  return function == fn::kFundsNew || function == fn::kHoldingsNew || function == fn::kOrdersNew ||
         function == fn::kFillsNew;
}

constexpr double kEps = 1e-9;

}  // namespace

bool ShiftTradingDays(int year, int month, int day, int n, SYSTEMTIME* out) {
  std::int64_t noon = fyx::LocalToCrtTime(year, month, day, 12, 0, 0);
  if (!fyx::CrtTimeToLocal(noon, out)) return false;
  const int step = n < 0 ? -86400 : 86400;
  for (int left = n < 0 ? -n : n; left > 0;) {
    noon += step;
    if (noon < 86400 || !fyx::CrtTimeToLocal(noon, out)) return false;
    if (out->wDayOfWeek != 0 && out->wDayOfWeek != 6) --left;
  }
  return true;
}

std::string SimOrder::Status() const {
  if (cancelled > 0) return filled > 0 ? "部撤" : "已撤";
  if (filled >= quantity) return "已成";
  if (filled > 0) return "部成";
  return "已报";
}

SimBroker::SimBroker(SimQuotes& quotes) : quotes_(quotes) {
  tradingDay_ = fyx::LocalDateNumber();
  quotes_.OnChange([this](const std::string& code) {
    std::lock_guard lk(mu_);
    SyncDayLocked();
    MatchLocked(code, 0);
  });
}

void SimBroker::AddAccount(const std::string& accountId, int kind, double funds,
                           std::vector<ShareholderCode> codes) {
  std::lock_guard lk(mu_);
  SimAccount& a = accounts_[accountId];
  a.accountId = accountId;
  a.kind = kind;
  a.balance = funds;
  a.codes = std::move(codes);
}

bool SimBroker::SetFunds(const std::string& accountId, double balance) {
  std::lock_guard lk(mu_);
  SimAccount* a = Find(accountId);
  if (!a) return false;
  a->balance = balance;
  return true;
}

bool SimBroker::SetHolding(const std::string& accountId, const std::string& code, long long quantity,
                           double cost, long long boughtToday) {
  std::lock_guard lk(mu_);
  SimAccount* a = Find(accountId);
  auto q = quotes_.Get(code);
  if (!a || !q) return false;
  const ShareholderCode* sc = CodeFor(*a, q->accountClass);
  std::string gddm = sc ? sc->gddm : "";
  SimHolding* h = HoldingOf(*a, code, gddm);
  if (!h) {
    a->holdings.push_back({});
    h = &a->holdings.back();
    h->code = code;
    h->gddm = gddm;
  }
  h->name = q->name;
  h->accountClass = q->accountClass;
  h->seat = sc ? sc->seat : "";
  h->quantity = quantity;
  h->boughtToday = std::min(boughtToday, quantity);
  h->settled = quantity - h->boughtToday;
  h->frozenSell = 0;
  h->soldToday = 0;
  h->cost = cost;
  return true;
}

bool SimBroker::SetNewQuerySet(const std::string& accountId, bool supported) {
  std::lock_guard lk(mu_);
  SimAccount* a = Find(accountId);
  if (!a) return false;
  a->newQuerySet = supported;
  return true;
}

bool SimBroker::SetFillPaging(const std::string& accountId, FillPaging paging) {
  std::lock_guard lk(mu_);
  SimAccount* a = Find(accountId);
  if (!a) return false;
  a->fillPaging = paging;
  return true;
}

void SimBroker::NextTradingDay() {
  std::lock_guard lk(mu_);
  tradingDay_ = DayAfter(tradingDay_);
  SettleLocked();
}

int SimBroker::TradingDay() const {
  std::lock_guard lk(mu_);
  return tradingDay_;
}

std::optional<SimAccount> SimBroker::Account(const std::string& accountId) const {
  std::lock_guard lk(mu_);
  auto it = accounts_.find(accountId);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> SimBroker::ShareholderCodeOf(const std::string& accountId, int accountClass) const {
  std::lock_guard lk(mu_);
  auto it = accounts_.find(accountId);
  if (it == accounts_.end()) return std::nullopt;
  const ShareholderCode* code = CodeFor(it->second, accountClass);
  return code ? std::optional<std::string>(code->gddm) : std::string();
}

std::optional<SimOrder> SimBroker::FindOrder(const std::string& accountId, const std::string& number) const {
  std::lock_guard lk(mu_);
  auto it = accounts_.find(accountId);
  if (it == accounts_.end()) return std::nullopt;
  for (const SimOrder& o : it->second.orders)
    if (o.number == number) return o;
  return std::nullopt;
}

std::optional<SimFill> SimBroker::FillOrder(const std::string& accountId, const std::string& number,
                                            long long shares, double price) {
  std::lock_guard lk(mu_);
  SimAccount* a = Find(accountId);
  if (!a || shares <= 0 || !(price > 0)) return std::nullopt;
  for (SimOrder& o : a->orders) {
    if (o.number != number) continue;
    if (!o.Open() || o.futures) return std::nullopt;
    if (o.direction == 0 ? price > o.price + kEps : price < o.price - kEps) return std::nullopt;  // beyond its limit
    FillLocked(*a, o, price, std::min(shares, o.quantity - o.filled - o.cancelled));
    return a->fills.back();
  }
  return std::nullopt;
}

std::vector<std::string> SimBroker::AccountIds() const {
  std::lock_guard lk(mu_);
  std::vector<std::string> ids;
  for (auto& [id, a] : accounts_) ids.push_back(id);
  return ids;
}

SimAccount* SimBroker::Find(const std::string& id) {
  auto it = accounts_.find(id);
  return it == accounts_.end() ? nullptr : &it->second;
}

const ShareholderCode* SimBroker::CodeFor(const SimAccount& a, int accountClass) const {
  for (const auto& c : a.codes)
    if (c.accountClass == accountClass) return &c;
  return nullptr;
}

SimHolding* SimBroker::HoldingOf(SimAccount& a, const std::string& code, const std::string& gddm) {
  for (auto& h : a.holdings)
    if (h.code == code && (gddm.empty() || h.gddm == gddm)) return &h;
  return nullptr;
}

void SimBroker::SyncDayLocked() {
  int today = fyx::LocalDateNumber();
  if (today <= tradingDay_) return;
  tradingDay_ = today;
  SettleLocked();
}

// A new trading day: yesterday's buys become sellable, open orders expire.
void SimBroker::SettleLocked() {
  books_.clear();
  for (auto& [id, a] : accounts_) {
    for (auto& o : a.orders)
      if (o.Open()) o.cancelled = o.quantity - o.filled;
    a.frozen = 0;
    for (auto& h : a.holdings) {
      h.settled = h.quantity;
      h.frozenSell = 0;
      h.boughtToday = 0;
      h.soldToday = 0;
    }
    std::erase_if(a.holdings, [](const SimHolding& h) { return h.quantity == 0; });
  }
}

// The event log's lock is a leaf: it may be taken under the broker's.
void SimBroker::TellLocked(const std::string& text) {
  if (log_) log_->Append(EventKind::kBroker, "broker: " + text);
}

void SimBroker::FillLocked(SimAccount& a, SimOrder& o, double price, long long shares) {
  o.filled += shares;
  TellLocked(Format("order %s on %s filled: %s %s %I64d at %s (%I64d of %I64d)", o.number, a.accountId,
                    o.direction ? "sell" : "buy", o.code, shares, PriceText(price, o.decimals), o.filled,
                    o.quantity));
  o.filledAmount += price * shares;
  SimFill fill;
  fill.sequence = a.nextFill++;
  fill.booked = nextBooking_++;
  fill.number = Int(fill.sequence);
  fill.orderNumber = o.number;
  fill.code = o.code;
  fill.name = o.name;
  fill.accountClass = o.accountClass;
  fill.gddm = o.gddm;
  fill.direction = o.direction;
  fill.price = price;
  fill.decimals = o.decimals;
  fill.quantity = shares;
  fill.date = tradingDay_;
  fill.time = NowText();
  a.fills.push_back(fill);
  if (o.futures) return;  // no margin or positions are kept

  SimHolding* h = HoldingOf(a, o.code, o.gddm);
  if (o.direction == 0) {
    a.frozen -= o.price * shares;
    a.balance -= price * shares;
    if (!h) {
      a.holdings.push_back({});
      h = &a.holdings.back();
      h->code = o.code;
      h->name = o.name;
      h->accountClass = o.accountClass;
      h->gddm = o.gddm;
      h->seat = o.seat;
    }
    double costTotal = h->cost * h->quantity + price * shares;
    h->quantity += shares;
    h->boughtToday += shares;
    h->cost = h->quantity ? costTotal / h->quantity : 0;
  } else {
    a.balance += price * shares;
    if (h) {
      h->quantity -= shares;
      h->settled -= shares;
      h->frozenSell -= shares;
      h->soldToday += shares;
    }
  }
  if (a.frozen < kEps) a.frozen = std::max(0.0, a.frozen);
}

void SimBroker::MatchLocked(const std::string& code, long long incoming) {
  auto book = books_.find(code);
  if (book == books_.end()) return;
  auto quote = quotes_.Get(code);
  if (!quote) return;
  // The two sides take from different ladders, so their relative order is
  // free.
  MatchSideLocked(code, book->second.buys, *quote, incoming);
  MatchSideLocked(code, book->second.sells, *quote, incoming);
}

void SimBroker::MatchSideLocked(const std::string& code, std::map<std::pair<long long, long long>, Resting>& side,
                                Quote& quote, long long incoming) {
  for (auto it = side.begin(); it != side.end();) {
    SimOrder& o = it->second.account->orders[it->second.index];
    if (!o.Open()) {
      it = side.erase(it);
      continue;
    }
    QuoteLevel* levels = o.direction == 0 ? quote.ask : quote.bid;
    bool crossed = false;
    for (int i = 0; i < 5 && o.Open(); ++i) {
      QuoteLevel& lv = levels[i];
      if (lv.price <= 0 || lv.volume <= 0) continue;
      bool crosses = o.marketOrder || (o.direction == 0 ? lv.price <= o.price + kEps : lv.price >= o.price - kEps);
      if (!crosses) continue;
      crossed = true;
      long long take = std::min(lv.volume, o.quantity - o.filled - o.cancelled);
      lv.volume -= take;
      quotes_.Consume(code, o.direction == 0, lv.price, take);
      // The order that came in takes the quote's price; one that was resting
      // when the quote came to it trades at its own limit, as the earlier order.
      const bool atOwn = !o.marketOrder && o.entry != incoming;
      FillLocked(*it->second.account, o, atOwn ? o.price : lv.price, take);
    }
    // What follows is priced worse: it crosses no level this one did not.
    if (!crossed) return;
    it = o.Open() ? std::next(it) : side.erase(it);
  }
}

SimAnswer SimBroker::Execute(WORD function, const SimRow& request, const std::string& clientAccount) {
  std::lock_guard lk(mu_);
  SyncDayLocked();
  std::string id = Get(request, f::kAccountId);
  if (id.empty()) id = clientAccount;
  switch (function) {
    case fn::kQuote: return QuoteOf(Get(request, f::kCode));
    case fn::kSecurityLookup: return Lookup(Get(request, f::kCode));
    case fn::kStockList: return StockList();
    default: break;
  }
  SimAccount* a = Find(id);
  if (!a) return SimAnswer::Fail("资金帐号不存在");
  if (IsNewSet(function) && !a->newQuerySet) return SimAnswer::Fail(host::kErrNotSupported);
  switch (function) {
    case fn::kOrder: return Order(*a, request);
    case fn::kCancel: return Cancel(*a, request);
    case fn::kFunds:
    case fn::kFundsNew: return Funds(*a);
    case fn::kHoldings:
    case fn::kHoldingsNew: return Holdings(*a);
    case fn::kOrders:
    case fn::kOrdersNew: return Orders(*a);
    case fn::kFills: return Fills(*a, false, "");
    case fn::kFillsNew: return Fills(*a, true, Get(request, f::kFillPosition));
    case fn::kOrderMarkets:
    case fn::kOrderMarketsExt: return OrderMarkets(*a);
    case fn::kShareholderCodes: return Shareholders(*a);
    case fn::kMaxQuantity:
      if (IsFuturesQuantityRequest(request)) return futures_.Available(a->accountId);
      return MaxBuy(*a, request);
    case fn::kFuturesPositions: return futures_.Positions(a->accountId, 0);
    default: return SimAnswer::Fail("功能号不支持", -1, host::kErrCodeNotSupported);
  }
}

SimAnswer SimBroker::Order(SimAccount& a, const SimRow& r) {
  if (Get(r, f::kQhFlag) == "1") return FuturesOrder(a, r);
  std::string code = Get(r, f::kCode);
  auto q = quotes_.Get(code);
  if (!q) return SimAnswer::Fail("证券代码不存在");
  std::string dirText = Get(r, f::kDirection);
  if (dirText != "0" && dirText != "1") return SimAnswer::Fail("买卖方向错误");
  int direction = std::atoi(dirText.c_str());
  long long quantity = std::atoll(Get(r, f::kQuantity).c_str());
  double price = std::atof(Get(r, f::kPrice).c_str());
  if (quantity <= 0 || (direction == 0 && quantity % 100 != 0)) return SimAnswer::Fail("委托数量错误");
  if (price <= 0) return SimAnswer::Fail("委托价格错误");
  if ((q->upLimit > 0 && price > q->upLimit + kEps) || (q->downLimit > 0 && price < q->downLimit - kEps))
    return SimAnswer::Fail("委托价格超出涨跌停限制");
  const ShareholderCode* sc = CodeFor(a, q->accountClass);
  std::string gddm = Get(r, f::kGddm);
  if (!sc || (!gddm.empty() && gddm != sc->gddm)) return SimAnswer::Fail("股东代码错误");

  if (direction == 0) {
    if (price * quantity > a.Available() + kEps) return SimAnswer::Fail("可用资金不足");
    a.frozen += price * quantity;
  } else {
    SimHolding* h = HoldingOf(a, code, sc->gddm);
    if (!h || h->Sellable() < quantity) return SimAnswer::Fail("可卖股份不足");
    h->frozenSell += quantity;
  }
  SimOrder o;
  o.code = code;
  o.name = q->name;
  o.accountClass = q->accountClass;
  o.market = q->market;
  o.gddm = sc->gddm;
  o.seat = sc->seat;
  o.direction = direction;
  o.price = price;
  o.decimals = q->decimals;
  o.quantity = quantity;
  return EnterLocked(a, std::move(o));
}

SimAnswer SimBroker::FuturesOrder(SimAccount& a, const SimRow& r) {
  std::string code = Get(r, f::kCode);
  auto q = quotes_.Get(code);
  if (!q) return SimAnswer::Fail("合约代码不存在");
  const std::string dirText = Get(r, f::kDirection);
  int direction = 0;
  bool market = false;
  if (dirText == "0" || dirText == "1") {
    direction = std::atoi(dirText.c_str());
  } else if (dirText == "67" || dirText == "68") {
    direction = dirText == "67" ? 0 : 1;
    market = true;
  } else {
    return SimAnswer::Fail("买卖方向错误");
  }
  const std::string openClose = Get(r, f::kOpenClose);
  if (!openClose.empty() && openClose != "0" && openClose != "1" && openClose != "2")
    return SimAnswer::Fail("开平标志错误");
  long long quantity = std::atoll(Get(r, f::kQuantity).c_str());
  if (quantity <= 0) return SimAnswer::Fail("委托数量错误");
  double price = std::atof(Get(r, f::kPrice).c_str());
  if (!market) {
    if (price <= 0) return SimAnswer::Fail("委托价格错误");
    if ((q->upLimit > 0 && price > q->upLimit + kEps) || (q->downLimit > 0 && price < q->downLimit - kEps))
      return SimAnswer::Fail("委托价格超出涨跌停限制");
  }
  SimOrder o;
  o.futures = true;
  o.marketOrder = market;
  o.openClose = std::atoi(openClose.c_str());
  o.hedge = std::atoi(Get(r, f::kHedge).c_str());
  o.priceKind = std::atoi(Get(r, f::kPriceType).c_str());
  o.code = code;
  o.name = q->name;
  // The exchange and the trading code as the order names them.
  o.accountClass = std::atoi(Get(r, f::kAccountClass).c_str());
  o.market = q->market;
  o.gddm = Get(r, f::kGddm);
  o.seat = Get(r, f::kSeat);
  o.direction = direction;
  o.price = market ? 0 : price;
  o.decimals = q->decimals;
  o.quantity = quantity;
  return EnterLocked(a, std::move(o));
}

SimAnswer SimBroker::EnterLocked(SimAccount& a, SimOrder o) {
  o.entry = nextEntry_++;
  o.number = Int(a.nextOrder++);
  o.date = tradingDay_;
  o.time = NowText();
  const std::string code = o.code;
  const int direction = o.direction;
  // A market order goes first on its side.
  const long long ticks = o.marketOrder ? (direction == 0 ? LLONG_MAX : 0) : std::llround(o.price * 10000);
  TellLocked(Format("order %s on %s accepted: %s %s %I64d at %s", o.number, a.accountId, direction ? "sell" : "buy",
                    code, o.quantity, o.marketOrder ? std::string("market") : PriceText(o.price, o.decimals)));
  a.orders.push_back(std::move(o));
  const size_t index = a.orders.size() - 1;
  Book& book = books_[code];
  (direction == 0 ? book.buys : book.sells)
      .emplace(std::make_pair(direction == 0 ? -ticks : ticks, a.orders[index].entry), Resting{&a, index});
  MatchLocked(code, a.orders[index].entry);
  SimOrder& entered = a.orders[index];
  if (entered.marketOrder && entered.Open()) entered.cancelled = entered.quantity - entered.filled - entered.cancelled;

  SimAnswer ans;
  ans.rows.push_back({{f::kOrderNumber, entered.number}, {f::kOrderDateText, Int(entered.date)}});
  return ans;
}

// The fill answer's row of a cancel: fill number "-1", price and amount 0,
// the cancelled shares, at the next paging position.
void SimBroker::AddCancellationLocked(SimAccount& a, const SimOrder& o, long long shares) {
  SimFill row;
  row.sequence = a.nextFill++;
  row.booked = nextBooking_++;
  row.number = "-1";
  row.orderNumber = o.number;
  row.code = o.code;
  row.name = o.name;
  row.accountClass = o.accountClass;
  row.gddm = o.gddm;
  row.direction = o.direction;
  row.decimals = o.decimals;
  row.quantity = shares;
  row.date = tradingDay_;
  row.time = NowText();
  a.cancellations.push_back(row);
}

SimAnswer SimBroker::Cancel(SimAccount& a, const SimRow& r) {
  std::string number = Get(r, f::kOrderNumber);
  for (auto& o : a.orders) {
    if (o.number != number) continue;
    if (!o.Open()) {
      TellLocked(Format("cancel of order %s on %s refused: filled or cancelled already", number, a.accountId));
      return SimAnswer::Fail("该委托已成交或已撤单,不能撤单");
    }
    long long rest = o.quantity - o.filled - o.cancelled;
    o.cancelled += rest;
    TellLocked(Format("cancel of order %s on %s done: %I64d of %s %s taken back", number, a.accountId, rest,
                      o.direction ? "sell" : "buy", o.code));
    if (a.newQuerySet) AddCancellationLocked(a, o, rest);
    if (o.futures) {
      // nothing was frozen
    } else if (o.direction == 0) {
      a.frozen = std::max(0.0, a.frozen - o.price * rest);
    } else if (SimHolding* h = HoldingOf(a, o.code, o.gddm)) {
      h->frozenSell -= rest;
    }
    SimAnswer ans;
    ans.rows.push_back({{f::kOrderNumber, o.number}});
    return ans;
  }
  TellLocked(Format("cancel of order %s on %s refused: no such order", number, a.accountId));
  return SimAnswer::Fail("委托编号不存在");
}

SimAnswer SimBroker::Funds(const SimAccount& a) const {
  double value = 0;
  for (const auto& h : a.holdings) {
    auto q = quotes_.Get(h.code);
    value += h.quantity * (q ? q->last : h.cost);
  }
  SimAnswer ans;
  ans.rows.push_back({{f::kAccountId, a.accountId},
                      {f::kCurrency, "0"},
                      {f::kBalance, Num(a.balance, 2)},
                      {f::kAvailable, Num(a.Available(), 2)},
                      {f::kFunds280, Num(a.frozen, 2)},
                      // Assets besides money and shares, which the account
                      // has none of: the balance already holds what can be
                      // drawn, and a total computed from the funds row adds
                      // this field to the balance.
                      {f::kFunds161, "0.00"},
                      {f::kMarketValue, Num(value, 2)},
                      {f::kTotalAssets, Num(a.balance + value, 2)},
                      {f::kFundsUse205, "0"},
                      {f::kQueryMode, "0"}});
  return ans;
}

SimAnswer SimBroker::Holdings(const SimAccount& a) const {
  SimAnswer ans;
  for (const auto& h : a.holdings) {
    auto q = quotes_.Get(h.code);
    int d = q ? q->decimals : 2;
    double last = q ? q->last : h.cost;
    double pl = (last - h.cost) * h.quantity;
    double ratio = h.cost > 0 ? (last - h.cost) / h.cost * 100 : 0;
    ans.rows.push_back({{f::kCode, h.code},
                        {f::kName, h.name},
                        {f::kHoldingQuantity, Int(h.quantity)},
                        {f::kSellable, Int(h.Sellable())},
                        {f::kCostPrice, Num(h.cost, 3)},
                        {f::kLastPrice, Num(last, d)},
                        {f::kFloatingPl, Num(pl, 2)},
                        {f::kMarketValue, Num(last * h.quantity, 2)},
                        {f::kProfitRatio, Num(ratio, 2)},
                        {f::kBoughtToday, Int(h.boughtToday)},
                        {f::kSoldToday, Int(h.soldToday)},
                        {f::kGddm, h.gddm},
                        {f::kAccountClass, Int(h.accountClass)},
                        {f::kSeat, h.seat},
                        {f::kAccountId, a.accountId},
                        {f::kHoldingKind213, "0"}});
  }
  return ans;
}

SimAnswer SimBroker::Orders(const SimAccount& a) const {
  SimAnswer ans;
  for (const auto& o : a.orders) {
    double avg = o.filled ? o.filledAmount / o.filled : 0;
    ans.rows.push_back({{f::kOrderDate, Int(o.date)},
                        {f::kOrderTime, o.time},
                        {f::kOrderNumber, o.number},
                        {f::kCode, o.code},
                        {f::kName, o.name},
                        {f::kDirection, Int(o.direction)},
                        {f::kPrice, Num(o.price, o.decimals)},
                        {f::kQuantity, Int(o.quantity)},
                        {f::kFilledQuantity, Int(o.filled)},
                        {f::kFillPrice, Num(avg, 3)},
                        {f::kCancelledQuantity, Int(o.cancelled)},
                        {f::kOrderStatus, o.Status()},
                        {f::kRemark, o.Status()},
                        {f::kCancelText, o.cancelled > 0 ? "撤" : ""},
                        // Ended without filling in full (cancelled); a filled
                        // order shows by its filled quantity alone.
                        {f::kFinished, o.cancelled > 0 ? "1" : "0"},
                        {f::kFinished168, o.Open() ? "1" : "0"},
                        {f::kGddm, o.gddm},
                        {f::kAccountClass, Int(o.accountClass)},
                        {f::kMarketFlag, Int(o.market)},
                        {f::kSeat, o.seat},
                        {f::kXtzxh, o.number},
                        {f::kPriceType, Int(o.priceKind)},
                        {f::kOpenClose, Int(o.openClose)},
                        {f::kOrderDate1227, Int(o.date)},
                        {f::kAccountId, a.accountId}});
  }
  return ans;
}

SimAnswer SimBroker::Fills(const SimAccount& a, bool paged, const std::string& position) const {
  int from = position.empty() ? 0 : std::atoi(position.c_str());
  SimAnswer ans;
  if (paged && a.fillPaging == FillPaging::kNoRows) return ans;
  if (paged && a.fillPaging == FillPaging::kFirstPageOnly && !position.empty()) return ans;
  std::vector<const SimFill*> rows;
  for (const auto& fl : a.fills) rows.push_back(&fl);
  if (paged) {
    for (const auto& c : a.cancellations) rows.push_back(&c);
    std::sort(rows.begin(), rows.end(), [](const SimFill* x, const SimFill* y) { return x->sequence < y->sequence; });
  }
  for (const SimFill* p : rows) {
    const SimFill& fl = *p;
    if (fl.date != tradingDay_ || fl.sequence < from) continue;
    const bool cancellation = fl.number == "-1";
    SimRow row = {{f::kFillDate, Int(fl.date)},
                  {f::kFillTime, fl.time},
                  {f::kOrderNumber, fl.orderNumber},
                  {f::kFillNumber, fl.number},
                  {f::kCode, fl.code},
                  {f::kName, fl.name},
                  {f::kDirection, Int(fl.direction)},
                  {f::kFilledQuantity, Int(fl.quantity)},
                  {f::kFillPrice, Num(fl.price, fl.decimals)},
                  {f::kFillAmount, Num(fl.price * fl.quantity, 2)},
                  {f::kRemark, cancellation ? "撤单" : "成交"},
                  {f::kGddm, fl.gddm},
                  {f::kAccountClass, Int(fl.accountClass)},
                  {f::kAccountId, a.accountId}};
    if (paged) row[f::kFillPosition] = Int(fl.sequence);
    ans.rows.push_back(std::move(row));
  }
  return ans;
}

SimAnswer SimBroker::OrderMarkets(const SimAccount& a) const {
  SimAnswer ans;
  for (const auto& o : a.orders)
    ans.rows.push_back({{f::kMarketFlag, Int(o.market)}, {f::kOrderNumber, o.number}, {f::kAccountId, a.accountId}});
  return ans;
}

SimAnswer SimBroker::Shareholders(const SimAccount& a) const {
  SimAnswer ans;
  for (const auto& c : a.codes)
    ans.rows.push_back({{f::kAccountClass, Int(c.accountClass)},
                        {f::kGddm, c.gddm},
                        {f::kSeat, c.seat},
                        {f::kAccountId, a.accountId}});
  return ans;
}

SimAnswer SimBroker::MaxBuy(const SimAccount& a, const SimRow& r) const {
  double price = std::atof(Get(r, f::kLastPrice).c_str());
  if (price <= 0) {
    auto q = quotes_.Get(Get(r, f::kCode));
    if (!q) return SimAnswer::Fail("证券代码不存在");
    price = q->last;
  }
  long long lots = price > 0 ? static_cast<long long>(std::floor(a.Available() / price / 100 + kEps)) : 0;
  SimAnswer ans;
  ans.rows.push_back({{f::kSellable, Int(std::max(0LL, lots) * 100)}});
  return ans;
}

SimAnswer SimBroker::QuoteOf(const std::string& code) const {
  auto q = quotes_.Get(code);
  if (!q) return SimAnswer::Fail("证券代码不存在");
  int d = q->decimals;
  SimRow row = {{f::kCode, q->code},
                {f::kName, q->name},
                {f::kReferencePrice, Num(q->preClose, d)},
                {f::kSecondHostPrice, Num(q->preClose, d)},
                {f::kQuote942, Num(q->upLimit, d)},
                {f::kQuote943, Num(q->downLimit, d)},
                {f::kQuoteStamp, NowText()},
                {f::kLastPrice, Num(q->last, d)},
                {f::kRiskNotice, q->riskNotice}};
  for (int i = 0; i < 5; ++i) {
    row[f::kBidPrice1 + i] = Num(q->bid[i].price, d);
    row[f::kBidVolume1 + i] = Int(q->bid[i].volume / 100);
    row[f::kAskPrice1 + i] = Num(q->ask[i].price, d);
    row[f::kAskVolume1 + i] = Int(q->ask[i].volume / 100);
  }
  SimAnswer ans;
  ans.rows.push_back(std::move(row));
  return ans;
}

SimAnswer SimBroker::Lookup(const std::string& code) const {
  auto q = quotes_.Get(code);
  SimAnswer ans;
  ans.rows.push_back({{f::kCode, code}, {f::kName, q ? q->name : ""}});
  return ans;
}

SimAnswer SimBroker::StockList() const {
  SimAnswer ans;
  for (const auto& q : quotes_.All()) {
    if (futures_.Contract(q.code)) continue;  // listed below, as the contract list gives them
    ans.rows.push_back({{f::kCode, q.code},
                        {f::kName, q.name},
                        {f::kMarketFlag, Int(q.market)},
                        {f::kPriceTick, Num(q.tick, 3)},
                        {f::kInt542, "100"}});
  }
  for (SimRow& row : futures_.ContractRows()) ans.rows.push_back(std::move(row));
  return ans;
}

}  // namespace hostsim
