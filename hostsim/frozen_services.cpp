#include "hostsim/frozen_services.h"

#include <cstring>

#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"

namespace hostsim {

namespace {

int IntAt(const unsigned char* p, int offset) {
  int v = 0;
  std::memcpy(&v, p + offset, sizeof v);
  return v;
}

std::string TextAt(const unsigned char* p, int offset, int size) {
  return GetField(reinterpret_cast<const char*>(p + offset), static_cast<size_t>(size));
}

// The answer through the caller's result size, as a peer writes it.
INT_PTR WriteAnswer(const void* value, int size, void* out, int* outLen) {
  if (*outLen < size) {
    *outLen = size;
    return 0;
  }
  std::memcpy(out, value, static_cast<size_t>(size));
  *outLen = size;
  return 1;
}

constexpr INT_PTR kFirstMappedAddress = 0x10000;

}  // namespace

FrozenServices::FrozenServices() = default;

void FrozenServices::Install(SimPort& port) {
  port.RegisterFeature(&quantityEntry_);
  port.RegisterFeature(&amountEntry_);
  port.RegisterHelper(kQuantityId, &quantity_);
  port.RegisterHelper(kAmountId, &amount_);
}

void FrozenServices::SetQuantity(const std::string& account, const std::string& code, int side, int quantity) {
  std::lock_guard lk(mu_);
  quantities_[{account, code, side}] = quantity;
}

void FrozenServices::SetAmount(const std::string& account, double amount) {
  std::lock_guard lk(mu_);
  amounts_[account] = amount;
}

void FrozenServices::SetAnswering(bool on) {
  std::lock_guard lk(mu_);
  answering_ = on;
}

void FrozenServices::Reset() {
  std::lock_guard lk(mu_);
  quantities_.clear();
  amounts_.clear();
  answering_ = true;
  calls_.clear();
}

std::vector<FrozenServices::Call> FrozenServices::Calls() const {
  std::lock_guard lk(mu_);
  return calls_;
}

INT_PTR FrozenServices::Service::CallService(INT_PTR in, INT_PTR, INT_PTR out, INT_PTR outLen, INT_PTR) {
  if (in == 0 || out == 0) return 0;
  if (outLen >= 0 && outLen < kFirstMappedAddress) return 0;
  const auto* request = reinterpret_cast<const unsigned char*>(in);
  void* answer = reinterpret_cast<void*>(out);
  int* size = reinterpret_cast<int*>(outLen);
  return quantity_ ? owner_.AnswerQuantity(request, answer, size) : owner_.AnswerAmount(request, answer, size);
}

INT_PTR FrozenServices::AnswerQuantity(const unsigned char* in, void* out, int* outLen) {
  Call c;
  c.id = kQuantityId;
  c.kind = IntAt(in, 0);
  c.account = TextAt(in, 4, 100);
  c.code = TextAt(in, 104, 10);
  c.gddm = TextAt(in, 114, 31);
  c.seat = TextAt(in, 145, 20);
  c.leaveOut = IntAt(in, 165);
  c.tlbh = IntAt(in, 169);
  c.side = IntAt(in, 173);
  std::lock_guard lk(mu_);
  calls_.push_back(c);
  if (!answering_) return 0;
  int value = 0;
  if (auto it = quantities_.find({c.account, c.code, c.side}); it != quantities_.end()) value = it->second;
  return WriteAnswer(&value, sizeof value, out, outLen);
}

INT_PTR FrozenServices::AnswerAmount(const unsigned char* in, void* out, int* outLen) {
  Call c;
  c.id = kAmountId;
  c.kind = IntAt(in, 0);
  c.account = TextAt(in, 4, 100);
  c.leaveOut = IntAt(in, 104);
  c.tlbh = IntAt(in, 108);
  std::lock_guard lk(mu_);
  calls_.push_back(c);
  if (!answering_) return 0;
  double value = 0;
  if (auto it = amounts_.find(c.account); it != amounts_.end()) value = it->second;
  return WriteAnswer(&value, sizeof value, out, outLen);
}

}  // namespace hostsim
