#include "module/ymd_notices.h"

#include <unordered_set>

#include "platform/kernel/sync.h"

namespace {

CCriticalSection& NoticeLock() {
  static CCriticalSection lock;
  return lock;
}

std::unordered_set<void**>& Offered() {
  static std::unordered_set<void**> offered;  // guarded by NoticeLock()
  return offered;
}

}  // namespace

void OfferYmdNotice(void** block) {
  ScopedLock lock(NoticeLock());
  Offered().insert(block);
}

bool ClaimYmdNotice(void** block) {
  ScopedLock lock(NoticeLock());
  return Offered().erase(block) != 0;
}

bool WithdrawYmdNotice(void** block) {
  ScopedLock lock(NoticeLock());
  return Offered().erase(block) != 0;
}
