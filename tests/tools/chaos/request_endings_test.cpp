// Every way a request ends gives back what it took: each window's order and
// cancel, and the trigger engine's preset and rule orders, crossed with each
// way their requests end (answered, refused, lost, answered late after the
// bounded wait, an account's logout, the day's reset, the host's lock, the
// window closed). After each the audit of the chaos days holds (nothing
// unexplained or sent after its guard gave up, nothing past the throttle,
// no preset or rule sold twice, every window takes a click again once the
// bounded waits have passed), a lost answer was told, and "outcome
// unknown" was told once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/event_log.h"
#include "hostsim/sim_host.h"
#include "tests/tools/chaos/chaos_audit.h"
#include "tests/tools/chaos/chaos_day.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

using chaos::kMultiCaption;
using chaos::kSmartCaption;
using chaos::kWarrantCaption;

constexpr const char* kGridCaption = "Grid疾风交易";
constexpr const char* kQuickSellCaption = "疾风卖出  600000  浦发银行 ↑↓ ←→";

std::string Cat(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

std::string MultiBuy(const char* qty) {
  std::string s = Cat({"key ", kMultiCaption, " 8665 END\n"});
  for (int i = 0; i < 8; ++i) s += Cat({"key ", kMultiCaption, " 8665 BACK\n"});
  return s + Cat({"type ", kMultiCaption, " 8665 9.90\n", "type ", kMultiCaption, " 8666 ", qty, "\n",
                  "echo chaos: action multi-buy\n", "key ", kMultiCaption, " 8666 ENTER\n"});
}
std::string SmartBuy(const char* qty) {
  return Cat({"type ", kSmartCaption, " 8666 ", qty, "\n", "echo chaos: action smart-buy\n", "menu id=34880\n",
              "click ", kSmartCaption, " 1368\n"});
}
std::string ReopenMulti() {
  return Cat({"view vips.multihbuysell\nadvance 500\nselect ", kMultiCaption, " 8780 text=甲组\nadvance 500\n", "type ",
              kMultiCaption, " 8609 600000\nadvance 500\n"});
}
std::string ReopenSmart() {
  return Cat({"open-class CZnjyHQksDlg\nadvance 1s\ntype ", kSmartCaption, " 8609 600000\nadvance 1s\nclick ",
              kSmartCaption, " 1591\n"});
}

struct Action {
  const char* what;
  std::string prep;    // before the ending's policies: what the action needs
  std::string act;     // the trader's click, or the quote that fires the engine
  std::string window;  // the window the action is in ("" the engine)
  std::string finish;  // after the ending: what the window needs closed or open
  bool toldWhenLost;   // a window's click says "outcome unknown" when its answers are lost
};

struct Ending {
  const char* what;
  std::string before;  // policies set before the action
  std::string after;   // what happens once it was sent
  bool lost;           // its answers never come in time
};

std::vector<Action> Actions() {
  const std::string warrantOpen = Cat({"feature vips.fyx\ntype ", kWarrantCaption, " 8609 580026\nadvance 1s\n"});
  return {
      {"multi-account buy", "", MultiBuy("3000"), kMultiCaption, "", true},
      // The throttled account's place is taken by another window's lost
      // order: the click's piece of it waits in the queue.
      {"multi-account buy behind a lost order", "policy 202 drop\n" + SmartBuy("3000"), MultiBuy("3000"), kMultiCaption,
       "", true},
      {"multi-account cancel", MultiBuy("800") + "advance 2s\n",
       Cat({"echo chaos: action multi-cancel\nkey ", kMultiCaption, " 8670 Z\n"}), kMultiCaption, "", true},
      {"smart buy", "", SmartBuy("3000"), kSmartCaption, "", true},
      {"smart cancel", SmartBuy("800") + "advance 2s\n",
       Cat({"echo chaos: action smart-cancel\nselect ", kSmartCaption, " 8670 row=1 double\n"}), kSmartCaption, "",
       true},
      {"warrant quick buy", "", warrantOpen + Cat({"echo chaos: action warrant-buy\nkey ", kWarrantCaption, " 8665 ADD\n"}),
       kWarrantCaption, Cat({"close ", kWarrantCaption, "\n"}), true},
      {"grid quick order", "",
       Cat({"answer ok\necho chaos: action grid\n",
            "feature GridJy.M1 source=GridJy 140=600000 141=浦发银行 145=9.90 144=200 1213=3\nkey ", kGridCaption,
            " F1\n"}),
       kGridCaption, Cat({"close ", kGridCaption, "\nadvance 35s\nclose ", kGridCaption, "\n"}), true},
      {"quick sell confirmation", "",
       Cat({"answer ok\necho chaos: action quick-sell\n",
            "feature DorvaJy.SM1_FN1 source=DorvaJy 140=600000 141=浦发银行 145=10.00 144=500 113=T0\nclick \"",
            kQuickSellCaption, "\" 1\n"}),
       kQuickSellCaption,
       Cat({"close \"", kQuickSellCaption, "\"\nadvance 35s\nclose \"", kQuickSellCaption, "\"\n"}), true},
      {"engine preset", "advance 35s\n", "echo chaos: action preset\nquote 600010 5.10\nadvance 3s\n", "",
       "quote 600010 5.00\n", false},
      {"engine rule", "advance 35s\n", "echo chaos: action rule\nquote 600020 8.20\nadvance 3s\n", "",
       "quote 600020 8.00\n", false},
  };
}

std::vector<Ending> Endings() {
  const std::string drop = "policy 202 drop\npolicy 200 drop\n";
  return {
      {"answered", "", "advance 3s\n", false},
      {"refused", "policy 202 fail=柜台拒绝\npolicy 200 fail=柜台拒绝\n",
       "advance 3s\npolicy 202 clear\npolicy 200 clear\n", false},
      {"lost", drop, "advance 35s\n", true},
      {"answered late, after the bounded wait", drop, "advance 35s\npolicy 202 release\nadvance 3s\n", true},
      {"an account of it logs out", drop, "advance 1s\nlogout 30002\nadvance 35s\nlogin 30002\nadvance 3s\n", false},
      {"the day's reset", "policy 202 delay=5000\npolicy 200 delay=5000\n", "advance 500\nnextday\nadvance 5s\n", false},
      {"the host's lock meanwhile", "policy 202 delay=3000\npolicy 200 delay=3000\n",
       "tradelock on\nadvance 10s\ntradelock off\nadvance 3s\n", false},
      {"its window closed", drop, "#close\nadvance 35s\n", true},
  };
}

struct Case {
  Action action;
  Ending ending;
};
// What a failing row's name says, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.action.what << ", " << c.ending.what; }

// Rows that play one way of ending alone, where the crossing above cannot
// reach it: each is judged by the audit (and what it states after "chaos:
// judge").
std::vector<Case> Alone() {
  namespace b = chaos::blocks;
  const Ending alone{"alone", "", "", false};
  const std::string multiCancelRow = Cat({"select ", kMultiCaption, " 8670 row=1 double\n"});
  const std::string toCancels = Cat({"tab ", kMultiCaption, " 8648 2\nadvance 1s\n"});
  const std::string multiOn = [](const char* code) {
    return Cat({"type ", kMultiCaption, " 8609 ", code, "\nkey ", kMultiCaption, " 8609 ENTER\nadvance 1s\n"});
  }("000001");
  const std::string multiBack =
      Cat({"type ", kMultiCaption, " 8609 600000\nkey ", kMultiCaption, " 8609 ENTER\nadvance 1s\n"});
  const std::string smartOn = Cat({"type ", kSmartCaption, " 8609 000001\nadvance 1s\nclick ", kSmartCaption, " 1591\n"});
  const std::string smartBack = Cat({"type ", kSmartCaption, " 8609 600000\nadvance 1s\nclick ", kSmartCaption, " 1591\n"});
  std::vector<Case> rows = {
      // A cancel's answer lost, the row cancelled again after the wait; the
      // first answer comes late while the second is out: it ends nothing.
      {{"late answer after a newer request of the same row", toCancels + b::MultiBuy("9.80", 800) + "advance 3s\n",
        Cat({"policy 200 drop\necho chaos: action multi-cancel\n", multiCancelRow, "advance 35s\n",
             "policy 200 delay=3000\necho chaos: action multi-cancel\n", multiCancelRow,
             "advance 1s\npolicy 200 release\nadvance 5s\n"}),
        kMultiCaption, "", false},
       alone},
      // The smart panel's order holds the throttled account's place; the
      // click's piece of that account waits and goes once it comes back.
      {{"another window's throttle place comes back while a click's pieces are held", "",
        Cat({"policy 202 delay=15000\n", b::SmartBuy(3000), "advance 500\npolicy 202 clear\n",
             b::MultiBuy("9.90", 3000), "advance 25s\n"}),
        kMultiCaption, "", false},
       alone},
      // The same, with the host's lock on when the place comes back.
      {{"held pieces meet the host's lock", "",
        Cat({"policy 202 delay=15000\n", b::SmartBuy(3000), "advance 500\npolicy 202 clear\n",
             b::MultiBuy("9.90", 3000), "advance 2s\ntradelock on\nadvance 20s\ntradelock off\nadvance 3s\n"}),
        kMultiCaption, "", false},
       alone},
      // The day changes while pieces are held; the earlier answer comes
      // first, on the new day: nothing of the old day's click leaves.
      {{"the day changes while pieces are held and an earlier answer arrives first", "",
        Cat({"policy 202 delay=3000\n", b::SmartBuy(3000), "advance 500\npolicy 202 clear\n",
             b::MultiBuy("9.90", 3000), "advance 1s\nnextday\nadvance 10s\n"}),
        kMultiCaption, "", false},
       alone},
      // The multi-account panel, the smart panel and a service function
      // order 000001 for the group, whose 30003 holds no Shenzhen code; the
      // engine and Insert order 30003's preset stored with a code it does
      // not hold.
      {{"the windows and a service function for an account without the market's shareholder code", "",
        Cat({multiOn, b::MultiBuy("11.90", 3000), "advance 3s\n", multiBack, smartOn, b::SmartBuy(3000), "advance 3s\n",
             smartBack, b::ServiceOrder("30003", "000001", "平安银行", "11.90", 300, 0), "advance 2s\n",
             "active 30003\nadvance 1s\n", b::Grid(200, 2, "11.90", "", "000001", "平安银行"),
             "active 30001\nadvance 1s\n"}),
        kMultiCaption, "", false},
       alone},
      {{"Insert and the engine for a preset stored with a code the account does not hold", "advance 35s\n",
        Cat({"tab ", kMultiCaption, " 8648 5\nadvance 1s\nselect ", kMultiCaption, " 8858 text=<=4.90买\n",
             "echo chaos: action insert\nkey ", kMultiCaption, " 8858 INS\nadvance 3s\n", toCancels,
             "quote 600010 4.85\nadvance 5s\nquote 600010 5.00\n"}),
        kMultiCaption, "", false},
       alone},
      // A lost order's place comes back after its wait; its answer comes
      // late while the next order of the account is out and a piece waits:
      // the place is not given back again.
      {{"a place given back twice", "",
        Cat({"policy 202 drop\n", b::SmartBuy(3000), "advance 33s\npolicy 202 delay=8000\n", b::MultiBuy("9.90", 3000),
             "advance 1s\npolicy 202 release\nadvance 2s\npolicy 202 clear\nadvance 10s\n"}),
        kMultiCaption, "", false},
       alone},
      {{"one account logs out while another's pieces are held", "", b::HeldLogout("30003", 15000), kMultiCaption, "",
        false},
       alone},
      {{"the smart panel's held pieces at their account's logout", "", b::SmartHeldLogout(), kSmartCaption, "", false},
       alone},
      {{"the pre-filled view's late answer after an account switch", "", b::PrefillSwitch("30001", "30003", 7000), "",
        "", false},
       alone},
      {{"Insert, a logout before its answer, a login", "", b::InsertLogout("30002", "<=4.85卖"), kMultiCaption, "", false},
       alone},
      {{"a rule's sell taken back while the price stays past its stop", "advance 35s\n", b::RuleCancel("30001", "600020", "7.90"),
        "", "quote 600020 8.40\n", false},
       alone},
      // A buy that asks for a reverse fills in two parts, each handed over
      // twice, and its account logs in again: one reverse sell preset, sold
      // once.
      {{"a marked order filling, its fill pushed twice", "advance 35s\n",
        "echo chaos: action preset\nquote 600030 19.80\nadvance 3s\necho chaos: action pushfill\n"
        "pushfill 30002 last:600030 200 19.70 twice\nadvance 3s\npushfill 30002 last:600030 300 19.70 twice\n"
        "advance 10s\nlogout 30002\nadvance 2s\nlogin 30002\nadvance 10s\nquote 600030 21.00\nadvance 10s\n",
        "", "quote 600030 20.00\n", false},
       alone},
      {{"the batch cancel service with lost answers", b::MultiBuy("9.80", 800) + "advance 3s\n",
        b::ServiceBatchCancel("30001") + "advance 35s\n", "", "", false},
       alone},
      // Z whose answers are lost; after the wait a cancel of the row goes.
      {{"a Z with a lost answer, then a cancel", toCancels + b::MultiBuy("9.80", 800) + "advance 3s\n",
        Cat({"policy 200 drop\necho chaos: action multi-cancel\nkey ", kMultiCaption,
             " 8670 Z\nadvance 35s\npolicy 200 clear\necho chaos: probe multi-cancel again\n", multiCancelRow,
             "advance 3s\necho chaos: action multi-buy-after\n"}),
        kMultiCaption, "", false},
       alone},
      {{"the grid refused, told", "", b::Grid(200, 3, "9.90", "policy 202 fail=柜台拒绝\n"), "", "", false}, alone},
      {{"a second F1 while the grid's first batch is out", "", b::Grid(200, 3, "9.90", "policy 202 delay=2000\n"), "",
        "", false},
       alone},
      // Two accounts' first fills carry the same fill number: the smart
      // panel lists both.
      {{"two accounts' fills of the same number", "",
        Cat({b::SmartBuy(2000), "advance 3s\nquote 600000 9.90\nadvance 10s\necho chaos: judge\nexpect row ",
             kSmartCaption, " 8158 30003\necho chaos: judge\nexpect row ", kSmartCaption, " 8158 30002\n"}),
        kSmartCaption, "", false},
       alone},
  };
  return rows;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Action& a : Actions())
    for (const Ending& e : Endings()) cases.push_back({a, e});
  for (const Case& c : Alone()) cases.push_back(c);
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.action.what) + "_" + info.param.ending.what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::string Middle(const Case& c) {
  std::string after = c.ending.after;
  const std::string marker = "#close\n";
  if (auto at = after.find(marker); at != std::string::npos) {
    std::string close;
    std::string reopen;
    const std::string window = c.action.window.empty() ? kMultiCaption : c.action.window;
    close = "close \"" + window + "\"\n";
    // A dialog refuses to close while its orders are out, until the wait.
    if (window == kGridCaption || window == kQuickSellCaption) close += "advance 35s\n" + close;
    if (window == kMultiCaption) reopen = ReopenMulti();
    if (window == kSmartCaption) reopen = ReopenSmart();
    after.replace(at, marker.size(), close);
    after += reopen;
  }
  std::string finish = c.action.finish;
  // A closed dialog needs no closing again.
  const bool modal = c.action.window == kWarrantCaption || c.action.window == kGridCaption ||
                     c.action.window == kQuickSellCaption;
  if (modal && after.find("close \"" + c.action.window + "\"") != std::string::npos) finish.clear();
  return "# the case\n" + c.action.prep + c.ending.before + c.action.act + after + finish +
         "policy 202 clear\npolicy 200 clear\n";
}

