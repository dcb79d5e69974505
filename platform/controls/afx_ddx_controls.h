// Data exchange for the common controls, as the class library does it
// (the text, number, check and radio forms are in platform/ui/afx_dialog.h).
//
// - DDX_CBIndex: read CB_GETCURSEL (-1 for none); write CB_SETCURSEL (no
//   notification).
// - DDX_CBString: read the box's text (WM_GETTEXT: the selected item of a
//   drop list, the edit text of a drop-down); write selects the first item
//   that starts with the value (CB_SELECTSTRING from the top, so an empty
//   value selects the first item), and when none does, sets the edit text
//   if it differs (a drop list keeps its selection).
// - DDX_CBStringExact: the same with a whole-text match (CB_FINDSTRINGEXACT
//   then CB_SETCURSEL).
// - DDX_DateTimeCtrl: DTM_GETSYSTEMTIME / DTM_SETSYSTEMTIME, local time; a
//   picker without a value reads as 0 (CTime) and leaves a SYSTEMTIME as is.
// After a failed exchange, and for a missing control, nothing is done (as in
// the window core's exchanges).
#pragma once

#include <string>

#include "platform/kernel/clock.h"
#include "platform/ui/afx_dialog.h"

void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_DateTimeCtrl(CDataExchange* dx, int id, CTime& value);
void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value);
