// The player's commands that reach into the host's settings and the clock:
// host profile values, message-box answers, the next trading day, and the
// lines played inside modal dialogs.
#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/xml_profile.h"
#include "hostsim/sim_host.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> PathSteps(const std::string& path) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (;;) {
    size_t end = path.find('/', start);
    steps.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return steps;
    start = end + 1;
  }
}

struct ProfileSetting {
  std::string path;  // from the root element: "ROOT/SysSet/FYX"
  std::string attribute;
  std::string value;
};

// A setting can be made when the first step that is missing would go under
// an element that takes children (the profile adds nothing under a leaf).
bool CanSet(hostsim::SimXmlProfile& profile, const std::vector<std::string>& steps, std::string* why) {
  std::string prefix;
  XmlNode parent = nullptr;
  for (size_t i = 0; i < steps.size(); ++i) {
    prefix += (i ? "/" : "") + steps[i];
    XmlNode node = profile.FindPath(prefix.c_str());
    if (node) {
      parent = node;
      continue;
    }
    if (parent && profile.GetNodeType(parent) != host::kXmlNodeParent) {
      *why = Format("\"%s\" cannot hold \"%s\"", prefix.substr(0, prefix.rfind('/')), steps[i]);
      return false;
    }
    return true;
  }
  return true;
}

// Commands that change the accounts or the securities of the world: the
// host's own window is disabled under a modal dialog, so they have no place
// inside one.
const std::set<std::string>& NotInsideDialogs() {
  static const std::set<std::string> commands = {"account", "stock", "login", "logout", "active"};
  return commands;
}

}  // namespace

// profile WHICH PATH@ATTRIBUTE=VALUE ...: every setting is checked before the
// first is made, so a bad one changes nothing.
bool Player::DoProfile(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || l.keys.empty()) {
    *why = l.words.size() > 1 ? "settings are written PATH@ATTRIBUTE=VALUE, without blanks around '='"
                              : "profile needs a profile and at least one PATH@ATTRIBUTE=VALUE";
    return false;
  }
  const std::string& which = l.words[0];
  hostsim::SimXmlProfile* profile = nullptr;
  if (which == "system") {
    profile = &host_->SystemProfile();
  } else if (which == "user") {
    profile = &host_->UserProfile();
  } else if (which == "common") {
    profile = &host_->CommonProfile();
  } else if (which.rfind("login:", 0) == 0) {
    hostsim::SimClient* c = Client(which.substr(6), why);
    if (!c) return false;
    profile = &c->LoginInfo();
  } else {
    *why = "profile is system, user, common or login:ACCOUNT";
    return false;
  }
  std::vector<ProfileSetting> settings;
  for (const auto& [key, value] : l.keys) {
    const size_t at = key.rfind('@');
    if (at == std::string::npos || at + 1 == key.size()) {
      *why = "\"" + key + "\" names no attribute (PATH@ATTRIBUTE)";
      return false;
    }
    ProfileSetting s{key.substr(0, at), key.substr(at + 1), value};
    const auto steps = PathSteps(s.path);
    if (!SameText(steps[0], host::kXmlRootName)) {
      *why = Format("\"%s\" does not start at the root element %s", s.path, host::kXmlRootName);
      return false;
    }
    if (std::any_of(steps.begin(), steps.end(), [](const std::string& step) { return step.empty(); })) {
      *why = "\"" + s.path + "\" has an empty step";
      return false;
    }
    if (!CanSet(*profile, steps, why)) return false;
    settings.push_back(std::move(s));
  }
  for (const ProfileSetting& s : settings) {
    if (!profile->SetValue(s.path, s.attribute, s.value)) {
      // The settings before it stay in memory only; the file is left as it was.
      *why = Format("the host refuses the name in \"%s@%s\"", s.path, s.attribute);
      return false;
    }
    Print(Format("profile %s: %s@%s = \"%s\"", which, s.path, s.attribute, s.value));
  }
  // The host keeps its profiles as files: the file says what the add-in will read.
  if (!profile->Save()) {
    *why = "cannot write " + profile->File().string();
    return false;
  }
  return true;
}

namespace {
// The policy that answered the box being shown on this thread, for the
// transcript's line of the box (told on the same thread right after).
thread_local std::string t_answeredBy;
}  // namespace

std::string TakeBoxAnsweredBy() { return std::exchange(t_answeredBy, std::string()); }

