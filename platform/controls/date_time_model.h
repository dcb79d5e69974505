// The state of a date-time picker without its window: the value (a local
// SYSTEMTIME, or none with DTS_SHOWNONE), and an optional lower and upper
// limit. A value outside the limits is moved to the nearer limit (the layer's
// decision); a malformed value (month, day, hour, minute or second out of
// range) is refused. The displayed text: short date "yyyy-MM-dd", long date
// "yyyy年M月d日", time "HH:mm:ss".
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <string>

#include "platform/base/types.h"

namespace fyx::controls {

class DateTimeModel {
 public:
  DateTimeModel();
  bool Set(const SYSTEMTIME& st);  // false if malformed (value unchanged)
  void SetNone() { none_ = true; }
  bool IsNone() const { return none_; }
  const SYSTEMTIME& Value() const { return value_; }
  // flags GDTR_MIN/GDTR_MAX say which of range[0], range[1] apply.
  bool SetRange(DWORD flags, const SYSTEMTIME* range);
  DWORD GetRange(SYSTEMTIME* range) const;
  std::string Text(DWORD style) const;

  static bool IsValid(const SYSTEMTIME& st);
  static int Compare(const SYSTEMTIME& a, const SYSTEMTIME& b);  // ignores day of week and ms
  static void FillDayOfWeek(SYSTEMTIME* st);

 private:
  void Clamp();

  SYSTEMTIME value_;
  bool none_ = false;
  bool has_min_ = false, has_max_ = false;
  SYSTEMTIME min_, max_;
};

}  // namespace fyx::controls
