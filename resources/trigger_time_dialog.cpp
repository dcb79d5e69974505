#include "resources/trigger_time_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kDate = DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN | WS_TABSTOP;
constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_RIGHTALIGN | WS_TABSTOP;

DialogItemTemplate Label(const char* text, int x, int y, int w, DWORD extra = 0) {
  return ScriptItem(-1, "Static", text, x, y, w, 8, SS_LEFT | extra);
}

DialogTemplate TriggerTimeTemplate() {
  DialogTemplate t;
  t.id = IDD_YMD_TIME;
  t.caption = "预埋单触发时间设置";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 189;
  t.cy = 139;
  t.font_face = "宋体";
  t.font_points = 9;
  // Tab order. The static after the start time ends the mode group, so the
  // radio exchange counts the two mode buttons only.
  t.items = {
      ScriptItem(IDC_YMDTIME_TIMED, "Button", "定时下单", 19, 11, 47, 9, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      ScriptItem(IDC_YMDTIME_SLICED, "Button", "分时下单", 19, 46, 43, 10, BS_AUTORADIOBUTTON),
      ScriptItem(IDOK, "Button", "确 定", 39, 119, 42, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "取 消", 109, 119, 42, 14, BS_PUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDC_YMDTIME_TIMED_DATE, DATETIMEPICK_CLASS, "", 32, 24, 57, 13, kDate),
      ScriptItem(IDC_YMDTIME_TIMED_TIME, DATETIMEPICK_CLASS, "", 90, 24, 48, 13, kTime),
      ScriptItem(IDC_YMDTIME_START_DATE, DATETIMEPICK_CLASS, "", 32, 60, 57, 13, kDate),
      ScriptItem(IDC_YMDTIME_START_TIME, DATETIMEPICK_CLASS, "", 90, 60, 48, 13, kTime),
      Label("-------", 141, 62, 26, WS_GROUP),
      ScriptItem(IDC_YMDTIME_END_DATE, DATETIMEPICK_CLASS, "", 64, 76, 57, 13, kDate),
      ScriptItem(IDC_YMDTIME_END_TIME, DATETIMEPICK_CLASS, "", 122, 76, 48, 13, kTime),
      Label("-------", 33, 80, 26),
      Label("间隔", 33, 98, 17),
      ScriptItem(IDC_YMDTIME_INTERVAL, "Edit", "", 53, 94, 37, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
      Label("秒自动下单", 93, 98, 43),
      ScriptItem(-1, "Button", "", 7, 3, 176, 40, BS_GROUPBOX),
      ScriptItem(-1, "Button", "", 7, 38, 176, 74, BS_GROUPBOX),
      ScriptItem(IDC_YMDTIME_EVERY_DAY, "Button", "每天固定时间段", 108, 47, 69, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
  };
  return t;
}

}  // namespace

void RegisterTriggerTimeDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_YMD_TIME) == nullptr) fyx::ui::RegisterDialogTemplate(TriggerTimeTemplate());
}
