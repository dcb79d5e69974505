#include "accounts/worker_waits.h"

#include <atomic>

#include "module/globals.h"
#include "platform/kernel/clock.h"

namespace {

constexpr DWORD kStepMs = 10;

int Steps(int units) { return (units < 5 ? 5 : units) * 1000 / 100; }

BOOL Running() { return g_bExit ? FALSE : TRUE; }

enum class Test { None, BeforeSleep, AfterSleep };

// Returns true when the wake flag ended the wait.
bool StepLoop(int units, const std::atomic<int>* flag, Test when) {
  const int steps = Steps(units);
  for (int i = 0; i < steps; ++i) {
    if (g_bExit) return false;
    if (when == Test::BeforeSleep && flag->load()) return true;
    Sleep(kStepMs);
    if (when == Test::AfterSleep && flag->load()) return true;
  }
  return false;
}

}  // namespace

BOOL WaitStop(int units) {
  StepLoop(units, nullptr, Test::None);
  return Running();
}

BOOL WaitFillsWake(int units) {
  StepLoop(units, &g_bFillsWake, Test::AfterSleep);
  return Running();
}

BOOL WaitFillsWakeEarly(int units) {
  StepLoop(units, &g_bFillsWake, Test::BeforeSleep);
  return Running();
}

BOOL WaitFundsWake(int units) {
  StepLoop(units, &g_bFundsWake, Test::BeforeSleep);
  return Running();
}

BOOL WaitMonitorWake(int units) {
  StepLoop(units, &g_bMonitorWake, Test::AfterSleep);
  return Running();
}

BOOL WaitFillsWakeSettled(int units) {
  if (StepLoop(units, &g_bFillsWake, Test::AfterSleep)) {
    for (int i = 0; i < 100 && !g_bExit; ++i) Sleep(kStepMs);
    g_bFillsWake = 0;
  }
  return Running();
}
