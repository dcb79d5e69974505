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
  const bool twice = l.words.size() == 5 && l.words[4] == "twice";
  if (l.words.size() != 4 && !twice) {
    *why = "pushfill takes ACCOUNT ORDER-NUMBER|last[:CODE] QUANTITY PRICE [twice]";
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
  } else if (number.rfind("last:", 0) == 0) {
    number = LatestOpenOrder(client->AccountId(), number);
  }
  if (!pushFills_) pushFills_ = std::make_shared<hostsim::SimPushFills>(*port_, host_->Broker());
  // twice: the push helper hands the same fill over again, as one that
  // reconnects does.
  const hostsim::SimPushFills::Result r = pushFills_->Push(*client, number, shares, price, twice ? 2 : 1);
  if (!r.booked) {
    *why = r.why;
    return false;
  }
  Print(Format("pushfill %s order %s: %I64d at %s pushed%s, fill %s: %s", l.words[0], number, r.fill.quantity,
               l.words[3], twice ? " twice" : "", r.fill.number, r.answer ? "taken" : r.why));
  return true;
}

}  // namespace fyxsim
