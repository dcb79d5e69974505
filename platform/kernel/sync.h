// Locks and events.
//
// Critical sections (CRITICAL_SECTION with its four calls, CCriticalSection)
// are recursive for the owner: each Enter is matched by one Leave. A thread
// that waits for a lock is blocked in the kernel wait (wait.h), so under the
// virtual clock a waiter for a lock whose holder sleeps lets the clock move.
// A lock is never held across a cross-thread SendMessage or a message box.
// A Leave by a thread that does not own the lock, and a Delete (or
// destruction) while the lock is held, are assertion failures: they report to
// stderr and abort. An uncontended Enter/Leave takes no kernel lock.
//
// Event is a manual- or auto-reset event for the simulated host and tests;
// the module itself waits only by sleeping and polling flags.
//
// Shared flags: every word that one thread writes and another reads without
// a common lock is a std::atomic with the default (seq_cst) order; a shared
// 64-bit value is std::atomic<std::int64_t>. The ThreadSanitizer build checks
// it. The platform guarantees these happens-before points:
//   - a Leave of a lock -> the next Enter of it;
//   - BeginThread -> the thread's procedure; the procedure's end -> the join
//     that sees it (thread.h);
//   - Event::Set -> the Wait it releases;
//   - PostMessage/SendMessage -> the handler; the handler's return -> the
//     return of SendMessage (the window layer).
//
// Both lock types are capabilities for clang's -Wthread-safety analysis
// (thread_annotations.h); ScopedLock and CSingleLock hold them for a scope.
#pragma once

#include <atomic>

#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/kernel/wait.h"

struct CAPABILITY("mutex") CRITICAL_SECTION {
  CRITICAL_SECTION() = default;
  CRITICAL_SECTION(const CRITICAL_SECTION&) = delete;
  CRITICAL_SECTION& operator=(const CRITICAL_SECTION&) = delete;

  std::atomic<DWORD> owner{0};        // owning thread id, 0 when free
  int recursion = 0;                  // touched only by the owner
  std::atomic<int> waiting{0};        // threads in the slow path
  std::atomic<DWORD> live{0};         // a marker while initialised
  fyx::kernel::Channel released;      // notified when a contended lock is left
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs) ACQUIRE(*cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) TRY_ACQUIRE(TRUE, *cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs) RELEASE(*cs);

// The analysis knows a CCriticalSection as one lock, apart from its m_sect:
// lock it through Lock/Unlock or the scoped helpers, not through m_sect.
class CAPABILITY("mutex") CCriticalSection {
 public:
  CCriticalSection() { InitializeCriticalSection(&m_sect); }
  ~CCriticalSection() { DeleteCriticalSection(&m_sect); }
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  BOOL Lock() ACQUIRE() NO_THREAD_SAFETY_ANALYSIS {
    EnterCriticalSection(&m_sect);
    return TRUE;
  }
  BOOL Unlock() RELEASE() NO_THREAD_SAFETY_ANALYSIS {
    LeaveCriticalSection(&m_sect);
    return TRUE;
  }
  operator CRITICAL_SECTION*() { return &m_sect; }

  CRITICAL_SECTION m_sect;
};

// Holds a lock for its scope, optionally released early.
class SCOPED_CAPABILITY ScopedLock {
 public:
  explicit ScopedLock(CRITICAL_SECTION* cs) ACQUIRE(cs) NO_THREAD_SAFETY_ANALYSIS : cs_(cs) {
    EnterCriticalSection(cs_);
  }
  explicit ScopedLock(CCriticalSection& cs) ACQUIRE(cs) NO_THREAD_SAFETY_ANALYSIS : cs_(&cs.m_sect) {
    EnterCriticalSection(cs_);
  }
  ~ScopedLock() RELEASE() NO_THREAD_SAFETY_ANALYSIS { Unlock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

  void Unlock() RELEASE() NO_THREAD_SAFETY_ANALYSIS {
    if (cs_ == nullptr) return;
    LeaveCriticalSection(cs_);
    cs_ = nullptr;
  }

 private:
  CRITICAL_SECTION* cs_;
};

// The class library's single lock: optionally locked at construction,
// unlocked at destruction when still held. The analysis cannot follow a
// lock taken on a run-time flag: it takes the two-argument form as locked
// (pass TRUE) and the one-argument form as not yet locked.
class SCOPED_CAPABILITY CSingleLock {
 public:
  explicit CSingleLock(CCriticalSection* cs) EXCLUDES(cs) : cs_(cs) {}
  CSingleLock(CCriticalSection* cs, BOOL initial_lock) ACQUIRE(cs) NO_THREAD_SAFETY_ANALYSIS : cs_(cs) {
    if (initial_lock) Lock();
  }
  ~CSingleLock() RELEASE() NO_THREAD_SAFETY_ANALYSIS { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock() ACQUIRE() NO_THREAD_SAFETY_ANALYSIS {
    if (!locked_) {
      cs_->Lock();
      locked_ = true;
    }
    return TRUE;
  }
  BOOL Unlock() RELEASE() NO_THREAD_SAFETY_ANALYSIS {
    if (locked_) {
      cs_->Unlock();
      locked_ = false;
    }
    return TRUE;
  }
  BOOL IsLocked() const { return locked_ ? TRUE : FALSE; }

 private:
  CCriticalSection* cs_;
  bool locked_ = false;
};

namespace fyx {

// How many distinct critical sections the calling thread holds (a recursive
// Enter counts once), for the check that no lock is held across a
// cross-thread send.
int LocksHeldByThisThread();

// A manual-reset event stays set until Reset; an auto-reset event releases
// one waiter per Set and clears itself.
class Event {
 public:
  explicit Event(bool manual_reset = false, bool initially_set = false)
      : manual_(manual_reset), set_(initially_set) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // True when the event was set within ms on the platform clock (INFINITE:
  // no bound).
  bool Wait(DWORD ms = INFINITE, const char* what = "Event::Wait");

 private:
  const bool manual_;
  bool set_;  // kernel lock
  kernel::Channel channel_;
};

}  // namespace fyx
