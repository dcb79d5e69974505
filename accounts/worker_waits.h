// Worker waits: the pauses between worker passes. A worker never blocks on
// an event; it sleeps in 10 ms steps (platform Sleep, so the virtual clock
// serves tests) and looks at the process-wide flags between the steps, so
// it ends within one step when the module stops and starts early when it is
// woken.
//
// Each takes the wait in units of 100 ms (below 5 counts as 5: at least
// 500 ms) and returns TRUE when g_bExit is 0 as the wait ends, FALSE when
// the module is stopping. g_bExit is tested before every step. Only
// WaitFillsWakeSettled clears a wake flag; with the others the calling
// worker clears its own.
//
// Any worker thread may call them; they hold no lock.
#pragma once

#include "platform/base/types.h"

BOOL WaitStop(int units);
// Ends on g_bFillsWake, tested after each step's sleep.
BOOL WaitFillsWake(int units);
// Ends on g_bFillsWake, tested before each step's sleep.
BOOL WaitFillsWakeEarly(int units);
// Ends on g_bFundsWake, tested before each step's sleep.
BOOL WaitFundsWake(int units);
// Ends on g_bMonitorWake, tested after each step's sleep.
BOOL WaitMonitorWake(int units);
// Ends on g_bFillsWake, tested after each step's sleep; then lets further
// wake requests settle for one second (ending early on g_bExit) and clears
// g_bFillsWake.
BOOL WaitFillsWakeSettled(int units);
