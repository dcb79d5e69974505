// The player's quote feeds besides the host's own quotes: the push-quote
// client library in the host's home folder (with the level-2 server file it
// is started with) and its pushed books, and the newer mini-quote library
// whose presence makes the mini-quote window send its long records.
//
//   pushclient [address=IP] [port=N] [password=TEXT] [file=NAME]
//              [without=EXPORT,...] [refuse=1] [allowed=0|1]
//   pushclient off
//   push CODE [ref=P] [last=P] [bidN=P] [bidvolN=V] [askN=P] [askvolN=V] [stamp=N]
//   glancelib on|off
//
// The library is installed before a panel opens (the panel loads it when it
// starts). Its calls are printed as they happen; the server file's password
// and the proxy settings never are.
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/helper_names.h"
#include "host/quote_records.h"
#include "hostsim/glance_window.h"
#include "hostsim/gui_helper.h"
#include "hostsim/push_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "hostsim/request_text.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

// Keeps the push client alive between commands: DoPushClient fills or empties the pointer and
// DoPush sends through it. A null pointer means that no client is installed.
struct Player::QuoteFeeds {
  std::unique_ptr<hostsim::SimPushClient> push;
};

// The delete stands below the struct's definition because it needs the complete type; on an
// incomplete one the push client's destructor would not run.
void Player::QuoteFeedsDeleter::operator()(QuoteFeeds* feeds) const { delete feeds; }

namespace {

// The host enciphers its level-2 server file with this password unless a
// scenario says otherwise.
constexpr const char* kHostLevel2Password = "quilted@mask";

// Accepts digits, with at most one point when point is set: "12.", ".5" and "007" pass, while
// signs, spaces and exponents are refused. A lone "." gets through the loop and fails only for
// want of a digit; out is written even then, so callers must go by the result.
bool Number(const std::string& s, bool point, double* out) {
  if (s.empty()) return false;
  size_t i = 0;
  bool digit = false, dot = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && point && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  *out = Atof(s);
  return digit;
}

// Empty items are dropped and repeats merge, so "b,,a,b" gives {a, b}. The set's sorted order is
// also the order in which DoPushClient checks and prints the names.
std::set<std::string> Split(const std::string& list) {
  std::set<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.insert(item);
  return out;
}

}  // namespace

