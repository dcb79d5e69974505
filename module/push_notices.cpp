#include "module/push_notices.h"

#include <set>
#include <utility>

#include "platform/kernel/sync.h"

namespace {

using Pair = std::pair<const void*, const void*>;

CCriticalSection& NoticeLock() {
  static CCriticalSection lock;
  return lock;
}

// A multiset: the same job may be offered again by a nested send.
std::multiset<Pair>& Offered() {
  static std::multiset<Pair> offered;  // guarded by NoticeLock()
  return offered;
}

}  // namespace

void OfferPushNotice(const void* job, const void* account) {
  if (job == nullptr || account == nullptr) return;
  ScopedLock lock(NoticeLock());
  Offered().insert({job, account});
}

void WithdrawPushNotice(const void* job, const void* account) {
  ScopedLock lock(NoticeLock());
  auto it = Offered().find({job, account});
  if (it != Offered().end()) Offered().erase(it);
}

bool IsOfferedPushNotice(const void* job, const void* account) {
  if (job == nullptr || account == nullptr) return false;
  ScopedLock lock(NoticeLock());
  return Offered().count({job, account}) != 0;
}
