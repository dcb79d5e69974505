// Window timers: kept in the owner thread's queue, generated at retrieval.
#include <algorithm>

#include "platform/ui/timer.h"
#include "platform/ui/window_manager.h"

using namespace fyx;
using namespace fyx::ui::detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, void*) {
  if (id == 0) return 0;
  std::shared_ptr<ThreadQueue> q;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    // As in Win32, only the window's own thread may set its timers.
    if (!w || w->destroying || w->thread_id != GetCurrentThreadId()) return 0;
    q = w->queue;
  }
  const UINT period = std::max<UINT>(elapse_ms, 10);
  auto lk = kernel::LockKernel();
  const kernel::Millis due = kernel::Now() + period;
  for (Timer& t : q->timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.period = period;
      t.due = due;
      kernel::Notify(q->channel);
      return id;
    }
  }
  q->timers.push_back(Timer{hwnd, id, period, due});
  kernel::Notify(q->channel);
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w || w->thread_id != GetCurrentThreadId()) return FALSE;
    q = w->queue;
  }
  auto lk = kernel::LockKernel();
  auto& ts = q->timers;
  auto it = std::find_if(ts.begin(), ts.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == ts.end()) return FALSE;
  ts.erase(it);
  return TRUE;
}

namespace fyx::ui {

int CountTimers(HWND hwnd) {
  const auto& q = MyQueue();
  auto lk = kernel::LockKernel();
  return static_cast<int>(std::count_if(q->timers.begin(), q->timers.end(),
                                        [&](const Timer& t) { return !hwnd || t.hwnd == hwnd; }));
}

bool HasTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  {
    auto lk = LockWm();
    const Window* w = Find(hwnd);
    if (!w) return false;
    q = w->queue;
  }
  auto lk = kernel::LockKernel();
  return std::any_of(q->timers.begin(), q->timers.end(),
                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace fyx::ui
