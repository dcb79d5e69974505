// The position-strategy dialog's resources: template 7032 "仓位策略" and its
// control ids. The three strategy radios and the two buttons are
// placeholders of the built-in classes; the dialog's data exchange puts the
// host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_CWCL = 7032;

inline constexpr int IDC_CWCL_ACCOUNT = 8861;     // drop-down list "资金帐号:"
inline constexpr int IDC_CWCL_NONE = 1215;        // radio "不启用", first of the group
inline constexpr int IDC_CWCL_POSITION = 8788;    // radio "等仓位比例策略"
inline constexpr int IDC_CWCL_VALUE = 1591;       // radio "等市值比例策略"
// Strategy 1: frame, price band (lower 9050, upper 9054), position band
// (larger target 9047, smaller 9046), unit label 9048.
inline constexpr int IDC_CWCL_GROUP1 = 9056;
inline constexpr int IDC_CWCL_PRICE_LABEL1 = 9060;
inline constexpr int IDC_CWCL_MINJG = 9050;
inline constexpr int IDC_CWCL_PRICE_DASH1 = 9061;
inline constexpr int IDC_CWCL_MAXJG = 9054;
inline constexpr int IDC_CWCL_PRICE_UNIT1 = 9063;
inline constexpr int IDC_CWCL_VOL_LABEL = 9059;
inline constexpr int IDC_CWCL_MAXVOL = 9047;
inline constexpr int IDC_CWCL_VOL_DASH = 9062;
inline constexpr int IDC_CWCL_MINVOL = 9046;
inline constexpr int IDC_CWCL_VOL_UNIT = 9048;
// Strategy 2: frame, price band (lower 9074, upper 9075), value band
// (larger target 9070, smaller 9072).
inline constexpr int IDC_CWCL_GROUP2 = 9057;
inline constexpr int IDC_CWCL_PRICE_LABEL2 = 9065;
inline constexpr int IDC_CWCL_SZ_MINJG = 9074;
inline constexpr int IDC_CWCL_PRICE_DASH2 = 9068;
inline constexpr int IDC_CWCL_SZ_MAXJG = 9075;
inline constexpr int IDC_CWCL_PRICE_UNIT2 = 9073;
inline constexpr int IDC_CWCL_SZ_LABEL = 9069;
inline constexpr int IDC_CWCL_MAXSZ = 9070;
inline constexpr int IDC_CWCL_SZ_DASH = 9071;
inline constexpr int IDC_CWCL_MINSZ = 9072;
inline constexpr int IDC_CWCL_SZ_UNIT = 9066;

// Registers template 7032 with the platform once; later calls change
// nothing. Any thread.
void RegisterCwclDialog();
