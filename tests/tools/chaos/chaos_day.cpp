#include "tests/tools/chaos/chaos_day.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>

namespace chaos {

namespace {

const char* const kMulti = "多帐户集成买卖";
const char* const kWarrant = "权证疾风令";
const char* const kSmart = "智能交易精灵";
const char* const kGrid = "Grid疾风交易";
const char* const kQuickSell = "疾风卖出  600000  浦发银行 ↑↓ ←→";
const char* const kPrefill = "预填单";
// The add-in's bounded wait for a query's answer and the longest a worker
// then leaves the account alone (accounts/request_layer.h, stalled_accounts.h).
constexpr int kAnswerWaitMs = 30000;
constexpr int kStallBackoffMs = 300000;

// Draws from the generator's raw output, the same on every library.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : gen_(seed) {}
  // 0 .. n-1
  int Below(int n) { return static_cast<int>(gen_() % static_cast<std::uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(Below(static_cast<int>(v.size())))];
  }

 private:
  std::mt19937 gen_;
};

std::string Price(double p, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, p);
  return buf;
}

struct Writer {
  std::ostringstream out;
  void Line(const std::string& l) { out << l << '\n'; }
};

std::string Cat(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

// The focused price keeps all but its last digits selected-out: the
// trader empties it first.
std::string TypeMultiPrice(int id, const std::string& price) {
  std::string s = Cat({"key ", kMulti, " ", std::to_string(id), " END\n"});
  for (int i = 0; i < 8; ++i) s += Cat({"key ", kMulti, " ", std::to_string(id), " BACK\n"});
  return s + Cat({"type ", kMulti, " ", std::to_string(id), " ", price, "\n"});
}

}  // namespace

