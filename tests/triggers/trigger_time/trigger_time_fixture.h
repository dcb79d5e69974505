// The trigger-time dialog on the simulated host's window side, on the
// virtual clock (UTC+8, Monday 2026-12-28 09:30:00), with the module's texts
// and the time-sliced switch of the settings restored afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostsim/gui_helper.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/date_time_picker.h"
#include "platform/kernel/clock.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/trigger_time_dialog.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tests/hostsim/window_fixture.h"
#include "triggers/trigger_time_dlg.h"

namespace trigger_time_test {

using Step = std::function<void(HWND)>;

class TriggerTimeFixture : public hostsim_test::WindowFixture {
 protected:
  TriggerTimeFixture() : slicedAllowed_(SysSettings.BFSTIMEWT) {
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    SysSettings.BFSTIMEWT = TRUE;
  }
  ~TriggerTimeFixture() override {
    fyx::ui::SetModalHook(nullptr);
    SysSettings.BFSTIMEWT = slicedAllowed_;
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  HostHelpers Helpers() {
    HostHelpers h;
    h.Attach(&port_);
    return h;
  }

  // Runs the dialog modally: each idle turn of its loop plays the next
  // step; once the steps are spent the dialog is cancelled. The result, and
  // in `turns` how many steps ran (a step that ended the dialog is the last).
  INT_PTR Run(CYmdTimeDlg& dlg, std::vector<Step> steps, size_t* turns = nullptr) {
    size_t next = 0;
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      if (next < steps.size()) {
        steps[next++](h);
      } else {
        EndDialogNow(h);
      }
      return true;
    });
    const INT_PTR r = dlg.DoModal();
    fyx::ui::SetModalHook(nullptr);
    if (turns) *turns = next;
    return r;
  }

  static void EndDialogNow(HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); }

  static CTime Now() { return CTime::GetCurrentTime(); }
  static CTime At(int dayOffset, int hour, int minute, int second) {
    const CTime now = Now() + std::int64_t{dayOffset} * 86400;
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), hour, minute, second);
  }

  static SYSTEMTIME Picker(HWND dlg, int id) {
    SYSTEMTIME st{};
    SendMessage(GetDlgItem(dlg, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
  }
  static CTime PickerTime(HWND dlg, int id) {
    const SYSTEMTIME st = Picker(dlg, id);
    return CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  }
  // The user picks t in a picker.
  static void Pick(HWND dlg, int id, CTime t) {
    SYSTEMTIME st{};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    ASSERT_TRUE(fyx::controls::SetDateTimeByUser(GetDlgItem(dlg, id), st));
  }
  static bool Checked(HWND dlg, int id) { return SendMessage(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  static bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
  static std::string Text(HWND dlg, int id) {
    char buf[64] = {};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
  }
  // The user replaces the interval's text: select all, then type (an empty
  // text deletes it).
  static void TypeInterval(HWND dlg, const std::string& text) {
    HWND edit = GetDlgItem(dlg, IDC_YMDTIME_INTERVAL);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (text.empty()) {
      fyx::ui::PressKey(VK_DELETE);
    } else {
      fyx::ui::TypeText(text);
    }
  }

  BOOL slicedAllowed_;
  CMLangTable strings_;
};

}  // namespace trigger_time_test
