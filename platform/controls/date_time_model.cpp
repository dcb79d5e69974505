#include "platform/controls/date_time_model.h"

#include <cstdio>
#include <tuple>

#include "platform/controls/commctrl.h"

namespace fyx::controls {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

DateTimeModel::DateTimeModel() {
  value_.wYear = 2000;
  value_.wMonth = 1;
  value_.wDay = 1;
  FillDayOfWeek(&value_);
}

bool DateTimeModel::IsValid(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysIn(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60;
}

int DateTimeModel::Compare(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  auto key = [](const SYSTEMTIME& s) {
    return std::make_tuple(s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond);
  };
  return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
}

void DateTimeModel::FillDayOfWeek(SYSTEMTIME* st) {
  // Sakamoto's method; 0 = Sunday.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = st->wYear, m = st->wMonth, d = st->wDay;
  if (m < 1 || m > 12) return;
  if (m < 3) y -= 1;
  st->wDayOfWeek = static_cast<WORD>((y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7);
}

bool DateTimeModel::Set(const SYSTEMTIME& st) {
  if (!IsValid(st)) return false;
  value_ = st;
  value_.wMilliseconds = 0;
  FillDayOfWeek(&value_);
  none_ = false;
  Clamp();
  return true;
}

bool DateTimeModel::SetRange(DWORD flags, const SYSTEMTIME* range) {
  if (!range && flags) return false;
  if ((flags & GDTR_MIN) && !IsValid(range[0])) return false;
  if ((flags & GDTR_MAX) && !IsValid(range[1])) return false;
  has_min_ = flags & GDTR_MIN;
  has_max_ = flags & GDTR_MAX;
  if (has_min_) min_ = range[0];
  if (has_max_) max_ = range[1];
  Clamp();
  return true;
}

DWORD DateTimeModel::GetRange(SYSTEMTIME* range) const {
  DWORD flags = 0;
  if (has_min_) {
    flags |= GDTR_MIN;
    if (range) range[0] = min_;
  }
  if (has_max_) {
    flags |= GDTR_MAX;
    if (range) range[1] = max_;
  }
  return flags;
}

void DateTimeModel::Clamp() {
  if (has_min_ && Compare(value_, min_) < 0) value_ = min_;
  if (has_max_ && Compare(value_, max_) > 0) value_ = max_;
  value_.wMilliseconds = 0;
  FillDayOfWeek(&value_);
}

std::string DateTimeModel::Text(DWORD style) const {
  if (none_) return {};
  char buf[64];
  const SYSTEMTIME& v = value_;
  // Bits 2-3 choose the format: 0 short date, 4 long date, 8 time, 0xC century.
  const DWORD format = style & 0xC;
  if (format == 0x8)
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", v.wHour, v.wMinute, v.wSecond);
  else if (format == DTS_LONGDATEFORMAT)
    std::snprintf(buf, sizeof buf, "%u年%u月%u日", v.wYear, v.wMonth, v.wDay);
  else
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", v.wYear, v.wMonth, v.wDay);
  return buf;
}

}  // namespace fyx::controls