namespace blocks {

std::string MultiBuy(const std::string& price, long long quantity) {
  return TypeMultiPrice(8665, price) + Cat({"type ", kMulti, " 8666 ", std::to_string(quantity), "\n",
                                            "echo chaos: action multi-buy\n", "key ", kMulti, " 8666 ENTER\n"});
}

std::string MultiSell(const std::string& price, long long quantity) {
  return TypeMultiPrice(8667, price) + Cat({"type ", kMulti, " 8668 ", std::to_string(quantity), "\n",
                                            "echo chaos: action multi-sell\n", "key ", kMulti, " 8668 ENTER\n"});
}

std::string SmartBuy(long long quantity) {
  return Cat({"type ", kSmart, " 8666 ", std::to_string(quantity), "\n", "echo chaos: action smart-buy\n",
              "menu id=34880\n", "click ", kSmart, " 1368\n"});
}

std::string HeldLogout(const std::string& account, int answerMs) {
  return Cat({"echo chaos: block held-logout\n",
              answerMs > 0 ? "policy 202 delay=" + std::to_string(answerMs) + "\n" : "policy 202 drop\n",
              SmartBuy(3000), "advance 500\n", "policy 202 clear\n", MultiBuy("9.90", 3000), "advance 2s\n",
              "logout ", account, "\n", "advance 25s\n", "login ", account, "\n", "advance 10s\n"});
}

std::string SmartHeldLogout() {
  return Cat({"echo chaos: block smart-held-logout\n", "policy 202 delay=20000\n", MultiBuy("9.90", 600),
              "advance 500\n", "policy 202 clear\n", SmartBuy(3000), "advance 2s\n", "logout 30001\n",
              "advance 25s\n", "login 30001\n", "active 30001\n", "advance 10s\n"});
}

std::string PrefillSwitch(const std::string& from, const std::string& to, long long expected) {
  return Cat({"echo chaos: block prefill-switch\n", "active ", from, "\n", "advance 1s\n", "view Stock.ytd\n",
              "advance 1s\n", "select ", kPrefill, " 8949 text=卖出\n", "advance 1s\n", "policy 1114 delay=6000\n",
              "type ", kPrefill, " 12023 600030\n", "advance 1s\n", "policy 1114 clear\n", "active ", to, "\n",
              "advance 10s\n", "echo chaos: judge\n", "expect text ", kPrefill, " 12036 ", std::to_string(expected),
              "\n", "close ", kPrefill, "\n", "active 30001\n", "advance 1s\n"});
}

std::string InsertLogout(const std::string& account, const std::string& row) {
  return Cat({"echo chaos: block insert-logout\n", "tab ", kMulti, " 8648 5\n", "advance 1s\n", "select ", kMulti,
              " 8858 text=", row, "\n", "policy 202 delay=5000\n", "echo chaos: action insert\n", "key ", kMulti,
              " 8858 INS\n", "advance 1s\n", "logout ", account, "\n", "advance 6s\n", "policy 202 clear\n",
              "login ", account, "\n", "advance 40s\n", "quote 600010 4.80\n", "advance 5s\n", "quote 600010 5.00\n",
              "tab ", kMulti, " 8648 2\n", "advance 1s\n"});
}

std::string RuleCancel(const std::string& account, const std::string& code, const std::string& below,
                       int settleMs) {
  // The stop sells in pieces: every one of them is taken back, before the
  // next holdings answer.
  std::string cancels;
  for (int i = 0; i < 6; ++i) cancels += Cat({"cancel ", account, " last:", code, "\n"});
  // The queries answer again, so that the engine can learn of the cancels.
  std::string queries;
  for (const char* fn : {"104", "250", "252", "254", "256", "1102", "1108", "1114"})
    queries += Cat({"policy ", fn, " clear\n"});
  // A query whose answer the day dropped would hold its worker until it
  // gives up: it is answered now, as a lost connection.
  queries += "policy 254 release\n";
  const std::string settle = settleMs > 0 ? "advance " + std::to_string(settleMs) + "\n" : "";
  return Cat({"echo chaos: block rule-cancel ", account, " ", code, "\n", "policy 200 clear\n", "policy 202 clear\n",
              queries, settle, "quote ", code, " ", below, "\n", "advance 500\n", cancels,
              "advance 20s\n", "echo chaos: block-end\n"});
}

std::string ServiceBatchCancel(const std::string& account) {
  return Cat({"policy 200 drop\n", "echo chaos: action service-cancel\n", "service 8 rec=\"i32:0 s31:", account,
              " s31: i32:1 s50:所有帐户 z100\" size=158\n", "advance 1s\n", "policy 200 clear\n"});
}

std::string ServiceOrder(const std::string& account, const std::string& code, const std::string& name,
                         const std::string& price, long long quantity, int direction) {
  const std::string kind = account == "30001" ? "22" : "1";
  return Cat({"echo chaos: action service-order ", account, " ", code, " ", std::to_string(direction), " ",
              std::to_string(quantity), "\n", "service 36 rec=\"i32:", kind, " s100:", account, " s10:", code, " s20:",
              name, " i32:", std::to_string(direction), " i32:0 f64:", price, " i32:0 i32:", std::to_string(quantity),
              " i32:0\" size=135 show=\"i32 s31 s100\"\n"});
}

std::string PairedChase(const std::string& account, int tlbh, const std::string& legPrice, const std::string& fillPrice) {
  const std::string n = std::to_string(tlbh);
  const std::string leg = " i16:1 s10:600000 s20:浦发银行 ";
  // The leg's order and its fills need answers; queries too, for the
  // worker to learn of them.
  std::string clear;
  for (const char* fn : {"200", "202", "104", "250", "252", "254", "256", "1102", "1108", "1114"})
    clear += Cat({"policy ", fn, " clear\n"});
  return Cat({"echo chaos: block paired ", account, " ", n, "\n", clear, "service 83 rec=\"i32:1 i32:", n,
              " i8:1 f64:0 f64:0 f64:0 i8:0", leg, "i8:0 i8:0 i32:1000 f64:", legPrice, " s31:", account, " i8:0", leg,
              "i8:1 i8:0 i32:1000 f64:", legPrice, " s31:", account, " i32:1 i32:1\" size=197\n", "advance 1s\n",
              "order ", account, " buy 600000 ", legPrice, " 1000 paired=", n, " price=0 wait=5\n", "advance 2s\n",
              "pushfill ", account, " last:600000 400 ", legPrice, "\n", "advance 3s\n", "service 73 rec=\"i32:", n,
              " i8:2\" size=5\n", "advance 1s\n", "pushfill ", account, " last:600000 100 ", fillPrice, "\n",
              "advance 8s\n", "pushfill ", account, " last:600000 300 ", fillPrice, "\n", "advance 10s\n",
              "echo chaos: block-end\n"});
}

std::string Grid(long long quantity, int levels, const std::string& price, const std::string& policy,
                 const std::string& code, const std::string& name) {
  return Cat({"answer ok\n", policy, "echo chaos: action grid q=", std::to_string(quantity), " levels=",
              std::to_string(levels), "\n", "feature GridJy.M1 source=GridJy 140=", code, " 141=", name, " 145=", price,
              " 144=", std::to_string(quantity), " 1213=", std::to_string(levels), "\n", "key ", kGrid, " F1\n",
              "advance 500\n", "key ", kGrid, " F1\n", "advance 3s\n", "policy 202 clear\n", "close ", kGrid,
              "\n", "advance 35s\n", "close ", kGrid, "\n", "advance 500\n"});
}

}  // namespace blocks

namespace {

class DayMaker {
 public:
  DayMaker(std::uint32_t seed, int steps, bool fixed = false) : d_(seed), steps_(steps), fixed_(fixed) {
    day_.seed = seed;
  }

  Day Make(const std::string& middle = {}) {
    SetUp();
    for (int i = 0; i < steps_; ++i) Step();
    if (!middle.empty()) {
      w_.out << middle;
      Typed(10000);
      multiOpen_ = smartOpen_ = true;  // a middle leaves both panels open
      lockedEver_ = middle.find("tradelock on") != std::string::npos;
    }
    Tail();
    day_.text = w_.out.str();
    day_.steps = steps_;
    return day_;
  }

 private:
  struct Sec {
    std::string code, name;
    double last;
    int market;
    int decimals;
    double tick;
  };

