// Preset orders and take-profit/stop-loss rules for an account's stored lists.
#include "tools/fyx-sim/player.h"

namespace fyxsim {

bool Player::DoPreset(const ScenarioLine&, std::string* why) {
  *why = "preset is not built yet";
  return false;
}

bool Player::DoRule(const ScenarioLine&, std::string* why) {
  *why = "rule is not built yet";
  return false;
}

}  // namespace fyxsim
