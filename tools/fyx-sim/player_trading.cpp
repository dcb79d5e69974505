// The player's look at a panel's controls as the user sees them: whether
// each is on screen (and whether it takes input), so that a scenario can
// tell a covered panel from a working one without the whole window tree.
#include <string>

#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

// controls WINDOW ID...: one line naming each control "shown" or "hidden",
// with "disabled" after one that takes no input.
bool Player::DoControls(const ScenarioLine& l, std::string* why) {
  if (l.words.size() < 2 || !l.keys.empty()) {
    *why = "controls needs a window and one or more control ids";
    return false;
  }
  std::string states;
  for (size_t i = 1; i < l.words.size(); ++i) {
    const std::string& id = l.words[i];
    if (id.empty() || id.size() > 6 || id.find_first_not_of("0123456789") != std::string::npos) {
      *why = "\"" + id + "\" is not a control id";
      return false;
    }
    HWND item = FindWindowNamed(l.words[0], std::stoi(id), why);
    if (!item) return false;
    states += Format("%s%s %s%s", states.empty() ? "" : ", ", id, IsWindowVisible(item) ? "shown" : "hidden",
                     IsWindowEnabled(item) ? "" : " disabled");
  }
  Print(Format("controls of %s: %s", l.words[0], states));
  return true;
}

}  // namespace fyxsim
