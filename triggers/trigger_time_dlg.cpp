/*
 * Lets the user choose when a preset order fires, either at one moment or repeatedly within a
 * window, and keeps the choice in the dialog's members. Opening fills those members with defaults,
 * writes them to the controls and enables the controls of the chosen mode. Later clicks read the
 * controls back before enabling or disabling anything. OK reads them once more and closes the
 * dialog only if the sliced-mode checks pass; a refusal leaves it open with the input in place.
 */
#include "triggers/trigger_time_dlg.h"

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "platform/controls/afx_ddx_controls.h"
#include "platform/text/parse.h"
#include "platform/ui/styles.h"
#include "resources/trigger_time_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;     // 信息提示
constexpr UINT kStrStartAfterEnd = 10091;   // 开始时间大于终止时间，请重新输入!
constexpr UINT kStrStartDateAfter = 10092;  // 开始日期大于终止日期，请重新输入!
constexpr UINT kStrNoInterval = 10093;      // 请输入分时时间间隔!

constexpr int kInputDigits = 1;
constexpr int kIntervalChars = 3;
constexpr std::int64_t kDateRangeSeconds = 8640000;  // 100 days
constexpr std::int64_t kFirstTriggerDelay = 10;      // seconds after opening

// Compares calendar fields, not elapsed time: 23:59 and 00:01 the next morning are different days.
bool SameDay(CTime a, CTime b) {
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

}  // namespace

// A date member of 10 June 16:20:05 and a time member of 12 June 09:30:00 give 10 June 09:30:00.
CTime CombineDateAndTime(CTime date, CTime time) {
  return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
}

// The comma expression registers the dialog template before the base constructor receives its id.
CYmdTimeDlg::CYmdTimeDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterTriggerTimeDialog(), IDD_YMD_TIME), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

// The host-control wrappers hand their controls back before the window goes.
CYmdTimeDlg::~CYmdTimeDlg() = default;

BEGIN_MESSAGE_MAP(CYmdTimeDlg, CDialog)
  ON_EN_CHANGE(IDC_YMDTIME_INTERVAL, OnChangeDigitsEdit)
  ON_EN_SETFOCUS(IDC_YMDTIME_INTERVAL, OnEditSetFocus)
  ON_BN_CLICKED(IDC_YMDTIME_TIMED, OnSelectMode)
  ON_BN_CLICKED(IDC_YMDTIME_SLICED, OnSelectMode)
  ON_BN_CLICKED(IDC_YMDTIME_EVERY_DAY, OnEveryDay)
END_MESSAGE_MAP()

void CYmdTimeDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_YMDTIME_START_TIME, m_ctlStartTime);
  DDX_Control(dx, IDC_YMDTIME_START_DATE, m_ctlStartDate);
  DDX_Control(dx, IDC_YMDTIME_INTERVAL, m_editInterval);
  DDX_Control(dx, IDC_YMDTIME_END_TIME, m_ctlEndTime);
  DDX_Control(dx, IDC_YMDTIME_END_DATE, m_ctlEndDate);
  DDX_Control(dx, IDC_YMDTIME_TIMED_TIME, m_ctlTimedTime);
  DDX_Control(dx, IDC_YMDTIME_TIMED_DATE, m_ctlTimedDate);
  DDX_Radio(dx, IDC_YMDTIME_TIMED, m_nMode);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_TIMED_DATE, m_timeTimedDate);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_TIMED_TIME, m_timeTimedTime);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_END_DATE, m_timeEndDate);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_END_TIME, m_timeEndTime);
  DDX_Text(dx, IDC_YMDTIME_INTERVAL, m_strInterval);
  // Must directly follow the DDX_Text of the interval, since a DDV check applies to the control
  // exchanged last.
  DDV_MaxChars(dx, m_strInterval, kIntervalChars);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_START_DATE, m_timeStartDate);
  DDX_DateTimeCtrl(dx, IDC_YMDTIME_START_TIME, m_timeStartTime);
  DDX_Check(dx, IDC_YMDTIME_EVERY_DAY, m_bEveryDay);
  // The first exchange puts the host's controls in place of the
  // placeholders; the check states written above are set again by the
  // exchange that ends the initialisation.
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
  ReplaceDlgItemOnce(m_radioTimed, m_helpers.pPort, m_hWnd, IDC_YMDTIME_TIMED);
  ReplaceDlgItemOnce(m_radioSliced, m_helpers.pPort, m_hWnd, IDC_YMDTIME_SLICED);
  ReplaceDlgItemOnce(m_checkEveryDay, m_helpers.pPort, m_hWnd, IDC_YMDTIME_EVERY_DAY);
}

