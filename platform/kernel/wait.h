// The one blocking primitive under every platform wait (Sleep, timed waits,
// critical sections, joins, message waits, cross-thread sends).
//
// All platform wait state is guarded by one kernel lock. A thread blocks by
// calling Wait() with that lock held, on a Channel, with a predicate and an
// optional deadline on the platform clock. Whoever changes the state a
// predicate reads does so under the kernel lock and then calls Notify() on the
// channel; the woken waiters re-check their predicates.
//
// Under the virtual clock a thread counts as blocked only while it is inside
// Wait() with its predicate false. When every known thread is blocked, the
// clock jumps to the earliest deadline and wakes the waiters whose deadline it
// is (ties: all of them); with no deadline at all it reports a deadlock that
// lists every thread's wait text, instead of hanging. Known threads are those
// the platform started plus the thread that installed the virtual clock.
//
// Never call Wait() from inside a predicate, and never hold another lock of
// your own across Wait() that a notifier needs.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace fyx::kernel {

// Absolute time on the platform clock, in milliseconds since the clock epoch.
using Millis = std::int64_t;
inline constexpr Millis kNoDeadline = INT64_MAX;

std::mutex& KernelMutex();
using KernelLock = std::unique_lock<std::mutex>;
inline KernelLock LockKernel() { return KernelLock(KernelMutex()); }

// A set of waiting threads; embed one in whatever can be waited for.
class Channel {
 public:
  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();

 private:
  friend struct ChannelAccess;
  void* waiters_ = nullptr;  // kernel-private list, guarded by the kernel lock
};

// Blocks until pred() holds (returns true) or the deadline passes (returns
// pred() at that moment). `what` describes the wait in deadlock reports; it
// must outlive the call. lk must hold the kernel lock.
bool Wait(KernelLock& lk, Channel& ch, const std::function<bool()>& pred, Millis deadline,
          const char* what);

// Wakes every waiter of ch so that it re-checks. The kernel lock must be held.
void Notify(Channel& ch);

// Now on the platform clock (virtual or real), milliseconds since its epoch.
Millis Now();

}  // namespace fyx::kernel
