// The institution parameters dialog's resources: template 7028
// "机构疾风令参数设置" and its control ids. The check box and the two buttons
// are placeholders of the built-in classes; the dialog's data exchange puts
// the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_JG_PARAM = 7028;

inline constexpr int IDC_JGPARAM_BUYVOL = 8666;   // edit "固定买入数量:"
inline constexpr int IDC_JGPARAM_SELLVOL = 8668;  // edit "固定卖出数量:"
inline constexpr int IDC_JGPARAM_CJJE = 9082;     // check "成交列表显示成交金额"

// Registers template 7028 with the platform once; later calls change
// nothing. Any thread.
void RegisterJgParamDialog();
