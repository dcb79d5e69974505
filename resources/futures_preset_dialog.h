// The futures preset-order view's template 7034, a child dialog of 793 x 248
// dialog units in 宋体 9: the order form on the left (contract, open/close,
// trading code, price type, price, quantity, trigger condition), the funds,
// available quantities, price float, hit count and the two switches in the
// second column, the tab with its three stacked lists on the right. The
// control ids are those of presets/qh_ids.h; host controls stand as
// placeholders of the built-in classes until the view's data exchange puts
// the host's control in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_QH_YMD = 7034;

// Registers template 7034 with the platform once; later calls change nothing.
// Any thread.
void RegisterFuturesPresetDialog();
