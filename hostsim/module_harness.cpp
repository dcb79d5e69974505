#include "hostsim/module_harness.h"

#include <algorithm>

#include "host/host_codes.h"
#include "platform/kernel/clock.h"

namespace hostsim {

SimModuleHarness::SimModuleHarness(std::filesystem::path folder, AddinGetObjectFn getObject)
    : host_(std::make_unique<SimHost>(std::move(folder))),
      port_(std::make_unique<SimPort>(*host_)),
      getObject_(getObject) {}

SimModuleHarness::~SimModuleHarness() {
  Shutdown();
  port_.reset();
  host_.reset();
}

bool SimModuleHarness::Initialise() {
  if (initialised_) return true;
  addin_ = getObject_ ? getObject_() : nullptr;
  if (!addin_) return false;
  if (!addin_->Initialise(port_.get(), 0, 0)) return false;
  port_->AttachAddin(addin_);
  initialised_ = true;
  return true;
}

void SimModuleHarness::Login(SimClient* client) {
  if (!initialised_ || !client) return;
  if (std::find(loggedIn_.begin(), loggedIn_.end(), client) != loggedIn_.end()) return;
  loggedIn_.push_back(client);
  if (!port_->Active()) port_->SetActive(client);
  addin_->OnLogin(client);
}

void SimModuleHarness::SetActive(SimClient* client) {
  if (!initialised_ || !client) return;
  port_->SetActive(client);
  addin_->OnActiveAccountChanged(client);
}

void SimModuleHarness::Logout(SimClient* client) {
  if (!initialised_ || !client) return;
  auto it = std::find(loggedIn_.begin(), loggedIn_.end(), client);
  if (it == loggedIn_.end()) return;
  loggedIn_.erase(it);
  addin_->OnLogout(client);
  if (port_->Active() == client) port_->SetActive(loggedIn_.empty() ? nullptr : loggedIn_.front());
}

void SimModuleHarness::Refresh() {
  if (initialised_) addin_->OnRefresh(fyx::CrtTime32(fyx::CrtTime()));
}

void SimModuleHarness::NotifyUserReady(SimUser* user, bool ready) {
  if (!initialised_) return;
  addin_->OnNotify(ready ? host::kNotifyUserReady : host::kNotifyUserNotReady,
                   reinterpret_cast<INT_PTR>(static_cast<IKrUser*>(user)), 0, 0, 0);
}

void SimModuleHarness::Shutdown() {
  if (!initialised_) return;
  while (!loggedIn_.empty()) Logout(loggedIn_.back());
  port_->DetachAddin();
  initialised_ = false;
}

}  // namespace hostsim
