// Kernel wait: thread records, channel waiter lists, the virtual-clock
// scheduler and the turn of the deterministic mode. Everything below is
// guarded by the kernel lock; the atomics are written under it and read
// without it (Now, IsVirtual, IsDeterministic).
#include "platform/kernel/wait.h"

#include "platform/kernel/context_switch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace fyx::kernel {

struct Carrier;

struct ThreadRecord {
  std::condition_variable cv;
  std::uint32_t id = 0;        // immutable after creation
  bool started = false;        // started by the platform and not yet ended
  bool installer = false;      // installed the virtual clock
  bool registered = false;     // in Kernel::threads
  bool blocked = false;        // inside Wait and not runnable
  bool woken = false;          // made runnable by Notify, the scheduler or a switch
  Millis deadline = kNoDeadline;
  const char* what = nullptr;
  // Deterministic mode with user-space switching (all under the kernel lock):
  // the system thread this thread was started on, the one running it now
  // (null while suspended or for a thread that does not switch), and its
  // saved context.
  Carrier* home = nullptr;
  Carrier* on = nullptr;
  void* sp = nullptr;
  bool saved = false;    // suspended; any parked system thread may resume it
  bool go_home = false;  // once suspended, resume it on its home system thread
  bool Known() const { return started || installer; }
};

// A system thread that runs platform threads in deterministic mode. While
// none of them runs on it, it is parked: it sleeps on its own small stack
// until it is given a suspended thread to resume.
struct Carrier {
  static constexpr std::size_t kStackSize = 64 * 1024;
  void* stack = nullptr;
  void* park_sp = nullptr;
  std::atomic<int> wake{0};
  ThreadRecord* resume = nullptr;  // kernel lock
  bool parked = false;             // kernel lock
};

namespace {

struct WaitNode {
  ThreadRecord* rec = nullptr;
  WaitNode* prev = nullptr;
  WaitNode* next = nullptr;
  Channel* ch = nullptr;
};

using SteadyClock = std::chrono::steady_clock;

struct Kernel {
  std::mutex mu;
  std::vector<ThreadRecord*> threads;  // every record that can block or is known
  std::atomic<bool> virtual_mode{false};
  std::atomic<Millis> virtual_now{0};
  std::atomic<Millis> real_offset{0};  // added to the steady clock, keeps Now() monotonic
  SteadyClock::time_point base = SteadyClock::now();
  std::atomic<std::uint32_t> next_id{1};
  // Deterministic mode (virtual clock only): the one known thread that may
  // run, the id the next holder is counted from, and a counter of hand-overs
  // that the waiters watch for a stall.
  std::atomic<bool> deterministic{false};
  ThreadRecord* turn = nullptr;
  std::uint32_t last_turn_id = 0;
  std::uint64_t turn_count = 0;
  std::atomic<std::uint32_t> stall_limit_ms{60'000};
  // The turn passes by switching contexts in user space (context_switch.h);
  // the thread that switched away, whose bookkeeping the resumed side ends.
  bool switching = false;
  ThreadRecord* switched_from = nullptr;
  bool watchdog = false;
};

// Never destroyed: detached threads may still take the lock while the
// process exits.
Kernel& K() {
  static Kernel* k = new Kernel;
  return *k;
}

Millis SteadyMillis(const Kernel& k) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - k.base).count();
}

[[noreturn]] void Fail(const char* text) {
  std::fprintf(stderr, "fyx kernel: %s\n", text);
  std::fflush(stderr);
  std::abort();
}

// The calling thread's record, owned by a thread-local holder that removes it
// when the thread exits.
struct SelfHolder {
  ThreadRecord* rec = nullptr;
  ~SelfHolder();
};
thread_local SelfHolder t_self;

void Register(Kernel& k, ThreadRecord* rec) {
  if (rec->registered) return;
  k.threads.push_back(rec);
  rec->registered = true;
}

void Unregister(Kernel& k, ThreadRecord* rec) {
  if (!rec->registered) return;
  k.threads.erase(std::find(k.threads.begin(), k.threads.end(), rec));
  rec->registered = false;
}

ThreadRecord& Self() {
  if (t_self.rec == nullptr) {
    t_self.rec = new ThreadRecord;
    t_self.rec->id = K().next_id.fetch_add(1);
  }
  return *t_self.rec;
}

