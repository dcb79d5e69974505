// The quick-cancel confirmation's resources: dialog template 504 "疾风撤单"
// and the id of its icon 11437 (icons are handles without pixels here, so
// it needs no registration).
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_FAST_CD = 504;

// Labels.
inline constexpr int IDC_FASTCD_QUESTION = 8525;     // "你确定要撤消这笔委托吗?"
inline constexpr int IDC_FASTCD_NUMBER_LABEL = 8526; // "委托编号:"
inline constexpr int IDC_FASTCD_TIME_LABEL = 8531;   // "委托时间:"
inline constexpr int IDC_FASTCD_CODE_LABEL = 2036;   // "证券代码:", text set by the caller
inline constexpr int IDC_FASTCD_NAME_LABEL = 8086;   // "证券名称:", text set by the caller
inline constexpr int IDC_FASTCD_WAY_LABEL = 8527;    // "委托方式:"
inline constexpr int IDC_FASTCD_PRICE_LABEL = 8528;  // "委托价格:"
inline constexpr int IDC_FASTCD_QTY_LABEL = 8529;    // "委托数量:"
inline constexpr int IDC_FASTCD_FILLED_LABEL = 8530; // "成交数量:"
// Values.
inline constexpr int IDC_FASTCD_NUMBER = 8085;
inline constexpr int IDC_FASTCD_TIME = 8087;
inline constexpr int IDC_FASTCD_CODE = 12023;
inline constexpr int IDC_FASTCD_NAME = 12030;
inline constexpr int IDC_FASTCD_WAY = 2024;
inline constexpr int IDC_FASTCD_PRICE = 12024;
inline constexpr int IDC_FASTCD_QTY = 12025;
inline constexpr int IDC_FASTCD_FILLED = 8091;

inline constexpr UINT IDI_FAST_CD = 11437;

// Registers template 504 with the platform once; later calls change nothing.
// Any thread.
void RegisterQuickCancelDialog();
