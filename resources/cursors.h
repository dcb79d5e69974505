// The module's own cursor resources (loaded through the application, so
// that the handle is the module's and not a stock one).
#pragma once

#include "platform/base/types.h"

// A pointing hand, over the panels' clickable unit labels.
inline constexpr UINT IDC_POINT_HAND = 8944;
