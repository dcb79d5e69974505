// The trigger-time dialog's resources: dialog template 7011 "预埋单触发时间设置"
// and its control ids. The mode radios, the every-day box and the two
// buttons are placeholders of the built-in classes; the dialog's data
// exchange puts the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_YMD_TIME = 7011;

inline constexpr int IDC_YMDTIME_TIMED = 8835;   // radio "定时下单", starts the mode group
inline constexpr int IDC_YMDTIME_SLICED = 1591;  // radio "分时下单"
inline constexpr int IDC_YMDTIME_TIMED_DATE = 8836;
inline constexpr int IDC_YMDTIME_TIMED_TIME = 8837;
inline constexpr int IDC_YMDTIME_START_DATE = 8838;
inline constexpr int IDC_YMDTIME_START_TIME = 8839;
inline constexpr int IDC_YMDTIME_END_DATE = 8840;
inline constexpr int IDC_YMDTIME_END_TIME = 8841;
inline constexpr int IDC_YMDTIME_INTERVAL = 8842;   // seconds between the orders
inline constexpr int IDC_YMDTIME_EVERY_DAY = 8844;  // check "每天固定时间段"

// Registers template 7011 with the platform once; later calls change
// nothing. Any thread.
void RegisterTriggerTimeDialog();
