// Plays a chaos day against the built add-in as fyx-sim does, in a folder of
// its own that is removed afterwards: the audit's findings, the transcript
// with what the day wrote to stderr, and whatever inspect reads of the
// simulated host before it goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/chaos/chaos_day.h"

namespace hostsim {
class SimHost;
}

namespace chaos {

struct Played {
  bool parsed = false;
  std::string parseError;  // "line N: reason" when the text did not parse
  int rc = 0;              // the player's
  std::vector<std::string> found;
  std::string transcript;  // the transcript, then stderr
};

Played PlayDay(const Day& day, const std::string& modulePath, const std::string& folderTag,
               const std::function<void(hostsim::SimHost&)>& inspect = {});

}  // namespace chaos
