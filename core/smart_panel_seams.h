// Seams of the smart-trading panel toward windows that other folders own:
// the automatic-trading settings dialog and the trigger-time dialog of the
// timed presets (the take-profit/stop-loss dialog comes through
// core/trading_dialogs.h). The folder that builds each hands its runner in at static
// initialisation; until then a runner is empty and the panel traces that
// the window is not built. core/ includes neither folder.
//
// Threads: the user-interface thread (the runners); the registration runs
// during static initialisation.
#pragma once

#include <string>

#include "module/list_records.h"
#include "platform/base/types.h"

struct HostHelpers;

// Runs the automatic-trading settings dialog modally over parent; its
// DoModal result.
using AutoTradeDialogRunner = INT_PTR (*)(const HostHelpers& helpers, HWND parent);

// Installs runner (nullptr: none) and returns the previous one.
AutoTradeDialogRunner SetAutoTradeDialogRunner(AutoTradeDialogRunner runner);
AutoTradeDialogRunner GetAutoTradeDialogRunner();

// What the trigger-time dialog gives back once it ends with anything but
// IDCANCEL: the mode (0 timed, any other value time-sliced), the trigger,
// start and end moments as local date and time, the interval in seconds as
// typed, the every-day flag.
struct TriggerTimeChoice {
  int nMode = 0;
  YmdTime trigger;
  YmdTime start;
  YmdTime end;
  std::string strInterval = "10";
  int bEveryDay = 1;
};

// Runs the trigger-time dialog modally over parent; its DoModal result,
// with *out filled unless it is IDCANCEL.
using TriggerTimeDialogRunner = INT_PTR (*)(const HostHelpers& helpers, HWND parent, TriggerTimeChoice* out);

TriggerTimeDialogRunner SetTriggerTimeDialogRunner(TriggerTimeDialogRunner runner);
TriggerTimeDialogRunner GetTriggerTimeDialogRunner();