// In deterministic mode a known thread waits for the turn as well, and only
// the grant of the turn wakes it: waking it here too would only have it take
// the kernel lock to find that another thread runs.
void Wake(ThreadRecord* rec) {
  rec->blocked = false;
  rec->woken = true;
  if (!(K().deterministic.load() && rec->Known())) rec->cv.notify_one();
}

// ---- User-space switching (deterministic mode) ----
//
// Every switch happens under the kernel lock, which passes with it: the
// resumed side holds it and ends the bookkeeping of the side it replaced
// (FinishSwitch). A running thread passes the turn by switching straight to
// the suspended holder; when the holder is not suspended (a new thread not
// yet parked, a thread that waits on its condition variable) it parks its
// system thread instead. A grant made by a thread that goes on running
// (Dispatch) wakes a parked system thread to resume the holder.

void ResumeOn(ThreadRecord* t, Carrier* c) {
  if (c == nullptr || !c->parked) Fail("a suspended thread has no parked system thread to run on");
  c->parked = false;
  t->saved = false;
  t->on = c;
  c->resume = t;
  c->wake.store(1);
  ctx::FutexWake(&c->wake);
}

void FinishSwitch(Kernel& k) {
  ThreadRecord* from = k.switched_from;
  if (from == nullptr) return;
  k.switched_from = nullptr;
  if (from->go_home) {
    from->go_home = false;
    ResumeOn(from, from->home);
  } else {
    from->saved = true;
  }
}

void SwitchTo(Kernel& k, ThreadRecord& me, ThreadRecord* t) {
  t->saved = false;
  t->on = me.on;
  me.on = nullptr;
  k.switched_from = &me;
  ctx::Switch(&me.sp, t->sp);
  FinishSwitch(k);
}

void Park(Kernel& k, ThreadRecord& me) {
  Carrier* c = me.on;
  me.on = nullptr;
  k.switched_from = &me;
  ctx::Switch(&me.sp, c->park_sp);
  FinishSwitch(k);
}

// A parked system thread: entered with the kernel lock held, by the switch
// of the thread it stopped running.
void ParkLoop(void* arg) {
  auto* c = static_cast<Carrier*>(arg);
  Kernel& k = K();
  for (;;) {
    FinishSwitch(k);
    c->parked = true;
    k.mu.unlock();
    while (c->wake.exchange(0) == 0) ctx::FutexWait(&c->wake, 0);
    k.mu.lock();
    ThreadRecord* t = c->resume;
    c->resume = nullptr;
    k.switched_from = nullptr;
    ctx::Switch(&c->park_sp, t->sp);
  }
}

Carrier* NewCarrier() {
  auto* c = new Carrier;
  c->stack = ctx::NewStack(Carrier::kStackSize);
  c->park_sp = ctx::MakeContext(c->stack, Carrier::kStackSize, ParkLoop, c);
  return c;
}

void FreeCarrier(Carrier* c) {
  ctx::FreeStack(c->stack, Carrier::kStackSize);
  delete c;
}

// Whether `me`, about to wait for the turn, passes it by switching itself.
bool SwitchesItself(const Kernel& k, const ThreadRecord& me) {
  return k.switching && me.on != nullptr && me.Known();
}

// After a grant by a thread that does not wait for the turn: a suspended
// holder is resumed on a parked system thread, its own if that one is.
void Dispatch(Kernel& k) {
  ThreadRecord* t = k.turn;
  if (t == nullptr || !t->saved) return;
  Carrier* c = t->home != nullptr && t->home->parked ? t->home : nullptr;
  for (std::size_t i = 0; c == nullptr && i < k.threads.size(); ++i) {
    Carrier* h = k.threads[i]->home;
    if (h != nullptr && h->parked) c = h;
  }
  ResumeOn(t, c);
}

[[noreturn]] void ReportStall(Kernel& k, long long held_ms);

