// A seeded trading day (or two) for the scenario player: accounts of every
// kind the windows treat apart, the three panels and the pre-filled view
// open, presets and take-profit/stop-loss rules armed, then random steps
// (quote swings, clicks and keys, cancels, dropped, delayed and refused
// requests, logouts, the host's lock, the next day) and a quiet tail in
// which new requests are answered, lost answers stay lost and every
// bounded wait passes.
//
// The same seed gives the same text on every machine: the steps are drawn
// from std::mt19937's output (fixed by the standard), never from a
// library's distribution.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace chaos {

// What the day set up, for the audit to judge the broker's orders by.
struct Security {
  std::string code;
  int accountClass = 1;  // 1 Shanghai A, 0 Shenzhen A
  int decimals = 2;
};

struct Armed {  // a preset or a rule, as stored before the logins
  std::string account;
  std::string code;
  int direction = 0;       // 0 buy, 1 sell
  long long quantity = 0;  // a rule: the holding it guards
};

struct Day {
  std::uint32_t seed = 0;
  std::string text;  // the scenario
  std::map<std::string, Security> securities;
  // account -> its shareholder codes by account class
  std::map<std::string, std::map<int, std::string>> shareholderCodes;
  std::vector<Armed> presets;
  std::vector<Armed> rules;
  // codes only the trigger engine orders; codes only the trader orders
  std::set<std::string> engineCodes;
  std::set<std::string> traderCodes;
  long long largestTyped = 0;  // the largest quantity a step types (or a fixed size)
  std::map<std::pair<std::string, std::string>, long long> holdings;  // (account, code) at the start
  int steps = 0;
};

Day MakeDay(std::uint32_t seed, int steps);

// The day's set-up and its quiet end around the given lines (a case of
// scenario text played between them); the multi-account panel shows
// 600000 (kMultiCode) and both panels are open when the lines start and end.
Day MakeFixedDay(const std::string& middle);
inline constexpr const char* kMultiCaption = "多帐户集成买卖";
inline constexpr const char* kWarrantCaption = "权证疾风令";
inline constexpr const char* kSmartCaption = "智能交易精灵";

}  // namespace chaos
