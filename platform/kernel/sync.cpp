#include "platform/kernel/sync.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/thread.h"

namespace {

constexpr DWORD kLive = 0x43534C4Bu;
// One thread-local record, so that Enter and Leave look it up once each. The
// platform is a shared library that the host links; its thread-locals would
// each cost a lookup call, so this one takes the initial-exec model (8 bytes,
// which also fit the reserve kept for a library loaded later).
struct ThreadLocks {
  int held = 0;
  // The caller's thread id, fetched once: the kernel's id of a thread never
  // changes, and the uncontended Enter/Leave should not pay a call for it.
  DWORD id = 0;
};
[[gnu::tls_model("initial-exec")]] thread_local ThreadLocks t_locks;

inline DWORD MyId(ThreadLocks& t) {
  if (t.id == 0) t.id = GetCurrentThreadId();
  return t.id;
}
inline DWORD MyId() { return MyId(t_locks); }

[[noreturn]] void LockAssert(const char* text, const CRITICAL_SECTION* cs) {
  std::fprintf(stderr, "fyx lock assertion: %s (lock %p, thread %u)\n", text,
               static_cast<const void*>(cs), static_cast<unsigned>(MyId()));
  std::fflush(stderr);
  std::abort();
}

void CheckLive(const CRITICAL_SECTION* cs) {
  if (cs->live.load() != kLive) LockAssert("critical section used before initialisation or after deletion", cs);
}

bool TryTake(CRITICAL_SECTION* cs, DWORD me) {
  DWORD expected = 0;
  return cs->owner.compare_exchange_strong(expected, me);
}

}  // namespace

// The lock calls themselves are outside the analysis: it sees the owner word,
// not the capability they stand for.
void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  cs->owner.store(0);
  cs->recursion = 0;
  cs->waiting.store(0);
  cs->live.store(kLive);
}

void DeleteCriticalSection(CRITICAL_SECTION* cs) {
  CheckLive(cs);
  if (cs->owner.load() != 0) LockAssert("critical section deleted while held", cs);
  cs->live.store(0);
}

void EnterCriticalSection(CRITICAL_SECTION* cs) NO_THREAD_SAFETY_ANALYSIS {
  CheckLive(cs);
  ThreadLocks& t = t_locks;
  const DWORD me = MyId(t);
  if (cs->owner.load() == me) {
    ++cs->recursion;
    return;
  }
  if (!TryTake(cs, me)) {
    auto lk = fyx::kernel::LockKernel();
    // Counted before the retry under the kernel lock, so that a Leave that
    // frees the lock after our failed try sees a waiter and notifies.
    cs->waiting.fetch_add(1);
    fyx::kernel::Wait(lk, cs->released, [cs, me] { return TryTake(cs, me); }, fyx::kernel::kNoDeadline,
                      "EnterCriticalSection");
    cs->waiting.fetch_sub(1);
  }
  cs->recursion = 1;
  ++t.held;
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) NO_THREAD_SAFETY_ANALYSIS {
  CheckLive(cs);
  ThreadLocks& t = t_locks;
  const DWORD me = MyId(t);
  if (cs->owner.load() == me) {
    ++cs->recursion;
    return TRUE;
  }
  if (!TryTake(cs, me)) return FALSE;
  cs->recursion = 1;
  ++t.held;
  return TRUE;
}

void LeaveCriticalSection(CRITICAL_SECTION* cs) NO_THREAD_SAFETY_ANALYSIS {
  CheckLive(cs);
  ThreadLocks& t = t_locks;
  if (cs->owner.load() != MyId(t)) LockAssert("critical section left by a thread that does not own it", cs);
  if (--cs->recursion > 0) return;
  --t.held;
  cs->owner.store(0);
  if (cs->waiting.load() > 0) {
    auto lk = fyx::kernel::LockKernel();
    fyx::kernel::Notify(cs->released);
  }
}

namespace fyx {

int LocksHeldByThisThread() { return t_locks.held; }

void Event::Set() {
  auto lk = kernel::LockKernel();
  set_ = true;
  kernel::Notify(channel_);
}

void Event::Reset() {
  auto lk = kernel::LockKernel();
  set_ = false;
}

bool Event::Wait(DWORD ms, const char* what) {
  auto lk = kernel::LockKernel();
  if (!kernel::Wait(lk, channel_, [this] { return set_; }, kernel::DeadlineIn(ms), what)) return false;
  if (!manual_) set_ = false;
  return true;
}

}  // namespace fyx
