#include "api/service_call.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <vector>

#include "accounts/account_registry.h"
#include "api/dorva_export.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"

namespace {

// The pins held by the bodies running on this thread, oldest first. The
// dispatcher's failure handler unpins what a failed body left here; a pin
// that is released or destroyed takes itself out.
struct HeldPin {
  BodyPin* pin;
  ClientInfo* rec;
  int* state;
  bool* held;
};

std::vector<HeldPin>& ThreadPins() {
  thread_local std::vector<HeldPin> pins;
  return pins;
}

void Forget(BodyPin* pin) {
  auto& pins = ThreadPins();
  auto it = std::find_if(pins.begin(), pins.end(), [pin](const HeldPin& h) { return h.pin == pin; });
  if (it != pins.end()) pins.erase(it);
}

void LockLine(const std::string& text) { WriteTraceLogLock(text.c_str()); }

void UnpinOnFailure(ClientInfo* rec, int* state, bool* held) {
  LockLine("exit lock FALSE...DORVAEXPORT_EXCEP");
  PinAccount(rec, state);
  *held = false;
}

}  // namespace

BodyPin::BodyPin(ClientInfo* rec, std::string tag) : rec_(rec), tag_(std::move(tag)) {
  LockLine("exit lock TRUE..." + tag_);
  held_ = PinAccount(rec_, &pin_) != FALSE;
  if (!held_) {
    LockLine("exit lock FALSE..." + tag_ + "_logout");
    return;
  }
  ThreadPins().push_back({this, rec_, &pin_, &held_});
}

BodyPin::~BodyPin() {
  if (!held_) return;
  // Destroyed while a failure unwinds the body: the failure's line, not the
  // body's own way out.
  if (std::uncaught_exceptions() > 0) {
    Forget(this);
    UnpinOnFailure(rec_, &pin_, &held_);
    return;
  }
  Release(1);
}

void BodyPin::Release(int suffix) {
  if (!held_) return;
  Forget(this);
  LockLine("exit lock FALSE..." + tag_ + "-" + std::to_string(suffix));
  PinAccount(rec_, &pin_);
  held_ = false;
}

std::size_t BodyPinMark() { return ThreadPins().size(); }

void UnpinBodyPinsSince(std::size_t mark) {
  auto& pins = ThreadPins();
  while (pins.size() > mark) {
    HeldPin h = pins.back();
    pins.pop_back();
    if (*h.held) UnpinOnFailure(h.rec, h.state, h.held);
  }
}

ListWriter::ListWriter(const ServiceCall& call, std::size_t recordSize)
    : call_(call), size_(recordSize == 0 ? 1 : recordSize) {
  const int cap = call.Capacity();
  counting_ = cap <= 0 || call.out == nullptr;
  capacity_ = counting_ ? 0 : static_cast<int>(static_cast<std::size_t>(cap) / size_);
}

void* ListWriter::Next() {
  if (counting_) {
    ++counted_;
    return nullptr;
  }
  if (written_ >= capacity_) return nullptr;
  char* rec = static_cast<char*>(call_.out) + static_cast<std::size_t>(written_) * size_;
  std::memset(rec, 0, size_);
  ++written_;
  return rec;
}

BOOL ListWriter::Finish() {
  const std::size_t bytes = static_cast<std::size_t>(Rows()) * size_;
  call_.SetOutLen(bytes > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes));
  return TRUE;
}

void PutText(char* field, std::size_t size, const std::string& utf8) {
  if (!field) return;
  PutField(field, size, utf8);
}

void PutAnswer(const ServiceCall& call, const void* value, std::size_t size) {
  if (call.out) std::memcpy(call.out, value, size);
}

void PutBranch(char (&field)[6], int branch) {
  const std::string digits = std::to_string(branch);
  std::memset(field, 0, sizeof field);
  std::memcpy(field, digits.data(), std::min(digits.size(), sizeof field));
}

std::string GetText(const char* field, std::size_t size) {
  if (!field) return {};
  return GetField(field, size);
}
