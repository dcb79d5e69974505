// Per-thread queues: send, post, retrieval in queue order, the waits that
// serve sent messages.
#include <algorithm>

#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/styles.h"
#include "platform/ui/window_manager.h"

namespace fyx::ui::detail {

namespace {

// Ties a queue to the life of its thread. The first MyQueue call on a thread creates it, and
// thread exit runs the destructor. Senders hold their own shared_ptr, so the object can outlive
// the thread; alive tells them that nobody will serve it any more.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> q;
  QueueHolder() : q(std::make_shared<ThreadQueue>()) { q->thread_id = GetCurrentThreadId(); }
  ~QueueHolder() {
    // The thread is gone: sends still waiting for it return 0.
    auto lk = kernel::LockKernel();
    // Cleared under the kernel lock, the same lock under which SendMessage and PostMessage test
    // it. No message can therefore slip in after the lists are emptied and leave its sender
    // waiting.
    q->alive = false;
    for (auto& sm : q->sent) {
      sm->done = true;
      sm->result = 0;
      kernel::Notify(sm->sender->channel);
    }
    q->sent.clear();
    q->posted.clear();
    q->input.clear();
    q->timers.clear();
    q->paint.clear();
  }
};

thread_local QueueHolder t_queue;
// Points at the caller's MSG, not at a copy, so it is valid only while that dispatch or send is
// running. Null outside of them.
thread_local const MSG* t_current = nullptr;

// Only lo and hi both 0 mean no filter. Otherwise both ends are inclusive.
bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }
bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
  return (!filter || m.hwnd == filter) && InRange(m.message, lo, hi);
}

// Serves one incoming send; lk is released while the procedure runs.
void ServeOne(kernel::KernelLock& lk, ThreadQueue& me) {
  std::shared_ptr<SentMessage> sm = me.sent.front();
  // Removed before the procedure runs, because a nested GetMessage or SendMessage in there serves
  // this same list and would handle the message a second time.
  me.sent.pop_front();
  // The procedure may send, post or wait, all of which take the kernel lock. The queue can change
  // meanwhile, so callers test it again after each call.
  lk.unlock();
  const LRESULT r = CallProcedure(sm->hwnd, sm->msg, sm->wp, sm->lp, true);
  lk.lock();
  // Result and done are set under the lock before the notification, so a sender that sees done
  // also sees the result.
  sm->result = r;
  sm->done = true;
  kernel::Notify(sm->sender->channel);
}

// Under the kernel lock: is anything retrievable for this filter now?
bool Retrievable(ThreadQueue& q, HWND filter, UINT lo, UINT hi, kernel::Millis now) {
  // Sends and a pending quit ignore the filter, in line with Retrieve, which serves sends first,
  // and Take, which hands out WM_QUIT under any filter. This test must agree with Take, or a
  // waiting thread would wake without a message or sleep past one.
  if (!q.sent.empty() || q.quit) return true;
  for (const MSG& m : q.posted) {
    if (Matches(m, filter, lo, hi)) return true;
  }
  for (const MSG& m : q.input) {
    if (Matches(m, filter, lo, hi)) return true;
  }
  if (InRange(WM_PAINT, lo, hi)) {
    for (HWND h : q.paint) {
      if (!filter || h == filter) return true;
    }
  }
  if (InRange(WM_TIMER, lo, hi)) {
    for (const Timer& t : q.timers) {
      if ((!filter || t.hwnd == filter) && t.due <= now) return true;
    }
  }
  return false;
}

// The wait deadline for a thread with timers. Only timers the filter lets through count, since the
// others could not end the wait with a message.
kernel::Millis EarliestDue(const ThreadQueue& q, HWND filter) {
  kernel::Millis due = kernel::kNoDeadline;
  for (const Timer& t : q.timers) {
    if (!filter || t.hwnd == filter) due = std::min(due, t.due);
  }
  return due;
}

