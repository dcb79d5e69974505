// The triggered-order tip list's resources: dialog template 7025
// "预埋单触发提示(双击列表项直接确定下单)", created hidden, sizable, and the
// ids of its list and buttons. The big icon is the module's icon 128.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_TIP_LIST = 7025;
inline constexpr UINT IDI_TIP_LIST = 128;

inline constexpr int IDC_TIP_LIST = 8950;        // list view, report style
inline constexpr int IDC_TIP_SELECT_ALL = 8951;  // "全 选"
inline constexpr int IDC_TIP_SELECT_NONE = 8979; // "全不选"
inline constexpr int IDC_TIP_CONFIRM = 8980;     // "确 定"
inline constexpr int IDC_TIP_CANCEL = 8981;      // "取 消"
// IDOK (1) is the default button "关 闭".

// Registers template 7025 with the platform once; later calls change
// nothing. Any thread.
void RegisterTipListDialog();
