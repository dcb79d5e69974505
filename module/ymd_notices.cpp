#include "module/ymd_notices.h"

#include <unordered_set>

#include "platform/kernel/sync.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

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

void SendClaimedNotice(HWND window, UINT msg, void** block, LPARAM n) {
  if (!block) return;
  if (window && IsWindow(window)) {
    OfferYmdNotice(block);
    SendMessage(window, msg, reinterpret_cast<WPARAM>(block), n);
    if (!WithdrawYmdNotice(block)) return;  // the window took it and freed it
  }
  delete[] block;
}
