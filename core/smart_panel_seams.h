// Seams of the smart-trading panel toward windows that other folders own:
// the automatic-trading settings dialog and the take-profit/stop-loss
// dialog. The folder that builds each hands its runner in at static
// initialisation; until then a runner is empty and the panel traces that
// the window is not built. core/ includes neither folder.
//
// Threads: the user-interface thread (the runners); the registration runs
// during static initialisation.
#pragma once

#include "platform/base/types.h"

struct HostHelpers;

// Runs the automatic-trading settings dialog modally over parent; its
// DoModal result.
using AutoTradeDialogRunner = INT_PTR (*)(const HostHelpers& helpers, HWND parent);

// Installs runner (nullptr: none) and returns the previous one.
AutoTradeDialogRunner SetAutoTradeDialogRunner(AutoTradeDialogRunner runner);
AutoTradeDialogRunner GetAutoTradeDialogRunner();