// Under the kernel lock, after serving sends: takes the next message in
// queue order. False when none.
bool Take(ThreadQueue& q, MSG* out, HWND filter, UINT lo, UINT hi, bool remove, kernel::Millis now) {
  // All matching posts go before any input. A filtered call may take an entry from the middle; the
  // rest keep their order.
  for (auto* list : {&q.posted, &q.input}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (!Matches(*it, filter, lo, hi)) continue;
      *out = *it;
      if (remove) list->erase(it);
      return true;
    }
  }
  // Quit is a flag, not a queued entry, and is looked at after both lists. Matching messages
  // already posted are delivered before WM_QUIT, while paint and timers come after it.
  if (q.quit) {
    *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
    if (remove) q.quit = false;
    return true;
  }
  if (InRange(WM_PAINT, lo, hi)) {
    for (auto it = q.paint.begin(); it != q.paint.end(); ++it) {
      if (filter && *it != filter) continue;
      *out = MakeMessage(*it, WM_PAINT, 0, 0);
      // Taking the entry out of the list is all that happens here; the window gets another
      // WM_PAINT only after a new QueuePaint.
      if (remove) q.paint.erase(it);
      return true;
    }
  }
  if (InRange(WM_TIMER, lo, hi)) {
    Timer* best = nullptr;
    for (Timer& t : q.timers) {
      if ((filter && t.hwnd != filter) || t.due > now) continue;
      // The timer longest overdue wins, and the strict comparison keeps the earlier entry on a
      // tie.
      if (!best || t.due < best->due) best = &t;
    }
    if (best) {
      *out = MakeMessage(best->hwnd, WM_TIMER, best->id, 0);
      // The next due time counts from now, not from the old due time, so missed ticks are not made
      // up: due at 100 with period 50 and taken at 180, the timer is next due at 230.
      if (remove) best->due = now + best->period;
      return true;
    }
  }
  return false;
}

// The core of GetMessage/PeekMessage.
bool Retrieve(MSG* out, HWND filter, UINT lo, UINT hi, UINT flags, bool wait) {
  ThreadQueue& me = *MyQueue();
  auto lk = kernel::LockKernel();
  for (;;) {
    while (!me.sent.empty()) ServeOne(lk, me);
    // Read after the sends, whose procedures may have run long enough for a timer to fall due.
    const kernel::Millis now = kernel::Now();
    if (Take(me, out, filter, lo, hi, (flags & PM_REMOVE) != 0, now)) {
      lk.unlock();
      // Key state changes only on removal. A peek with PM_NOREMOVE leaves the message queued, and
      // counting it there as well would record the key before it is processed.
      if (out->message >= WM_KEYFIRST && out->message <= WM_KEYLAST && (flags & PM_REMOVE)) {
        NoteKeyMessage(*out);
      }
      return true;
    }
    if (!wait) return false;
    // The condition reads the clock anew on each evaluation, so a timer that falls due during the
    // sleep counts as retrievable.
    kernel::Wait(lk, me.channel,
                 [&] { return Retrievable(me, filter, lo, hi, kernel::Now()); },
                 EarliestDue(me, filter), "GetMessage");
  }
}

}  // namespace

const std::shared_ptr<ThreadQueue>& MyQueue() { return t_queue.q; }

// Drops everything queued for one window and leaves the entries of the thread's other windows
// alone. A null queue is accepted.
void PurgeQueuedFor(HWND hwnd, const std::shared_ptr<ThreadQueue>& q) {
  if (!q) return;
  auto lk = kernel::LockKernel();
  auto drop = [hwnd](std::deque<MSG>& d) {
    d.erase(std::remove_if(d.begin(), d.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
            d.end());
  };
  drop(q->posted);
  drop(q->input);
  q->paint.erase(std::remove(q->paint.begin(), q->paint.end(), hwnd), q->paint.end());
  q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(),
                                 [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                  q->timers.end());
  // Waiting senders must be marked done and woken, not just erased, or they would block for good.
  // Their SendMessage returns 0.
  for (auto it = q->sent.begin(); it != q->sent.end();) {
    if ((*it)->hwnd != hwnd) {
      ++it;
      continue;
    }
    (*it)->done = true;
    (*it)->result = 0;
    kernel::Notify((*it)->sender->channel);
    it = q->sent.erase(it);
  }
}

void QueuePaint(const Window& w) {
  auto lk = kernel::LockKernel();
  auto& p = w.queue->paint;
  // At most one entry per window, so three calls before the thread paints still give one WM_PAINT.
  if (std::find(p.begin(), p.end(), w.hwnd) == p.end()) p.push_back(w.hwnd);
  kernel::Notify(w.queue->channel);
}

void UnqueuePaint(const Window& w) {
  auto lk = kernel::LockKernel();
  auto& p = w.queue->paint;
  p.erase(std::remove(p.begin(), p.end(), w.hwnd), p.end());
}

// Returns the previous pointer so that the caller can put it back. Nested dispatches and sends
// thus unwind to the message that was current before them.
const MSG* SetCurrentMessage(const MSG* m) {
  const MSG* old = t_current;
  t_current = m;
  return old;
}

}  // namespace fyx::ui::detail

using namespace fyx;
using namespace fyx::ui::detail;

