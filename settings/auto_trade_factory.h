// The automatic-trading settings dialog as the smart-trading panel opens it
// (core/smart_panel_seams.h). auto_trade_factory.cpp hands its runner to the
// seam during static initialisation; a program that links the module as a
// static library must reference AutoTradeDialogEntry for that object to be
// linked in.
#pragma once

#include "core/smart_panel_seams.h"

AutoTradeDialogRunner AutoTradeDialogEntry();
