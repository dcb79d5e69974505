// A test on the virtual clock in the fixed UTC+8 zone, starting on Monday
// 2026-03-02 09:30:00.000 local time; both are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/kernel/clock.h"

namespace fyx::test {

inline constexpr int kUtc8 = 480;

class VirtualClockTest : public ::testing::Test {
 protected:
  static std::int64_t StartMillis() {
    ScopedFixedZone zone(kUtc8);
    return LocalToCrtTime(2026, 3, 2, 9, 30, 0) * 1000;
  }
  explicit VirtualClockTest(DWORD start_tick = 0) : clock_(StartMillis(), start_tick) {}

  ScopedFixedZone zone_{kUtc8};
  ScopedVirtualClock clock_;
};

}  // namespace fyx::test
