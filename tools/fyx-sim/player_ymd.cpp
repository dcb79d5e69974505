// ymd ACCOUNT buy|sell CODE PRICE QUANTITY: the host's own preset component
// (hostsim/preset_component.h) writes a manual preset into the account's
// preset-order file and asks the add-in to reload its presets.
#include <cstdlib>
#include <string>

#include "hostsim/broker.h"
#include "hostsim/preset_component.h"
#include "hostsim/quotes.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/text/format.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {
namespace {

// The whole word must be a number: strtod has to stop at the terminating zero, so "12.5" passes
// while "12x" and an empty word fail. *out may be written even when the result is false.
bool Number(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end != nullptr && *end == 0;
}

}  // namespace

bool Player::DoYmd(const ScenarioLine& l, std::string* why) {
  double price = 0, quantity = 0;
  // The word count is tested first, which keeps the indexing after it in range. A quantity is
  // whole when its int cast leaves it unchanged: 100.5 becomes 100, differs and is refused.
  if (l.words.size() != 5 || (l.words[1] != "buy" && l.words[1] != "sell") || !Number(l.words[3], &price) ||
      !Number(l.words[4], &quantity) || price <= 0 || quantity < 1 || quantity != static_cast<int>(quantity)) {
    *why = "a host preset needs an account, buy or sell, a code, a price above 0 and a whole quantity";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  // Name, market and account class of the preset come from the quote, so an unknown code ends the
  // command before anything is written.
  auto q = host_->Quotes().Get(l.words[2]);
  if (!q) {
    *why = "no stock \"" + l.words[2] + "\"";
    return false;
  }
  hostsim::HostPreset preset;
  preset.code = l.words[2];
  preset.name = q->name;
  preset.sell = l.words[1] == "sell";
  preset.price = price;
  preset.quantity = static_cast<int>(quantity);
  // An account without a shareholder code for this account class still gets its preset, with gddm
  // left empty.
  preset.gddm = host_->Broker().ShareholderCodeOf(l.words[0], q->accountClass).value_or("");
  preset.market = q->market;
  if (!hostsim::WriteHostPreset(Port(), *c, preset, why)) return false;
  Print(Format("the host's preset window stores %s %s %s at %s for %s", l.words[1], l.words[4], l.words[2],
               l.words[3], l.words[0]));
  return true;
}

}  // namespace fyxsim
