// CYmdTimeDlg: the trigger-time dialog of timed and time-sliced preset
// orders (dialog 7011, "预埋单触发时间设置"). The multi-account panel's timed
// buy and sell run it modally and build their preset orders from its members
// once it returns anything but IDCANCEL.
//
// Two modes: timed (m_nMode 0: one date and one time) and time-sliced
// (m_nMode 1: a start and an end, optionally the same hours every day, and
// the seconds between the orders). Only the date part of a date member and
// only the time part of a time member count; callers put them together as
// local time. It knows neither the security nor the account, edits nothing
// but its members, saves nothing.
//
// OK is refused, with a message through the host's GUI helper and the focus
// on the control to mend, when a time-sliced window starts after it ends or
// its interval is not above 0; a timed order is never checked. The radio for
// time-sliced orders is disabled while the settings switch them off
// (BFSTIMEWT). The date pickers offer dates from the moment of opening to 100
// days later.
//
// User-interface thread only; one modal run on its caller's stack. Nothing
// is locked.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_controls.h"

class CYmdTimeDlg : public CSkinDialog {
 public:
  // creator: the caller's host words, copied whole; parent: the window it
  // is centred on (else the host's main window).
  CYmdTimeDlg(const HostHelpers& creator, CWnd* parent);
  ~CYmdTimeDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Mode clicks: reads the controls, then enables them for the mode.
  void OnSelectMode();
  void OnEveryDay();
  // The interval edit takes digits only.
  void OnChangeDigitsEdit();

  CDateTimeCtrl m_ctlStartTime;  // 8839
  CDateTimeCtrl m_ctlStartDate;  // 8838
  CEdit m_editInterval;          // 8842
  CDateTimeCtrl m_ctlEndTime;    // 8841
  CDateTimeCtrl m_ctlEndDate;    // 8840
  CDateTimeCtrl m_ctlTimedTime;  // 8837
  CDateTimeCtrl m_ctlTimedDate;  // 8836

  int m_nMode = 0;  // 0 timed, 1 time-sliced
  CTime m_timeTimedDate;
  CTime m_timeTimedTime;
  CTime m_timeEndDate;
  CTime m_timeEndTime;
  std::string m_strInterval = "10";  // seconds, at most 3 characters
  CTime m_timeStartDate;
  CTime m_timeStartTime;
  BOOL m_bEveryDay = TRUE;  // the same window of hours on every day

  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  CRadioButton m_radioTimed;
  CRadioButton m_radioSliced;
  CCheckBoxEx m_checkEveryDay;
  CWnd* m_pParent = nullptr;  // only for centring

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Refuse(UINT textId, int focusId);
};

// The local moment of date's day at time's hour, minute and second, the
// daylight-saving state left to the platform.
CTime CombineDateAndTime(CTime date, CTime time);