// Every argument is checked before the installed client is touched, so a refused line leaves the
// earlier client and its settings in place.
bool Player::DoPushClient(const ScenarioLine& l, std::string* why) {
  if (!feeds_) feeds_.reset(new QuoteFeeds);
  const std::string path = host_->HomePath() + host::kPushClientLibrary;
  // Only a bare "off" counts: with any key beside it the line falls through to the word check and
  // is refused. Repeating "off" succeeds, since resetting an empty pointer does nothing.
  if (l.words.size() == 1 && l.words[0] == "off" && l.keys.empty()) {
    feeds_->push.reset();
    Print("push client removed from " + RelativeToFolder(path));
    return true;
  }
  static const std::set<std::string> known = {"address", "port", "password", "file", "without", "refuse", "allowed"};
  if (!l.words.empty()) {
    *why = "pushclient takes key=value arguments, or off";
    return false;
  }
  for (const auto& [key, value] : l.keys) {
    if (!known.count(key)) {
      *why = "pushclient does not take " + key + "=";
      return false;
    }
  }
  const std::string address = l.keys.count("address") ? l.keys.at("address") : "127.0.0.1";
  // A double because Number writes one. Number refuses a point here and the range check follows,
  // so the later casts to int lose nothing.
  double port = host::kPushDefaultPort;
  if (l.keys.count("port") && (!Number(l.keys.at("port"), false, &port) || port < 1 || port > 65535)) {
    *why = "port= takes 1 to 65535";
    return false;
  }
  const std::string file = l.keys.count("file") ? l.keys.at("file") : hostsim::kLevel2DefaultFileName;
  // An explicit empty file= is refused here; the default name applies only when the key is absent.
  if (file.empty() || file.find_first_of("/\\") != std::string::npos) {
    *why = "file= takes a file name in the home folder";
    return false;
  }
  static const std::set<std::string> exports = {host::kXClientStart, host::kXClientSubscribe, host::kXClientDataAck,
                                                host::kXClientGetLastErr, host::kXClientEnd};
  const std::set<std::string> without = l.keys.count("without") ? Split(l.keys.at("without")) : std::set<std::string>{};
  for (const std::string& e : without) {
    if (!exports.count(e)) {
      *why = "without= names exports of the library (" + e + " is none)";
      return false;
    }
  }
  // The cast gives null both for no helper and for one of another type. It is tested before the
  // old client goes, as the server file cannot be written without it.
  auto* gui = dynamic_cast<hostsim::SimGuiHelper*>(port_->GetHelper(host::kHelperGui));
  if (!gui) {
    *why = "the host has no GUI helper to keep the server file";
    return false;
  }

  // The old client must be gone before its successor is built on the same path. Assignment alone
  // would construct the new one first and destroy the old one after it.
  feeds_->push.reset();
  feeds_->push = std::make_unique<hostsim::SimPushClient>(path);
  hostsim::SimPushClient& push = *feeds_->push;
  if (!without.empty()) push.LeaveOut(without);
  // Only "1" turns refusal on; any other value counts as not given.
  push.SetRefuseSubscriptions(l.keys.count("refuse") && l.keys.at("refuse") == "1");
  hostsim::EventLog* log = &host_->Events();
  // The observer holds its own copy of the log pointer, not a reference to this function's local,
  // because it is called long after the return. The log belongs to the host, which must outlive
  // the client.
  push.SetObserver([log](const std::string& line) { log->Append(hostsim::EventKind::kPlayer, line); });
  const std::string password = l.keys.count("password") ? l.keys.at("password") : kHostLevel2Password;
  hostsim::WriteLevel2ServerFile(*gui, host_->HomePath(), password, address, static_cast<int>(port), file);
  // Only "0" forbids pushing. The flag is set on each install, so a forbiddance from an earlier
  // line does not linger.
  const bool allowed = !l.keys.count("allowed") || l.keys.at("allowed") != "0";
  port_->SetPushQuotesAllowed(allowed);

  std::string missing;
  for (const std::string& e : without) missing += (missing.empty() ? "" : ", ") + e;
  Print(Format("push client installed at %s%s; server file %s: %s:%d%s", RelativeToFolder(path),
               missing.empty() ? "" : " without " + missing, file, address, static_cast<int>(port),
               allowed ? "" : "; the host's quote record forbids pushing"));
  return true;
}

