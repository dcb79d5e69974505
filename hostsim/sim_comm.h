// SimComm: the simulated "KrComm" helper. An extra connection of an account
// is served by the account's own user: CreateUser gives a further owned
// reference to the parent user, whose GetClients yields the account's
// client, so requests on a pooled connection reach the same broker account.
// Any thread.
#pragma once

#include <atomic>

#include "host/kr_client.h"
#include "host/kr_comm.h"
#include "hostsim/helper_base.h"

namespace hostsim {

class SimComm final : public SimHelperBase<IKrComm> {
 public:
  IKrUser* CreateUser(int, int, IKrUser* parent) override {
    if (!parent) return nullptr;
    created_.fetch_add(1);
    return parent->Acquire();
  }
  int Created() const { return created_.load(); }

 private:
  std::atomic<int> created_{0};
};

}  // namespace hostsim
