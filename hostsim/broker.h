// SimBroker: the simulated broker behind the trading clients: accounts with
// funds, shareholder codes per market class, holdings, orders and fills.
//
// Order entry (202) checks the account, the security, the shareholder code,
// the price limits, funds (buys) and sellable quantity (sells) and answers an
// order number or a refusal text. Resting limit orders fill, wholly or in
// parts, against the quote ladder when it crosses them (at entry and after
// every quote change), taking the ladder's volume: an order entered against
// the ladder trades at the ladder's prices, one resting when the quote comes
// to it at its own limit, as an exchange matches the earlier order. Today's buys are not
// sellable until the next trading day; the trading day follows the platform
// clock's local date (a later date settles T+1) or NextTradingDay() (the
// next weekday).
// A futures order (202 with field 321 = 1) names a listed contract, a
// direction (0 buy, 1 sell; 67 and 68 market buy and sell), open/close 513
// (0, 1, 2) and a quantity in lots; no margin or position is checked. It
// is kept with the account's orders and fills by price like a stock order,
// without touching cash or holdings; a market order takes what the ladder
// offers at once and its rest is cancelled.
// Orders and fills are numbered per account from 1, as brokers do: two
// accounts meet the same numbers. Cancel (200) takes back the unfilled part. The queries answer with the
// columns of answer_columns.cpp. The new query set (250, 252, 254, 256) can
// be switched off per account: it then answers "不支持".
//
// Threads: any thread; one lock guards every account. Lock order: the
// broker's lock, then the quotes' lock (quote listeners run without it).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/answer.h"
#include "hostsim/futures.h"
#include "hostsim/quotes.h"

namespace hostsim {

class EventLog;

struct ShareholderCode {
  int accountClass = 1;  // field-125 class
  std::string gddm;
  std::string seat;
};

struct SimHolding {
  std::string code;
  std::string name;
  int accountClass = 1;
  std::string gddm;
  std::string seat;
  long long quantity = 0;     // shares held, today's buys included
  long long settled = 0;      // shares that may be sold today (before frozen)
  long long frozenSell = 0;   // held by open sell orders
  long long boughtToday = 0;
  long long soldToday = 0;
  double cost = 0;            // average cost price
  long long Sellable() const { return settled - frozenSell; }
};

struct SimOrder {
  std::string number;
  std::string code;
  std::string name;
  int accountClass = 1;
  int market = 1;
  std::string gddm;
  std::string seat;
  int direction = 0;  // 0 buy, 1 sell
  double price = 0;
  int decimals = 2;
  long long quantity = 0;
  long long filled = 0;
  long long cancelled = 0;
  double filledAmount = 0;
  int date = 0;       // yyyymmdd
  std::string time;   // hhmmss
  long long entry = 0;  // broker-wide order of entry (time priority); the number is the account's
  bool futures = false;
  bool marketOrder = false;  // futures 67/68: crosses every level
  int openClose = 0;         // futures 513
  int hedge = 0;             // futures 514
  int priceKind = 0;         // 166
  bool Open() const { return filled + cancelled < quantity; }
  std::string Status() const;
};

struct SimFill {
  int sequence = 0;   // the account's; also the paging position of 256
  long long booked = 0;  // broker-wide order of the bookings
  std::string number;
  std::string orderNumber;
  std::string code;
  std::string name;
  int accountClass = 1;
  std::string gddm;
  int direction = 0;
  double price = 0;
  int decimals = 2;
  long long quantity = 0;
  int date = 0;
  std::string time;
};

// How the paging fill query (256) answers: from the position on (kPaged),
// only without a position (kFirstPageOnly: a query with a position gets no
// rows), or never with rows (kNoRows), as brokers that do not page do.
enum class FillPaging { kPaged, kFirstPageOnly, kNoRows };

struct SimAccount {
  std::string accountId;
  int kind = 1;
  double balance = 0;  // cash
  double frozen = 0;   // held by open buy orders
  std::vector<ShareholderCode> codes;
  std::vector<SimHolding> holdings;
  std::vector<SimOrder> orders;
  std::vector<SimFill> fills;
  // Cancellation rows (fill number "-1", price 0), one per accepted cancel on
  // the new query set; only its paging fill answer (256) carries them, in
  // position order with the fills.
  std::vector<SimFill> cancellations;
  bool newQuerySet = true;
  FillPaging fillPaging = FillPaging::kPaged;
  // The account's own numbering, as brokers keep it: two accounts show
  // the same order and fill numbers.
  long long nextOrder = 1;
  int nextFill = 1;
  double Available() const { return balance - frozen; }
};

// The day n trading days (weekdays) after a date, before it when n < 0, the
// date itself when n is 0; false when the clock cannot show it.
bool ShiftTradingDays(int year, int month, int day, int n, SYSTEMTIME* out);

class SimBroker {
 public:
  explicit SimBroker(SimQuotes& quotes);
  SimBroker(const SimBroker&) = delete;
  SimBroker& operator=(const SimBroker&) = delete;