// Runs the procedure directly for a window of the calling thread; otherwise queues the message to
// the owner and waits for ServeOne there to set done.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      // The list is copied so that the lock is free while procedures run. A window destroyed in
      // the meantime is no longer found by the nested call, which returns 0.
      auto lk = LockWm();
      tops = TopLevels();
    }
    for (HWND h : tops) SendMessage(h, msg, wp, lp);
    return 0;
  }
  std::shared_ptr<ThreadQueue> target;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w) return 0;
    // Holding the queue itself keeps it valid after the lock is released, even if the window or
    // its thread goes away before the message is queued.
    target = w->queue;
  }
  const auto& me = MyQueue();
  if (target == me) {
    const MSG m = MakeMessage(hwnd, msg, wp, lp);
    const MSG* old = SetCurrentMessage(&m);
    const LRESULT r = CallProcedure(hwnd, msg, wp, lp, true);
    SetCurrentMessage(old);
    return r;
  }
  // Shared by both threads: the receiver's list drops its reference before the procedure runs, and
  // the sender still reads the result afterwards.
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = hwnd;
  sm->msg = msg;
  sm->wp = wp;
  sm->lp = lp;
  sm->sender = me;
  auto lk = kernel::LockKernel();
  if (!target->alive) return 0;
  target->sent.push_back(sm);
  kernel::Notify(target->channel);
  for (;;) {
    // Also wakes for messages sent to this thread. Without that, two threads sending to each other
    // at the same moment would both wait forever.
    kernel::Wait(lk, me->channel, [&] { return sm->done || !me->sent.empty(); },
                 kernel::kNoDeadline, "SendMessage to another thread");
    if (sm->done) return sm->result;
    ServeOne(lk, *me);
  }
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_COPYDATA carries a pointer that is good only while the sender waits, and a post does not
  // wait.
  if (msg == WM_COPYDATA) return FALSE;
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      auto lk = LockWm();
      tops = TopLevels();
    }
    for (HWND h : tops) PostMessage(h, msg, wp, lp);
    return TRUE;
  }
  std::shared_ptr<ThreadQueue> target;
  if (!hwnd) {
    // A null window posts to the calling thread itself. DispatchMessage ignores such a message, so
    // the loop that retrieves it has to handle it.
    target = MyQueue();
  } else {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w) return FALSE;
    target = w->queue;
  }
  const MSG m = MakeMessage(hwnd, msg, wp, lp);
  auto lk = kernel::LockKernel();
  if (!target->alive) return FALSE;
  target->posted.push_back(m);
  kernel::Notify(target->channel);
  return TRUE;
}

// Sends to the children, and with deep to each child's own descendants right after it. The results
// are discarded and the return value is always 0.
LRESULT SendMessageToDescendants(HWND parent, UINT msg, WPARAM wp, LPARAM lp, BOOL deep) {
  std::vector<HWND> kids;
  {
    auto lk = LockWm();
    const Window* w = Find(parent);
    if (!w) return 0;
    // Copied because the procedures called below may create or destroy children.
    kids = w->children;
  }
  for (HWND c : kids) {
    SendMessage(c, msg, wp, lp);
    if (deep) SendMessageToDescendants(c, msg, wp, lp, deep);
  }
  return 0;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND item = GetDlgItem(dlg, id);
  return item ? SendMessage(item, msg, wp, lp) : 0;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max) {
  // A local message lets the quit test work when msg is null.
  MSG m;
  Retrieve(&m, hwnd, min, max, PM_REMOVE, true);
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

// Unlike GetMessage, this returns TRUE for WM_QUIT too, so a peek loop has to look at the message
// itself.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  MSG m;
  if (!Retrieve(&m, hwnd, min, max, remove, false)) return FALSE;
  if (msg) *msg = m;
  return TRUE;
}

namespace fyx::ui {
int CharForKey(UINT vk, bool shift);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // Correct only because Retrieve noted the earlier shift key-down when it was removed; the state
  // matches this point in the input, not the latest key.
  const bool shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  const int ch = fyx::ui::CharForKey(static_cast<UINT>(msg->wParam), shift);
  if (ch <= 0) return FALSE;
  const UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MSG m = *msg;
  m.message = char_msg;
  m.wParam = static_cast<WPARAM>(ch);
  const auto& me = MyQueue();
  auto lk = kernel::LockKernel();
  // Posts rank above input, so the character is retrieved before key messages still waiting there.
  // With the key-downs of A and B queued, translating the first gives A, 'a', then B.
  me->posted.push_back(m);
  kernel::Notify(me->channel);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  // Keeps the caller's pointer, so msg must stay valid and unchanged until the procedure returns.
  const MSG* old = SetCurrentMessage(msg);
  const LRESULT r = CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam, false);
  SetCurrentMessage(old);
  return r;
}

