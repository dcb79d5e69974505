#include "platform/kernel/thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
thread_local Thread* t_current = nullptr;

// The system threads behind platform threads are joined, not left detached.
// A thread the module has seen end still runs its last lines and its
// thread-local clean-up; one still leaving when the process exits can crash
// the leak checker, which stops every thread at exit. Each thread, as it
// leaves, joins those that left before it (they hold no locks by then); at
// exit every thread seen ended is joined and only the ones still running are
// left detached.
struct SystemThreads {
  std::mutex mu;
  std::unordered_map<const ThreadState*, std::thread> live;  // started, not yet leaving
  std::unordered_set<const ThreadState*> left_early;         // left before their start was recorded
  std::vector<std::thread> left;                             // leaving, to be joined
  bool exiting = false;
};

SystemThreads& Systems() {
  static SystemThreads* s = new SystemThreads;  // outlives every static destructor
  return *s;
}

void JoinAll(std::vector<std::thread>& threads) {
  for (std::thread& th : threads) th.join();
}

// At the end of a thread's entry, holding no lock.
void Leave(const ThreadState* st) {
  SystemThreads& s = Systems();
  std::vector<std::thread> before;
  {
    std::lock_guard lk(s.mu);
    if (s.exiting) return;  // the exit joins or detaches it
    before.swap(s.left);
    auto it = s.live.find(st);
    if (it == s.live.end()) {
      s.left_early.insert(st);
    } else {
      s.left.push_back(std::move(it->second));
      s.live.erase(it);
    }
  }
  JoinAll(before);
}

bool StateEnded(const ThreadState& st) {
  auto lk = fyx::kernel::LockKernel();
  return st.ended;
}

void JoinAtExit() {
  SystemThreads& s = Systems();
  std::vector<std::thread> join;
  std::vector<std::thread> detach;
  {
    std::lock_guard lk(s.mu);
    s.exiting = true;
    join.swap(s.left);
    for (auto& [st, th] : s.live) (StateEnded(*st) ? join : detach).push_back(std::move(th));
    s.live.clear();
  }
  JoinAll(join);
  for (std::thread& th : detach) th.detach();
}

// Records a started system thread; its state is kept alive by the caller.
void Record(const ThreadState* st, std::thread th) {
  static const bool at_exit = (std::atexit(JoinAtExit), true);
  (void)at_exit;
  SystemThreads& s = Systems();
  std::lock_guard lk(s.mu);
  if (s.exiting) {
    th.detach();
  } else if (s.left_early.erase(st) != 0) {
    s.left.push_back(std::move(th));
  } else {
    s.live.emplace(st, std::move(th));
  }
}

void ReportEscape(DWORD id, const char* what) {
  g_escaped.fetch_add(1);
  std::fprintf(stderr, "fyx thread %u: exception escaped the thread procedure: %s\n",
               static_cast<unsigned>(id), what);
  std::fflush(stderr);
}

void Entry(std::shared_ptr<ThreadState> st, fyx::kernel::ThreadRecord* rec, Thread* object) {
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
  t_current = nullptr;
  {
    auto lk = fyx::kernel::LockKernel();
    st->ended = true;
    st->exit_code = code;
    fyx::kernel::Notify(st->end_channel);
    fyx::kernel::LeaveKnownThreads(lk);
  }
  delete st->self_delete;
  Leave(st.get());
}

}  // namespace

Thread::~Thread() = default;

bool Thread::HasEndedLocked() const { return state_->ended; }

fyx::kernel::Channel& Thread::EndChannel() const { return state_->end_channel; }

bool Thread::HasEnded() const {
  auto lk = fyx::kernel::LockKernel();
  return state_->ended;
}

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
  t->m_hThread = reinterpret_cast<HANDLE>(g_next_handle.fetch_add(4));
  if (fyx::ThreadStartHook hook = g_start_hook.load()) hook(*t);

  std::shared_ptr<ThreadState> keep = t->state_;  // a self-deleting t may go once the thread runs
  auto lk = fyx::kernel::LockKernel();
  fyx::kernel::ThreadRecord* rec = fyx::kernel::PrepareThreadRecord(lk);
  t->m_nThreadID = fyx::kernel::ThreadRecordId(rec);
  std::thread th;
  try {
    th = std::thread(Entry, t->state_, rec, t);
  } catch (const std::system_error&) {
    fyx::kernel::CancelThreadRecord(lk, rec);
    lk.unlock();
    delete t;
    return nullptr;
  }
  lk.unlock();
  Record(keep.get(), std::move(th));
  return t;
}

bool WaitForThread(const Thread* t, DWORD bound_ms) {
  if (t == nullptr) return true;
  auto lk = fyx::kernel::LockKernel();
  return fyx::kernel::Wait(lk, t->EndChannel(), [t] { return t->HasEndedLocked(); },
                           fyx::kernel::DeadlineIn(bound_ms), "WaitForThread");
}

DWORD GetCurrentThreadId() { return fyx::kernel::CurrentThreadId(); }

namespace fyx {

void SetThreadStartHook(ThreadStartHook hook) { g_start_hook.store(hook); }

Thread* CurrentPlatformThread() { return t_current; }

int EscapedThreadExceptions() { return g_escaped.load(); }

}  // namespace fyx