  void Security(const Sec& s, bool engine) {
    secs_.push_back(s);
    last_[s.code] = s.last;
    w_.Line("stock " + s.code + " " + s.name + " " + Price(s.last, s.decimals) + " market=" +
            std::to_string(s.market) + (s.decimals == 3 ? " decimals=3" : ""));
    day_.securities[s.code] = {s.code, s.market == 0 ? 0 : 1, s.decimals};
    (engine ? day_.engineCodes : day_.traderCodes).insert(s.code);
  }

  void Typed(long long q) { day_.largestTyped = std::max(day_.largestTyped, q); }

  void SetUp() {
    w_.Line("# chaos day, seed " + std::to_string(day_.seed));
    // The host offers paired orders.
    w_.Line("connect VERSION HasTl=2");
    w_.Line("profile system ROOT/SysSet/AUTOFC@GPUSE=1 ROOT/SysSet/AUTOFC@GPVOL=1 ROOT/SysSet/AUTOFC@GPLSVOL=0 "
            "ROOT/SysSet/AUTOFC@GPSJNUM=2");
    Security({"600000", "浦发银行", 10.00, 1, 2, 0.01}, false);
    Security({"000001", "平安银行", 12.00, 0, 2, 0.01}, false);
    Security({"580026", "江铜CWB1", 1.230, 1, 3, 0.001}, false);
    Security({"600010", "包钢股份", 5.00, 1, 2, 0.01}, true);
    // Above every rule's stop and below its take-profit: a rule met at the
    // logins waits in the start-up tip list for a trader who never comes.
    Security({"600020", "中原高速", 8.40, 1, 2, 0.01}, true);
    // Bought by a preset that asks for a reverse; held, never traded by a
    // window: the pre-filled view's sellable figure is known.
    Security({"600030", "中信证券", 20.00, 1, 2, 0.01}, true);
    // 30001: the warrant clear-out's kind, one order out at a time;
    // 30002: the old query set; 30003 and 30006: no Shenzhen shareholder
    // code; 30009: no Shanghai one. Ten accounts in three groups.
    w_.Line("account 30001 user=u30001 kind=22 funds=5000000 name=甲户 password=135790");
    w_.Line("account 30002 user=u30002 funds=3000000 name=乙户 newquery=0");
    w_.Line("account 30003 user=u30003 funds=3000000 name=丙户 codes=1:A300031:S1");
    for (int i = 4; i <= 10; ++i) {
      const std::string a = std::to_string(30000 + i);
      std::string codes;
      if (i == 6) codes = " codes=1:A300061:S1";
      if (i == 9) codes = " codes=0:0300091:S2";
      w_.Line("account " + a + " user=u" + a + " funds=2000000 name=户" + std::to_string(i) + codes);
    }
    w_.Line("profile login:30001 ROOT/Configs/WTCONTROL/CONTROLSENDREQ@Val=1 ROOT/Configs/WTCONTROL/REQNUMPERSECOND@Val=0");
    // The stop-loss sells at the fifth ask, above the market: its order
    // rests, so that the trader may take it back.
    w_.Line("profile system ROOT/SysSet/vipzyzs@zsjg=0");
    // After a filled buy that asks for it, a reverse sell preset.
    w_.Line("profile system ROOT/SysSet/vipt0trade@BFSMC=1");
    accounts_ = {"30001", "30002", "30003", "30004", "30005", "30006", "30007", "30008", "30009", "30010"};
    day_.accounts = accounts_;
    Holding("30001", "600000", 20000, "9.50", 5000);
    Holding("30002", "000001", 10000, "12.00", 0);
    Holding("30001", "580026", 50000, "1.100", 0);
    Holding("30003", "600000", 8000, "9.80", 0);
    Holding("30004", "600000", 6000, "9.90", 0);
    Holding("30005", "000001", 5000, "11.80", 0);
    Holding("30006", "600000", 3000, "10.10", 0);
    Holding("30007", "000001", 4000, "12.10", 0);
    Holding("30008", "600000", 2000, "9.70", 0);
    Holding("30009", "000001", 3000, "12.20", 0);
    Holding("30010", "600000", 5000, "10.00", 1000);
    Holding("30001", "600030", 3000, "19.00", 0);
    Holding("30002", "600030", 4000, "19.50", 0);
    Holding("30003", "600030", 7000, "19.20", 0);
    // The engine's securities: rules guard holdings partly bought today,
    // presets buy and sell.
    Holding("30001", "600020", 30000, "8.50", 10000);
    Holding("30002", "600020", 20000, "8.20", 0);
    Holding("30002", "600010", 3000, "5.20", 0);
    Rule("30001", "600020", 30000, "cbj=8.50 bzs=YES zslx=0 zsbl=3 bcftip=NO setcode=1 xsflag=2");
    day_.stops[{"30001", "600020"}] = 8.50 * 0.97;
    Rule("30002", "600020", 20000,
         std::string("cbj=8.20 bzy=YES zylx=0 zybl=4 bzs=YES zslx=0 zsbl=5 setcode=1 xsflag=2 bcftip=") +
             (d_.Chance(50) ? "YES" : "NO"));
    Preset("30001", "600010", 0, 2000, "mdtype=0 cfjg=5.10 bsflag=0 gddm=A30001 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    Preset("30002", "600010", 1, 1500, "mdtype=3 cfjg=4.85 bsflag=1 gddm=A30002 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    // A stored shareholder code the account does not hold: the order must
    // carry the account's own.
    Preset("30003", "600010", 0, 1000, "mdtype=1 cfjg=4.90 bsflag=0 gddm=X99999 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    // A bottom-fishing buy at a fixed price that asks for one reverse: each
    // fill of it makes one reverse sell preset, whose sells stay within it.
    Preset("30002", "600030", 0, 500,
           "mdtype=1 cfjg=19.80 bsflag=0 gddm=A30002 zhlb=1 setcode=1 xsflag=2 bcftip=0 bfswt=YES fswtnum=1 "
           "bspeckwtjg=YES dspeckwtjg=19.70");
    day_.presets.push_back({"30002", "600030", 1, 500});
    w_.Line("group 甲组 30001 30002 30003");
    w_.Line("group 乙组 30004 30005 30006 30007");
    w_.Line("group 丙组 30008 30009 30010");
    for (const auto& a : accounts_) w_.Line("login " + a);
    w_.Line("active 30001");
    w_.Line("advance 3s");
    // The warrant panel's fixed buy quantity at the bid and 5 ticks, once:
    // the panel keeps its settings.
    w_.Line("feature vips.fyx");
    w_.Line(std::string("type ") + kWarrant + " 8609 580026");
    w_.Line("advance 1s");
    w_.Line(std::string("click ") + kWarrant + " 1591");
    w_.Line(std::string("key ") + kWarrant + " 8896 END");
    w_.Line(std::string("key ") + kWarrant + " 8896 BACK");
    w_.Line(std::string("type ") + kWarrant + " 8896 5");
    w_.Line(std::string("click ") + kWarrant + " 8894");
    w_.Line(std::string("close ") + kWarrant);
    OpenMulti();
    OpenSmart();
    w_.Line("advance 2s");
    // A paired order of the other add-in, closed out and chased, before
    // the day's steps: its legs live through the day's logouts and days.
    PairedBlock();
  }

  void Holding(const std::string& a, const std::string& code, long long q, const std::string& cost, long long today) {
    w_.Line("holding " + a + " " + code + " " + std::to_string(q) + " " + cost +
            (today ? " today=" + std::to_string(today) : ""));
    day_.holdings[{a, code}] = q;
  }
  void Rule(const std::string& a, const std::string& code, long long holding, const std::string& fields) {
    w_.Line("rule " + a + " " + code + " " + fields);
    day_.rules.push_back({a, code, 1, holding});
  }
  void Preset(const std::string& a, const std::string& code, int dir, long long q, const std::string& fields) {
    w_.Line("preset " + a + " " + code + " wtsl=" + std::to_string(q) + " " + fields);
    day_.presets.push_back({a, code, dir, q});
  }

  void OpenMulti() {
    w_.Line("view vips.multihbuysell");
    w_.Line("advance 500");
    // Opened while the active account is out, the panel never trades.
    multiIdle_ = out_.count("30001") != 0;
    const int g = fixed_ ? 0 : d_.Below(10);
    multiGroup_ = g < 6 ? "甲组" : g < 8 ? "乙组" : "丙组";
    w_.Line(std::string("select ") + kMulti + " 8780 text=" + multiGroup_);
    w_.Line("advance 500");
    multiCode_ = d_.Chance(70) ? "600000" : "000001";
    if (fixed_) multiCode_ = "600000";
    w_.Line(std::string("type ") + kMulti + " 8609 " + multiCode_);
    w_.Line("advance 500");
    multiOpen_ = true;
  }
  void OpenSmart() {
    w_.Line("open-class CZnjyHQksDlg");
    w_.Line("advance 1s");
    w_.Line(std::string("type ") + kSmart + " 8609 600000");
    w_.Line("advance 1s");
    w_.Line(std::string("click ") + kSmart + " 1591");
    smartOpen_ = true;
  }

  void Advance() {
    static const std::vector<std::string> spans = {"200", "500", "1s", "2s", "3s", "5s", "10s", "20s", "35s"};
    w_.Line("advance " + d_.Pick(spans));
  }

  void Quote() {
    const Sec& s = secs_[static_cast<size_t>(d_.Below(static_cast<int>(secs_.size())))];
    // within 9% of the opening price, so that stop-losses and presets fire
    const int steps = d_.Between(-9, 9);
    double p = s.last * (1.0 + steps / 100.0);
    p = static_cast<double>(static_cast<long long>(p / s.tick + 0.5)) * s.tick;
    w_.Line("quote " + s.code + " " + Price(p, s.decimals));
  }

  void Policy() {
    static const std::vector<std::string> functions = {"202", "202", "200", "250", "252", "254", "104", "256"};
    const std::string& fn = d_.Pick(functions);
    const bool query = fn != "202" && fn != "200";
    switch (d_.Below(5)) {
      case 0:
        w_.Line("policy " + fn + " drop");
        if (fn == "202") orderAnswers_ = false;
        queriesStalled_ = queriesStalled_ || query;
        break;
      case 1: {
        // Now and then past the bounded wait.
        const int ms = d_.Chance(15) ? d_.Between(31, 40) * 1000 : d_.Between(1, 8) * 1000;
        w_.Line("policy " + fn + " delay=" + std::to_string(ms));
        if (fn == "202") orderAnswers_ = true;
        queriesStalled_ = queriesStalled_ || (query && ms > kAnswerWaitMs);
        break;
      }
      case 2:
        w_.Line("policy " + fn + " fail=柜台拒绝");
        if (fn == "202") orderAnswers_ = true;
        break;
      case 3:
        w_.Line("policy " + fn + " clear");
        if (fn == "202") orderAnswers_ = true;
        break;
      default: w_.Line("policy " + fn + " release"); break;
    }
  }

  void MultiBuy() {
    if (!multiOpen_) return OpenMulti();
    const long long q = 100LL * d_.Between(1, 60);
    Typed(q);
    const double base = last_[multiCode_];
    const double p = base * (1.0 + d_.Between(-2, 1) / 100.0);
    w_.out << blocks::MultiBuy(Price(p, 2), q);
  }
  // The sell side shows the code the buy side loaded.
  void MultiSell() {
    if (!multiOpen_) return OpenMulti();
    const long long q = 100LL * d_.Between(1, 40);
    const double p = last_[multiCode_] * (1.0 + d_.Between(-1, 2) / 100.0);
    w_.Line(std::string("type ") + kMulti + " 8614 " + multiCode_);
    w_.Line(std::string("key ") + kMulti + " 8614 ENTER");
    w_.Line("advance 1s");
    w_.out << blocks::MultiSell(Price(p, 2), q);
  }
  void MultiCancel() {
    if (!multiOpen_) return;
    w_.Line("echo chaos: action multi-cancel");
    if (d_.Chance(50)) {
      w_.Line(std::string("select ") + kMulti + " 8670 row=1 double");
    } else {
      w_.Line(std::string("key ") + kMulti + " 8670 Z");
    }
  }
  // The warrant panel is modal: it is opened, worked and closed in one
  // block, while the other windows wait under it.
  void WarrantBlock() {
    w_.Line("feature vips.fyx");
    w_.Line(std::string("type ") + kWarrant + " 8609 580026");
    w_.Line("advance 1s");
    const int n = d_.Between(1, 5);
    for (int i = 0; i < n; ++i) {
      switch (d_.Below(8)) {
        case 0:
        case 1:
          Typed(10000);
          w_.Line("echo chaos: action warrant-buy");
          w_.Line(std::string("key ") + kWarrant + " 8665 ADD");
          break;
        case 2:
          w_.Line("echo chaos: action warrant-clearout");
          w_.Line("answer ok");
          w_.Line(std::string("key ") + kWarrant + " 8665 F5");
          break;
        case 3:
          w_.Line("echo chaos: action warrant-cancel");
          w_.Line(std::string("key ") + kWarrant + " PGUP");
          break;
        case 6:
          w_.Line("echo chaos: action warrant-sell");
          w_.Line(std::string("key ") + kWarrant + " 8665 SUBTRACT");
          break;
        case 4: Quote(); break;
        case 5: Policy(); break;
        default: Advance(); break;
      }
    }
    if (d_.Chance(50)) Advance();
    w_.Line("echo chaos: action warrant-close");
    w_.Line(std::string("close ") + kWarrant);
    w_.Line("advance 500");
  }
  // The grid quick order from the host's quote (modal): F1 buys a level
  // each step down; Cancel waits while its orders are out.
  // F1 twice: the second while the first batch is out sends nothing. The
  // host refuses, answers late or loses the batch's answers now and then.
  void GridBlock() {
    const long long q = 100LL * d_.Between(1, 5);
    Typed(q);
    static const std::vector<std::string> policies = {"", "", "policy 202 fail=柜台拒绝\n", "policy 202 delay=2000\n",
                                                      "policy 202 drop\n"};
    w_.out << blocks::Grid(q, d_.Between(1, 4), Price(last_["600000"] * 0.99, 2), d_.Pick(policies));
    orderAnswers_ = true;
  }
  // The quick sell confirmation from the host's quote (modal).
  void QuickSellBlock() {
    const long long q = 100LL * d_.Between(1, 20);
    w_.Line("answer ok");
    w_.Line("echo chaos: action quick-sell 600000 " + std::to_string(q));
    w_.Line("feature DorvaJy.SM1_FN1 source=DorvaJy 140=600000 141=浦发银行 145=" + Price(last_["600000"], 2) +
            " 144=" + std::to_string(q) + " 113=T0");
    w_.Line(std::string("click \"") + kQuickSell + "\" 1");
    w_.Line("advance " + std::string(d_.Chance(50) ? "1s" : "35s"));
    w_.Line(std::string("close \"") + kQuickSell + "\"");
    // Past the bounded wait: a piece the throttle held may leave up to a
    // place's return after the click, and is waited for from then.
    w_.Line("advance 65s");
    w_.Line(std::string("close \"") + kQuickSell + "\"");
    w_.Line("advance 500");
  }
  // A pre-filled preset of the engine's security, placed in its view: a
  // bottom-fishing buy the trigger engine fires once the quote comes down.
  void PrefillBlock() {
    if (out_.count("30001")) return Advance();
    const long long q = 100LL * d_.Between(1, 10);
    const std::string trigger = Price(4.70 + 0.05 * d_.Below(6), 2);
    w_.Line("view Stock.ytd");
    w_.Line("advance 1s");
    w_.Line(std::string("type ") + kPrefill + " 12023 600010");
    w_.Line("advance 1s");
    w_.Line(std::string("type ") + kPrefill + " 8665 " + trigger);
    w_.Line(std::string("type ") + kPrefill + " 8666 " + std::to_string(q));
    w_.Line(std::string("select ") + kPrefill + " 8955 text=指定成交价格");
    w_.Line(std::string("select ") + kPrefill + " 8957 text=<=");
    w_.Line(std::string("type ") + kPrefill + " 8971 " + trigger);
    w_.Line("answer ok");
    w_.Line(std::string("click ") + kPrefill + " 8962");
    w_.Line("echo chaos: action prefill");
    w_.Line(std::string("click ") + kPrefill + " 8960");
    w_.Line("advance 1s");
    w_.Line(std::string("close ") + kPrefill);
    // The active account's preset, bought at most once.
    day_.presets.push_back({"30001", "600010", 0, q});
  }

  void SmartBuy() {
    if (!smartOpen_) return OpenSmart();
    const long long q = 100LL * d_.Between(1, 50);
    Typed(q);
    w_.Line(std::string("type ") + kSmart + " 8666 " + std::to_string(q));
    w_.Line("echo chaos: action smart-buy");
    w_.Line("menu id=34880");
    w_.Line(std::string("click ") + kSmart + " 1368");
  }
  void SmartCancel() {
    if (!smartOpen_) return;
    w_.Line("echo chaos: action smart-cancel");
    w_.Line(std::string("select ") + kSmart + " 8670 row=1 double");
  }
  void HostOrder() {
    // The host's own order window waits for its answer.
    if (!orderAnswers_) return Advance();
    // The first group's accounts: the host's own window asks the broker
    // with the account's own shareholder code.
    std::vector<std::string> in;
    for (const std::string a : {"30001", "30002", "30003"})
      if (!out_.count(a)) in.push_back(a);
    if (in.empty()) return Advance();
    const std::string& a = d_.Pick(in);
    const long long q = 100LL * d_.Between(1, 10);
    Typed(q);
    w_.Line("order " + a + " buy 600000 " + Price(last_["600000"] * 0.99, 2) + " " + std::to_string(q));
  }
  void Logout() {
    // Mostly the group's own accounts; now and then the active one, which
    // is made active again when it comes back.
    static const std::vector<std::string> who = {"30002", "30003", "30002", "30003", "30005", "30008", "30001"};
    const std::string a = d_.Pick(who);
    if (out_.count(a)) {
      w_.Line("login " + a);
      if (a == "30001") w_.Line("active 30001");
      out_.erase(a);
    } else {
      w_.Line("logout " + a);
      out_.insert(a);
    }
  }
  void Lock() {
    locked_ = !locked_;
    lockedEver_ = lockedEver_ || locked_;
    w_.Line(std::string("tradelock ") + (locked_ ? "on" : "off"));
  }
  void CloseOrReopen() {
    switch (d_.Below(2)) {
      case 0:
        if (smartOpen_) {
          w_.Line(std::string("close ") + kSmart);
          smartOpen_ = false;
        } else {
          OpenSmart();
        }
        break;
      default:
        if (multiOpen_) {
          w_.Line(std::string("close ") + kMulti);
          multiOpen_ = false;
        } else {
          OpenMulti();
        }
        break;
    }
  }
  void NextDay() {
    if (days_ >= 2) return Advance();
    ++days_;
    // Everything of the day ends first: no dialog or drop outlives it.
    w_.Line("policy 202 release");
    w_.Line("advance 40s");
    w_.Line("nextday");
    w_.Line("# the panels opened before the logins of the day keep working");
    w_.Line("advance 3s");
  }

  bool In(const std::string& a) const { return !out_.count(a); }

  // Blocks that need the throttled active account and its group shown.
  bool GroupOneShown() const { return multiOpen_ && multiGroup_ == "甲组" && multiCode_ == "600000" && out_.empty(); }

  void HeldLogoutBlock() {
    if (!GroupOneShown() || !smartOpen_) return Advance();
    w_.out << blocks::HeldLogout(d_.Chance(50) ? "30002" : "30003", d_.Chance(70) ? 15000 : 0);
    Typed(3000);
    orderAnswers_ = true;
  }
  void SmartHeldLogoutBlock() {
    if (!GroupOneShown() || !smartOpen_) return Advance();
    w_.out << blocks::SmartHeldLogout();
    Typed(3000);
    orderAnswers_ = true;
  }
  void PrefillSwitchBlock() {
    if (!In("30001") || !In("30003")) return Advance();
    w_.out << blocks::PrefillSwitch("30001", "30003", 7000);
  }
  void InsertBlock() {
    if (!multiOpen_ || multiGroup_ != "甲组" || !In("30002")) return Advance();
    w_.out << blocks::InsertLogout("30002", "<=4.85卖");
    orderAnswers_ = true;
  }
  void RuleCancelBlock() {
    if (!In("30001")) return Advance();
    // The rule sells again once a holdings answer shows the shares back.
    // A query the day left unanswered past the bounded wait makes the
    // workers leave the account alone for a back-off that doubles with each
    // such query, across days, up to kStallBackoffMs; one still out now may
    // start it at the end of its wait. The block lets that pass first.
    const int settle = queriesStalled_ ? kAnswerWaitMs + kStallBackoffMs + 5000 : 0;
    queriesStalled_ = false;
    w_.out << blocks::RuleCancel("30001", "600020", Price(8.40 * (1.0 - d_.Between(4, 8) / 100.0), 2), settle);
  }
  void ServiceOrderBlock() {
    // Now and then of the other market's code, for an account without it.
    static const std::vector<std::pair<std::string, std::string>> asks = {
        {"30002", "600000"}, {"30003", "000001"}, {"30009", "600000"}, {"30004", "000001"}, {"30006", "000001"}};
    const auto& [a, code] = d_.Pick(asks);
    if (!In(a)) return Advance();
    const long long q = 100LL * d_.Between(1, 5);
    Typed(q);
    // A sell only of what the account holds: the caller asked it.
    const bool sell = day_.holdings.count({a, code}) && d_.Chance(40);
    w_.out << blocks::ServiceOrder(a, code, code == "600000" ? "浦发银行" : "平安银行",
                                   Price(last_[code] * (sell ? 1.01 : 0.99), 2), q, sell ? 1 : 0);
  }
  void ServiceCancelBlock() {
    w_.out << blocks::ServiceBatchCancel("30001");
  }
  void PushFillBlock() {
    // The reverse preset's buy, when it rests, fills through the push helper,
    // which hands the fill over twice.
    w_.Line("echo chaos: action pushfill");
    w_.Line("pushfill 30002 last:600030 " + std::to_string(100 * d_.Between(1, 5)) + " 19.70 twice");
  }
  void CrossMarketBlock() {
    // The smart panel and the host's order window on the code of a market
    // some accounts hold no shareholder code of.
    if (!smartOpen_) return Advance();
    const long long q = 100LL * d_.Between(1, 10);
    Typed(q);
    w_.Line(std::string("type ") + kSmart + " 8609 000001");
    w_.Line("advance 1s");
    w_.Line(std::string("click ") + kSmart + " 1591");
    w_.out << blocks::SmartBuy(q);
    w_.Line("advance 3s");
    w_.Line(std::string("type ") + kSmart + " 8609 600000");
    w_.Line("advance 1s");
    w_.Line(std::string("click ") + kSmart + " 1591");
  }
  void PairedBlock() {
    if (!In("30003")) return Advance();
    // Bought below the market and sold back above its fifth ask, whatever
    // the quotes did meanwhile.
    const double last = last_["600000"];
    Typed(1000);
    w_.out << blocks::PairedChase("30003", nextPaired_++, Price(last * 0.95, 2), Price(last * 1.15, 2));
    orderAnswers_ = true;
  }
  void GroupSwitch() {
    if (!multiOpen_) return OpenMulti();
    const int g = d_.Below(3);
    multiGroup_ = g == 0 ? "甲组" : g == 1 ? "乙组" : "丙组";
    w_.Line(std::string("select ") + kMulti + " 8780 text=" + multiGroup_);
    w_.Line("advance 1s");
  }

  void Step() {
    const int r = d_.Below(100);
    if (r < 12) return Quote();
    if (r < 22) return Advance();
    if (r < 30) return MultiBuy();
    if (r < 34) return MultiSell();
    if (r < 39) return MultiCancel();
    if (r < 49) return WarrantBlock();
    if (r < 55) return SmartBuy();
    if (r < 58) return SmartCancel();
    if (r < 66) return Policy();
    if (r < 68) return HostOrder();
    if (r < 72) return Logout();
    if (r < 74) return Lock();
    if (r < 76) return CloseOrReopen();
    if (r < 79) return NextDay();
    switch (d_.Below(14)) {
      case 0: return GridBlock();
      case 1: return QuickSellBlock();
      case 2: return PrefillBlock();
      case 3: return HeldLogoutBlock();
      case 4: return SmartHeldLogoutBlock();
      case 5: return PrefillSwitchBlock();
      case 6: return InsertBlock();
      case 7: return RuleCancelBlock();
      case 8: return ServiceOrderBlock();
      case 9: return ServiceCancelBlock();
      case 10: return PushFillBlock();
      case 11: return CrossMarketBlock();
      case 12: return GroupSwitch();
      default: return Quote();
    }
  }

  // Every request answered, every bounded wait passed, nobody locked out.
  void Tail() {
    w_.Line("# the quiet end");
    // New requests are answered again; an answer dropped stays lost, so
    // that only the bounded waits give back what its request took.
    for (const char* fn : {"202", "200", "250", "252", "254", "104", "256"}) w_.Line(std::string("policy ") + fn + " clear");
    if (locked_) w_.Line("tradelock off");
    for (const auto& a : out_) w_.Line("login " + a);
    if (out_.count("30001")) w_.Line("active 30001");
    w_.Line("advance 40s");
    w_.Line("advance 40s");
    // Every window takes a click again: no guard, throttle place or busy
    // mark outlived its requests.
    // The smart panel afresh once the host locked trading (its lock screen
    // waits for a password the day never types); else, and the
    // multi-account panel always, as the day left them.
    if (smartOpen_ && lockedEver_) w_.Line(std::string("close ") + kSmart);
    // A panel that never traded says so at each click (tested by the
    // blocks); the probes need one that trades.
    if (multiOpen_ && multiIdle_) {
      w_.Line(std::string("close ") + kMulti);
      multiOpen_ = false;
    }
    if (!multiOpen_) OpenMulti();
    if (!smartOpen_ || lockedEver_) OpenSmart();
    w_.Line("echo chaos: quiet");
    w_.Line("advance 2s");
    // The panel may have followed another code, or shown another list,
    // meanwhile.
    // The active account's group: the probe buys for the active account,
    // and Z takes back the orders of the group shown.
    multiGroup_ = "甲组";
    w_.Line(std::string("select ") + kMulti + " 8780 text=" + multiGroup_);
    w_.Line("advance 1s");
    w_.Line(std::string("tab ") + kMulti + " 8648 2");
    w_.Line(std::string("type ") + kMulti + " 8609 " + multiCode_);
    w_.Line(std::string("key ") + kMulti + " 8609 ENTER");
    w_.Line("advance 1s");
    w_.Line("echo chaos: probe multi");
    // At the day's lowest limit (its quotes stay within 9% of the open),
    // so that it rests.
    w_.out << TypeMultiPrice(8665, Price(last_[multiCode_] * 0.90, 2));
    w_.Line(std::string("type ") + kMulti + " 8666 100");
    w_.Line(std::string("key ") + kMulti + " 8666 ENTER");
    w_.Line("advance 5s");
    // Its order rests: once listed, Z takes it back, whatever the day's
    // cancels left.
    w_.Line("advance 10s");
    w_.Line("echo chaos: probe multi-cancel");
    // A new preset (a reverse of a fill the day left) brings the preset
    // list to the front; Z is a key of the cancel list.
    w_.Line(std::string("tab ") + kMulti + " 8648 2");
    w_.Line(std::string("key ") + kMulti + " 8670 Z");
    w_.Line("advance 5s");
    w_.Line("echo chaos: probe smart");
    // A book asked for while the active account was out stays empty: the
    // trader types the code again.
    w_.Line(std::string("type ") + kSmart + " 8609 600000");
    w_.Line("advance 1s");
    w_.Line(std::string("type ") + kSmart + " 8666 100");
    w_.Line("menu id=34880");
    w_.Line(std::string("click ") + kSmart + " 1368");
    w_.Line("advance 5s");
    w_.Line("echo chaos: probe warrant");
    w_.Line("feature vips.fyx");
    w_.Line(std::string("type ") + kWarrant + " 8609 580026");
    w_.Line("advance 1s");
    w_.Line(std::string("key ") + kWarrant + " 8665 ADD");
    w_.Line("advance 5s");
    w_.Line(std::string("close ") + kWarrant);
    w_.Line("echo chaos: end");
  }

  Draw d_;
  int steps_;
  bool fixed_;
  Day day_;
  Writer w_;
  std::vector<Sec> secs_;
  std::map<std::string, double> last_;
  std::vector<std::string> accounts_;
  std::set<std::string> out_;
  std::string multiCode_, multiGroup_ = "甲组";
  bool multiOpen_ = false, smartOpen_ = false, locked_ = false;
  bool multiIdle_ = false;  // the multi-account panel opened while the active account was out
  bool lockedEver_ = false;
  bool orderAnswers_ = true;  // the host answers orders (202), late or not
  // A query (not an order or cancel) went unanswered past the bounded wait
  // since the last rule-cancel block let the workers' back-off pass.
  bool queriesStalled_ = false;
  int days_ = 0;
  int nextPaired_ = 7;
};

}  // namespace

Day MakeDay(std::uint32_t seed, int steps) { return DayMaker(seed, steps).Make(); }

Day MakeFixedDay(const std::string& middle) { return DayMaker(1, 0, /*fixed=*/true).Make(middle); }

}  // namespace chaos
