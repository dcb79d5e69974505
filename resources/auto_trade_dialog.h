// The automatic-trading settings dialog's resources: template 7009
// "自动交易设置" and its control ids. OK, Cancel and the seven check boxes
// are placeholders of the built-in classes; the dialog's data exchange puts
// the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_AUTO_TRADE_SET = 7009;

namespace autotrade {

// Auto-cancel.
inline constexpr int kAutoCancel = 8793;       // check "委托成功,"
inline constexpr int kCancelDelay = 8794;      // edit, seconds (3)
inline constexpr int kCancelDelayText = 8795;  // "秒后,没有完全成交则自动撤单"

// Price rows: price kind, adjust, units.
inline constexpr int kZyKind = 8800, kZyAdjust = 8802, kZyUnits = 8803;
inline constexpr int kZsKind = 8801, kZsAdjust = 8804, kZsUnits = 8805;
inline constexpr int kZzmrKind = 8856, kZzmrAdjust = 8855, kZzmrUnits = 8854;
inline constexpr int kCdmrKind = 8809, kCdmrAdjust = 8810, kCdmrUnits = 8811;
inline constexpr int kDsmrKind = 8851, kDsmrAdjust = 8823, kDsmrUnits = 8850;
inline constexpr int kDsmcKind = 8849, kDsmcAdjust = 8848, kDsmcUnits = 8827;
inline constexpr int kZymcKind = 8812, kZymcAdjust = 8813, kZymcUnits = 8814;
inline constexpr int kZsmcKind = 8815, kZsmcAdjust = 8816, kZsmcUnits = 8817;
inline constexpr int kFsmcKind = 9004, kFsmcAdjust = 8943, kFsmcUnits = 9002;
inline constexpr int kFsmrKind = 8853, kFsmrAdjust = 8852, kFsmrUnits = 8822;

// Reverse orders.
inline constexpr int kReverseSell = 8818;        // check: sell back after a buy fill
inline constexpr int kRiseAmount = 9003;         // edit (5)
inline constexpr int kRiseUnit = 8833;           // list
inline constexpr int kSellAtTrigger = 8834;      // check
inline constexpr int kReverseBuy = 8829;         // check: buy back after a sell fill
inline constexpr int kFallAmount = 8830;         // edit (5)
inline constexpr int kFallUnit = 8831;           // list
inline constexpr int kBuyAtTrigger = 8828;       // check
inline constexpr int kRounds = 8997;             // edit (9)
inline constexpr int kNoRoundLimit = 8996;       // check

// Validity of triggered orders.
inline constexpr int kValidity = 8914;       // list
inline constexpr int kValidMinutes = 8915;   // edit (3)
inline constexpr int kMinutesText = 8916;    // "分钟"
inline constexpr int kNoPrompt = 8912;       // check

}  // namespace autotrade

// Registers template 7009 with the platform once. Any thread.
void RegisterAutoTradeSetDialog();
