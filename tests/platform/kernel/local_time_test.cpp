#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/kernel/clock.h"
#include "tests/platform/kernel/kernel_fixture.h"

namespace fyx::test {
namespace {

struct LocalCase {
  int y, mo, d, h, mi, s;
  std::int64_t t;
  int day_of_week;
};

TEST(LocalTime, CompositionInUtc8) {
  ScopedFixedZone zone(kUtc8);
  const LocalCase cases[] = {
      {1970, 1, 1, 8, 0, 0, 0, 4},
      {2000, 1, 1, 0, 0, 0, 946'656'000, 6},
      {2024, 2, 29, 12, 0, 0, 1'709'179'200, 4},
      {2026, 12, 27, 23, 59, 59, 1'798'387'199, 0},
      {2038, 1, 19, 11, 14, 7, 2'147'483'647, 2},
  };
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
    EXPECT_EQ(LocalToCrtTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.t);
    SYSTEMTIME st;
    ASSERT_TRUE(CrtTimeToLocal(c.t, &st));
    EXPECT_EQ(st.wYear, c.y);
    EXPECT_EQ(st.wMonth, c.mo);
    EXPECT_EQ(st.wDay, c.d);
    EXPECT_EQ(st.wHour, c.h);
    EXPECT_EQ(st.wMinute, c.mi);
    EXPECT_EQ(st.wSecond, c.s);
    EXPECT_EQ(st.wDayOfWeek, c.day_of_week);
  }
}

TEST(LocalTime, OutOfRangeFieldsAndMonthRollover) {
  ScopedFixedZone zone(kUtc8);
  EXPECT_EQ(LocalToCrtTime(2026, 2, 30, 0, 0, 0), LocalToCrtTime(2026, 3, 2, 0, 0, 0));
  EXPECT_EQ(LocalToCrtTime(2026, 13, 1, 0, 0, 0), -1);
  EXPECT_EQ(LocalToCrtTime(2026, 0, 1, 0, 0, 0), -1);
  EXPECT_EQ(LocalToCrtTime(2026, 1, 1, 24, 0, 0), -1);
  EXPECT_EQ(LocalToCrtTime(1899, 12, 31, 0, 0, 0), -1);
}

TEST(LocalTime, StoredThirtyTwoBitTimesCompareSigned) {
  ScopedFixedZone zone(kUtc8);
  const std::int64_t last = LocalToCrtTime(2038, 1, 19, 11, 14, 7);
  EXPECT_GT(CrtTime32(last), 0);
  EXPECT_LT(CrtTime32(last + 1), CrtTime32(last));  // past 2038 the stored value turns negative
}

TEST(LocalTime, CTimeComposesLocalDateAndTimeAndComparesSigned) {
  ScopedFixedZone zone(kUtc8);
  const CTime date(2026, 3, 6, 0, 0, 0);   // a Friday
  const CTime time(2026, 1, 1, 14, 57, 30);
  const CTime when(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(),
                   time.GetSecond());
  EXPECT_EQ(when.GetTime(), LocalToCrtTime(2026, 3, 6, 14, 57, 30));
  EXPECT_EQ(when.GetDayOfWeek(), 6);  // 1 is Sunday
  EXPECT_EQ((when - 864'000).GetDay(), 24);  // ten days back, into February
  EXPECT_EQ(when - date, 14 * 3600 + 57 * 60 + 30);
  const CTime last(2038, 1, 19, 11, 14, 7);
  EXPECT_LT(last + 1, last);  // the signed 32-bit value wraps past 2038
  EXPECT_EQ(CTime(2026, 2, 30, 25, 0, 0).GetTime(), -1);
}

// The machine zone follows TZ, with daylight saving from the zone's rules.
class MachineZone : public ::testing::Test {
 protected:
  MachineZone() {
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) old_tz_ = tz;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    UseMachineZone();
  }
  ~MachineZone() override {
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(MachineZone, DaylightSavingComesFromTheZone) {
  // 2026-07-01 12:00 EDT is 16:00 UTC; 2026-01-15 12:00 EST is 17:00 UTC.
  EXPECT_EQ(LocalToCrtTime(2026, 7, 1, 12, 0, 0), 1'782'921'600);
  EXPECT_EQ(LocalToCrtTime(2026, 1, 15, 12, 0, 0), 1'768'496'400);
  SYSTEMTIME st;
  ASSERT_TRUE(CrtTimeToLocal(1'782'921'600, &st));
  EXPECT_EQ(st.wHour, 12);
  EXPECT_EQ(st.wDayOfWeek, 3);
  // An explicit daylight-saving state overrides the rules, as mktime does.
  EXPECT_EQ(LocalToCrtTime(2026, 7, 1, 12, 0, 0, 0), 1'782'921'600 + 3600);
}

// On the virtual clock: Monday 2026-03-02 09:30:00.000 (UTC+8).
using LocalClock = VirtualClockTest;

TEST_F(LocalClock, LocalAndSystemTimeWithMillisecondsAndDayOfWeek) {
  AdvanceClock(123);
  SYSTEMTIME local, utc;
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_EQ(local.wYear, 2026);
  EXPECT_EQ(local.wMonth, 3);
  EXPECT_EQ(local.wDay, 2);
  EXPECT_EQ(local.wDayOfWeek, 1);
  EXPECT_EQ(local.wHour, 9);
  EXPECT_EQ(local.wMilliseconds, 123);
  EXPECT_EQ(utc.wHour, 1);
  EXPECT_EQ(utc.wMinute, 30);
  EXPECT_EQ(utc.wMilliseconds, 123);
  EXPECT_EQ(CrtTime(), LocalToCrtTime(2026, 3, 2, 9, 30, 0));
}

TEST_F(LocalClock, LocalDateTurnsAtLocalMidnight) {
  const std::int64_t to_midnight = (LocalToCrtTime(2026, 3, 3, 0, 0, 0) - CrtTime()) * 1000;
  AdvanceClock(to_midnight - 1);
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_EQ(st.wDay, 2);
  EXPECT_EQ(st.wHour, 23);
  EXPECT_EQ(st.wMilliseconds, 999);
  AdvanceClock(1);
  GetLocalTime(&st);
  EXPECT_EQ(st.wDay, 3);
  EXPECT_EQ(st.wDayOfWeek, 2);
  EXPECT_EQ(st.wHour, 0);
  GetSystemTime(&st);
  EXPECT_EQ(st.wDay, 2);
  EXPECT_EQ(st.wHour, 16);
}

}  // namespace
}  // namespace fyx::test