// In deterministic mode with switching no thread waits on a condition
// variable with a time-out, so this thread watches for a holder that keeps
// the turn without a platform wait. It never takes part in the run.
void Watch() {
  Kernel& k = K();
  std::uint64_t seen = 0;
  bool watching = false;
  auto since = SteadyClock::now();
  for (;;) {
    const auto limit = std::chrono::milliseconds(k.stall_limit_ms.load());
    std::this_thread::sleep_for(std::max(limit / 8, std::chrono::milliseconds(5)));
    std::lock_guard<std::mutex> g(k.mu);
    bool others = false;
    for (const ThreadRecord* rec : k.threads) others = others || (rec->Known() && rec != k.turn);
    if (!k.switching || !k.deterministic.load() || k.turn == nullptr || !others || !watching ||
        k.turn_count != seen) {
      watching = true;
      seen = k.turn_count;
      since = SteadyClock::now();
      continue;
    }
    const auto held = SteadyClock::now() - since;
    if (held >= limit) ReportStall(k, std::chrono::duration_cast<std::chrono::milliseconds>(held).count());
  }
}

// In deterministic mode: with nobody holding the turn, gives it to the
// runnable known thread with the smallest id above the last holder's,
// wrapping round. False when no known thread is runnable. Unless the new
// holder is `waiter` or waiter switches to it itself, a suspended holder is
// dispatched.
bool GrantTurn(Kernel& k, const ThreadRecord* waiter = nullptr) {
  if (!k.deterministic.load() || k.turn != nullptr) return k.turn != nullptr;
  ThreadRecord* above = nullptr;
  ThreadRecord* lowest = nullptr;
  for (ThreadRecord* rec : k.threads) {
    if (!rec->Known() || rec->blocked) continue;
    if (rec->id > k.last_turn_id && (above == nullptr || rec->id < above->id)) above = rec;
    if (lowest == nullptr || rec->id < lowest->id) lowest = rec;
  }
  ThreadRecord* next = above ? above : lowest;
  if (next == nullptr) return false;
  k.turn = next;
  ++k.turn_count;
  next->cv.notify_one();
  if (waiter == nullptr) Dispatch(k);
  return true;
}

// The holder gives up the turn; the caller then schedules.
void ReleaseTurn(Kernel& k, ThreadRecord* rec) {
  if (k.turn != rec) return;
  k.turn = nullptr;
  k.last_turn_id = rec->id;
}

[[noreturn]] void ReportDeadlock(Kernel& k) {
  std::fprintf(stderr,
               "fyx kernel: deadlock: every thread waits and none has a deadline "
               "(virtual clock at %lld ms)\n",
               static_cast<long long>(k.virtual_now.load()));
  for (const ThreadRecord* rec : k.threads) {
    if (!rec->Known() && !rec->blocked) continue;  // ended, or never waits
    std::fprintf(stderr, "  thread %u%s: %s\n", rec->id, rec->Known() ? "" : " (not started by the platform)",
                 rec->what ? rec->what : "(wait)");
  }
  std::fflush(stderr);
  std::abort();
}

[[noreturn]] void ReportStall(Kernel& k, long long held_ms) {
  std::fprintf(stderr,
               "fyx kernel: stall: thread %u has held the turn for %lld ms of real time without "
               "a platform wait (virtual clock at %lld ms)\n",
               k.turn ? k.turn->id : 0u, held_ms, static_cast<long long>(k.virtual_now.load()));
  for (const ThreadRecord* rec : k.threads) {
    if (!rec->Known() && !rec->blocked) continue;
    const char* state = rec == k.turn  ? "holds the turn, running"
                        : rec->blocked ? (rec->what ? rec->what : "(wait)")
                                       : "runnable, waiting for the turn";
    std::fprintf(stderr, "  thread %u%s: %s\n", rec->id, rec->Known() ? "" : " (not started by the platform)",
                 state);
  }
  std::fflush(stderr);
  std::abort();
}

// Under the virtual clock: when every known thread is blocked, move the
// clock to the earliest deadline and wake exactly the waiters due then. In
// deterministic mode a free turn goes to the next runnable known thread
// first, and only when there is none does the clock move.
void Schedule(Kernel& k, const ThreadRecord* waiter = nullptr) {
  if (!k.virtual_mode.load()) return;
  if (GrantTurn(k, waiter)) return;
  bool any_known = false;
  for (const ThreadRecord* rec : k.threads) {
    if (!rec->Known()) continue;
    if (!rec->blocked) return;
    any_known = true;
  }
  if (!any_known) return;
  Millis earliest = kNoDeadline;
  for (const ThreadRecord* rec : k.threads) {
    if (rec->blocked) earliest = std::min(earliest, rec->deadline);
  }
  if (earliest == kNoDeadline) ReportDeadlock(k);
  if (earliest > k.virtual_now.load()) k.virtual_now.store(earliest);
  const Millis now = k.virtual_now.load();
  for (ThreadRecord* rec : k.threads) {
    if (rec->blocked && rec->deadline <= now) Wake(rec);
  }
  GrantTurn(k, waiter);
}

