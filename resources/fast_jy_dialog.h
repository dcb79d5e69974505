// The quick buy/sell confirmation's resources: template 7018 "疾风买入" and
// its control ids. The two buttons are placeholders of the built-in class;
// the dialog's data exchange puts the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_FAST_JY = 7018;

inline constexpr int IDC_FASTJY_ACCOUNT = 9101;  // static: the current account
inline constexpr int IDC_FASTJY_STOCK = 9102;    // static: code and name
inline constexpr int IDC_FASTJY_SIDE = 9103;     // static: "买入" or "卖出"
inline constexpr int IDC_FASTJY_PRICE = 9104;    // edit "价格:"
inline constexpr int IDC_FASTJY_QUANTITY = 9105; // edit "数量:"

// Registers template 7018 with the platform once; later calls change
// nothing. Any thread.
void RegisterFastJyDialog();
