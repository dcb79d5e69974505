// SimQuotes: the simulated market data: per security a five-level ladder on
// each side, last price, limits, name and market. A test or scenario sets and
// moves quotes; the broker matches resting orders against them and the
// quote answers (102) read them. Listeners (the broker) run after each
// change, on the thread that made it, outside the quotes' lock.
// Any thread may read or change quotes.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hostsim {

struct QuoteLevel {
  double price = 0;
  long long volume = 0;  // shares
};

struct Quote {
  std::string code;
  std::string name;
  int market = 1;        // market code: 0 Shenzhen, 1 Shanghai
  int accountClass = 1;  // field-125 class of the account that trades it
  int decimals = 2;
  // The host's unit kind of the security (IKrUser::LookupStock): below 0
  // shares in lots of 100, 0 or above counted in 张 (bonds, funds).
  int unitKind = -1;
  double tick = 0.01;
  double preClose = 0;
  double last = 0;
  double upLimit = 0;    // 0 = no limit
  double downLimit = 0;
  long long volume = 0;  // traded today
  QuoteLevel bid[5];     // bid[0] best
  QuoteLevel ask[5];     // ask[0] best
  std::string riskNotice;  // field 149 of the quote answer; "" = none
};

class SimQuotes {
 public:
  // Adds or replaces a security. Limits default to ±10% of preClose (or of
  // last when preClose is 0) when left 0.
  void Set(Quote q);
  // Moves the last price and rebuilds the ladder around it one tick apart
  // (bid 1 = last, ask 1 = last + tick), keeping the level volumes; a level
  // without volume gets `depth` shares.
  bool Move(const std::string& code, double last, long long depth = 10000);
  // Replaces the ladder levels given (price 0 leaves a level empty).
  bool SetBook(const std::string& code, const std::vector<QuoteLevel>& bids,
               const std::vector<QuoteLevel>& asks);
  // Takes `shares` at `price` from one side's level of that price (fills).
  void Consume(const std::string& code, bool fromAsks, double price, long long shares);

  std::optional<Quote> Get(const std::string& code) const;
  std::vector<Quote> All() const;

  using Listener = std::function<void(const std::string& code)>;
  void OnChange(Listener l);

 private:
  void Changed(const std::string& code);

  mutable std::mutex mu_;
  std::map<std::string, Quote> quotes_;  // guarded by mu_
  std::vector<Listener> listeners_;      // set up before use
};

}  // namespace hostsim
