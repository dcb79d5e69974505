// The pre-filled order view's dialog template 7023 (559 x 144 dialog units,
// a child window with 宋体 9). The control ids are those of
// presets/ytd_ids.h; the template only places them.
//
// The entry fields stand on the left, the mini quote's place (an invisible
// group box) in the middle, the tab with the list buttons above the two
// lists on the right. Host controls come as placeholders of the built-in
// classes; the view's data exchange puts the host's control in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_PREFILL_VIEW = 7023;

// Registers template 7023 with the platform once; later calls change nothing.
// Any thread.
void RegisterPrefillDialog();
