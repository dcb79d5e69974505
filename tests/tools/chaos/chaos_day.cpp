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
    w_.Line("profile system ROOT/SysSet/AUTOFC@GPUSE=1 ROOT/SysSet/AUTOFC@GPVOL=1 ROOT/SysSet/AUTOFC@GPLSVOL=0 "
            "ROOT/SysSet/AUTOFC@GPSJNUM=2");
    Security({"600000", "浦发银行", 10.00, 1, 2, 0.01}, false);
    Security({"000001", "平安银行", 12.00, 0, 2, 0.01}, false);
    Security({"580026", "江铜CWB1", 1.230, 1, 3, 0.001}, false);
    Security({"600010", "包钢股份", 5.00, 1, 2, 0.01}, true);
    Security({"600020", "中原高速", 8.00, 1, 2, 0.01}, true);
    // 30001: the warrant clear-out's kind, one order out at a time;
    // 30002: the old query set; 30003: no Shenzhen shareholder code.
    w_.Line("account 30001 user=u30001 kind=22 funds=5000000 name=甲户 password=135790");
    w_.Line("account 30002 user=u30002 funds=3000000 name=乙户 newquery=0");
    w_.Line("account 30003 user=u30003 funds=3000000 name=丙户 codes=1:A300031:S1");
    w_.Line("profile login:30001 ROOT/Configs/WTCONTROL/CONTROLSENDREQ@Val=1 ROOT/Configs/WTCONTROL/REQNUMPERSECOND@Val=0");
    accounts_ = {"30001", "30002", "30003"};
    Holding("30001", "600000", 20000, "9.50", 5000);
    Holding("30002", "000001", 10000, "12.00", 0);
    Holding("30001", "580026", 50000, "1.100", 0);
    Holding("30003", "600000", 8000, "9.80", 0);
    // The engine's securities: rules guard holdings partly bought today,
    // presets buy and sell.
    Holding("30001", "600020", 30000, "8.50", 10000);
    Holding("30002", "600020", 20000, "8.20", 0);
    Holding("30002", "600010", 3000, "5.20", 0);
    Rule("30001", "600020", 30000, "cbj=8.50 bzs=YES zslx=0 zsbl=3 bcftip=NO setcode=1 xsflag=2");
    Rule("30002", "600020", 20000,
         std::string("cbj=8.20 bzy=YES zylx=0 zybl=4 bzs=YES zslx=0 zsbl=5 setcode=1 xsflag=2 bcftip=") +
             (d_.Chance(50) ? "YES" : "NO"));
    Preset("30001", "600010", 0, 2000, "mdtype=0 cfjg=5.10 bsflag=0 gddm=A30001 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    Preset("30002", "600010", 1, 1500, "mdtype=3 cfjg=4.85 bsflag=1 gddm=A30002 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    // A stored shareholder code the account does not hold: the order must
    // carry the account's own.
    Preset("30003", "600010", 0, 1000, "mdtype=1 cfjg=4.90 bsflag=0 gddm=X99999 zhlb=1 setcode=1 xsflag=2 bcftip=0");
    w_.Line("group 甲组 30001 30002 30003");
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
    w_.Line(std::string("select ") + kMulti + " 8780 text=甲组");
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
    switch (d_.Below(5)) {
      case 0:
        w_.Line("policy " + fn + " drop");
        if (fn == "202") orderAnswers_ = false;
        break;
      case 1:
        w_.Line("policy " + fn + " delay=" + std::to_string(d_.Between(1, 8) * 1000));
        if (fn == "202") orderAnswers_ = true;
        break;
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

  // The focused price keeps all but its last digits selected-out: the
  // trader empties it first.
  void TypeMultiPrice(const std::string& price) {
    w_.Line(std::string("key ") + kMulti + " 8665 END");
    for (int i = 0; i < 8; ++i) w_.Line(std::string("key ") + kMulti + " 8665 BACK");
    w_.Line(std::string("type ") + kMulti + " 8665 " + price);
  }

  void MultiBuy() {
    if (!multiOpen_) return OpenMulti();
    const long long q = 100LL * d_.Between(1, 60);
    Typed(q);
    const double base = last_[multiCode_];
    const double p = base * (1.0 + d_.Between(-2, 1) / 100.0);
    TypeMultiPrice(Price(p, 2));
    w_.Line(std::string("type ") + kMulti + " 8666 " + std::to_string(q));
    w_.Line("echo chaos: action multi-buy");
    w_.Line(std::string("key ") + kMulti + " 8666 ENTER");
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
      switch (d_.Below(7)) {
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
  void GridBlock() {
    const long long q = 100LL * d_.Between(1, 5);
    Typed(q);
    w_.Line("answer ok");
    w_.Line("echo chaos: action grid");
    w_.Line("feature GridJy.M1 source=GridJy 140=600000 141=浦发银行 145=" + Price(last_["600000"] * 0.99, 2) +
            " 144=" + std::to_string(q) + " 1213=" + std::to_string(d_.Between(1, 4)));
    w_.Line(std::string("key ") + kGrid + " F1");
    if (d_.Chance(40)) Policy();
    w_.Line("advance " + std::string(d_.Chance(50) ? "1s" : "5s"));
    w_.Line(std::string("close ") + kGrid);
    w_.Line("advance 35s");
    w_.Line(std::string("close ") + kGrid);  // refused while its orders were out
    w_.Line("advance 500");
  }
  // The quick sell confirmation from the host's quote (modal).
  void QuickSellBlock() {
    const long long q = 100LL * d_.Between(1, 20);
    w_.Line("answer ok");
    w_.Line("echo chaos: action quick-sell");
    w_.Line("feature DorvaJy.SM1_FN1 source=DorvaJy 140=600000 141=浦发银行 145=" + Price(last_["600000"], 2) +
            " 144=" + std::to_string(q) + " 113=T0");
    w_.Line(std::string("click \"") + kQuickSell + "\" 1");
    w_.Line("advance " + std::string(d_.Chance(50) ? "1s" : "35s"));
    w_.Line(std::string("close \"") + kQuickSell + "\"");
    w_.Line("advance 35s");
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
    std::vector<std::string> in;
    for (const auto& a : accounts_)
      if (!out_.count(a)) in.push_back(a);
    const std::string& a = d_.Pick(in);
    const long long q = 100LL * d_.Between(1, 10);
    Typed(q);
    w_.Line("order " + a + " buy 600000 " + Price(last_["600000"] * 0.99, 2) + " " + std::to_string(q));
  }
  void Logout() {
    // The active account stays; the others come and go.
    const std::string a = d_.Below(2) ? "30003" : "30002";
    if (out_.count(a)) {
      w_.Line("login " + a);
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
    if (days_ >= 1) return Advance();
    ++days_;
    // Everything of the day ends first: no dialog or drop outlives it.
    w_.Line("policy 202 release");
    w_.Line("advance 40s");
    w_.Line("nextday");
    w_.Line("# the panels opened before the logins of the day keep working");
    w_.Line("advance 3s");
  }

  void Step() {
    const int r = d_.Below(100);
    if (r < 14) return Quote();
    if (r < 26) return Advance();
    if (r < 36) return MultiBuy();
    if (r < 42) return MultiCancel();
    if (r < 55) return WarrantBlock();
    if (r < 63) return SmartBuy();
    if (r < 67) return SmartCancel();
    if (r < 77) return Policy();
    if (r < 80) return HostOrder();
    if (r < 85) return Logout();
    if (r < 88) return Lock();
    if (r < 91) return CloseOrReopen();
    if (r < 95) return NextDay();
    // Later additions draw a second number, so that the first draws of the
    // steps above stay what they were.
    switch (d_.Below(3)) {
      case 0: return GridBlock();
      case 1: return QuickSellBlock();
      default: return PrefillBlock();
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
    w_.Line("advance 40s");
    w_.Line("advance 40s");
    // Every window takes a click again: no guard, throttle place or busy
    // mark outlived its requests.
    // The smart panel afresh once the host locked trading (its lock screen
    // waits for a password the day never types); else, and the
    // multi-account panel always, as the day left them.
    if (smartOpen_ && lockedEver_) w_.Line(std::string("close ") + kSmart);
    if (!multiOpen_) OpenMulti();
    if (!smartOpen_ || lockedEver_) OpenSmart();
    w_.Line("echo chaos: quiet");
    w_.Line("advance 2s");
    w_.Line("echo chaos: probe multi");
    TypeMultiPrice(Price(last_[multiCode_] * 0.98, 2));
    w_.Line(std::string("type ") + kMulti + " 8666 100");
    w_.Line(std::string("key ") + kMulti + " 8666 ENTER");
    w_.Line("advance 5s");
    w_.Line("echo chaos: probe smart");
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
  std::string multiCode_;
  bool multiOpen_ = false, smartOpen_ = false, locked_ = false;
  bool lockedEver_ = false;
  bool orderAnswers_ = true;  // the host answers orders (202), late or not
  int days_ = 0;
};

}  // namespace

Day MakeDay(std::uint32_t seed, int steps) { return DayMaker(seed, steps).Make(); }

Day MakeFixedDay(const std::string& middle) { return DayMaker(1, 0, /*fixed=*/true).Make(middle); }

}  // namespace chaos
