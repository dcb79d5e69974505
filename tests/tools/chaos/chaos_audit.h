// The audit of a played chaos day: every order the simulated broker took is
// held against what could have asked for it, from the host's own records
// (the request history with each request's window, the event log in the
// order things happened) and the broker's (accounts, shareholder codes,
// orders with what filled and what was cancelled).
//
// Each finding names the rule it breaks first ("[locked] ..."), so that a
// failing seed points at its cause.
#pragma once

#include <string>
#include <vector>

#include "tests/tools/chaos/chaos_day.h"

namespace hostsim {
class SimHost;
}

namespace chaos {

// How long a window's click may go without a send or an answer before its
// guard gives it up, and the throttle gives its place back.
inline constexpr long long kGiveUpMs = 30000;

std::vector<std::string> Audit(const Day& day, hostsim::SimHost& host);

}  // namespace chaos
