// The multi-account panel's dialog template 7013: a child dialog that the
// host embeds in its frame. The control ids are those of
// panels/multiaccount/vip_panel_ids.h; the template only places them.
//
// The template is large enough for both layouts: the lists on the left
// (the tab pane above the account pane) and the order book, the two entry
// boxes and the holdings summary on the right.
//
// Host controls come as placeholders of the built-in classes (a button, a
// check box or a static, with the host control's text and style); the
// panel's data exchange puts the host's control in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_VIP_PANEL = 7013;

// Registers template 7013 with the platform once; later calls change
// nothing. Any thread.
void RegisterMultiaccountDialog();
