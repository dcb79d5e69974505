#include "platform/kernel/clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/kernel/wait.h"

namespace fyx {
namespace {

namespace chr = std::chrono;

// Where the virtual clock started; written by the installing test thread
// before the clock switches, read without a lock.
std::atomic<kernel::Millis> g_virtual_base{0};  // kernel Now() at the install
std::atomic<std::int64_t> g_virtual_epoch_ms{0};
std::atomic<DWORD> g_virtual_start_tick{0};

std::atomic<bool> g_fixed_zone{false};
std::atomic<int> g_zone_offset_minutes{0};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Calendar fields of `ms` (milliseconds since 1970, already shifted to the
// wanted zone), read as UTC.
void FieldsFromMillis(std::int64_t ms, SYSTEMTIME* st) {
  const std::int64_t days = FloorDiv(ms, 86400000);
  const std::int64_t in_day = ms - days * 86400000;
  const chr::sys_days sd{chr::days{days}};
  const chr::year_month_day ymd{sd};
  st->wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
  st->wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
  st->wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
  st->wDayOfWeek = static_cast<WORD>(chr::weekday{sd}.c_encoding());
  st->wHour = static_cast<WORD>(in_day / 3600000);
  st->wMinute = static_cast<WORD>(in_day / 60000 % 60);
  st->wSecond = static_cast<WORD>(in_day / 1000 % 60);
  st->wMilliseconds = static_cast<WORD>(in_day % 1000);
}

bool MachineLocal(std::int64_t secs, SYSTEMTIME* st) {
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return false;
  st->wYear = static_cast<WORD>(tm.tm_year + 1900);
  st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st->wDay = static_cast<WORD>(tm.tm_mday);
  st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st->wHour = static_cast<WORD>(tm.tm_hour);
  st->wMinute = static_cast<WORD>(tm.tm_min);
  st->wSecond = static_cast<WORD>(tm.tm_sec);
  st->wMilliseconds = 0;
  return true;
}

}  // namespace

std::int64_t WallMillis() {
  if (kernel::IsVirtual()) {
    return g_virtual_epoch_ms.load() + (kernel::Now() - g_virtual_base.load());
  }
  return chr::duration_cast<chr::milliseconds>(chr::system_clock::now().time_since_epoch()).count();
}

std::int64_t CrtTime() { return FloorDiv(WallMillis(), 1000); }

void UseMachineZone() { g_fixed_zone.store(false); }

void UseFixedZone(int offset_minutes) {
  g_zone_offset_minutes.store(offset_minutes);
  g_fixed_zone.store(true);
}

bool IsFixedZone() { return g_fixed_zone.load(); }
int FixedZoneOffset() { return g_zone_offset_minutes.load(); }

bool CrtTimeToLocal(std::int64_t t, SYSTEMTIME* out) {
  if (IsFixedZone()) {
    FieldsFromMillis((t + static_cast<std::int64_t>(FixedZoneOffset()) * 60) * 1000, out);
    out->wMilliseconds = 0;
    return true;
  }
  return MachineLocal(t, out);
}

std::int64_t LocalToCrtTime(int year, int month, int day, int hour, int minute, int second) {
  return LocalToCrtTime(year, month, day, hour, minute, second, -1);
}

std::int64_t LocalToCrtTime(int year, int month, int day, int hour, int minute, int second, int is_dst) {
  if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return -1;
  }
  if (IsFixedZone()) {
    const chr::sys_days first{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{1}};
    const std::int64_t days = first.time_since_epoch().count() + (day - 1);
    return days * 86400 + hour * 3600 + minute * 60 + second -
           static_cast<std::int64_t>(FixedZoneOffset()) * 60;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = is_dst < 0 ? -1 : (is_dst > 0 ? 1 : 0);
  return static_cast<std::int64_t>(std::mktime(&tm));
}

void InstallVirtualClock(std::int64_t epoch_ms, DWORD start_tick) {
  auto lk = kernel::LockKernel();
  // The bases are stored before the switch so that a reader that sees the
  // virtual clock also sees where it started. One reading of the clock
  // serves both: two would differ by the real time between them, and every
  // virtual time of the run would be off by that much.
  const kernel::Millis now = kernel::Now();
  g_virtual_base.store(now);
  g_virtual_epoch_ms.store(epoch_ms);
  g_virtual_start_tick.store(start_tick);
  kernel::SwitchToVirtualAt(lk, now);
}

void AdvanceClock(std::int64_t ms) {
  auto lk = kernel::LockKernel();
  kernel::SleepUntilVirtual(lk, kernel::Now() + (ms > 0 ? ms : 0), "AdvanceClock");
}

void JumpClock(std::int64_t ms) {
  auto lk = kernel::LockKernel();
  kernel::JumpVirtual(lk, ms);
  kernel::SleepUntilVirtual(lk, kernel::Now(), "JumpClock");
}

void SetDeterministicScheduling(bool on) {
  auto lk = kernel::LockKernel();
  kernel::SetDeterministic(lk, on);
}

bool IsDeterministicScheduling() { return kernel::IsDeterministic(); }

void SetDeterministicStallLimit(DWORD real_ms) { kernel::SetStallLimit(real_ms); }

void InstallRealClock() {
  auto lk = kernel::LockKernel();
  kernel::SwitchClock(lk, false);
}

bool IsVirtualClock() { return kernel::IsVirtual(); }

ScopedVirtualClock::ScopedVirtualClock(std::int64_t epoch_ms, DWORD start_tick)
    : was_virtual_(IsVirtualClock()) {
  InstallVirtualClock(epoch_ms, start_tick);
}

ScopedVirtualClock::~ScopedVirtualClock() {
  if (!was_virtual_) InstallRealClock();
}

ScopedFixedZone::ScopedFixedZone(int offset_minutes)
    : was_fixed_(IsFixedZone()), was_offset_(FixedZoneOffset()) {
  UseFixedZone(offset_minutes);
}

ScopedFixedZone::~ScopedFixedZone() {
  if (was_fixed_) {
    UseFixedZone(was_offset_);
  } else {
    UseMachineZone();
  }
}

}  // namespace fyx

DWORD GetTickCount() {
  if (fyx::kernel::IsVirtual()) {
    const auto elapsed = fyx::kernel::Now() - fyx::g_virtual_base.load();
    return fyx::g_virtual_start_tick.load() + static_cast<DWORD>(elapsed);
  }
  const auto up = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(up).count());
}

