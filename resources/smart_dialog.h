// The smart-trading panel's resources: dialog template 527 "智能交易精灵".
// The control ids are those of panels/smart/zn_panel_ids.h; the template
// only places them. Host controls come as placeholders of the built-in
// classes; the panel's data exchange puts the host's control in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_ZNJY_PANEL = 527;

// Registers template 527 with the platform once; later calls change nothing.
// Any thread.
void RegisterSmartDialog();
