// dialog 7011 [mode=timed|sliced] [sliced=0|1]: the module's trigger-time
// dialog, which no built panel opens yet, run modally on the simulated
// host's window side (the player's copy of the module's code, with the
// module's texts); the lines after it play inside it. When it ends, the
// times it was left with are printed.
#include <string>

#include "core/host_controls.h"
#include "dialogs/jg_param_dlg.h"
#include "hostsim/sim_port.h"
#include "platform/text/format.h"
#include "resources/trigger_time_dialog.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tools/fyx-sim/player.h"
#include "triggers/trigger_time_dlg.h"

namespace fyxsim {

namespace {

std::string Moment(CTime t) {
  return Format("%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                t.GetSecond());
}

}  // namespace

bool Player::DoDialog(const ScenarioLine& l, std::string* why) {
  if (l.words.size() == 1 && l.words[0] == "7009") return DoAutoTradeDialog(l, why);
  if (l.words.size() == 1 && l.words[0] == "7028" && l.keys.empty()) return DoJgParamDialog();
  if (l.words.size() != 1 || l.words[0] != "7011") {
    *why = "dialog opens 7011 (the trigger-time dialog), 7009 (the automatic-trading settings) or 7028 (the institution parameters)";
    return false;
  }
  int mode = 0;
  BOOL sliced = TRUE;
  for (const auto& [key, value] : l.keys) {
    if (key == "mode" && (value == "timed" || value == "sliced")) {
      mode = value == "sliced" ? 1 : 0;
    } else if (key == "sliced" && (value == "0" || value == "1")) {
      sliced = value == "1";
    } else {
      *why = "dialog 7011 takes mode=timed|sliced and sliced=0|1 (whether the settings allow time-sliced orders)";
      return false;
    }
  }
  RegisterTriggerTimeDialog();
  CMLangTable strings;
  const bool ownTexts = GetCurrentStringTable() == nullptr;
  if (ownTexts) SetCurrentStringTable(&strings, nullptr, "fyx", 65536);
  const BOOL slicedBefore = SysSettings.BFSTIMEWT;
  SysSettings.BFSTIMEWT = sliced;
  HostHelpers helpers;
  helpers.Attach(port_.get());
  INT_PTR result;
  std::string times;
  {
    CYmdTimeDlg dlg(helpers, nullptr);
    dlg.m_nMode = mode;
    Print(Format("dialog 7011 (trigger time) opens in %s mode", mode ? "time-sliced" : "timed"));
    result = dlg.DoModal();
    if (dlg.m_nMode == 0) {
      times = "timed at " + Moment(CombineDateAndTime(dlg.m_timeTimedDate, dlg.m_timeTimedTime));
    } else {
      times = Format("time-sliced from %s to %s every %s s%s",
                     Moment(CombineDateAndTime(dlg.m_timeStartDate, dlg.m_timeStartTime)),
                     Moment(CombineDateAndTime(dlg.m_timeEndDate, dlg.m_timeEndTime)), dlg.m_strInterval,
                     dlg.m_bEveryDay ? ", every day" : "");
    }
  }
  SysSettings.BFSTIMEWT = slicedBefore;
  if (ownTexts) SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  Print(Format("dialog 7011 ended with %s: %s", result == IDOK ? "OK" : result == IDCANCEL ? "Cancel" : "no button",
               times));
  return true;
}

// dialog 7028: the institution parameters, on the settings the player's copy
// of the module reads from the host's system profile and saves there.
bool Player::DoJgParamDialog() {
  CMLangTable strings;
  const bool ownTexts = GetCurrentStringTable() == nullptr;
  if (ownTexts) SetCurrentStringTable(&strings, nullptr, "fyx", 65536);
  HostHelpers helpers;
  helpers.Attach(port_.get());
  LoadSysSettings(port_.get(), SYSSET_JGPARAM);
  Print("dialog 7028 (institution parameters) opens");
  INT_PTR result;
  {
    CJgParamDlg dlg(helpers, nullptr);
    result = dlg.DoModal();
  }
  if (ownTexts) SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  Print(Format("dialog 7028 ended with %s: buy %d, sell %d, amounts %s", result == IDOK ? "OK" : "Cancel",
               SysSettings.buyvol, SysSettings.sellvol, SysSettings.bcjje ? "shown" : "not shown"));
  return true;
}

}  // namespace fyxsim
