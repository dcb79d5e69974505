// The date-time picker ("SysDateTimePick32"). Value and range follow
// date_time_model.h; a new picker holds the current local time.
//
// - DTM_SETSYSTEMTIME (GDT_VALID, or GDT_NONE with DTS_SHOWNONE) notifies
//   nothing; a value outside the range is moved to the nearer limit.
// - DTM_GETSYSTEMTIME returns GDT_VALID with the value, or GDT_NONE.
// - DTM_SETRANGE(GDTR_MIN|GDTR_MAX, SYSTEMTIME[2]) / DTM_GETRANGE.
// - A user's change (SetDateTimeByUser) sends DTN_DATETIMECHANGE.
// - WM_GETTEXT: the value as date_time_model.h formats it for the style.
#pragma once

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterDateTimePickerClass();

// Driver action: the user sets the value. False for a malformed value.
bool SetDateTimeByUser(HWND picker, const SYSTEMTIME& st);

}  // namespace fyx::controls