BOOL CYmdTimeDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  CenterOverParentOrHost(m_pParent);

  // One reading of the clock serves the ranges and the defaults, so they agree with each other.
  const CTime now = CTime::GetCurrentTime();
  const CTime last = now + kDateRangeSeconds;
  m_ctlTimedDate.SetRange(&now, &last);
  m_ctlStartDate.SetRange(&now, &last);
  m_ctlEndDate.SetRange(&now, &last);

  m_timeTimedDate = now;
  m_timeTimedTime = now + kFirstTriggerDelay;
  m_timeStartDate = now;
  m_timeStartTime = now + kFirstTriggerDelay;
  // Opened at 15:30:00, the window would start at 15:30:10 and end at 15:00:00, so sliced mode
  // refuses OK until the user changes it.
  m_timeEndDate = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 15, 0, 0);
  m_timeEndTime = m_timeEndDate;

  if (!SysSettings.BFSTIMEWT) {
    if (CWnd* sliced = GetDlgItem(IDC_YMDTIME_SLICED)) sliced->EnableWindow(FALSE);
  }
  // The defaults must reach the controls first: OnSelectMode reads the controls back and would
  // otherwise overwrite the members just set.
  UpdateData(FALSE);
  OnSelectMode();
  return TRUE;
}

void CYmdTimeDlg::OnSelectMode() {
  UpdateData(TRUE);
  // Sliced mode with every day ticked enables the two window times, the interval and the tick box;
  // the two window dates and both timed pickers are disabled.
  const bool timed = m_nMode == 0;
  const bool sliced = m_nMode == 1;
  const struct {
    int id;
    bool enabled;
  } states[] = {
      {IDC_YMDTIME_TIMED_DATE, timed},
      {IDC_YMDTIME_TIMED_TIME, timed},
      {IDC_YMDTIME_START_DATE, sliced && !m_bEveryDay},
      {IDC_YMDTIME_END_DATE, sliced && !m_bEveryDay},
      {IDC_YMDTIME_START_TIME, sliced},
      {IDC_YMDTIME_END_TIME, sliced},
      {IDC_YMDTIME_INTERVAL, sliced},
      {IDC_YMDTIME_EVERY_DAY, sliced},
  };
  for (const auto& s : states) {
    if (CWnd* control = GetDlgItem(s.id)) control->EnableWindow(s.enabled ? TRUE : FALSE);
  }
}

void CYmdTimeDlg::OnEveryDay() {
  UpdateData(TRUE);
  // In timed mode the window dates stay disabled; OnSelectMode applies the tick once sliced mode
  // is chosen.
  if (m_nMode != 1) return;
  for (int id : {IDC_YMDTIME_START_DATE, IDC_YMDTIME_END_DATE}) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_bEveryDay ? FALSE : TRUE);
  }
}

void CYmdTimeDlg::OnChangeDigitsEdit() { FilterEditInput(this, &m_editInterval, kInputDigits, -1); }

// Does not end OnOK by itself, so each caller must return after it. Without a GUI helper only the
// focus moves.
void CYmdTimeDlg::Refuse(UINT textId, int focusId) {
  if (m_helpers.pGui != nullptr) {
    m_helpers.pGui->MessageBox(GetResString(nullptr, textId), GetResString(nullptr, kStrInfoCaption),
                               MB_ICONINFORMATION, m_hWnd, 0);
  }
  if (CWnd* control = GetDlgItem(focusId)) GotoDlgCtrl(control);
}

void CYmdTimeDlg::OnOK() {
  // A failed exchange has shown its own message; the values it left are not
  // the user's, so nothing is accepted.
  if (!UpdateData(TRUE)) return;
  if (m_nMode != 1) {
    EndDialog(IDOK);
    return;
  }
  const CTime start = CombineDateAndTime(m_timeStartDate, m_timeStartTime);
  if (m_bEveryDay) {
    // The same hours every day: only the two times decide.
    const CTime end = CombineDateAndTime(m_timeStartDate, m_timeEndTime);
    // Both times are put on the start date, so a window across midnight, such as 21:00 to 02:00,
    // is refused. Equal times pass.
    if (start > end) {
      Refuse(kStrStartAfterEnd, IDC_YMDTIME_START_TIME);
      return;
    }
  } else {
    const CTime end = CombineDateAndTime(m_timeEndDate, m_timeEndTime);
    if (start > end) {
      // The focus goes to the part that is wrong: 10 June 10:00 to 10 June 09:30 leads to the
      // time, 11 June to 10 June leads to the date.
      Refuse(kStrStartDateAfter, SameDay(start, end) ? IDC_YMDTIME_START_TIME : IDC_YMDTIME_START_DATE);
      return;
    }
  }
  // Trims the member itself, so the caller reads the trimmed text. "000" is refused and "1"
  // accepted.
  TrimString(m_strInterval);
  if (Atol(m_strInterval) <= 0) {
    Refuse(kStrNoInterval, IDC_YMDTIME_INTERVAL);
    return;
  }
  EndDialog(IDOK);
}

void CYmdTimeDlg::OnCancel() { CSkinDialog::OnCancel(); }
