#include "accounts/pass_timing.h"

#include "module/globals.h"

PassTiming::Wait PassTiming::Next(const std::atomic<int>& period, std::atomic<int>& wake,
                                  BOOL (*fastWait)(int units)) {
  if (g_bExit.load()) return Wait::kStop;
  const int interval = period.load();
  if (interval != lastSeenInterval) {
    lastSeenInterval = interval;
    return Wait::kPass;
  }
  if (fastMode) {
    if (!fastWait(static_cast<int>(passPeriod / 100))) return Wait::kStop;
    // A start kept from the last normal wait would make every account due
    // at once, and a kept wake would turn every later pass into a woken one.
    passStart = GetTickCount();
    woken = wake.exchange(0) != 0;
    return Wait::kPass;
  }
  passStart = GetTickCount();
  woken = wake.exchange(0) != 0;
  if (!woken) {
    if (passStart - lastPassStart < passPeriod) {
      Sleep(10);
      return Wait::kAgain;
    }
  } else {
    Sleep(100);
  }
  lastPassStart = passStart;
  return Wait::kPass;
}
