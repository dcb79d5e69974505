// The grid trading dialog's resources: template 7019 "Grid疾风交易" and its
// control ids. The eight action buttons, the exit button and the reverse
// check box are placeholders of the built-in classes; the dialog's data
// exchange puts the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_GRID_JY = 7019;

inline constexpr int IDC_GRID_ACCOUNT = 9116;  // static: the account traded
inline constexpr int IDC_GRID_STOCK = 9115;    // static: code and name
inline constexpr int IDC_GRID_PRICE = 9111;    // edit "起始价格:"
inline constexpr int IDC_GRID_QUANTITY = 9112; // edit "每格数量:"
inline constexpr int IDC_GRID_STEP = 9113;     // edit "网格间距:"
inline constexpr int IDC_GRID_STEPS = 9114;    // edit "网格数:"
inline constexpr int IDC_GRID_REVERSE = 8935;  // check "反手"
inline constexpr int IDC_GRID_BUY = 8926;          // F1:买入
inline constexpr int IDC_GRID_SELL = 8927;         // F2:卖出
inline constexpr int IDC_GRID_PRESET_BUY = 8928;   // F3:预埋买
inline constexpr int IDC_GRID_PRESET_SELL = 8929;  // F4:预埋卖
inline constexpr int IDC_GRID_CHASE = 8930;        // F5:追涨
inline constexpr int IDC_GRID_DIP = 8931;          // F6:抄底
inline constexpr int IDC_GRID_TAKE_PROFIT = 8932;  // F7:止盈
inline constexpr int IDC_GRID_STOP_LOSS = 8937;    // F8:止损

// Registers template 7019 with the platform once; later calls change
// nothing. Any thread.
void RegisterGridJyDialog();