// Each call builds its book afresh, so keys of an earlier push do not carry over. The book is sent
// only after all keys have passed; a bad one sends nothing.
bool Player::DoPush(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "push needs a security code";
    return false;
  }
  if (!feeds_ || !feeds_->push) {
    *why = "no push client (install it with `pushclient` first)";
    return false;
  }
  const std::string& code = l.words[0];
  // Zeroed, so a code without a host quote starts from an empty book and carries just what the
  // keys give.
  host::HqBookInfo book{};
  // From the host's quote of the code, when it has one; the keys override.
  if (auto q = host_->Quotes().Get(code)) {
    book.reference = static_cast<float>(q->preClose);
    book.last = static_cast<float>(q->last);
    for (int i = 0; i < 5; ++i) {
      book.bidPrice[i] = static_cast<float>(q->bid[i].price);
      // Host volumes are divided by 100, whereas bidvolN= and askvolN= go in as written: a host
      // volume of 12300 becomes 123, and bidvol1=123 sets the same figure.
      book.bidVolume[i] = static_cast<std::uint32_t>(q->bid[i].volume / 100);
      book.askPrice[i] = static_cast<float>(q->ask[i].price);
      book.askVolume[i] = static_cast<std::uint32_t>(q->ask[i].volume / 100);
    }
  }
  for (const auto& entry : l.keys) {
    // Named copies: the level lambda below captures them.
    const std::string& key = entry.first;
    const std::string& value = entry.second;
    double v = 0;
    const bool isVolume = key.rfind("bidvol", 0) == 0 || key.rfind("askvol", 0) == 0 || key == "stamp";
    // The limit is the largest 32-bit unsigned value; converting a larger double to that type
    // would be undefined.
    if (!Number(value, !isVolume, &v) || v > 4294967295.0) {
      *why = key + "= takes " + (isVolume ? "a whole number" : "a price");
      return false;
    }
    // Gives the array index 0 to 4, or -1 when the key is not the prefix plus one digit from 1 to
    // 5: "bid1" gives 0 and "bid6" gives -1. The exact length keeps "bidvol1" from matching "bid",
    // so the order of the tests below does not matter.
    auto level = [&](const char* prefix) -> int {
      const size_t n = std::string(prefix).size();
      if (key.size() != n + 1 || key.compare(0, n, prefix) != 0 || key[n] < '1' || key[n] > '5') return -1;
      return key[n] - '1';
    };
    if (key == "ref") {
      book.reference = static_cast<float>(v);
    } else if (key == "last") {
      book.last = static_cast<float>(v);
    } else if (key == "stamp") {
      book.stamp = static_cast<std::uint32_t>(v);
    } else if (int k = level("bidvol"); k >= 0) {
      book.bidVolume[k] = static_cast<std::uint32_t>(v);
    } else if (int k2 = level("askvol"); k2 >= 0) {
      book.askVolume[k2] = static_cast<std::uint32_t>(v);
    } else if (int k3 = level("bid"); k3 >= 0) {
      book.bidPrice[k3] = static_cast<float>(v);
    } else if (int k4 = level("ask"); k4 >= 0) {
      book.askPrice[k4] = static_cast<float>(v);
    } else {
      *why = "push does not take " + key + "=";
      return false;
    }
  }
  // The result only alters the printed line; a push that reaches no subscriber still counts as a
  // success.
  const bool told = feeds_->push->Push(code, book);
  const auto quote = host_->Quotes().Get(code);
  // Affects the printed prices only; the book itself is not rounded to these decimals.
  const int decimals = quote ? quote->decimals : 3;
  Print(Format("push %s: bid 1 %s x %u, ask 1 %s x %u%s", code, hostsim::PriceText(book.bidPrice[0], decimals),
               book.bidVolume[0], hostsim::PriceText(book.askPrice[0], decimals), book.askVolume[0],
               told ? "" : " (nobody subscribed to it)"));
  return true;
}

// Changes the add-in folder and keeps no flag of its own. DoGlance looks for the library at each
// send, so a switch takes effect with the next record.
bool Player::DoGlanceLib(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || (l.words[0] != "on" && l.words[0] != "off") || !l.keys.empty()) {
    *why = "glancelib is on or off";
    return false;
  }
  const bool on = l.words[0] == "on";
  if (!hostsim::SetGlanceExLibrary(host_->AddinPath(), on)) {
    *why = "cannot change the add-in folder";
    return false;
  }
  Print(Format("%s %s the add-in folder: the mini-quote window sends %s records", host::kGlanceExLibrary,
               on ? "in" : "not in", on ? "long (137-byte)" : "short (120-byte)"));
  return true;
}

// The shape check leaves just two possible words, so comparing with "up" settles the state.
// Setting the same state twice is accepted.
bool Player::DoQuoteLink(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || (l.words[0] != "up" && l.words[0] != "down") || !l.keys.empty()) {
    *why = "quotelink is up or down";
    return false;
  }
  const bool up = l.words[0] == "up";
  port_->SetQuotesConnected(up);
  Print(up ? "the host's quote connection is up" : "the host's quote connection is down");
  return true;
}

}  // namespace fyxsim