// In deterministic mode a known thread waits here, after ready() holds, until
// it also holds the turn. While it waits it watches for a holder that keeps
// the turn too long in real time.
template <typename Ready>
void AwaitTurn(KernelLock& lk, Kernel& k, ThreadRecord& me, Ready ready) {
  auto done = [&] { return ready() && (!k.deterministic.load() || k.turn == &me); };
  while (k.switching && me.on != nullptr && !done()) {
    ThreadRecord* t = k.turn;
    if (t != nullptr && t != &me && t->saved) {
      SwitchTo(k, me, t);
    } else {
      Park(k, me);
    }
  }
  if (done()) return;
  std::uint64_t seen = k.turn_count;
  auto since = SteadyClock::now();
  while (!done()) {
    if (k.turn_count != seen) {
      seen = k.turn_count;
      since = SteadyClock::now();
    }
    const auto limit = std::chrono::milliseconds(k.stall_limit_ms.load());
    if (me.cv.wait_until(lk, since + limit) == std::cv_status::timeout && !done() &&
        k.deterministic.load() && k.turn != nullptr && k.turn_count == seen) {
      ReportStall(k, std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - since).count());
    }
  }
}

// Blocks the caller until it is woken (or, under the real clock, until the
// deadline passes).
void Block(KernelLock& lk, ThreadRecord& me, Millis deadline, const char* what) {
  Kernel& k = K();
  Register(k, &me);
  me.blocked = true;
  me.woken = false;
  me.deadline = deadline;
  me.what = what;
  if (k.virtual_mode.load()) {
    ReleaseTurn(k, &me);
    Schedule(k, SwitchesItself(k, me) ? &me : nullptr);
    if (k.deterministic.load() && me.Known()) {
      AwaitTurn(lk, k, me, [&] { return me.woken; });
    } else {
      me.cv.wait(lk, [&] { return me.woken; });
    }
  } else if (deadline == kNoDeadline) {
    me.cv.wait(lk, [&] { return me.woken; });
  } else {
    const auto at = k.base + std::chrono::milliseconds(deadline - k.real_offset.load());
    me.cv.wait_until(lk, at, [&] { return me.woken; });
  }
  me.blocked = false;
  me.what = nullptr;
}

void WakeAllBlocked(Kernel& k) {
  for (ThreadRecord* rec : k.threads) {
    if (rec->blocked) Wake(rec);
  }
  GrantTurn(k);
}

// Ends the deterministic mode: every thread waiting for the turn runs freely,
// each on its own system thread again.
void EndDeterministic(Kernel& k) {
  if (!k.deterministic.load()) return;
  k.deterministic.store(false);
  k.turn = nullptr;
  for (ThreadRecord* rec : k.threads) rec->cv.notify_one();
  if (!k.switching) return;
  k.switching = false;
  ThreadRecord& me = Self();
  ThreadRecord* on_mine = nullptr;  // suspended, and at home where the caller runs
  for (ThreadRecord* rec : k.threads) {
    if (!rec->saved) continue;
    if (rec->home == me.on) {
      on_mine = rec;
    } else {
      ResumeOn(rec, rec->home);
    }
  }
  if (me.on != nullptr && me.on != me.home) {
    me.go_home = true;
    if (on_mine != nullptr) {
      SwitchTo(k, me, on_mine);
    } else {
      Park(k, me);
    }
  }
}

SelfHolder::~SelfHolder() {
  if (rec == nullptr) return;
  Kernel& k = K();
  {
    std::unique_lock<std::mutex> lk(k.mu);
    if (rec->on != nullptr && rec->on != rec->home) {
      // Still running on another system thread: this one's exit needs it home.
      rec->go_home = true;
      Park(k, *rec);
    }
    const bool was_known = rec->Known();
    rec->started = false;
    rec->installer = false;
    ReleaseTurn(k, rec);
    Unregister(k, rec);
    if (was_known) Schedule(k);
  }
  if (rec->home != nullptr) FreeCarrier(rec->home);
  delete rec;
}

