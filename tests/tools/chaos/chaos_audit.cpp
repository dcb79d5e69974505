#include "tests/tools/chaos/chaos_audit.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/broker.h"
#include "hostsim/event_log.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_host.h"

namespace chaos {

namespace {

namespace f = host::field;

std::string Field(const hostsim::SimRow& row, int field) {
  auto it = row.find(field);
  return it == row.end() ? std::string() : it->second;
}

long long Number(const std::string& text) { return std::atoll(text.c_str()); }

std::string Clock(std::int64_t ms) {
  const std::int64_t local = ms / 1000 + 8 * 3600;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(local / 3600 % 24),
                static_cast<int>(local / 60 % 60), static_cast<int>(local % 60));
  return buf;
}

class Auditor {
 public:
  Auditor(const Day& day, hostsim::SimHost& host) : day_(day), host_(host) {}

  std::vector<std::string> Run() {
    for (const auto& s : host_.Requests().Sent()) sent_[s.serial] = s;
    // Read before the walk: the walk holds the event log's lock, which the
    // broker takes under its own.
    for (const auto& id : host_.Broker().AccountIds())
      if (auto a = host_.Broker().Account(id)) accounts_[id] = *a;
    host_.Events().ForEach([this](const hostsim::Event& e) {
      See(e);
      return false;
    });
    CloseAction();
    Resolve(INT64_MAX / 2, false);
    if (!quiet_) Find("[played] the day never reached its quiet end (a bad line or a dialog left open)");
    for (const auto& [probe, seen] : probes_)
      if (!seen) Find("[stuck] the " + probe + " probe after the quiet end sent no order: a guard, throttle place or busy mark was never given back");
    CheckArmedBounds();
    return found_;
  }

 private:
  struct Out {
    std::int64_t at;
    std::string account;
  };

  void Find(const std::string& what) {
    if (found_.size() < 20) found_.push_back(what);
  }

  void See(const hostsim::Event& e) {
    Resolve(e.timeMs, e.kind == hostsim::EventKind::kMessageBox ||
                          (e.kind == hostsim::EventKind::kRequest && e.function == host::fn::kOrder &&
                           (e.text + e.threadWhat).find("order-answer worker") != std::string::npos));
    switch (e.kind) {
      case hostsim::EventKind::kPlayer: return Player(e);
      case hostsim::EventKind::kMessageBox:
        said_ = true;
        return;
      case hostsim::EventKind::kRequest: return Request(e);
      case hostsim::EventKind::kAnswer: return Answer(e);
      default: return;
    }
  }

  void Player(const hostsim::Event& e) {
    const std::string& t = e.text;
    if (t == "host trading screen locked") locked_ = true;
    if (t == "host trading screen unlocked") locked_ = false;
    if (t.rfind("user places ", 0) == 0) hostOrders_++;
    if (t.rfind("login ", 0) == 0) session_[t.substr(6)]++;
    // A click's held pieces go with the window the trader closes.
    if (t.rfind("user closes 多帐户集成买卖", 0) == 0) {
      heldSince_.clear();
      if (action_ == "multi-buy") action_.clear();
    }
    if (t.rfind("chaos: ", 0) != 0) return;
    CloseAction();
    lastAction_ = e.timeMs;
    if (t == "chaos: quiet") {
      quiet_ = true;
      quietAt_ = e.timeMs;
    }
    if (t.rfind("chaos: probe ", 0) == 0) {
      probe_ = t.substr(13);
      probes_[probe_] = false;
    } else if (t != "chaos: end") {
      probe_.clear();
    }
    if (t.rfind("chaos: action ", 0) == 0) {
      action_ = t.substr(14);
      actionAt_ = e.timeMs;
      said_ = false;
      sentForAction_ = false;
    }
  }

