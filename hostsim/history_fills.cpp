#include "hostsim/history_fills.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/helper_names.h"
#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"

namespace hostsim {

namespace {

constexpr INT_PTR kFirstMappedAddress = 0x10000;

void Put(char* to, size_t size, const std::string& from) { std::snprintf(to, size, "%s", from.c_str()); }

}  // namespace

void SimHistoryFills::Install(SimPort& port) {
  port.RegisterFeature(&entry_);
  port.RegisterHelper(kServiceId, &service_);
  port.RegisterHelper(host::kHelperViplc, &presence_);
}

void SimHistoryFills::Add(const Fill& fill) {
  std::lock_guard lk(mu_);
  fills_.push_back(fill);
}

void SimHistoryFills::SetSizes(int first, int second) {
  std::lock_guard lk(mu_);
  firstSize_ = first;
  secondSize_ = second;
}

void SimHistoryFills::SetTrailing(int trailing) {
  std::lock_guard lk(mu_);
  trailing_ = std::max(0, trailing);
}

void SimHistoryFills::Reset() {
  std::lock_guard lk(mu_);
  fills_.clear();
  firstSize_ = secondSize_ = kAsGiven;
  trailing_ = 0;
  queries_.clear();
  members_.clear();
}

std::vector<host::HisCjQuery> SimHistoryFills::Queries() const {
  std::lock_guard lk(mu_);
  return queries_;
}

std::vector<std::vector<host::ZhGroupMember>> SimHistoryFills::QueriedMembers() const {
  std::lock_guard lk(mu_);
  return members_;
}

// Caller holds mu_.
std::vector<char> SimHistoryFills::AnswerFor(const host::HisCjQuery& q) const {
  const std::string code = GetField(q.code, sizeof q.code);
  std::vector<char> out;
  for (const Fill& f : fills_) {
    const int date = f.year * 10000 + f.month * 100 + f.day;
    if (f.year != 0 && (date < q.firstDay || date > q.lastDay)) continue;  // year 0: no date given
    if (!code.empty() && f.code != code) continue;
    const host::ZhGroupMember* member = nullptr;
    for (int i = 0; q.members != nullptr && i < q.count; ++i)
      if (q.members[i].kind == static_cast<std::uint32_t>(f.kind) &&
          GetField(q.members[i].accountId, sizeof q.members[i].accountId) == f.accountId)
        member = &q.members[i];
    if (q.count > 0 && member == nullptr) continue;
    host::HisCjInfo r{};
    r.year = f.year;
    r.month = f.month;
    r.day = f.day;
    r.hour = f.hour;
    r.minute = f.minute;
    r.second = f.second;
    Put(r.orderNumber, sizeof r.orderNumber, f.orderNumber);
    Put(r.fillNumber, sizeof r.fillNumber, f.fillNumber);
    Put(r.code, sizeof r.code, f.code);
    Put(r.name, sizeof r.name, f.name);
    r.side = f.side;
    r.price = f.price;
    r.quantity = f.quantity;
    Put(r.gddm, sizeof r.gddm, f.gddm);
    r.kind = f.kind;
    Put(r.accountId, sizeof r.accountId, f.accountId);
    if (member != nullptr && member->displayText[0] != '\0')
      std::memcpy(r.displayText, member->displayText, sizeof r.displayText);
    else
      Put(r.displayText, sizeof r.displayText, f.accountId);
    const auto* p = reinterpret_cast<const char*>(&r);
    out.insert(out.end(), p, p + sizeof r);
  }
  out.insert(out.end(), static_cast<size_t>(trailing_), 'x');
  return out;
}

INT_PTR SimHistoryFills::Service::CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR) {
  if (in == 0 || inLen != static_cast<INT_PTR>(sizeof(host::HisCjQuery))) return 0;
  if (outLen >= 0 && outLen < kFirstMappedAddress) return 0;
  return owner_.Answer(*reinterpret_cast<const host::HisCjQuery*>(in), reinterpret_cast<void*>(out),
                       reinterpret_cast<int*>(outLen));
}

INT_PTR SimHistoryFills::Answer(const host::HisCjQuery& q, void* out, int* outLen) {
  std::lock_guard lk(mu_);
  const std::vector<char> answer = AnswerFor(q);
  if (out == nullptr) {
    host::HisCjQuery copy = q;
    std::vector<host::ZhGroupMember> members;
    for (int i = 0; q.members != nullptr && i < q.count; ++i) members.push_back(q.members[i]);
    copy.members = nullptr;
    queries_.push_back(copy);
    members_.push_back(std::move(members));
    *outLen = firstSize_ != kAsGiven ? firstSize_ : static_cast<int>(answer.size());
    return 1;
  }
  const size_t room = *outLen > 0 ? static_cast<size_t>(*outLen) : 0;
  std::memcpy(out, answer.data(), std::min(answer.size(), room));
  *outLen = secondSize_ != kAsGiven ? secondSize_ : static_cast<int>(std::min(answer.size(), room));
  return 1;
}

}  // namespace hostsim
