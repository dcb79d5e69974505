// The `pushfill` command: the broker fills a resting order of an account
// and the host's push helper hands the fill to the add-in at once, as it
// does for a broker that pushes its fills.
#include <cstdlib>
#include <memory>
#include <string>

#include "hostsim/push_fills.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/text/format.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

bool Player::DoPushFill(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 4) {
    *why = "pushfill takes ACCOUNT ORDER-NUMBER|last QUANTITY PRICE";
    return false;
  }
  hostsim::SimClient* client = Client(l.words[0], why);
  if (!client) return false;
  char* end = nullptr;
  const long long shares = std::strtoll(l.words[2].c_str(), &end, 10);
  if (!end || *end != '\0' || shares <= 0) {
    *why = "pushfill takes a quantity above 0";
    return false;
  }
  const double price = std::strtod(l.words[3].c_str(), &end);
  if (!end || *end != '\0' || !(price > 0)) {
    *why = "pushfill takes a price above 0";
    return false;
  }
  std::string number = l.words[1];
  if (number == "last") {
    auto account = host_->Broker().Account(client->AccountId());
    if (!account || account->orders.empty()) {
      *why = "account " + l.words[0] + " has no order yet";
      return false;
    }
    number = account->orders.back().number;
  }
  if (!pushFills_) pushFills_ = std::make_shared<hostsim::SimPushFills>(*port_, host_->Broker());
  const hostsim::SimPushFills::Result r = pushFills_->Push(*client, number, shares, price);
  if (!r.booked) {
    *why = r.why;
    return false;
  }
  Print(Format("pushfill %s order %s: %I64d at %s pushed, fill %s: %s", l.words[0], number, r.fill.quantity,
               l.words[3], r.fill.number, r.answer ? "taken" : r.why));
  return true;
}

}  // namespace fyxsim
