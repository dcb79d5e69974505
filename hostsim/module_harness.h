// SimModuleHarness: the simulated host running the module in-process, as a
// host would: gets the add-in object from its entry point, initialises it
// with the simulated port, makes its features findable, and plays the login,
// active-account, refresh and logout events. The caller's thread acts as the
// host's user-interface thread: call everything from it. Tests usually put
// a virtual clock around it. Shutdown (also from the destructor) logs out
// what is still logged in and gives the service objects back, in that
// order, before the module object is left alone.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "host/addin.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"

namespace hostsim {

class SimModuleHarness {
 public:
  SimModuleHarness(std::filesystem::path folder, AddinGetObjectFn getObject);
  ~SimModuleHarness();
  SimModuleHarness(const SimModuleHarness&) = delete;
  SimModuleHarness& operator=(const SimModuleHarness&) = delete;

  SimHost& Host() { return *host_; }
  SimPort& Port() { return *port_; }
  IAddin* Addin() const { return addin_; }

  // Gets and initialises the module. False when there is no object or it
  // declined (disabled host).
  bool Initialise();
  // The host's events, each once per call.
  void Login(SimClient* client);
  void SetActive(SimClient* client);
  void Logout(SimClient* client);
  void Refresh();  // OnRefresh with the platform clock's seconds
  // The host's connection notices for a user (OnNotify 0xFFFF0003 ready /
  // 0xFFFF0002 not ready), e.g. around a dropped connection.
  void NotifyUserReady(SimUser* user, bool ready);
  void Shutdown();
  const std::vector<SimClient*>& LoggedIn() const { return loggedIn_; }

 private:
  std::unique_ptr<SimHost> host_;
  std::unique_ptr<SimPort> port_;
  AddinGetObjectFn getObject_;
  IAddin* addin_ = nullptr;
  bool initialised_ = false;
  std::vector<SimClient*> loggedIn_;
};

}  // namespace hostsim