  // A multi-account buy that sent nothing said why; one whose pieces the
  // throttle held has them leave within the bounded wait, or says why then.
  void CloseAction() {
    if (action_ == "multi-buy" && !sentForAction_ && !said_) heldSince_.push_back(actionAt_);
    action_.clear();
  }
  void Resolve(std::int64_t now, bool something) {
    for (auto it = heldSince_.begin(); it != heldSince_.end();) {
      if (something && now - *it <= kGiveUpMs + 1000) {
        it = heldSince_.erase(it);
      } else if (now - *it > kGiveUpMs + 1000) {
        Find("[silent] the multi-account buy at " + Clock(*it) + " sent nothing and said nothing");
        it = heldSince_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Answer(const hostsim::Event& e) {
    auto it = sent_.find(e.serial);
    if (it == sent_.end()) return;
    if (it->second.window) lastOfWindow_[it->second.window] = e.timeMs;
    out_.erase(e.serial);
  }

  void Request(const hostsim::Event& e) {
    auto it = sent_.find(e.serial);
    const HWND window = it == sent_.end() ? nullptr : it->second.window;
    if (e.function == host::fn::kCancel && window) {
      lastOfWindow_[window] = e.timeMs;
      sentForAction_ = true;
    }
    if (e.function != host::fn::kOrder || e.refused) return;
    const std::string account = Field(e.fields, f::kAccountId);
    const std::string code = Field(e.fields, f::kCode);
    const std::string gddm = Field(e.fields, f::kGddm);
    const int direction = static_cast<int>(Number(Field(e.fields, f::kDirection)));
    const long long quantity = Number(Field(e.fields, f::kQuantity));
    const std::string what = "order #" + std::to_string(e.serial) + " at " + Clock(e.timeMs) + " (" + account + " " +
                             (direction ? "sell " : "buy ") + std::to_string(quantity) + " " + code + ")";
    if (window) sentForAction_ = true;
    if (!probe_.empty() && window) probes_[probe_] = true;

    auto sec = day_.securities.find(code);
    if (sec == day_.securities.end()) {
      Find("[unknown code] " + what);
    } else {
      bool held = false;
      for (const auto& c : accounts_[account].codes)
        if (c.accountClass == sec->second.accountClass && c.gddm == gddm) held = true;
      if (!held) Find("[shareholder code] " + what + " carries \"" + gddm + "\", which the account does not hold");
    }
    if (direction == 0 && quantity > day_.largestTyped) Find("[too many] " + what + ": more than any step typed");
    if (direction == 1 && quantity > Owned(account, code))
      Find("[too many] " + what + ": more than the account ever held");

    if (hostOrders_ > 0 && !window) {
      --hostOrders_;  // the host's own window
    } else if (window) {
      WindowOrder(e, window, account, what);
    } else if (day_.traderCodes.count(code)) {
      Find("[unexplained] " + what + ": sent without a window for a security only the trader orders");
    } else {
      EngineOrder(account, code, direction, what);
    }
    out_[e.serial] = {e.timeMs, account};
  }

  void WindowOrder(const hostsim::Event& e, HWND window, const std::string& account, const std::string& what) {
    if (locked_) Find("[locked] " + what + " left a window while the host's trading screen was locked");
    if (quiet_ && probe_.empty()) Find("[late] " + what + " left a window after everything had ended");
    // A click's pieces follow each other; once none went and none was
    // answered for the bounded wait, its guard gave it up whole.
    auto last = lastOfWindow_.find(window);
    const std::int64_t since = std::max(lastAction_, last == lastOfWindow_.end() ? 0 : last->second);
    // The quick-order confirmation gives up only when the trader cancels
    // it after the wait, and says what became of its order then.
    if (last == lastOfWindow_.end() && action_ == "quick-sell") waitsForTrader_.insert(window);
    if (e.timeMs - since > kGiveUpMs && !waitsForTrader_.count(window))
      Find("[after give-up] " + what + " left " + std::to_string((e.timeMs - since) / 1000) +
           " s after its window's last step, send or answer");
    lastOfWindow_[window] = e.timeMs;
    // One order out at a time on the throttled account.
    if (account == "30001") {
      int outNow = 0;
      for (const auto& [serial, o] : out_) {
        auto s = sent_.find(serial);
        if (o.account == account && s != sent_.end() && s->second.window && e.timeMs - o.at <= kGiveUpMs) ++outNow;
      }
      if (outNow >= 1) Find("[throttle] " + what + " left while " + std::to_string(outNow) + " of the account's orders were out");
    }
  }

  void EngineOrder(const std::string& account, const std::string& code, int direction, const std::string& what) {
    bool armed = false;
    for (const auto& p : day_.presets)
      if (p.account == account && p.code == code && p.direction == direction) armed = true;
    for (const auto& r : day_.rules)
      if (r.account == account && r.code == code && direction == 1) armed = true;
    if (!armed) Find("[unexplained] " + what + ": no preset or rule of the account asks for it");
  }

  // The start's holding and every share bought since.
  long long Owned(const std::string& account, const std::string& code) const {
    auto h = day_.holdings.find({account, code});
    long long owned = h == day_.holdings.end() ? 0 : h->second;
    if (auto a = accounts_.find(account); a != accounts_.end())
      for (const auto& o : a->second.orders)
        if (o.code == code && o.direction == 0) owned += o.filled;
    return owned;
  }

  // What the broker took for a preset or rule, over the days: never more
  // than it asked (a rule: than the holding it guards).
  void CheckArmedBounds() {
    std::map<std::tuple<std::string, std::string, int>, long long> bound;
    for (const auto& p : day_.presets) bound[{p.account, p.code, p.direction}] += p.quantity;
    for (const auto& r : day_.rules) bound[{r.account, r.code, 1}] += r.quantity;
    for (const auto& [key, limit] : bound) {
      const auto& [account, code, direction] = key;
      auto a = accounts_.find(account);
      if (a == accounts_.end()) continue;
      long long taken = 0;
      for (const auto& o : a->second.orders)
        if (o.code == code && o.direction == direction) taken += o.quantity - o.cancelled;
      if (taken > limit)
        Find("[armed] " + account + " " + (direction ? "sold " : "bought ") + std::to_string(taken) + " " + code +
             " for presets or rules of " + std::to_string(limit));
    }
  }

  const Day& day_;
  hostsim::SimHost& host_;
  std::vector<std::string> found_;
  std::map<DWORD, hostsim::SentRequest> sent_;
  std::map<std::string, hostsim::SimAccount> accounts_;  // the broker's, as the day left them
  std::map<DWORD, Out> out_;
  std::map<HWND, std::int64_t> lastOfWindow_;
  std::set<HWND> waitsForTrader_;
  std::map<std::string, int> session_;
  std::map<std::string, bool> probes_;
  std::vector<std::int64_t> heldSince_;  // multi-account buys that sent nothing yet
  std::string probe_, action_;
  std::int64_t lastAction_ = 0, actionAt_ = 0, quietAt_ = 0;
  int hostOrders_ = 0;
  bool locked_ = false, quiet_ = false, said_ = false, sentForAction_ = false;
};

}  // namespace

std::vector<std::string> Audit(const Day& day, hostsim::SimHost& host) { return Auditor(day, host).Run(); }

}  // namespace chaos
