// The trigger-time dialog as the smart-trading panel runs it
// (core/smart_panel_seams.h). trigger_time_factory.cpp hands its runner to
// the seam during static initialisation; a program that links the module as
// a static library must reference TriggerTimeDialogEntry for that object to
// be linked in.
#pragma once

#include "core/smart_panel_seams.h"

TriggerTimeDialogRunner TriggerTimeDialogEntry();
