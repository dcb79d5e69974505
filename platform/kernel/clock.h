// The platform clock: tick counts, wall time, local time, sleeps.
//
// One clock serves everything time-related in the platform (ticks, wall time,
// Sleep, the time-outs of every wait, window timers). The real clock is the
// default. A test may install the virtual clock: it starts at a given wall
// time and tick, and moves only when the test advances it or when every known
// thread is blocked in a platform wait (wait.h gives the rule). Any thread may
// read the clock; only the test thread installs, advances and removes the
// virtual clock, and only while no other thread is between platform calls
// that depend on it (in practice: before starting and after joining its
// threads). A test leaves the clock as it found it: use ScopedVirtualClock.
//
// Ticks are 32-bit milliseconds that wrap; callers subtract unsigned.
// Sleep() serves no messages. Wall time is milliseconds since 1970 UTC;
// CrtTime() is its seconds, 64-bit here, while stored values that follow the
// runtime's 32-bit time keep a signed 32-bit meaning (CrtTime32).
//
// Local time follows one process-wide zone setting: the machine's zone
// (default) or a fixed offset from UTC without daylight saving (tests and the
// demo use UTC+8). Set it before threads that read local time start.
#pragma once

#include <compare>
#include <cstdint>

#include "platform/base/types.h"

DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);  // UTC
void Sleep(DWORD ms);                // Sleep(0) yields (passes the turn); INFINITE never returns

namespace fyx {

// The date of st as yyyymmdd, and today's local date in that form.
inline int DateNumber(const SYSTEMTIME& st) { return st.wYear * 10000 + st.wMonth * 100 + st.wDay; }
int LocalDateNumber();

// Seconds since 1970 UTC on the platform clock (the runtime's time()).
std::int64_t CrtTime();
// The same in the signed 32-bit form in which the module stores times.
inline std::int32_t CrtTime32(std::int64_t t) { return static_cast<std::int32_t>(t); }

// Milliseconds since 1970 UTC on the platform clock.
std::int64_t WallMillis();

// ---- Local zone ----
void UseMachineZone();
void UseFixedZone(int offset_minutes);  // e.g. 480 for UTC+8, no daylight saving
bool IsFixedZone();

// Local calendar time of `t` (seconds since 1970); wMilliseconds is 0.
// False when the zone cannot represent it.
bool CrtTimeToLocal(std::int64_t t, SYSTEMTIME* out);
// Seconds since 1970 of a local date and time, as the runtime's mktime with
// is_dst -1 (daylight saving decided by the zone rules) for the machine zone.
// Fields must be in range (month 1-12, day 1-31, hour 0-23, minute and second
// 0-59, year 1900-3000); a day past the month's end rolls into the next
// month. Gives -1 for out-of-range fields.
std::int64_t LocalToCrtTime(int year, int month, int day, int hour, int minute, int second);
// The same with an explicit daylight-saving state for the machine zone (1 on,
// 0 off, -1 decided by the zone rules); a fixed zone has none.
std::int64_t LocalToCrtTime(int year, int month, int day, int hour, int minute, int second, int is_dst);

// ---- Test control ----

// Installs the virtual clock at wall time `epoch_ms` (ms since 1970 UTC) and
// tick `start_tick`; the caller becomes a known thread.
void InstallVirtualClock(std::int64_t epoch_ms, DWORD start_tick);
// Moves the virtual clock forward by `ms`: the caller sleeps through the
// platform, so due waiters wake in deadline order and run until every known
// thread is blocked again before the clock moves on. AdvanceClock(0) only
// lets the other threads run until they are all blocked.
void AdvanceClock(std::int64_t ms);
// Moves the virtual clock forward by `ms` at once, as a machine resumed after
// a suspension: every wait whose deadline has passed wakes (no deadline in
// between runs on its own), then the caller lets the threads run until they
// are all blocked again, as AdvanceClock(0).
void JumpClock(std::int64_t ms);
// Back to the real clock; the platform clock does not go backwards. Also ends
// deterministic scheduling.
void InstallRealClock();
bool IsVirtualClock();

// Deterministic scheduling on the virtual clock (wait.h gives the rule): the
// known threads run one at a time in a fixed order, so a run repeats exactly.
// Turned on by the thread that installed the virtual clock, right after
// installing it, while no other known thread runs. Off by default; real
// concurrency (and the race checks of the sanitizer builds) need it off.
void SetDeterministicScheduling(bool on);
bool IsDeterministicScheduling();
// How long (real milliseconds) one thread may keep the turn without a
// platform wait before the run is reported as stalled and aborted; 60 s by
// default.
void SetDeterministicStallLimit(DWORD real_ms);

// Installs the virtual clock for its lifetime and puts back the real clock
// afterwards (when it was the real clock before).
class ScopedVirtualClock {
 public:
  explicit ScopedVirtualClock(std::int64_t epoch_ms, DWORD start_tick = 0);
  ~ScopedVirtualClock();
  ScopedVirtualClock(const ScopedVirtualClock&) = delete;
  ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;

 private:
  bool was_virtual_;
};

// Sets a fixed zone for its lifetime and restores the previous setting.
class ScopedFixedZone {
 public:
  explicit ScopedFixedZone(int offset_minutes);
  ~ScopedFixedZone();
  ScopedFixedZone(const ScopedFixedZone&) = delete;
  ScopedFixedZone& operator=(const ScopedFixedZone&) = delete;

 private:
  bool was_fixed_;
  int was_offset_;
};
int FixedZoneOffset();  // minutes; meaningful while IsFixedZone()

}  // namespace fyx

// The class library's time value: seconds since 1970 held as a signed 32-bit
// value, so two of them compare as signed numbers. Construction from local
// fields follows LocalToCrtTime (an invalid date gives -1); the Get...
// accessors give local fields. GetDayOfWeek is 1 for Sunday to 7.
class CTime {
 public:
  CTime() = default;
  explicit CTime(std::int64_t t) : m_time(static_cast<std::int32_t>(t)) {}
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1)
      : CTime(fyx::LocalToCrtTime(year, month, day, hour, minute, second, dst)) {}
  static CTime GetCurrentTime() { return CTime(fyx::CrtTime()); }

  std::int32_t GetTime() const { return m_time; }
  int GetYear() const { return Local().wYear; }
  int GetMonth() const { return Local().wMonth; }
  int GetDay() const { return Local().wDay; }
  int GetHour() const { return Local().wHour; }
  int GetMinute() const { return Local().wMinute; }
  int GetSecond() const { return Local().wSecond; }
  int GetDayOfWeek() const { return Local().wDayOfWeek + 1; }
  bool GetAsSystemTime(SYSTEMTIME& st) const { return fyx::CrtTimeToLocal(m_time, &st); }

  CTime operator+(std::int64_t seconds) const { return CTime(m_time + seconds); }
  CTime operator-(std::int64_t seconds) const { return CTime(m_time - seconds); }
  std::int64_t operator-(CTime other) const { return std::int64_t{m_time} - other.m_time; }
  auto operator<=>(const CTime&) const = default;

 private:
  SYSTEMTIME Local() const {
    SYSTEMTIME st;
    fyx::CrtTimeToLocal(m_time, &st);
    return st;
  }
  std::int32_t m_time = 0;
};