  // ---- set-up (tests and scenarios) ----
  void AddAccount(const std::string& accountId, int kind, double funds, std::vector<ShareholderCode> codes);
  bool SetFunds(const std::string& accountId, double balance);
  // Holding of `quantity` shares of which `boughtToday` were bought today
  // (not sellable before the next trading day). The shareholder code is the
  // account's for the security's class.
  bool SetHolding(const std::string& accountId, const std::string& code, long long quantity, double cost,
                  long long boughtToday = 0);
  bool SetNewQuerySet(const std::string& accountId, bool supported);
  bool SetFillPaging(const std::string& accountId, FillPaging paging);
  void NextTradingDay();
  int TradingDay() const;

  // Where the broker tells its own events (orders accepted, fills, cancels);
  // null: nowhere. Set before the traffic starts; the log outlives it.
  void SetEventLog(EventLog* log) { log_ = log; }

  // Contracts, positions and available quantities of futures accounts.
  SimFutures& Futures() { return futures_; }
  const SimFutures& Futures() const { return futures_; }

  // Fills up to `shares` of a resting order at `price` now, whatever the
  // quote (as a counterparty off the ladder would); the fill booked, or
  // none when the order is unknown, closed or not a stock order, or shares
  // or price is not above 0.
  std::optional<SimFill> FillOrder(const std::string& accountId, const std::string& number, long long shares,
                                   double price);

  // ---- requests ----
  // Answers one request. `clientAccount` is the account of the client the
  // request was made on (used when field 121 is missing).
  SimAnswer Execute(WORD function, const SimRow& request, const std::string& clientAccount);

  // ---- for the tests ----
  std::optional<SimAccount> Account(const std::string& accountId) const;
  // Narrow reads that copy no order list (the scenario player asks them on
  // every order line).
  std::optional<std::string> ShareholderCodeOf(const std::string& accountId, int accountClass) const;
  std::optional<SimOrder> FindOrder(const std::string& accountId, const std::string& number) const;
  std::vector<std::string> AccountIds() const;

 private:
  SimAccount* Find(const std::string& id);
  const ShareholderCode* CodeFor(const SimAccount& a, int accountClass) const;
  SimHolding* HoldingOf(SimAccount& a, const std::string& code, const std::string& gddm);
  void SyncDayLocked();
  void SettleLocked();
  // incoming: the entry number of the order just entered, 0 on a quote change.
  void MatchLocked(const std::string& code, long long incoming);
  void FillLocked(SimAccount& a, SimOrder& o, double price, long long shares);
  void AddCancellationLocked(SimAccount& a, const SimOrder& o, long long shares);

  SimAnswer Order(SimAccount& a, const SimRow& r);
  SimAnswer FuturesOrder(SimAccount& a, const SimRow& r);
  SimAnswer EnterLocked(SimAccount& a, SimOrder o);
  SimAnswer Cancel(SimAccount& a, const SimRow& r);
  SimAnswer Funds(const SimAccount& a) const;
  SimAnswer Holdings(const SimAccount& a) const;
  SimAnswer Orders(const SimAccount& a) const;
  SimAnswer Fills(const SimAccount& a, bool paged, const std::string& position) const;
  SimAnswer OrderMarkets(const SimAccount& a) const;
  SimAnswer Shareholders(const SimAccount& a) const;
  SimAnswer MaxBuy(const SimAccount& a, const SimRow& r) const;
  SimAnswer QuoteOf(const std::string& code) const;
  SimAnswer Lookup(const std::string& code) const;
  SimAnswer StockList() const;

  // The open orders of one security in the order they fill: buys from the
  // highest price, sells from the lowest, each price by entry. Keys are
  // (price in 1/10000, entry), the buys' price negated. An entry may name
  // an order that has since closed (cancelled or filled); matching drops it.
  struct Resting {
    SimAccount* account;  // accounts_ nodes do not move
    size_t index;         // in account->orders, which only grows
  };
  struct Book {
    std::map<std::pair<long long, long long>, Resting> buys;
    std::map<std::pair<long long, long long>, Resting> sells;
  };
  void MatchSideLocked(const std::string& code, std::map<std::pair<long long, long long>, Resting>& side,
                       Quote& quote, long long incoming);

  void TellLocked(const std::string& text);

  SimQuotes& quotes_;
  SimFutures futures_;
  EventLog* log_ = nullptr;
  mutable std::mutex mu_;
  std::map<std::string, SimAccount> accounts_;  // guarded by mu_
  std::map<std::string, Book> books_;           // guarded by mu_
  int tradingDay_ = 0;                          // guarded by mu_
  long long nextEntry_ = 1;                     // guarded by mu_
  long long nextBooking_ = 1;                   // guarded by mu_
};

}  // namespace hostsim
