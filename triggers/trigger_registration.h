// True once the trigger workers and the reverse-order step are in the
// tables of the folders below (during static initialisation).
#pragma once

extern const bool kTriggerEngineRegistered;
