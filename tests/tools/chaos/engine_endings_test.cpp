// Endings of the trigger engine's own requests that the table of request
// endings does not cross: a rule's sell whose answer is lost and then comes
// late as a refusal, two rules guarding one holding, a preset whose
// pieces the broker takes only in part, and a paired order's close-out
// whose trade-back is chased. Each is played against the built
// add-in on a small day of its own; after each the chaos audit holds (no
// preset or rule sold twice or past what it guards) and what the trader was
// told and what the broker took are as a trader expects.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hostsim/broker.h"
#include "hostsim/event_log.h"
#include "hostsim/sim_host.h"
#include "tests/tools/chaos/chaos_day.h"
#include "tests/tools/chaos/chaos_play.h"

namespace {

constexpr const char* kSetUp =
    "profile system ROOT/SysSet/AUTOFC@GPUSE=1 ROOT/SysSet/AUTOFC@GPVOL=1 ROOT/SysSet/AUTOFC@GPLSVOL=0 "
    "ROOT/SysSet/AUTOFC@GPSJNUM=1\n"
    "stock 600000 浦发银行 10.00 market=1\n"
    "stock 600010 包钢股份 5.00 market=1\n"
    "stock 600020 中原高速 8.60 market=1\n";
constexpr const char* kRule = "rule 30001 600020 cbj=8.50 bzs=YES zslx=0 zsbl=3 bcftip=NO setcode=1 xsflag=2\n";
constexpr const char* kLogin = "login 30001\nactive 30001\nadvance 35s\n";
constexpr const char* kQuietEnd =
    "policy 202 clear\npolicy 202 release\nadvance 40s\necho chaos: quiet\nadvance 2s\necho chaos: end\n";

struct Case {
  const char* what;
  std::string accountAndLists;  // before the login
  std::string middle;           // the action and its ending
  long long holding;            // 30001's shares of soldCode at the start
  std::vector<chaos::Armed> presets, rules;
  // What the broker took for the engine: soldCode sold, 600010 bought.
  long long sold, bought;
  const char* toldOnce;  // a box that says this, exactly once ("" none)
  const char* neverTold;  // no box says this
  const char* soldCode = "600020";
};

// Paired order 7 over two legs of 30001 (kind 1) on 600000, stored as the
// other add-in stores it, opening.
constexpr const char* kStorePaired =
    "service 83 rec=\"i32:1 i32:7 i8:1 f64:0 f64:0 f64:0 i8:0 i16:1 s10:600000 s20:浦发银行 i8:0 i8:0 i32:1000 "
    "f64:9.50 s31:30001 i8:0 i16:1 s10:600000 s20:浦发银行 i8:1 i8:0 i32:1000 f64:10.50 s31:30001 i32:1 i32:1\" "
    "size=197\n";

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

std::vector<Case> Cases() {
  return {
      {"a rule's sell lost, then refused late",
       std::string("account 30001 user=u30001 funds=1000000 name=甲户\nholding 30001 600020 3000 8.50\n") + kRule,
       "policy 202 drop\necho chaos: action rule\nquote 600020 8.20\nadvance 35s\n"
       "policy 202 clear\npolicy 202 release\nadvance 3s\nquote 600020 8.10\nadvance 5s\n",
       3000, {}, {{"30001", "600020", 1, 3000}}, 3000, 0, "委托结果未知", ""},
      {"two rules on one holding",
       std::string("account 30001 user=u30001 funds=1000000 name=甲户\nholding 30001 600020 3000 8.50\n") + kRule +
           "rule 30001 600020 cbj=8.50 bzs=YES zslx=0 zsbl=2 bcftip=NO setcode=1 xsflag=2\n",
       "echo chaos: action rule\nquote 600020 8.20\nadvance 5s\nquote 600020 8.10\nadvance 5s\n", 3000, {},
       // The audit bounds what the holding's rules sold by the holding.
       {{"30001", "600020", 1, 3000}}, 3000, 0, "", "可卖股份不足"},
      {"a preset whose pieces are partly refused",
       "account 30001 user=u30001 funds=60000 name=甲户\n"
       "preset 30001 600010 wtsl=25000 mdtype=0 cfjg=5.10 bsflag=0 gddm=A30001 zhlb=1 setcode=1 xsflag=2 bcftip=0\n",
       "echo chaos: action preset\nquote 600010 5.10\nadvance 5s\nquote 600010 5.20\nadvance 5s\n", 0,
       {{"30001", "600010", 0, 25000}}, {}, 0, 10000, "部分未能委托", ""},
      // The holdings answers come 2 s late, as the back office read them
      // when asked: the one the trader's own order asks for just before
      // the stop-loss sells comes after the sell and still shows all 3000
      // sellable. The sell rests at the fifth ask and 1000 of it fill; the
      // order list shows it open, so the rule waits for an answer that
      // shows it and never sells the same shares again.
      {"a rule's sell resting while a holdings answer comes late from before it",
       std::string("profile system ROOT/SysSet/vipzyzs@zsjg=0\n"
                   "account 30001 user=u30001 funds=1000000 name=甲户\nholding 30001 600020 3000 8.50\n") +
           kRule,
       "policy 252 delay=2000 stale\nadvance 3s\norder 30001 buy 600020 8.00 100\nadvance 300\n"
       "echo chaos: action rule\nquote 600020 8.20\nadvance 600\npushfill 30001 last:600020 1000 8.23\n"
       "advance 20s\nquote 600020 8.10\nadvance 5s\npolicy 252 clear\nadvance 10s\n",
       3000, {}, {{"30001", "600020", 1, 3000}}, 3000, 0, "", "可卖股份不足"},
      // The preset's buy is out, unanswered, when its account logs out:
      // the logout stores it done, and the next login never buys again.
      {"a preset's buy out across a logout",
       "account 30001 user=u30001 funds=1000000 name=甲户\n"
       "preset 30001 600010 wtsl=2000 mdtype=0 cfjg=5.10 bsflag=0 gddm=A30001 zhlb=1 setcode=1 xsflag=2 bcftip=0\n",
       "policy 202 delay=20000\necho chaos: action preset\nquote 600010 5.15\nadvance 2s\nlogout 30001\n"
       "advance 25s\npolicy 202 clear\nlogin 30001\nactive 30001\nadvance 40s\nquote 600010 5.20\nadvance 10s\n",
       0, {{"30001", "600010", 0, 2000}}, {}, 0, 2000, "委托结果未知", ""},
      // The leg's buy fills 400 of 1000; the close-out takes back the rest
      // and sells the 400 at the fifth ask, where it rests. 100 fill; once
      // its wait is over the chase cancels and sends again only the 300
      // the cancel took back, which fill.
      {"a paired order closed out chases its trade-back",
       "connect VERSION HasTl=2\naccount 30001 user=u30001 funds=1000000 name=甲户\nholding 30001 600000 5000 9.50\n",
       std::string("echo chaos: action paired\n") + kStorePaired +
           "advance 1s\norder 30001 buy 600000 9.50 1000 paired=7 price=0 wait=5\nadvance 2s\n"
           "pushfill 30001 last:600000 400 9.50\nadvance 3s\nservice 73 rec=\"i32:7 i8:2\" size=5\nadvance 1s\n"
           "pushfill 30001 last:600000 100 10.05\nadvance 8s\npushfill 30001 last:600000 300 10.05\nadvance 10s\n",
       5000, {}, {}, 400, 0, "", "", "600000"},
      // The same close-out, the account logging out while the chase rests:
      // the next login takes the legs back as they were, and the chase goes
      // on with the 300 alone.
      {"a paired order's chase across a logout",
       "connect VERSION HasTl=2\naccount 30001 user=u30001 funds=1000000 name=甲户\nholding 30001 600000 5000 9.50\n",
       std::string("echo chaos: action paired\n") + kStorePaired +
           "advance 1s\norder 30001 buy 600000 9.50 1000 paired=7 price=0 wait=5\nadvance 2s\n"
           "pushfill 30001 last:600000 400 9.50\nadvance 3s\nservice 73 rec=\"i32:7 i8:2\" size=5\nadvance 1s\n"
           "pushfill 30001 last:600000 100 10.05\nadvance 5500\nlogout 30001\nadvance 20s\nlogin 30001\n"
           "active 30001\nadvance 20s\npushfill 30001 last:600000 300 10.05\nadvance 10s\n",
       5000, {}, {}, 400, 0, "", "", "600000"},
  };
}

chaos::Day DayOf(const Case& c) {
  chaos::Day day;
  day.text = std::string(kSetUp) + c.accountAndLists + kLogin + c.middle + kQuietEnd;
  for (const char* code : {"600000", "600010", "600020"}) {
    day.securities[code] = {code, 1, 2};
    day.engineCodes.insert(code);
  }
  day.presets = c.presets;
  day.rules = c.rules;
  day.largestTyped = 25000;
  if (c.holding > 0) day.holdings[{"30001", c.soldCode}] = c.holding;
  return day;
}

class chaos_engine_endings : public ::testing::TestWithParam<Case> {};

TEST_P(chaos_engine_endings, TheEngineSellsAndBuysWhatItHoldsAndSaysWhatWasRefused) {
  const Case& c = GetParam();
  const chaos::Day day = DayOf(c);
  std::vector<std::string> boxes;
  long long sold = 0;
  long long bought = 0;
  const chaos::Played played = chaos::PlayDay(day, FYX_ADDIN_PATH, "fyx-engine-endings", [&](hostsim::SimHost& host) {
    host.Events().ForEach([&](const hostsim::Event& e) {
      if (e.kind == hostsim::EventKind::kMessageBox) boxes.push_back(e.detail);
      return false;
    });
    if (auto a = host.Broker().Account("30001")) {
      for (const auto& o : a->orders) {
        if (o.code == c.soldCode && o.direction == 1) sold += o.quantity - o.cancelled;
        if (o.code == "600010" && o.direction == 0) bought += o.quantity - o.cancelled;
      }
    }
  });
  ASSERT_TRUE(played.parsed) << played.parseError;
  const std::vector<std::string>& found = played.found;
  const std::string where = "\n--- scenario\n" + day.text + "\n--- transcript\n" + played.transcript;
  EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front()) << where;
  EXPECT_EQ(sold, c.sold) << where;
  EXPECT_EQ(bought, c.bought) << where;
  int told = 0;
  for (const std::string& b : boxes) {
    if (*c.toldOnce && b.find(c.toldOnce) != std::string::npos) ++told;
    if (*c.neverTold) {
      EXPECT_EQ(b.find(c.neverTold), std::string::npos) << b << where;
    }
  }
  if (*c.toldOnce) {
    EXPECT_EQ(told, 1) << "\"" << c.toldOnce << "\" is told once" << where;
  }
  if (std::getenv("FYX_ENDINGS_SHOW")) std::cout << where;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(cases, chaos_engine_endings, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