void CheckLock(const KernelLock& lk) {
  if (!lk.owns_lock() || lk.mutex() != &K().mu) Fail("Wait without the kernel lock");
}

}  // namespace

struct ChannelAccess {
  static WaitNode*& Head(Channel& ch) { return reinterpret_cast<WaitNode*&>(ch.waiters_); }
  static bool Empty(const Channel& ch) { return ch.waiters_ == nullptr; }
};

namespace {

void Link(WaitNode& n) {
  WaitNode*& head = ChannelAccess::Head(*n.ch);
  n.prev = nullptr;
  n.next = head;
  if (head) head->prev = &n;
  head = &n;
}

void Unlink(WaitNode& n) {
  if (n.prev) {
    n.prev->next = n.next;
  } else {
    ChannelAccess::Head(*n.ch) = n.next;
  }
  if (n.next) n.next->prev = n.prev;
  n.prev = n.next = nullptr;
}

bool WaitOn(KernelLock& lk, Channel* const* chs, std::size_t count, const std::function<bool()>& pred,
            Millis deadline, const char* what) {
  CheckLock(lk);
  if (pred()) return true;
  if (count > 4) Fail("Wait on more than four channels");
  ThreadRecord& me = Self();
  std::array<WaitNode, 4> nodes;
  for (std::size_t i = 0; i < count; ++i) {
    nodes[i].rec = &me;
    nodes[i].ch = chs[i];
    Link(nodes[i]);
  }
  struct Unlinker {
    std::array<WaitNode, 4>& nodes;
    std::size_t count;
    ~Unlinker() {
      for (std::size_t i = 0; i < count; ++i) Unlink(nodes[i]);
    }
  } unlinker{nodes, count};
  for (;;) {
    if (Now() >= deadline) return pred();
    Block(lk, me, deadline, what);
    if (pred()) return true;
  }
}

}  // namespace

std::mutex& KernelMutex() { return K().mu; }

Channel::~Channel() {
  if (!ChannelAccess::Empty(*this)) Fail("a channel was destroyed while a thread waits on it");
}

bool Wait(KernelLock& lk, Channel& ch, const std::function<bool()>& pred, Millis deadline,
          const char* what) {
  Channel* one = &ch;
  return WaitOn(lk, &one, 1, pred, deadline, what);
}

bool Wait(KernelLock& lk, std::initializer_list<Channel*> chs, const std::function<bool()>& pred,
          Millis deadline, const char* what) {
  return WaitOn(lk, chs.begin(), chs.size(), pred, deadline, what);
}

void Notify(Channel& ch) {
  for (WaitNode* n = ChannelAccess::Head(ch); n != nullptr; n = n->next) {
    if (n->rec->blocked) Wake(n->rec);
  }
  // Only a notifier outside the turn (a thread the platform did not start)
  // finds the turn free; the woken then take it in the fixed order.
  GrantTurn(K());
}

Millis Now() {
  Kernel& k = K();
  if (k.virtual_mode.load()) return k.virtual_now.load();
  return SteadyMillis(k) + k.real_offset.load();
}

Millis DeadlineIn(std::uint32_t ms) {
  if (ms == 0xFFFFFFFFu) return kNoDeadline;
  return Now() + static_cast<Millis>(ms);
}

std::uint32_t CurrentThreadId() { return Self().id; }

bool IsVirtual() { return K().virtual_mode.load(); }

void SwitchToVirtualAt(KernelLock& lk, Millis now) {
  CheckLock(lk);
  Kernel& k = K();
  ThreadRecord& me = Self();
  k.virtual_now.store(now);
  k.virtual_mode.store(true);
  me.installer = true;
  Register(k, &me);
  WakeAllBlocked(k);
}

Millis SwitchClock(KernelLock& lk, bool on) {
  CheckLock(lk);
  Kernel& k = K();
  const Millis now = Now();
  if (on) {
    SwitchToVirtualAt(lk, now);
    return now;
  } else {
    if (k.virtual_mode.load()) {
      const Millis gap = now - (SteadyMillis(k) + k.real_offset.load());
      if (gap > 0) k.real_offset.fetch_add(gap);
    }
    EndDeterministic(k);
    k.virtual_mode.store(false);
    for (ThreadRecord* rec : k.threads) rec->installer = false;
  }
  WakeAllBlocked(k);
  return now;
}