// answer BUTTON [once] [after=DURATION]: from now on (once: for the next box
// only) boxes are answered so, each after that long on the virtual clock
// (no after=: at once).
bool Player::DoAnswer(const ScenarioLine& l, std::string* why) {
  static const std::map<std::string, int> buttons = {
      {"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
  const bool once = l.words.size() == 2 && l.words[1] == "once";
  if (l.words.size() != 1 && !once) {
    *why = "answer needs a button (and once for the next box only)";
    return false;
  }
  long long delay = 0;
  for (const auto& [key, value] : l.keys) {
    if (key != "after") {
      *why = "answer takes only after=";
      return false;
    }
    delay = ParseDuration(value);
    if (delay < 0 || delay > 0x7fffffffLL) {
      *why = "after= takes a duration (500, 500ms, 3s, 2m, 1h)";
      return false;
    }
  }
  if (l.words[0] == "default") {
    fyx::ui::SetMessageBoxPolicy(nullptr);
  } else if (auto it = buttons.find(l.words[0]); it != buttons.end()) {
    const int button = it->second;
    const std::string by = "answer " + l.words[0] + (once ? " once" : "");
    auto used = std::make_shared<std::atomic<bool>>(false);
    fyx::ui::SetMessageBoxPolicy([button, by, once, used](const fyx::ui::MessageBoxRecord& box) {
      if (once && used->exchange(true)) return fyx::ui::DefaultMessageBoxAnswer(box.type);
      t_answeredBy = by;
      return button;
    });
  } else {
    *why = "answer is ok, cancel, yes, no or default";
    return false;
  }
  fyx::ui::SetMessageBoxAnswerDelay(static_cast<DWORD>(delay));
  Print((once ? "the next message box answers " : "message boxes answer ") + l.words[0] +
        (delay ? " after " + l.keys.at("after") : std::string()));
  return true;
}

// nextday: the broker's next trading day, and the clock jumps to 09:30 of
// that day (the next weekday after the clock's date), so that the workers
// see the new date.
bool Player::DoNextDay(const ScenarioLine& l, std::string* why) {
  if (!l.words.empty() || !l.keys.empty()) {
    *why = "nextday takes no arguments";
    return false;
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  SYSTEMTIME next{};
  if (!hostsim::ShiftTradingDays(now.wYear, now.wMonth, now.wDay, 1, &next)) {
    *why = "the clock has no next day";
    return false;
  }
  const int day = fyx::DateNumber(next);
  // The broker first: when the clock's new date reaches it, its day has
  // begun already and is not settled twice.
  hostsim::SimBroker& broker = host_->Broker();
  while (broker.TradingDay() < day) broker.NextTradingDay();
  const std::int64_t opening = fyx::LocalToCrtTime(next.wYear, next.wMonth, next.wDay, 9, 30, 0) * 1000;
  fyx::JumpClock(opening - fyx::WallMillis());
  Print(Format("next trading day %d", broker.TradingDay()));
  return true;
}

void Player::InstallDialogPlayer() {
  playerThread_ = GetCurrentThreadId();
  fyx::ui::SetModalHook(
      [this](HWND dialog, int, const std::string& caption) {
        // The caption the window shows, which its opener may have set over the template's.
        const std::string shown = GetWindowTextString(dialog);
        return PlayInDialog(dialog, shown.empty() ? caption : shown);
      });
}

void Player::ResetCommandHooks() {
  fyx::ui::SetModalHook(nullptr);
  fyx::ui::SetMessageBoxAnswerDelay(0);
}

// One turn of a modal loop on the player's thread: the next line plays
// inside the dialog. A line that ends the dialog ends the loop; the line
// that opened it then returns and the run goes on after the lines played.
bool Player::PlayInDialog(HWND dialog, const std::string& caption) {
  if (GetCurrentThreadId() != playerThread_) return false;  // not a loop the scenario drives
  std::erase_if(dialogs_, [](HWND d) { return !IsWindow(d); });
  const int opener = playing_.empty() ? 0 : playing_.back();
  if (!lines_) {
    // Opened after the last line (while the accounts log out): nobody answers it.
    if (host_) Print("modal dialog \"" + caption + "\" opened after the scenario: cancelled");
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  if (stopped_) {
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) {
    dialogs_.push_back(dialog);
    ++dialogsOpened_;
    Print("modal dialog \"" + caption + "\" open; the next lines play inside it");
  }
  if (next_ >= lines_->size()) {
    StopInDialog(dialog, caption, opener, "the scenario ends");
    return true;
  }
  const ScenarioLine& l = (*lines_)[next_++];
  if (NotInsideDialogs().count(l.command)) {
    if (options_.playOn) {
      --next_;  // plays once the dialog is gone
      Print("modal dialog \"" + caption + "\" cancelled before line " + std::to_string(l.number));
      EndDialog(dialog, IDCANCEL);
      return true;
    }
    StopInDialog(dialog, caption, l.number, l.command);
    return true;
  }
  if (!PlayLine(l)) {
    if (options_.playOn) {
      Print(Format("line %d skipped", l.number));
      return true;
    }
    stopped_ = true;
    if (IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
  }
  return true;
}

void Player::StopInDialog(HWND dialog, const std::string& caption, int line, const std::string& why) {
  std::fprintf(stderr, "line %d: %s while the dialog \"%s\" is open\n", line, why.c_str(), caption.c_str());
  stopped_ = true;
  EndDialog(dialog, IDCANCEL);
}

}  // namespace fyxsim
