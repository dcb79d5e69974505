#include "tests/tools/chaos/chaos_audit.h"

#include <cctype>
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
    CloseBlock(INT64_MAX / 2);
    Resolve(INT64_MAX / 2, false);
    if (!quiet_) Find("[played] the day never reached its quiet end (a bad line or a dialog left open)");
    for (const auto& [probe, seen] : probes_)
      if (!seen)
        Find("[stuck] the " + probe + " probe after the quiet end sent no " +
             (probe.find("cancel") != std::string::npos ? "cancel" : "order") +
             ": a guard, throttle place or busy mark was never given back");
    CheckArmedBounds();
    CheckReverseBounds();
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
        return Box(e);
      case hostsim::EventKind::kRequest: return Request(e);
      case hostsim::EventKind::kAnswer: return Answer(e);
      case hostsim::EventKind::kBroker: return BrokerSaid(e);
      default: return;
    }
  }

  void Player(const hostsim::Event& e) {
    const std::string& t = e.text;
    if (t == "host trading screen locked") locked_ = true;
    if (t == "host trading screen unlocked") locked_ = false;
    if (t.rfind("user places ", 0) == 0) hostOrders_++;
    if (t.rfind("user cancels order ", 0) == 0) hostCancels_++;
    if (t.rfind("login ", 0) == 0) session_[Word(t, 1)]++;
    if (t.rfind("login ", 0) == 0 && firstLogin_ == 0) firstLogin_ = e.timeMs;
    if (t.rfind("user presses Grid", 0) == 0 && t.find(" F1") != std::string::npos) {
      ++gridBatch_;
      // A press while an order of the grid's batch is unanswered sends
      // nothing, then or once that batch is answered.
      for (const auto& [serial, batch] : gridOrders_)
        if (!answeredAt_.count(serial) && e.timeMs - windowSent_[serial].at < kGiveUpMs) gridPressedWhileOut_ = true;
    }
    if (t.rfind("logout ", 0) == 0) logouts_[Word(t, 1)].push_back(e.timeMs);
    if (t.rfind("next trading day", 0) == 0 || t.rfind("nextday", 0) == 0) dayChanges_.push_back(e.timeMs);
    if (t.rfind("quote ", 0) == 0 && Word(t, 2) == "last") QuoteMoved(Word(t, 1), std::atof(Word(t, 3).c_str()));
    // An expectation the day states after "chaos: judge" binds: the
    // window shows what the trader is owed.
    if (judging_ && t.rfind("FAILED: expect", 0) == 0) Find("[judged] " + t.substr(8));
    if (judging_ && (t.rfind("FAILED: expect", 0) == 0 || t.rfind("ok: expect", 0) == 0)) judging_ = false;
    if (t == "chaos: judge") {
      judging_ = true;
      return;
    }
    if (t.rfind("chaos: block", 0) == 0) {
      CloseBlock(e.timeMs);
      if (t.rfind("chaos: block ", 0) == 0) {
        block_ = Word(t, 2);
        blockArgs_[0] = Word(t, 3);
        blockArgs_[1] = Word(t, 4);
        blockAt_ = e.timeMs;
        blockCancelled_ = blockResold_ = false;
        blockPriceHeld_ = true;
        blockSells_.clear();
      }
      return;
    }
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
      action_ = Word(t, 2);
      actionArgs_ = t.substr(14);
      actionAt_ = e.timeMs;
      said_ = false;
      sentForAction_ = false;
      quickSellSent_ = false;
      gridWindow_ = nullptr;
      gridOrders_.clear();
    }
  }

  static std::string Word(const std::string& t, size_t n) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
      at = t.find(' ', at);
      if (at == std::string::npos) return {};
      ++at;
    }
    return t.substr(at, t.find(' ', at) - at);
  }

  void QuoteMoved(const std::string& code, double last) {
    last_[code] = last;
    if (block_ == "rule-cancel" && code == blockArgs_[1]) {
      auto stop = day_.stops.find({blockArgs_[0], code});
      if (stop != day_.stops.end() && last > stop->second) blockPriceHeld_ = false;
    }
  }

  // A rule whose stop-loss sell the trader took back, the price still past
  // its stop, sells again.
  void CloseBlock(std::int64_t) {
    // In its first half minute after the logins or a new day the engine
    // offers what fires in the tip list, which nobody confirms here.
    bool early = firstLogin_ != 0 && blockAt_ - firstLogin_ < 40000;
    for (std::int64_t at : dayChanges_) early = early || (blockAt_ >= at && blockAt_ - at < 40000);
    if (block_ == "rule-cancel" && !early && blockCancelled_ && blockSells_.empty() && blockPriceHeld_ && !blockResold_ &&
        !LoggedOutSince(blockArgs_[0], blockAt_))
      Find("[not re-armed] the rule of " + blockArgs_[0] + " on " + blockArgs_[1] + ": its sell taken back at " +
           Clock(blockCancelledAt_) + " while the price stayed past its stop, and it never sold again");
    block_.clear();
  }

  bool LoggedOutSince(const std::string& account, std::int64_t since) const {
    auto it = logouts_.find(account);
    if (it == logouts_.end()) return false;
    for (std::int64_t at : it->second)
      if (at >= since) return true;
    return false;
  }

  // "broker: cancel of order N on A done: X of sell CODE taken back".
  void BrokerSaid(const hostsim::Event& e) {
    const std::string& t = e.text;
    if (t.rfind("broker: order ", 0) == 0 && Word(t, 5) == "filled:" && Word(t, 6) == "buy")
      bought_[{Word(t, 4), Word(t, 7)}] += std::atoll(Word(t, 8).c_str());
    if (t.rfind("broker: cancel of order ", 0) != 0 || t.find(" done: ") == std::string::npos) return;
    if (block_ == "rule-cancel" && Word(t, 6) == blockArgs_[0] && t.find(" of sell " + blockArgs_[1] + " ") != std::string::npos) {
      blockCancelled_ = true;
      blockCancelledAt_ = e.timeMs;
      blockSells_.erase(Word(t, 4));
    }
  }

  // The number of a box's requests of unknown outcome ("%d 笔委托没有收到
  // 应答", "其中 %d 笔没有收到应答"); 1 for a box that names none.
  static int UnknownCount(const std::string& text) {
    for (const char* tail : {" 笔委托没有收到应答", " 笔没有收到应答"}) {
      const size_t at = text.find(tail);
      if (at == std::string::npos) continue;
      size_t from = at;
      while (from > 0 && std::isdigit(static_cast<unsigned char>(text[from - 1]))) --from;
      if (from < at) return std::atoi(text.substr(from, at - from).c_str());
    }
    return 1;
  }

  // Whether the window request of serial may be of unknown outcome at now:
  // sent, unanswered, and past the bounded wait or its account's session
  // or trading day over since.
  // The moment a request stopped being waited for is the first of its
  // bounded wait, its account's logout and the day's change; it is of
  // unknown outcome when that came before its answer (one that comes after
  // a logout belongs to a session that is over).
  bool UnknownAt(DWORD serial, std::int64_t now) const {
    auto s = windowSent_.find(serial);
    if (s == windowSent_.end() || s->second.at > now) return false;
    std::int64_t ended = s->second.at + kGiveUpMs - 1000;
    auto l = logouts_.find(s->second.account);
    if (l != logouts_.end())
      for (std::int64_t at : l->second)
        if (at >= s->second.at) ended = std::min(ended, at);
    for (std::int64_t at : dayChanges_)
      if (at >= s->second.at) ended = std::min(ended, at);
    if (ended > now) return false;
    auto a = answeredAt_.find(serial);
    return a == answeredAt_.end() || a->second >= ended;
  }

  void Box(const hostsim::Event& e) {
    const std::string& text = e.detail;
    if (action_ == "grid" && gridRefusedAt_ != 0) gridRefusedAt_ = 0;
    // "Outcome unknown" is told only of requests that went and got no
    // answer within the bounded wait, or whose account's session or day
    // ended first: never of pieces that never left.
    if (text.find("结果未知") != std::string::npos && text.find("自动委托") == std::string::npos) {
      const int told = UnknownCount(text);
      int found = 0;
      for (const auto& [serial, w] : windowSent_) {
        if (found >= told) break;
        if (claimed_.count(serial) || !UnknownAt(serial, e.timeMs)) continue;
        claimed_.insert(serial);
        ++found;
      }
      if (found < told)
        Find("[unknown told] at " + Clock(e.timeMs) + " a box told " + std::to_string(told) +
             " request(s) of unknown outcome, but only " + std::to_string(found) +
             " of the windows' requests had gone unanswered past the bounded wait or through their account's "
             "logout: \"" + text + "\"");
    }
    // The failure a late answer brings belongs to a request whose click
    // had ended: it is never told as the click's.
    const bool engineBox = e.text.find("自动交易") != std::string::npos;
    if (!engineBox && text.find(kReleasedText) != std::string::npos) {
      if (countedReleases_ > 0) {
        --countedReleases_;
      } else {
        Find("[late told] at " + Clock(e.timeMs) + " a box told the failure of an answer that came after its "
             "click's bounded wait: \"" + text + "\"");
      }
    }
  }

  // A multi-account buy that sent nothing said why; one whose pieces the
  // throttle held has them leave within the bounded wait, or says why then.
  void CloseAction() {
    if (action_ == "multi-buy" && !sentForAction_ && !said_) heldSince_.push_back(actionAt_);
    if (action_ == "grid" && gridPressedWhileOut_) {
      const size_t at = actionArgs_.find("levels=");
      const size_t levels = at == std::string::npos ? 0 : static_cast<size_t>(std::atoi(actionArgs_.c_str() + at + 7));
      if (levels > 0 && gridOrders_.size() > levels)
        Find("[grid twice] the grid sent " + std::to_string(gridOrders_.size()) + " orders for a batch of " +
             std::to_string(levels) + ": F1 pressed while its batch was out sent it again");
    }
    gridPressedWhileOut_ = false;
    if (action_ == "grid" && gridRefusedAt_ != 0)
      Find("[refusal silent] the grid's order refused at " + Clock(gridRefusedAt_) + " was never told");
    gridRefusedAt_ = 0;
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
    answeredAt_.emplace(e.serial, e.timeMs);
    if (auto r = reverseSerials_.find(e.serial); r != reverseSerials_.end()) {
      const size_t at = e.text.find("order number ");
      if (e.returnCode == 0 && at != std::string::npos) reverseNumbers_[r->second].insert(e.text.substr(at + 13));
      reverseSerials_.erase(r);
    }
    if (blockSellSerials_.erase(e.serial) && e.returnCode == 0) {
      const size_t at = e.text.find("order number ");
      if (at != std::string::npos) blockSells_.insert(e.text.substr(at + 13));
    }
    if (HWND w = it->second.window) {
      // A released answer's failure counts for its click only within the
      // click's bounded wait from the window's last send or answer.
      // (The quick-order confirmation waits for its trader, not the clock.)
      auto last = lastOfWindow_.find(w);
      const bool counts = waitsForTrader_.count(w) ||
                          (last != lastOfWindow_.end() && e.timeMs - last->second <= kGiveUpMs - 1000);
      if (counts && e.text.find(kReleasedText) != std::string::npos) ++countedReleases_;
      lastOfWindow_[w] = e.timeMs;
      if (counts && action_ == "grid" && w == gridWindow_ && e.function == host::fn::kOrder && e.returnCode != 0)
        gridRefusedAt_ = e.timeMs;
    }
    out_.erase(e.serial);
  }

  void Request(const hostsim::Event& e) {
    auto it = sent_.find(e.serial);
    const HWND window = it == sent_.end() ? nullptr : it->second.window;
    if ((e.function == host::fn::kCancel || e.function == host::fn::kOrder) && window && !e.refused)
      windowSent_[e.serial] = {e.timeMs, Field(e.fields, f::kAccountId)};
    if (e.function == host::fn::kCancel && window && !e.refused) {
      lastOfWindow_[window] = e.timeMs;
      sentForAction_ = true;
      if (!probe_.empty() && probe_.find("cancel") != std::string::npos) probes_[probe_] = true;
    }
    if (e.function == host::fn::kCancel && !window && !e.refused) {
      if (hostCancels_ > 0)
        --hostCancels_;  // the host's own window
      else
        Cancelled(e);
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
    if (!probe_.empty() && window && probe_.find("cancel") == std::string::npos) probes_[probe_] = true;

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
    // The quick sell's confirmation sends what the trader confirmed on the
    // active account, held or not; the broker refuses what it cannot sell.
    const bool confirmedQuickSell = window && action_ == "quick-sell" && !quickSellSent_ && direction == 1 &&
                                    actionArgs_ == "quick-sell " + code + " " + std::to_string(quantity);
    if (confirmedQuickSell) quickSellSent_ = true;
    if (direction == 1 && quantity > Owned(account, code) && !confirmedQuickSell)
      Find("[too many] " + what + ": more than the account ever held");

    if (hostOrders_ > 0 && !window) {
      --hostOrders_;  // the host's own window
    } else if (!window && action_ == "service-order" && e.timeMs - actionAt_ < 2000 &&
               actionArgs_.rfind("service-order " + account + " " + code + " ", 0) == 0) {
      // The service function's order: as the caller asked it.
      const std::string asked = account + " " + code + " " + std::to_string(direction) + " " + std::to_string(quantity);
      if (actionArgs_ != "service-order " + asked)
        Find("[service] " + what + " is not the order the service function was asked for (" + actionArgs_ + ")");
      action_.clear();
    } else if (window) {
      WindowOrder(e, window, account, what);
    } else if (direction == 1 && bought_[{account, code}] > 0 && !Armed(account, code, direction)) {
      // A reverse sell of a filled buy that asked for one; what the broker
      // took of them is bounded at the end.
      reverseSerials_[e.serial] = {account, code};
    } else if (day_.traderCodes.count(code)) {
      Find("[unexplained] " + what + ": sent without a window for a security only the trader orders");
    } else {
      engineSerial_ = e.serial;
      EngineOrder(account, code, direction, what);
    }
    out_[e.serial] = {e.timeMs, account};
  }

  void WindowOrder(const hostsim::Event& e, HWND window, const std::string& account, const std::string& what) {
    if (locked_) Find("[locked] " + what + " left a window while the host's trading screen was locked");
    // A click of one trading day sends nothing on the next.
    if (!dayChanges_.empty() && dayChanges_.back() > lastAction_ && e.timeMs >= dayChanges_.back())
      Find("[old day] " + what + " left on a new trading day for a click of the day before");
    // The grid's own window is new: held pieces of other windows may
    // leave while it is open.
    if (action_ == "grid" && gridWindow_ == nullptr && !seenWindows_.count(window)) gridWindow_ = window;
    seenWindows_.insert(window);
    if (action_ == "grid" && window == gridWindow_) {
      // A press of F1 while the batch of an earlier one is out sends
      // nothing; one after a batch refused whole sends it again.
      for (const auto& [serial, batch] : gridOrders_)
        if (batch < gridBatch_ && !answeredAt_.count(serial) && e.timeMs - windowSent_[serial].at < kGiveUpMs) {
          Find("[grid twice] " + what + ": F1 sent the grid again while its first batch was out");
          break;
        }
      gridOrders_[e.serial] = gridBatch_;
    }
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

  // A cancel without a window (a service function, the host's own window,
  // the auto-cancel worker): one an order in one go, answered or not.
  void Cancelled(const hostsim::Event& e) {
    const std::string key = Field(e.fields, f::kAccountId) + " order " + Field(e.fields, f::kOrderNumber);
    auto last = windowlessCancel_.find(key);
    if (last != windowlessCancel_.end() && e.timeMs - last->second < 1000)
      Find("[cancel twice] " + key + " had a second cancel at " + Clock(e.timeMs) + " in the same go");
    windowlessCancel_[key] = e.timeMs;
  }

  bool Armed(const std::string& account, const std::string& code, int direction) const {
    for (const auto& p : day_.presets)
      if (p.account == account && p.code == code && p.direction == direction) return true;
    for (const auto& r : day_.rules)
      if (r.account == account && r.code == code && direction == 1) return true;
    return false;
  }

  void EngineOrder(const std::string& account, const std::string& code, int direction, const std::string& what) {
    if (block_ == "rule-cancel" && direction == 1 && account == blockArgs_[0] && code == blockArgs_[1]) {
      if (blockCancelled_) blockResold_ = true;
      blockSellSerials_.insert(engineSerial_);
    }
    if (Armed(account, code, direction)) return;
    if (direction == 1 && bought_[{account, code}] > 0) {
      reverseSerials_[engineSerial_] = {account, code};
      return;
    }
    Find("[unexplained] " + what + ": no preset or rule of the account asks for it");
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

  // One reverse a fill: what the broker took of the reverse sells of a
  // security never comes to more than the account's buys of it that filled.
  void CheckReverseBounds() {
    for (const auto& [key, numbers] : reverseNumbers_) {
      const auto& [account, code] = key;
      long long taken = 0;
      for (const auto& o : accounts_[account].orders)
        if (o.direction == 1 && o.code == code && numbers.count(o.number)) taken += o.quantity - o.cancelled;
      if (taken > bought_[key])
        Find("[reverse] " + account + " sold " + std::to_string(taken) + " " + code + " in reverse sells of buys of " +
             std::to_string(bought_[key]) + " that filled");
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
  int hostOrders_ = 0, hostCancels_ = 0;
  bool locked_ = false, quiet_ = false, said_ = false, sentForAction_ = false, quickSellSent_ = false;
  // What the rules read of the windows' requests, the logouts and the days.
  struct WindowSent {
    std::int64_t at;
    std::string account;
  };
  static constexpr const char* kReleasedText = "通讯连接已断开";
  std::map<DWORD, WindowSent> windowSent_;
  std::map<DWORD, std::int64_t> answeredAt_;
  std::set<DWORD> claimed_;
  std::map<std::string, std::vector<std::int64_t>> logouts_;
  std::vector<std::int64_t> dayChanges_;
  std::map<std::string, double> last_;
  std::map<std::string, std::int64_t> windowlessCancel_;
  int countedReleases_ = 0;
  std::string actionArgs_;
  std::int64_t gridRefusedAt_ = 0;
  bool judging_ = false;
  std::string block_;
  std::string blockArgs_[2];
  std::int64_t blockAt_ = 0, blockCancelledAt_ = 0;
  bool blockCancelled_ = false, blockResold_ = false, blockPriceHeld_ = false;
  std::set<std::string> blockSells_;  // the rule's sells at the broker, by number, not yet taken back
  std::set<DWORD> blockSellSerials_;
  DWORD engineSerial_ = 0;
  std::int64_t firstLogin_ = 0;
  HWND gridWindow_ = nullptr;
  std::map<DWORD, int> gridOrders_;  // the grid window's orders by the F1 press that sent them
  int gridBatch_ = 0;
  bool gridPressedWhileOut_ = false;
  std::set<HWND> seenWindows_;
  // (account, code) -> shares of buys filled so far, at the broker's
  // reports: what reverse sells may come to.
  std::map<std::pair<std::string, std::string>, long long> bought_;
  std::map<DWORD, std::pair<std::string, std::string>> reverseSerials_;
  std::map<std::pair<std::string, std::string>, std::set<std::string>> reverseNumbers_;
};

}  // namespace

std::vector<std::string> Audit(const Day& day, hostsim::SimHost& host) { return Auditor(day, host).Run(); }

}  // namespace chaos
