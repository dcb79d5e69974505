/*
 * Counts the order routines running per account in one locked map, so that a logout can turn new
 * ones away and wait for the rest. Tickets raise the count when built and lower it when destroyed;
 * SettleOrderRoutines sets the refusal and polls the count, and ForgetOrderRoutines lifts it.
 */
#include "triggers/order_routines.h"

#include <unordered_map>

#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/message_queue.h"

namespace {

constexpr DWORD kPollMs = 10;

struct Routines {
  int running = 0;
  bool refused = false;
};

CCriticalSection& Lock() {
  static CCriticalSection lock;
  return lock;
}
std::unordered_map<const ClientInfo*, Routines>& Table() {
  static std::unordered_map<const ClientInfo*, Routines> table;
  return table;
}

}  // namespace

OrderRoutineTicket::OrderRoutineTicket(const ClientInfo* rec) : rec_(rec) {
  if (!rec_) return;
  ScopedLock lock(Lock());
  Routines& r = Table()[rec_];
  if (r.refused) return;
  ++r.running;
  admitted_ = true;
}

OrderRoutineTicket::~OrderRoutineTicket() {
  if (!admitted_) return;
  ScopedLock lock(Lock());
  auto it = Table().find(rec_);
  if (it == Table().end()) return;
  // A refused entry stays at zero, or the refusal would vanish with the last routine.
  if (--it->second.running <= 0 && !it->second.refused) Table().erase(it);
}

int RunningOrderRoutines(const ClientInfo* rec) {
  ScopedLock lock(Lock());
  auto it = Table().find(rec);
  return it == Table().end() ? 0 : it->second.running;
}

bool SettleOrderRoutines(const ClientInfo* rec, DWORD boundMs) {
  if (!rec) return true;
  {
    ScopedLock lock(Lock());
    // Set under the lock that admission takes, so a routine is either counted already or turned
    // away.
    Table()[rec].refused = true;
  }
  const DWORD start = GetTickCount();
  while (RunningOrderRoutines(rec) > 0) {
    // The refusal remains in force after a timeout.
    if (GetTickCount() - start >= boundMs) return false;
    fyx::ui::ServePendingSends();
    Sleep(kPollMs);
  }
  return true;
}

void ForgetOrderRoutines(const ClientInfo* rec) {
  ScopedLock lock(Lock());
  auto it = Table().find(rec);
  if (it == Table().end()) return;
  it->second.refused = false;
  if (it->second.running <= 0) Table().erase(it);
}
