// Window timers on the platform clock (virtual in tests).
//
// SetTimer(hwnd, id, ms) arms or re-arms the window's timer id; re-arming
// restarts its period. The minimum period is 10 ms. WM_TIMER (wParam = id,
// lParam 0) is generated for the owner thread only when nothing else is
// queued, at most one pending per timer: late ticks coalesce and the next
// period counts from the delivery. Timers die with the window. No callbacks.
// Only the window's owner thread may set or kill its timers (another thread
// gets 0/FALSE, as in Win32).
#pragma once

#include "platform/base/types.h"

// Returns id (non-zero) on success, 0 for an invalid window or id 0.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, void* must_be_null = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace fyx::ui {
// Inspection for tests and the scenario driver.
struct TimerInfo {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period_ms = 0;
  std::int64_t due = 0;  // platform clock, ms
};
int CountTimers(HWND hwnd);  // 0 = all windows
bool HasTimer(HWND hwnd, UINT_PTR id);
}  // namespace fyx::ui
