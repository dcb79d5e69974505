// The message box with the module's information caption (string 10001
// "信息提示"), used by the preview, the list's page painter and the trigger
// notices.
//
// Any thread: it is a platform box, a modal loop on the calling thread.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT kStrInfoCaption = 10001;

// Shows text (none: an empty text) owned by owner with the given button and
// icon flags; returns the button pressed.
int InfoMessageBox(HWND owner, const char* text, UINT flags);
