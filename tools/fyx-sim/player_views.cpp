// The host's views: `view FEATURE` opens a feature's view in a frame of the
// host, captioned with the feature's title, where the other commands find
// its controls; `close CAPTION` ends it as the host does.
#include "host/helper_names.h"
#include "hostsim/port_window.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "hostsim/view_frames.h"
#include "hostsim/vip_groups.h"
#include "platform/text/format.h"
#include "platform/ui/driver.h"
#include "platform/ui/afx_object.h"
#include "platform/ui/afx_wnd.h"
#include "platform/ui/window.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

void Player::ViewsDeleter::operator()(hostsim::SimViewFrames* views) const { delete views; }

bool Player::DoView(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "view needs a feature id";
    return false;
  }
  if (!views_) views_.reset(new hostsim::SimViewFrames(*port_, windows_));
  // What the add-in says while the feature runs tells why it made no view.
  std::string said;
  InstallTraceSink(&said);
  std::string failure;
  HWND frame = views_->Open(l.words[0], &failure);
  InstallTraceSink(nullptr);
  if (!frame) {
    Print("view " + l.words[0] + " did not open: " + (said.empty() ? failure : said));
    return true;
  }
  Print(Format("view %s open in \"%s\"", l.words[0], GetWindowTextString(frame)));
  return true;
}

// A window that no feature opens, made by its runtime class: the class's
// factory builds it for the loaded add-in and opens it over the host's main
// window (the add-in's own registration is found first, being the last).
bool Player::DoOpenClass(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "open-class needs a class name";
    return false;
  }
  const CRuntimeClass* rc = CRuntimeClass::FromName(l.words[0].c_str());
  if (rc == nullptr || rc->m_pfnCreateObject == nullptr) {
    Print("open-class " + l.words[0] + ": no such class with a factory");
    return true;
  }
  CObject* made = rc->CreateObject();
  CWnd* wnd = made != nullptr && made->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(made) : nullptr;
  if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) {
    Print("open-class " + l.words[0] + ": no window opened");
    return true;
  }
  classWindows_.push_back(wnd->GetSafeHwnd());
  Print(Format("open-class %s open as \"%s\"", l.words[0], GetWindowTextString(wnd->GetSafeHwnd())));
  return true;
}

}  // namespace fyxsim

namespace fyxsim {

void Player::GroupsDeleter::operator()(hostsim::SimVipGroups* groups) const { delete groups; }

// `group NAME ACCOUNT...`: the host's account group NAME gains the
// accounts (made when new); a panel registered with the helper hears of it.
bool Player::DoGroup(const ScenarioLine& l, std::string* why) {
  if (l.words.size() < 2) {
    *why = "group needs a name and at least one account";
    return false;
  }
  std::vector<std::pair<int, std::string>> members;
  for (size_t i = 1; i < l.words.size(); ++i) {
    hostsim::SimClient* client = Host().FindClient(l.words[i]);
    if (!client) {
      *why = "no account " + l.words[i];
      return false;
    }
    members.emplace_back(client->GetUser()->GetAccountKind(), l.words[i]);
  }
  if (!groups_) {
    groups_.reset(new hostsim::SimVipGroups());
    Port().RegisterHelper(host::kHelperVip, groups_.get());
  }
  for (const auto& [kind, account] : members) groups_->AddMember(l.words[0], kind, account);
  std::string names;
  for (size_t i = 1; i < l.words.size(); ++i) names += " " + l.words[i];
  Print("account group " + l.words[0] + ":" + names);
  return true;
}

}  // namespace fyxsim
