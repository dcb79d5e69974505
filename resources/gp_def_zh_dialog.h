// The default stock account dialog's resources: template 7024
// "股票默认帐户设置" and its control ids. The two buttons are placeholders of
// the built-in class; the dialog's data exchange puts the host's controls
// in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_GP_DEF_ZH = 7024;

inline constexpr int IDC_GPDEF_STOCK = 9121;    // static: code and name
inline constexpr int IDC_GPDEF_ACCOUNT = 8861;  // drop-down list "默认帐户:"

// Registers template 7024 with the platform once; later calls change
// nothing. Any thread.
void RegisterGpDefZhDialog();
