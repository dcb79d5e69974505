// The warrant quick-order panel's resources: dialog template 525 "权证疾风令"
// and the id of its big icon 128 (icons are handles without pixels here, so
// it needs no registration). The control ids are those of
// panels/warrant/qz_panel_ids.h; the template only places them.
//
// Host controls come as placeholders of the built-in classes (a button, a
// check box, a radio button or a static, with the host control's text and
// style); the panel's data exchange puts the host's control in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_QZ_PANEL = 525;
inline constexpr UINT IDI_QZ_PANEL = 128;

// Registers template 525 with the platform once; later calls change nothing.
// Any thread.
void RegisterWarrantDialog();
