// Hands the trigger-time dialog to the panel seam in core/, which cannot
// include this folder.
#include "triggers/trigger_time_factory.h"

#include "core/host_helpers.h"
#include "platform/ui/afx_wnd.h"
#include "triggers/trigger_time_dlg.h"

namespace {

// The date part of date and the time part of time, as local time.
YmdTime Join(const CTime& date, const CTime& time) {
  YmdTime t;
  t.year = date.GetYear();
  t.month = date.GetMonth();
  t.day = date.GetDay();
  t.hour = time.GetHour();
  t.minute = time.GetMinute();
  t.second = time.GetSecond();
  return t;
}

INT_PTR RunTriggerTime(const HostHelpers& helpers, HWND parent, TriggerTimeChoice* out) {
  CYmdTimeDlg dlg(helpers, parent ? CWnd::FromHandle(parent) : nullptr);
  const INT_PTR result = dlg.DoModal();
  if (result != IDCANCEL && out != nullptr) {
    out->nMode = dlg.m_nMode;
    out->trigger = Join(dlg.m_timeTimedDate, dlg.m_timeTimedTime);
    out->start = Join(dlg.m_timeStartDate, dlg.m_timeStartTime);
    out->end = Join(dlg.m_timeEndDate, dlg.m_timeEndTime);
    out->strInterval = dlg.m_strInterval;
    out->bEveryDay = dlg.m_bEveryDay ? 1 : 0;
  }
  return result;
}

const struct TriggerTimeDialogRegistration {
  TriggerTimeDialogRegistration() { SetTriggerTimeDialogRunner(&RunTriggerTime); }
} registration;

}  // namespace

TriggerTimeDialogRunner TriggerTimeDialogEntry() { return &RunTriggerTime; }
