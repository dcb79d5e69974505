// The text of a trading day for fyx-sim: accounts with funds and holdings
// log in at the opening and enter their orders over the stocks (a few
// cross the quote and fill at once, most rest, some of those fill as the
// quotes swing), the quotes swing through the morning, the accounts log out
// and in again in turn before the lunch break and after it, the afternoon
// runs to the close at 15:00, then the evening, the night (`nextday`) and
// the next morning. An `echo phase NAME` line marks where each phase
// starts, so that a reader of the host's history can cut it by the clock.
// The same arguments always give the same text.
#pragma once

#include "bench/scenario_bench.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fyxbench {

struct TradingDayShape {
  int accounts = 5;
  int ordersPerAccount = 50;
  int quoteEverySeconds = 60;  // each stock's quote moves this often while trading
};

// The phases of the day, in order, with their simulated length in minutes
// (the night is a jump of the clock and has none of its own).
struct TradingDayPhase {
  const char* name;
  int minutes;
  bool trading;  // quotes move
};
inline const std::vector<TradingDayPhase>& TradingDayPhases() {
  static const std::vector<TradingDayPhase> phases = {
      {"morning", 120, true},  {"lunch", 90, false},   {"afternoon", 120, true},
      {"evening", 120, false}, {"next-morning", 60, true},
  };
  return phases;
}

inline std::string TradingDayAccount(int a) { return std::to_string(40001 + a); }

inline std::string TradingDayScenario(const TradingDayShape& shape) {
  using bench_scenario::kStockCount;
  using bench_scenario::kStocks;
  using bench_scenario::Stock;
  const auto price = bench_scenario::Price;
  const auto account = TradingDayAccount;

  std::string s;
  s.reserve(static_cast<size_t>(shape.accounts) * shape.ordersPerAccount * 40 + 8192);
  s += "# generated: a trading day of " + std::to_string(shape.accounts) + " accounts, " +
       std::to_string(shape.ordersPerAccount) + " orders each\n";
  for (const Stock& st : kStocks)
    s += std::string("stock ") + st.code + " " + st.name + " " + price(st.lastCents) + " market=" + st.market + "\n";
  for (int a = 0; a < shape.accounts; ++a) {
    s += "account " + account(a) + " user=u" + account(a) + " funds=50000000\n";
    for (const Stock& st : kStocks) s += "holding " + account(a) + " " + st.code + " 1000000 " + price(st.lastCents - 50) + "\n";
  }
  // The remote-order sync on, so that its queries are counted too.
  s += "profile system ROOT/SysSet/FYX@basyncwt=YES\n";
  s += "echo phase morning\n";
  for (int a = 0; a < shape.accounts; ++a) s += "login " + account(a) + "\n";
  s += "advance 2s\n";

  // Order j of account a: stock, side and distance from the quote vary with
  // j. Offset -1 crosses the quote and fills at once; 0 to 3 ticks away
  // rest until the quotes swing to them; 6 and 9 ticks away rest all day.
  static const int kOffsets[] = {-1, 0, 1, 2, 3, 6, 9, 6, 9, 9};
  constexpr int kOffsetCount = sizeof kOffsets / sizeof kOffsets[0];
  for (int j = 0; j < shape.ordersPerAccount; ++j) {
    for (int a = 0; a < shape.accounts; ++a) {
      const int n = j * shape.accounts + a;
      const Stock& st = kStocks[n % kStockCount];
      const bool buy = (n / kStockCount) % 2 == 0;
      const int offset = kOffsets[(n / (2 * kStockCount)) % kOffsetCount];
      const int cents = buy ? st.lastCents - offset : st.lastCents + 1 + offset;
      s += "order " + account(a) + (buy ? " buy " : " sell ") + st.code + " " + price(cents) + " " +
           std::to_string(100 * (1 + n % 3)) + "\n";
    }
  }

  // While trading, the quotes swing three ticks either way, each stock in
  // its own phase; otherwise the clock only advances.
  static const int kSwing[] = {0, 1, 2, 3, 2, 1, 0, -1, -2, -3, -2, -1};
  constexpr int kSwingSteps = sizeof kSwing / sizeof kSwing[0];
  int step = 0;
  auto trade = [&](int minutes) {
    const int steps = minutes * 60 / shape.quoteEverySeconds;
    for (int t = 0; t < steps; ++t, ++step) {
      for (int k = 0; k < kStockCount; ++k)
        s += std::string("quote ") + kStocks[k].code + " " +
             price(kStocks[k].lastCents + kSwing[(step + 3 * k) % kSwingSteps]) + "\n";
      s += "advance " + std::to_string(shape.quoteEverySeconds) + "s\n";
    }
  };
  // Each account logs out and in again, one a minute, during `minutes`.
  auto relogins = [&](int minutes) {
    int left = minutes;
    for (int a = 0; a < shape.accounts && left > 0; ++a, --left) {
      s += "logout " + account(a) + "\nadvance 30s\nlogin " + account(a) + "\nadvance 30s\n";
    }
    return left;
  };

  for (const TradingDayPhase& p : TradingDayPhases()) {
    if (std::string(p.name) == "next-morning") s += "nextday\n";
    if (std::string(p.name) != "morning") s += std::string("echo phase ") + p.name + "\n";
    int minutes = p.minutes;
    if (std::string(p.name) == "lunch" || std::string(p.name) == "afternoon") {
      // The re-logins come at the start of the lunch break and of the afternoon.
      minutes = relogins(minutes);
    }
    if (p.trading) {
      trade(minutes);
    } else {
      s += "advance " + std::to_string(minutes) + "m\n";
    }
  }
  s += "echo phase end\n";
  return s;
}

}  // namespace fyxbench
