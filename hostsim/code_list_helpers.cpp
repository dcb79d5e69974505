/*
 * Serves two code lists, VIP and policy, through helper objects registered with the port, and
 * decodes the lists subscribed in return. Setters store entries at a fixed width, and Answer
 * copies as many whole ones as fit into the caller's buffer and logs the call. One lock guards
 * lists, hot keys and log.
 */
#include "hostsim/code_list_helpers.h"

#include <algorithm>
#include <cstring>

#include "host/helper_names.h"

namespace hostsim {

namespace {

// One market byte and up to six code bytes, with no terminator when all six are used.
constexpr size_t kEntrySize = 7;
constexpr size_t kSlotSize = 10;
constexpr size_t kBufferSize = 1024;  // what the host's callers hand over

std::vector<std::string> Padded(std::vector<std::string> entries) {
  // Shorter entries gain NULs and longer ones are cut, so Answer can copy seven bytes from each.
  for (std::string& e : entries) e.resize(kEntrySize, '\0');
  return entries;
}

}  // namespace

void CodeListHelpers::Install(SimPort& port, bool vip, bool policy) {
  if (vip) port.RegisterHelper(host::kHelperVip, &vip_);
  if (policy) port.RegisterHelper(host::kHelperPolicy, &policy_);
}

void CodeListHelpers::SetVipCodes(std::vector<std::string> entries) {
  std::lock_guard lk(mu_);
  vipCodes_ = Padded(std::move(entries));
}

void CodeListHelpers::SetPolicyCodes(std::vector<std::string> entries) {
  std::lock_guard lk(mu_);
  policyCodes_ = Padded(std::move(entries));
}

void CodeListHelpers::OverstateVip(int count) {
  std::lock_guard lk(mu_);
  vipOverstate_ = count;
}

void CodeListHelpers::SetHotKey(int kind, const std::string& accountId, int number) {
  std::lock_guard lk(mu_);
  hotKeys_[{kind, accountId}] = number;
}

int CodeListHelpers::HotKey(int kind, const char* accountId) const {
  constexpr int kNone = 10;
  // Must precede the lookup, whose key builds a std::string from the pointer.
  if (!accountId) return kNone;
  std::lock_guard lk(mu_);
  auto it = hotKeys_.find({kind, accountId});
  return it == hotKeys_.end() ? kNone : it->second;
}

std::vector<CodeListHelpers::Call> CodeListHelpers::Calls() const {
  std::lock_guard lk(mu_);
  return calls_;
}

INT_PTR CodeListHelpers::Answer(bool vip, INT_PTR buffer, INT_PTR capacity, INT_PTR count) {
  auto* out = reinterpret_cast<char*>(buffer);
  auto* n = reinterpret_cast<int*>(count);
  if (!out || !n) return 0;
  std::lock_guard lk(mu_);
  const std::vector<std::string>& codes = vip ? vipCodes_ : policyCodes_;
  // A negative capacity counts as 0. A capacity of 20 gives 2 entries (14 bytes); the 1024 cap
  // allows at most 146.
  const size_t room = std::min(static_cast<size_t>(std::max<INT_PTR>(capacity, 0)), kBufferSize);
  const size_t fit = std::min(codes.size(), room / kEntrySize);
  for (size_t i = 0; i < fit; ++i) std::memcpy(out + i * kEntrySize, codes[i].data(), kEntrySize);
  // The number really copied, which the log keeps even when a vipOverstate_ of 0 or more replaces
  // the count told to the caller.
  const int written = static_cast<int>(fit);
  *n = vip && vipOverstate_ >= 0 ? vipOverstate_ : written;
  calls_.push_back({vip, static_cast<int>(capacity), written});
  return 1;
}

DecodedSubscription DecodeSubscription(const SimPort::SubscribedList& list) {
  DecodedSubscription d;
  const size_t size = list.kind == 39 ? kEntrySize : list.kind == 59 ? kSlotSize : 0;
  // Testing size first avoids a division by zero for other kinds. An empty list of a known kind
  // passes and decodes to no entries.
  if (size == 0 || list.bytes.size() % size != 0) return d;
  for (size_t at = 0; at < list.bytes.size(); at += size) {
    const auto market = static_cast<unsigned char>(list.bytes[at]);
    const char* code = list.bytes.data() + at + 1;
    // Byte 1 followed by "600000" becomes "1:600000"; strnlen stops at the slot's end when no NUL
    // is there.
    d.entries.push_back(std::to_string(market) + ":" + std::string(code, strnlen(code, size - 1)));
  }
  d.ok = true;
  return d;
}

}  // namespace hostsim
