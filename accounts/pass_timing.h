// When the fills and the funds worker start their next pass over the
// accounts: at once when the process-wide period has changed; in fast mode
// after a wake-ending wait of one period; otherwise once a period has gone
// by since the last pass, or soon after a wake. Each pass takes its own
// start tick and the wake request (cleared as it is taken), so the due rules
// measure from the pass and a wake is seen by one pass only.
//
// Used by one worker thread each; the period and the wake flag are the
// process-wide atomics the worker runs on.
#pragma once

#include <atomic>

#include "platform/base/types.h"
#include "platform/kernel/clock.h"

struct PassTiming {
  enum class Wait { kPass, kAgain, kStop };

  // The next step: kPass to run a pass now, kAgain to ask again (after a
  // 10 ms sleep already taken), kStop when the module stops.
  Wait Next(const std::atomic<int>& period, std::atomic<int>& wake, BOOL (*fastWait)(int units));

  int lastSeenInterval = -1;
  DWORD passPeriod = 0;  // ms
  DWORD lastPassStart = GetTickCount();
  DWORD passStart = lastPassStart;
  bool woken = false;
  bool fastMode = false;
};
