// The port's job listener as the add-in object registers it: each call goes
// on to the module's job listener (core/job_listener.h) with the port.
#pragma once

#include "core/job_listener.h"
#include "host/job_listener.h"

class IAddinPort;

namespace accounts_test {

class JobForwarder final : public IKrJobListener {
 public:
  explicit JobForwarder(IAddinPort* port) : port_(port) {}
  void OnJobSending(IKrJob* job) override { ::OnJobSending(port_, job); }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob* job) override { ::OnJobAnswered(port_, job); }
  void Reserved3(IKrJob*) override {}

 private:
  IAddinPort* port_;
};

}  // namespace accounts_test