class chaos_request_endings : public ::testing::TestWithParam<Case> {};

TEST_P(chaos_request_endings, WhatTheRequestTookIsGivenBackAndTheNextClickWorks) {
  const Case& c = GetParam();
  const chaos::Day day = chaos::MakeFixedDay(Middle(c));
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("fyx-endings-" + std::to_string(std::random_device{}()));
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  ASSERT_TRUE(fyxsim::ParseScenario(day.text, &lines, &err)) << "line " << err.line << ": " << err.reason;
  std::ostringstream transcript;
  std::vector<std::string> found;
  // "outcome unknown" boxes by their text: one request (or click) is told
  // once; the engine's later order of the same rule is another.
  std::map<std::string, int> unknownBoxes;
  int boxesAfterAction = 0;
  ::testing::internal::CaptureStderr();
  {
    fyxsim::PlayerOptions options;
    options.modulePath = FYX_ADDIN_PATH;
    options.folder = (folder / "sim").string();
    options.playOn = true;
    fyxsim::Player player(transcript, options);
    // The audit reads every request of the day, however many.
    player.Host().Requests().SetHistoryLimit(std::numeric_limits<size_t>::max());
    player.Run(lines);
    found = chaos::Audit(day, player.Host());
    bool acted = false;
    player.Host().Events().ForEach([&](const hostsim::Event& e) {
      if (e.kind == hostsim::EventKind::kPlayer && e.text.rfind("chaos: action ", 0) == 0) acted = true;
      if (e.kind == hostsim::EventKind::kPlayer && e.text == "chaos: quiet") acted = false;
      if (acted && e.kind == hostsim::EventKind::kMessageBox) {
        ++boxesAfterAction;
        if (e.detail.find("委托结果未知") != std::string::npos) ++unknownBoxes[e.detail];
      }
      return false;
    });
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  fs::remove_all(folder);
  const std::string where = "\n--- scenario\n" + day.text + "\n--- transcript\n" + transcript.str() + stderrText;
  EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front()) << where;
  for (const auto& [text, n] : unknownBoxes) EXPECT_LE(n, 1) << "\"outcome unknown\" is told once: " << text << where;
  if (c.ending.lost && c.action.toldWhenLost && c.ending.after.find("#close") == std::string::npos) {
    EXPECT_GE(boxesAfterAction, 1) << "a click whose answers were lost says so" << where;
  }
  if (std::getenv("FYX_ENDINGS_SHOW")) std::cout << where;
}

INSTANTIATE_TEST_SUITE_P(cases, chaos_request_endings, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
