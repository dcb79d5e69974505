// The trading dialogs as the commands in core/ run them (core/trading_dialogs.h).
// dialog_factory.cpp hands the table to the seam during static
// initialisation; a program that links the module as a static library must
// reference TradingDialogTable for that object to be linked in.
#pragma once

#include "core/trading_dialogs.h"

const TradingDialogs* TradingDialogTable();
