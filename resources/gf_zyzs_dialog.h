// The holding take-profit/stop-loss dialog's resources: template 7010
// "股份止盈止损设置" and its control ids. The four check boxes and the two
// buttons are placeholders of the built-in classes; the dialog's data
// exchange puts the host's controls in their place. The template has no
// control 1: the OK command comes only from Enter and does nothing.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_GF_ZYZS = 7010;

inline constexpr int IDC_ZYZS_ACCOUNT = 8861;         // drop-down list "资金帐号:"
inline constexpr int IDC_ZYZS_COST = 8821;            // edit "成本价:"
inline constexpr int IDC_ZYZS_HELD = 8824;            // static "持仓数量:"
inline constexpr int IDC_ZYZS_SELLABLE = 8825;        // static "可卖数量:"
inline constexpr int IDC_ZYZS_PROFIT_ON = 8796;       // check "持仓股份每股盈利"
inline constexpr int IDC_ZYZS_PROFIT = 8797;          // edit, take-profit amount
inline constexpr int IDC_ZYZS_PROFIT_UNIT = 8819;     // drop-down list
inline constexpr int IDC_ZYZS_LOSS_ON = 8798;         // check "持仓股份每股亏损"
inline constexpr int IDC_ZYZS_LOSS = 8799;            // edit, stop-loss amount
inline constexpr int IDC_ZYZS_LOSS_UNIT = 8820;       // drop-down list
inline constexpr int IDC_ZYZS_PULLBACK_ON = 8933;     // check "持仓股份每股盈利"
inline constexpr int IDC_ZYZS_THRESHOLD = 8947;       // edit, profit that arms the pull-back
inline constexpr int IDC_ZYZS_THRESHOLD_UNIT = 9005;  // drop-down list
inline constexpr int IDC_ZYZS_PULLBACK = 8934;        // edit, pull-back percent
inline constexpr int IDC_ZYZS_VALIDITY = 8914;        // drop-down list "时效类型:"
inline constexpr int IDC_ZYZS_MINUTES = 8915;         // edit, validity minutes
inline constexpr int IDC_ZYZS_MINUTES_LABEL = 8916;   // static "分钟"
inline constexpr int IDC_ZYZS_AUTO = 8912;            // check "触发后，程序自动委托，不提示"
inline constexpr int IDC_ZYZS_SET = 8826;             // default button "设 置"

// Registers template 7010 with the platform once; later calls change
// nothing. Any thread.
void RegisterGfZyzsDialog();
