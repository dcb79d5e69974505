// A seeded run of up to three trading days for the scenario player: ten
// accounts in three groups, of every kind the windows treat apart, the
// three panels and the pre-filled view open, presets and take-profit/
// stop-loss rules armed, then random steps (quote swings, clicks and keys,
// cancels, service functions, dropped, delayed and refused requests,
// logouts, the host's lock, the next day, and blocks that reach one way a
// request ends) and a quiet tail in which new requests are answered, lost
// answers stay lost and every bounded wait passes.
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
  std::vector<std::string> accounts;
  // (account, code) -> the stop price of a rule's stop-loss: at or below
  // it, a rule whose sell was taken back sells again.
  std::map<std::pair<std::string, std::string>, double> stops;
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

// Blocks of scenario text that the days play and the table of request
// endings plays alone. Each marks what it does with an "echo chaos: ..."
// line that the audit reads.
namespace blocks {
// The multi-account buy of quantity at price (the panel shows its code).
std::string MultiBuy(const std::string& price, long long quantity);
std::string MultiSell(const std::string& price, long long quantity);
std::string SmartBuy(long long quantity);
// Another window's order of the throttled account 30001 waits for its
// answer (the smart panel's, answered after answerMs; 0: lost), then
// the multi-account buy's pieces of that account are held behind it;
// account logs out while they are held.
std::string HeldLogout(const std::string& account, int answerMs);
// The smart panel's pieces of 30001 held behind the multi-account panel's
// order, and 30001 logs out while they are held.
std::string SmartHeldLogout();
// The host's active account changes while the pre-filled view's sellable
// answer of the one before is late: the view shows the new account's.
std::string PrefillSwitch(const std::string& from, const std::string& to, long long expected);
// Insert sends the multi-account panel's listed preset of account whose
// row holds row; the account logs out before the answer and logs in again.
std::string InsertLogout(const std::string& account, const std::string& row);
// The stop-loss of account's rule sells code; the trader takes the order
// back while the price stays past the stop: the rule sells again.
// settleMs: how long the block lets the account's queries come back
// before the price moves (see the day's use).
std::string RuleCancel(const std::string& account, const std::string& code, const std::string& below,
                       int settleMs = 0);
// The batch cancel service (quick cancel of an account's open orders) while
// the cancels' answers are lost.
std::string ServiceBatchCancel(const std::string& account);
// A service function's order (FN36) of account.
std::string ServiceOrder(const std::string& account, const std::string& code, const std::string& name,
                         const std::string& price, long long quantity, int direction);
// Paired order tlbh over two legs of account on 600000, stored as the other
// add-in stores it; its buy leg fills 400 of 1000 and the pair is closed out:
// the trade-back of the 400 rests, fills 100, and its chase sends again
// only what its cancel took back.
std::string PairedChase(const std::string& account, int tlbh, const std::string& legPrice, const std::string& fillPrice);
// The grid quick order: F1, a second F1 while the first batch is out, and
// the close after the bounded wait.
std::string Grid(long long quantity, int levels, const std::string& price, const std::string& policy,
                 const std::string& code = "600000", const std::string& name = "浦发银行");
}  // namespace blocks

// The day's set-up and its quiet end around the given lines (a case of
// scenario text played between them); the multi-account panel shows
// 600000 (kMultiCode) and both panels are open when the lines start and end.
Day MakeFixedDay(const std::string& middle);
inline constexpr const char* kMultiCaption = "多帐户集成买卖";
inline constexpr const char* kWarrantCaption = "权证疾风令";
inline constexpr const char* kSmartCaption = "智能交易精灵";

}  // namespace chaos
