// SimPushFills: the host's push helper for fills. The broker books a fill
// of a resting order and the host hands it at once to the add-in's service
// object "KrFyxHelper" (slot 24, a pushed order event with its 194-byte
// fill block), naming the account as the push helper does (broker number
// and user key). The first fill of a user announces the user's push
// channel first (slot 24, channel up), as the push helper does at login.
//
// Threads: the caller's (the host's user-interface thread in fyx-sim).
#pragma once

#include <set>
#include <string>

#include "hostsim/broker.h"
#include "platform/base/types.h"

namespace hostsim {

class SimClient;
class SimPort;

class SimPushFills {
 public:
  SimPushFills(SimPort& port, SimBroker& broker) : port_(port), broker_(broker) {}

  struct Result {
    bool booked = false;   // the broker filled the order
    INT_PTR answer = 0;    // the add-in's answer to the pushed fill
    SimFill fill;
    std::string why;       // when not booked or not handed over
  };
  // times: how often the helper hands the one fill over (a push helper
  // that reconnects repeats what it pushed); the answer is the last one's.
  Result Push(SimClient& client, const std::string& orderNumber, long long shares, double price, int times = 1);

 private:
  SimPort& port_;
  SimBroker& broker_;
  std::set<std::string> channelsUp_;  // user ids
};

}  // namespace hostsim