void GetSystemTime(SYSTEMTIME* st) { fyx::FieldsFromMillis(fyx::WallMillis(), st); }

void GetLocalTime(SYSTEMTIME* st) {
  const std::int64_t ms = fyx::WallMillis();
  if (fyx::IsFixedZone()) {
    fyx::FieldsFromMillis(ms + static_cast<std::int64_t>(fyx::FixedZoneOffset()) * 60000, st);
    return;
  }
  const std::int64_t secs = fyx::FloorDiv(ms, 1000);
  if (!fyx::MachineLocal(secs, st)) {
    fyx::FieldsFromMillis(ms, st);
    return;
  }
  st->wMilliseconds = static_cast<WORD>(ms - secs * 1000);
}

int fyx::LocalDateNumber() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return DateNumber(st);
}

void Sleep(DWORD ms) {
  if (ms == 0) {
    if (fyx::kernel::IsDeterministic()) {
      auto lk = fyx::kernel::LockKernel();
      fyx::kernel::YieldTurn(lk);
      return;
    }
    std::this_thread::yield();
    return;
  }
  // The wait's text for a deadlock report, formed again only when the
  // length changes: a worker sleeps the same steps over and over.
  thread_local char what[32];
  thread_local DWORD what_ms = 0;
  if (what_ms != ms) {
    std::snprintf(what, sizeof what, "Sleep(%u)", static_cast<unsigned>(ms));
    what_ms = ms;
  }
  auto lk = fyx::kernel::LockKernel();
  fyx::kernel::Channel never;  // nothing notifies a sleeper
  fyx::kernel::Wait(lk, never, [] { return false; }, fyx::kernel::DeadlineIn(ms), what);
}
