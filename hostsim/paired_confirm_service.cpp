#include "hostsim/paired_confirm_service.h"

#include <cstdint>
#include <cstring>

#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"

namespace hostsim {

void PairedConfirmService::Install(SimPort& port) { port.RegisterHelper(kId, &service_); }

void PairedConfirmService::SetPolicy(Policy policy) {
  std::lock_guard lk(mu_);
  policy_ = policy;
}

void PairedConfirmService::SetAnswerFor(int tlbh, int answer) {
  std::lock_guard lk(mu_);
  answers_[tlbh] = answer;
}

void PairedConfirmService::Reset() {
  std::lock_guard lk(mu_);
  policy_ = Policy::kConfirm;
  answers_.clear();
  calls_.clear();
}

std::vector<PairedConfirmService::Call> PairedConfirmService::Calls() const {
  std::lock_guard lk(mu_);
  return calls_;
}

INT_PTR PairedConfirmService::Service::CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen,
                                                   INT_PTR) {
  if (in == 0 || out == 0) return 0;
  return owner_.Answer(reinterpret_cast<const unsigned char*>(in), static_cast<int>(inLen),
                       reinterpret_cast<int*>(out), reinterpret_cast<int*>(outLen));
}

INT_PTR PairedConfirmService::Answer(const unsigned char* in, int inSize, int* out, int* outSize) {
  if (inSize != kRequestSize) return 0;
  Call c;
  std::uint32_t number = 0, kind = 0;
  std::memcpy(&number, in, 4);
  std::memcpy(&kind, in + 4, 4);
  c.tlbh = static_cast<int>(number);
  c.kind = static_cast<int>(kind);
  c.label = GetField(reinterpret_cast<const char*>(in + 8), 100);
  c.inSize = inSize;
  c.outSize = outSize ? *outSize : 0;
  std::lock_guard lk(mu_);
  calls_.push_back(c);
  if (auto it = answers_.find(c.tlbh); it != answers_.end()) {
    *out = it->second;
    return 1;
  }
  switch (policy_) {
    case Policy::kConfirm: *out = 0; return 1;
    case Policy::kRefuse: *out = 1; return 1;
    case Policy::kSilent: return 1;
    case Policy::kWrongSize:
      *out = 0;
      if (outSize) *outSize = 8;
      return 1;
  }
  return 0;
}

}  // namespace hostsim
