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
// lists every thread's wait text to stderr and aborts, instead of hanging.
// Known threads are those the platform started plus the thread that installed
// the virtual clock. Notify() makes its waiters runnable at once, under the
// lock, so the clock never jumps while a wake is still on its way; a thread
// that ends leaves the known set (which may let the clock move). A thread the
// platform did not start, other than the installer, is not waited for: under
// the virtual clock every thread that takes part must be started through the
// platform (thread.h).
//
// Deterministic mode (virtual clock only, off by default): known threads run
// one at a time. Exactly one holds the turn; it passes the turn only by
// blocking in Wait() with its predicate false, by yielding (YieldTurn) or by
// leaving the known set. The next holder is the runnable known thread with
// the smallest id above the passer's, wrapping round (a lone yielder gets it
// back). With none runnable the clock jumps as above and the turn goes to the
// first due thread in that order. A woken or newly started known thread runs
// only once it holds the turn. Where it can, the kernel runs the threads on
// whichever system thread passed the turn (SwitchesInUserSpace), so that a
// hand-over costs no system call; a thread's end and the end of the mode
// run it on its own system thread again. When no hand-over happens for the
// stall limit (real time), the holder and every wait are reported to stderr
// and the run aborts. Threads the platform did not start, other than the installer,
// never hold the turn and run as in the free mode. Switching to the real
// clock ends the mode.
//
// Under the real clock Wait() is a condition-variable wait with a real time-out.
//
// Never call Wait() from inside a predicate, and never hold another lock of
// your own across Wait() that a notifier needs. In deterministic mode that
// goes for any lock another known thread may take: the holder passes the
// turn with it held, and the next thread blocks outside the kernel, so the
// run stalls. Predicates run under the kernel lock and must not block.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>

namespace fyx::kernel {

// Absolute time on the platform clock, in milliseconds since the clock epoch.
// It never goes backwards, also across a switch between real and virtual.
using Millis = std::int64_t;
inline constexpr Millis kNoDeadline = INT64_MAX;

std::mutex& KernelMutex();
using KernelLock = std::unique_lock<std::mutex>;
inline KernelLock LockKernel() { return KernelLock(KernelMutex()); }

// A set of waiting threads; embed one in whatever can be waited for. It must
// have no waiter when it is destroyed.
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

// The same, woken by a Notify() on any of the channels (at most four).
bool Wait(KernelLock& lk, std::initializer_list<Channel*> chs, const std::function<bool()>& pred,
          Millis deadline, const char* what);

// Wakes every waiter of ch so that it re-checks. The kernel lock must be held.
void Notify(Channel& ch);

// Now on the platform clock (virtual or real), milliseconds since its epoch.
// Callable with or without the kernel lock.
Millis Now();

// A deadline `ms` from now; INFINITE (0xFFFFFFFF) gives kNoDeadline.
Millis DeadlineIn(std::uint32_t ms);

// The calling thread's platform id (never 0, never reused within a run).
std::uint32_t CurrentThreadId();

// ---- For the platform's own clock and thread code (clock.cpp, thread.cpp) ----

// True while the virtual clock is installed. Callable without the lock.
bool IsVirtual();

// Switches to the virtual clock (on) or back to the real clock. Under the
// virtual clock the caller becomes a known thread until the switch back.
// Every blocked waiter re-checks. Returns Now() at the switch, which the
// virtual clock then starts from.
Millis SwitchClock(KernelLock& lk, bool on);
// The switch to the virtual clock starting at now, a reading of Now() the
// caller made under lk (so that its own bases and the clock agree).
void SwitchToVirtualAt(KernelLock& lk, Millis now);

// Blocks the caller (a known thread) until the virtual clock reaches
// `deadline`; other threads run to quiescence between deadlines.
void SleepUntilVirtual(KernelLock& lk, Millis deadline, const char* what);

// Moves the virtual clock forward by ms at once and wakes every waiter whose
// deadline has passed; the caller (a known thread) keeps running.
void JumpVirtual(KernelLock& lk, Millis ms);

// Deterministic mode. SetDeterministic(on) is called by the installer of the
// virtual clock while no other known thread runs; the caller takes the turn.
// IsDeterministic is callable without the lock.
void SetDeterministic(KernelLock& lk, bool on);
bool IsDeterministic();
void SetStallLimit(std::uint32_t real_ms);
// True while the turn passes by a user-space switch of one system thread
// between the threads' stacks (each keeps its own thread pointer, hence its
// thread-locals); false when it passes between system threads (the
// sanitizer builds, or FYX_KERNEL_THREAD_HANDOVER=1 set in the environment,
// for valgrind say). Both hand the turn over at the same points, so a
// scenario prints the same either way.
bool SwitchesInUserSpace();
// The holder passes the turn and waits for it again; any other caller only
// yields the processor (with the lock released meanwhile).
void YieldTurn(KernelLock& lk);

// Thread start: the starter prepares the new thread's record under the lock
// (so the new thread is known before the starter can block), the new thread
// adopts it first thing (in deterministic mode it then waits for the turn,
// taking the lock itself), and leaves the known set under the lock as its
// last act as a platform thread. CancelThreadRecord undoes a failed start.
struct ThreadRecord;
ThreadRecord* PrepareThreadRecord(KernelLock& lk);
void CancelThreadRecord(KernelLock& lk, ThreadRecord* rec);
std::uint32_t ThreadRecordId(const ThreadRecord* rec);
void AdoptThreadRecord(ThreadRecord* rec);
void LeaveKnownThreads(KernelLock& lk);

}  // namespace fyx::kernel