void SleepUntilVirtual(KernelLock& lk, Millis deadline, const char* what) {
  CheckLock(lk);
  if (!IsVirtual()) Fail("advancing the clock needs the virtual clock");
  ThreadRecord& me = Self();
  if (!me.Known()) Fail("advancing the clock from a thread the clock does not know");
  do {
    Block(lk, me, deadline, what);
  } while (IsVirtual() && Now() < deadline);
}

ThreadRecord* PrepareThreadRecord(KernelLock& lk) {
  CheckLock(lk);
  Kernel& k = K();
  auto* rec = new ThreadRecord;
  rec->id = k.next_id.fetch_add(1);
  rec->started = true;
  Register(k, rec);
  GrantTurn(k);
  return rec;
}

void CancelThreadRecord(KernelLock& lk, ThreadRecord* rec) {
  CheckLock(lk);
  Kernel& k = K();
  const bool held = k.turn == rec;
  ReleaseTurn(k, rec);
  Unregister(k, rec);
  delete rec;
  if (held) Schedule(k);
}

std::uint32_t ThreadRecordId(const ThreadRecord* rec) { return rec->id; }

void AdoptThreadRecord(ThreadRecord* rec) {
  if (t_self.rec != nullptr) Fail("a thread adopted a second record");
  t_self.rec = rec;
  Kernel& k = K();
  auto lk = LockKernel();
  if (k.switching) {
    rec->home = NewCarrier();
    rec->on = rec->home;
  }
  if (k.deterministic.load()) AwaitTurn(lk, k, *rec, [] { return true; });
}

void LeaveKnownThreads(KernelLock& lk) {
  CheckLock(lk);
  ThreadRecord& me = Self();
  if (!me.started) return;
  if (me.on != nullptr && me.on != me.home) {
    // The rest of the thread's end runs freely, on its own system thread.
    me.go_home = true;
    Park(K(), me);
  }
  me.started = false;
  if (!me.Known()) {
    ReleaseTurn(K(), &me);
    Schedule(K());
  }
}

bool IsDeterministic() { return K().deterministic.load(); }

void SetDeterministic(KernelLock& lk, bool on) {
  CheckLock(lk);
  Kernel& k = K();
  if (!on) {
    EndDeterministic(k);
    return;
  }
  if (k.deterministic.load()) return;
  if (!k.virtual_mode.load()) Fail("deterministic scheduling needs the virtual clock");
  ThreadRecord& me = Self();
  if (!me.installer) Fail("deterministic scheduling must be turned on by the thread that installed the virtual clock");
  k.deterministic.store(true);
  k.switching = ctx::Available();
  if (k.switching) {
    if (me.home == nullptr) me.home = NewCarrier();
    me.on = me.home;
    if (!k.watchdog) {
      k.watchdog = true;
      std::thread(Watch).detach();
    }
  }
  k.turn = &me;
  k.last_turn_id = me.id;
  ++k.turn_count;
}

void SetStallLimit(std::uint32_t real_ms) { K().stall_limit_ms.store(real_ms); }

bool SwitchesInUserSpace() {
  auto lk = LockKernel();
  return K().switching;
}

void YieldTurn(KernelLock& lk) {
  CheckLock(lk);
  Kernel& k = K();
  ThreadRecord& me = Self();
  if (!k.deterministic.load() || k.turn != &me) {
    lk.unlock();
    std::this_thread::yield();
    lk.lock();
    return;
  }
  // Still runnable, so the turn may come straight back, and the clock stays.
  ReleaseTurn(k, &me);
  GrantTurn(k, SwitchesItself(k, me) ? &me : nullptr);
  AwaitTurn(lk, k, me, [] { return true; });
}

void JumpVirtual(KernelLock& lk, Millis ms) {
  CheckLock(lk);
  Kernel& k = K();
  if (!k.virtual_mode.load()) Fail("jumping the clock needs the virtual clock");
  if (!Self().Known()) Fail("jumping the clock from a thread the clock does not know");
  const Millis now = k.virtual_now.load() + (ms > 0 ? ms : 0);
  k.virtual_now.store(now);
  for (ThreadRecord* rec : k.threads) {
    if (rec->blocked && rec->deadline <= now) Wake(rec);
  }
  GrantTurn(k);
}

}  // namespace fyx::kernel
