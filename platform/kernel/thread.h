// Platform threads: start, bounded join, current thread.
//
// Every thread that takes part in the module or the simulated host is
// started here, so that the virtual clock knows it (wait.h). BeginThread may
// be called from any thread. The thread object it returns is one of two
// kinds:
//  - kept (flags 0): the object and its handle stay valid until the caller
//    deletes it, normally after WaitForThread has seen the thread end; it may
//    be deleted while the thread still runs (the thread keeps its own state);
//  - self-deleting (flags THREAD_SELF_DELETE): the object frees itself when
//    the thread ends; the caller may only test the result against null.
// The priority (THREAD_PRIORITY_NORMAL or _HIGHEST) is recorded as a hint and
// changes nothing. The stack size is ignored (0 = default).
//
// The entry trampoline catches whatever escapes the procedure, reports it to
// stderr and counts it (EscapedThreadExceptions); it never ends the process.
//
// Thread-local state: random state (random.h), and whatever the window layer
// keeps per thread. A started thread inherits the application's main window:
// the window layer sets a start hook that fills m_pMainWnd on the starting
// thread before the new thread runs.
//
// In deterministic mode (clock.h) a new thread runs its procedure only once
// it gets the turn; its id, taken by the starter, fixes its place in the order.
//
// Happens-before: everything before BeginThread happens before the procedure
// starts; everything in the procedure happens before a join that sees the end
// (WaitForThread returning true, or HasEndedLocked() seen true) returns.
//
// For a join that also serves other work (the window layer's join that serves
// sent messages): under the kernel lock, HasEndedLocked() is the predicate and
// EndChannel() is notified when the thread ends, e.g.
//   kernel::Wait(lk, {&t->EndChannel(), &queue}, [&]{ return t->HasEndedLocked() || ...; }, ...)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/types.h"
#include "platform/kernel/wait.h"

inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr DWORD THREAD_SELF_DELETE = 0x00010000;  // our own flag value

using THREAD_PROC = UINT (*)(void* param);

namespace fyx::kernel {
struct ThreadState;
}

class Thread;

// Starts proc(param) on a new platform thread. Null when the thread cannot
// be started.
Thread* BeginThread(THREAD_PROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL,
                    UINT stack_size = 0, DWORD flags = 0);

class Thread {
 public:
  HANDLE m_hThread = nullptr;  // unique within the run
  DWORD m_nThreadID = 0;       // GetCurrentThreadId() inside the thread
  int m_nPriority = THREAD_PRIORITY_NORMAL;
  void* m_pMainWnd = nullptr;  // the window layer's main window object, set by the start hook

  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Under the kernel lock.
  bool HasEndedLocked() const;
  fyx::kernel::Channel& EndChannel() const;
  // Takes the kernel lock.
  bool HasEnded() const;
  UINT ExitCode() const;  // the procedure's result once it has ended; 0 if it threw

 protected:
  Thread() = default;

 private:
  friend Thread* BeginThread(THREAD_PROC, void*, int, UINT, DWORD);
  std::shared_ptr<fyx::kernel::ThreadState> state_;
};

// Waits until t has ended (true) or bound_ms have passed on the platform
// clock (false; INFINITE waits without bound). Serves nothing while it waits;
// a thread counts as blocked here. t must be a kept thread object.
bool WaitForThread(const Thread* t, DWORD bound_ms);

DWORD GetCurrentThreadId();

namespace fyx {
// Called by BeginThread on the starting thread, after the object is filled
// in and before the new thread runs. Set once, before threads start.
using ThreadStartHook = void (*)(Thread& child);
void SetThreadStartHook(ThreadStartHook hook);

// Called on a platform thread once its procedure has returned, before the
// thread counts as ended: the window layer destroys the windows the thread
// made, as the system does. Set once, before threads start.
using ThreadExitHook = void (*)();
void SetThreadExitHook(ThreadExitHook hook);

// The calling thread's platform thread object while that object lives; null
// on a thread the platform did not start (the test or user-interface thread).
Thread* CurrentPlatformThread();
// How many exceptions escaped a thread procedure in this run.
int EscapedThreadExceptions();

// What the calling thread is for, in a few words ("the auto-cancel worker"),
// as the system keeps a thread's description: set on the thread itself, read
// by what it calls (the simulated host says which worker sent a request).
// Thread-local; the text is copied. "" until set.
void SetCurrentThreadDescription(const char* text);
const char* CurrentThreadDescription();
}  // namespace fyx
