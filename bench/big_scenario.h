// The text of a big scenario for fyx-sim: a few stocks, accounts with
// funds and holdings that log in, many orders per account spread over the
// stocks and a few prices on both sides of the quote, then the quotes
// swinging up and down a few ticks while the clock advances. Some orders
// fill at once, some rest and fill as the quotes cross them, some never
// fill, so the add-in's workers see orders and fills change all along.
// The same arguments always give the same text.
#pragma once

#include "bench/scenario_bench.h"

#include <cstdio>
#include <string>

namespace fyxbench {

struct BigScenarioShape {
  int accounts = 20;
  int ordersPerAccount = 500;
  int minutes = 6;         // simulated trading time after the orders
  int quoteEverySeconds = 15;  // each stock's quote moves this often
};

inline std::string BigScenario(const BigScenarioShape& shape) {
  using bench_scenario::kStockCount;
  using bench_scenario::kStocks;
  using bench_scenario::Stock;
  const auto price = bench_scenario::Price;
  auto account = [](int a) { return std::to_string(30001 + a); };

  std::string s;
  s.reserve(static_cast<size_t>(shape.accounts) * shape.ordersPerAccount * 40 + 4096);
  s += "# generated: " + std::to_string(shape.accounts) + " accounts, " + std::to_string(shape.ordersPerAccount) +
       " orders each, " + std::to_string(shape.minutes) + " minutes\n";
  for (const Stock& st : kStocks)
    s += std::string("stock ") + st.code + " " + st.name + " " + price(st.lastCents) + " market=" + st.market + "\n";
  for (int a = 0; a < shape.accounts; ++a) {
    s += "account " + account(a) + " user=u" + account(a) + " funds=50000000\n";
    for (const Stock& st : kStocks) s += "holding " + account(a) + " " + st.code + " 1000000 " + price(st.lastCents - 50) + "\n";
  }
  for (int a = 0; a < shape.accounts; ++a) s += "login " + account(a) + "\n";
  s += "advance 2s\n";

  // Order j of account a: stock, side and distance from the quote all vary
  // with j, and the accounts take turns, so that each stock's book holds
  // every account's orders at every price. Offset -1 crosses the quote (it
  // fills at once while depth lasts); 0 to 4 ticks away rest until the
  // quote swings to them; 6 ticks away never fill.
  static const int kOffsets[] = {-1, 0, 1, 2, 3, 4, 6};
  for (int j = 0; j < shape.ordersPerAccount; ++j) {
    for (int a = 0; a < shape.accounts; ++a) {
      const int n = j * shape.accounts + a;
      const Stock& st = kStocks[n % kStockCount];
      const bool buy = (n / kStockCount) % 2 == 0;
      const int offset = kOffsets[(n / (2 * kStockCount)) % 7];
      // Buys below the quote (ask 1 = last + 1 tick), sells above it (bid 1 = last).
      const int cents = buy ? st.lastCents - offset : st.lastCents + 1 + offset;
      const int lots = 1 + n % 5;
      s += "order " + account(a) + (buy ? " buy " : " sell ") + st.code + " " + price(cents) + " " +
           std::to_string(lots * 100) + "\n";
    }
  }

  // The quotes swing five ticks either way, each stock a step in its own
  // phase, one step every quoteEverySeconds.
  static const int kSwing[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -4, -3, -2, -1};
  constexpr int kSwingSteps = sizeof kSwing / sizeof kSwing[0];
  const int steps = shape.minutes * 60 / shape.quoteEverySeconds;
  for (int t = 1; t <= steps; ++t) {
    for (int k = 0; k < kStockCount; ++k) {
      const Stock& st = kStocks[k];
      s += std::string("quote ") + st.code + " " + price(st.lastCents + kSwing[(t + 5 * k) % kSwingSteps]) + "\n";
    }
    s += "advance " + std::to_string(shape.quoteEverySeconds) + "s\n";
  }
  return s;
}

}  // namespace fyxbench
