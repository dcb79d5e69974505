/*
 * Runs each thread procedure inside a trampoline that contains its exceptions and publishes its
 * end. BeginThread builds the object, the shared state and a thread record, then launches a
 * detached std::thread on Entry. Entry adopts the record, runs the procedure and the exit hook,
 * then marks the end under the kernel lock, which WaitForThread, HasEnded and ExitCode also take
 * to read it.
 */
#include "platform/kernel/thread.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

namespace fyx::kernel {

// Shared by the thread object and the running thread, so that a kept object
// may be deleted before the thread ends.
struct ThreadState {
  THREAD_PROC proc = nullptr;
  void* param = nullptr;
  Thread* self_delete = nullptr;  // the object to free at the end, if self-deleting
  bool ended = false;             // kernel lock
  UINT exit_code = 0;             // kernel lock
  Channel end_channel;
};

}  // namespace fyx::kernel

namespace {

using fyx::kernel::ThreadState;

std::atomic<std::uintptr_t> g_next_handle{0x1000};
std::atomic<int> g_escaped{0};
std::atomic<fyx::ThreadStartHook> g_start_hook{nullptr};
std::atomic<fyx::ThreadExitHook> g_exit_hook{nullptr};
thread_local Thread* t_current = nullptr;
thread_local std::string t_description;

void ReportEscape(DWORD id, const char* what) {
  g_escaped.fetch_add(1);
  std::fprintf(stderr, "fyx thread %u: exception escaped the thread procedure: %s\n",
               static_cast<unsigned>(id), what);
  std::fflush(stderr);
}

void Entry(std::shared_ptr<ThreadState> st, fyx::kernel::ThreadRecord* rec, Thread* object) {
  // Must come first: asking for the current id earlier would create a record, and adopting a
  // second one aborts. This blocks until BeginThread drops the kernel lock, so m_nThreadID is
  // already set.
  fyx::kernel::AdoptThreadRecord(rec);
  const DWORD id = fyx::kernel::ThreadRecordId(rec);
  t_current = object;
  UINT code = 0;
  try {
    code = st->proc(st->param);
  } catch (const std::exception& e) {
    ReportEscape(id, e.what());
  } catch (...) {
    ReportEscape(id, "unknown exception");
  }
  try {
    // Runs even when the procedure threw, with CurrentPlatformThread still set; a throw here
    // leaves the exit code as it was.
    if (fyx::ThreadExitHook hook = g_exit_hook.load()) hook();
  } catch (...) {
    ReportEscape(id, "exception in the thread's exit hook");
  }
  t_current = nullptr;
  {
    auto lk = fyx::kernel::LockKernel();
    st->ended = true;
    st->exit_code = code;
    // Notify precedes LeaveKnownThreads so that a joiner is already runnable when the scheduler
    // looks; otherwise the virtual clock could jump or a deadlock be reported.
    fyx::kernel::Notify(st->end_channel);
    fyx::kernel::LeaveKnownThreads(lk);
  }
  delete st->self_delete;
}

}  // namespace

Thread::~Thread() = default;

bool Thread::HasEndedLocked() const { return state_->ended; }

fyx::kernel::Channel& Thread::EndChannel() const { return state_->end_channel; }

bool Thread::HasEnded() const {
  auto lk = fyx::kernel::LockKernel();
  return state_->ended;
}

// Also 0 while the thread still runs; HasEnded tells the two apart.
UINT Thread::ExitCode() const {
  auto lk = fyx::kernel::LockKernel();
  return state_->exit_code;
}

Thread* BeginThread(THREAD_PROC proc, void* param, int priority, UINT /*stack_size*/, DWORD flags) {
  if (proc == nullptr) return nullptr;
  auto* t = new Thread;
  t->state_ = std::make_shared<ThreadState>();
  ThreadState& st = *t->state_;
  st.proc = proc;
  st.param = param;
  if (flags & THREAD_SELF_DELETE) st.self_delete = t;
  t->m_nPriority = priority;
  // Just a counter value: the first thread gets 0x1000, the next 0x1004.
  t->m_hThread = reinterpret_cast<HANDLE>(g_next_handle.fetch_add(4));
  // Called without the kernel lock, which is not recursive; m_nThreadID is still 0 here.
  if (fyx::ThreadStartHook hook = g_start_hook.load()) hook(*t);

  auto lk = fyx::kernel::LockKernel();
  // Registered as runnable before the thread exists, so the virtual clock cannot advance past its
  // start.
  fyx::kernel::ThreadRecord* rec = fyx::kernel::PrepareThreadRecord(lk);
  t->m_nThreadID = fyx::kernel::ThreadRecordId(rec);
  try {
    std::thread(Entry, t->state_, rec, t).detach();
  } catch (const std::system_error&) {
    fyx::kernel::CancelThreadRecord(lk, rec);
    lk.unlock();
    delete t;
    return nullptr;
  }
  return t;
}

bool WaitForThread(const Thread* t, DWORD bound_ms) {
  if (t == nullptr) return true;
  auto lk = fyx::kernel::LockKernel();
  // A bound of 0 only polls: the predicate is checked and the call returns without blocking.
  return fyx::kernel::Wait(lk, t->EndChannel(), [t] { return t->HasEndedLocked(); },
                           fyx::kernel::DeadlineIn(bound_ms), "WaitForThread");
}

DWORD GetCurrentThreadId() { return fyx::kernel::CurrentThreadId(); }

namespace fyx {

void SetThreadStartHook(ThreadStartHook hook) { g_start_hook.store(hook); }

void SetThreadExitHook(ThreadExitHook hook) { g_exit_hook.store(hook); }

Thread* CurrentPlatformThread() { return t_current; }

int EscapedThreadExceptions() { return g_escaped.load(); }

void SetCurrentThreadDescription(const char* text) { t_description = text ? text : ""; }

// The pointer holds until this thread sets a new description or exits.
const char* CurrentThreadDescription() { return t_description.c_str(); }

}  // namespace fyx