BOOL WaitMessage() {
  fyx::ui::WaitMessageUntil(kernel::kNoDeadline);
  return TRUE;
}

// Repeated calls before the quit is retrieved give a single WM_QUIT with the last exit code.
void PostQuitMessage(int exit_code) {
  const auto& me = MyQueue();
  auto lk = kernel::LockKernel();
  me->quit = true;
  me->quit_code = exit_code;
  kernel::Notify(me->channel);
}

UINT RegisterWindowMessage(const char* name) {
  if (!name || !*name) return 0;
  static std::mutex mu;
  static auto* names = new std::vector<std::string>();
  std::lock_guard<std::mutex> g(mu);
  for (size_t i = 0; i < names->size(); ++i) {
    // The id is 0xC000 plus the position in the list, so the third name gets 0xC002. Names are
    // never removed or reordered, which keeps the ids stable.
    if (EqualsNoCase((*names)[i], name)) return static_cast<UINT>(0xC000 + i);
  }
  // 0x4000 names fill the range up to 0xFFFF; one more would no longer fit.
  if (names->size() >= 0x4000) return 0;
  names->push_back(name);
  return static_cast<UINT>(0xC000 + names->size() - 1);
}

namespace fyx::ui {

bool WaitServingSends(kernel::KernelLock& lk, kernel::Channel& ch,
                      const std::function<bool()>& done, kernel::Millis deadline,
                      const char* what) {
  ThreadQueue& me = *MyQueue();
  for (;;) {
    // Tested before anything else and again after each send served, because ServeOne releases the
    // lock and the condition may change meanwhile.
    if (done()) return true;
    if (!me.sent.empty()) {
      ServeOne(lk, me);
      continue;
    }
    // Comes after the sends, so pending ones are served even when the deadline has already passed.
    if (kernel::Now() >= deadline) return done();
    // Waits on both channels: ch announces a change of done(), and the queue's own channel an
    // incoming send.
    kernel::Wait(lk, {&ch, &me.channel}, [&] { return done() || !me.sent.empty(); }, deadline,
                 what);
  }
}

bool WaitForThreadServingSends(const Thread* t, DWORD bound_ms) {
  if (!t) return false;
  // Fixed once at the start, so serving sends does not extend the bound.
  const kernel::Millis deadline =
      bound_ms == INFINITE ? kernel::kNoDeadline : kernel::Now() + static_cast<kernel::Millis>(bound_ms);
  auto lk = kernel::LockKernel();
  return WaitServingSends(lk, t->EndChannel(), [t] { return t->HasEndedLocked(); }, deadline,
                          "join serving sent messages");
}

int ServePendingSends() {
  ThreadQueue& me = *MyQueue();
  auto lk = kernel::LockKernel();
  int n = 0;
  // Sends that arrive while a procedure runs are served and counted too.
  while (!me.sent.empty()) {
    ServeOne(lk, me);
    ++n;
  }
  return n;
}

bool QueueIsIdle() {
  ThreadQueue& me = *MyQueue();
  auto lk = kernel::LockKernel();
  return !Retrievable(me, nullptr, 0, 0, kernel::Now());
}

kernel::Millis NextTimerDue() {
  ThreadQueue& me = *MyQueue();
  auto lk = kernel::LockKernel();
  return EarliestDue(me, nullptr);
}

bool WaitMessageUntil(kernel::Millis deadline) {
  ThreadQueue& me = *MyQueue();
  auto lk = kernel::LockKernel();
  for (;;) {
    if (!me.sent.empty()) {
      while (!me.sent.empty()) ServeOne(lk, me);
      // Returns even if nothing is retrievable, since a served procedure may have changed what the
      // caller's loop is waiting for.
      return true;
    }
    const kernel::Millis now = kernel::Now();
    // Checked before the deadline, so a deadline already reached works as a poll and still reports
    // a waiting message.
    if (Retrievable(me, nullptr, 0, 0, now)) return true;
    if (now >= deadline) return false;
    // Sleeps to the caller's deadline or the first timer, whichever is earlier; waking for a
    // timer, the loop finds it retrievable and returns true.
    kernel::Wait(lk, me.channel, [&] { return Retrievable(me, nullptr, 0, 0, kernel::Now()); },
                 std::min(deadline, EarliestDue(me, nullptr)), "waiting for a message");
  }
}

// Adds to the calling thread's own queue, not to that of the window's owner, so it must be called
// on the thread that is to retrieve the input.
void PostInput(const MSG& msg) {
  const auto& me = MyQueue();
  auto lk = kernel::LockKernel();
  me->input.push_back(msg);
  kernel::Notify(me->channel);
}

const MSG* CurrentMessage() { return t_current; }

}  // namespace fyx::ui
