// The option pages' resources: the child-dialog templates the host's option
// dialog shows (7021 order-data synchronisation, 7022 grid-trading
// defaults, 526 quick-order settings, 7008 quick-order mode, 521 hot keys,
// 7029 fee rates) and the risk notice 536, with their control ids. Notes,
// check boxes and OK that the host draws are placeholders of the built-in
// classes; the pages' data exchange puts the host's controls in their place.
#pragma once

#include "platform/base/types.h"

inline constexpr UINT IDD_ASYNC_WT = 7021;
inline constexpr UINT IDD_GRID_SET = 7022;
inline constexpr UINT IDD_FYXSET_SXSJ = 526;
inline constexpr UINT IDD_VIP_CWCL = 7008;
inline constexpr UINT IDD_CODE_SET = 521;
inline constexpr UINT IDD_FYXFLSZ = 7029;
inline constexpr UINT IDD_RISK_TIP = 536;

// The red note of several pages (a host label).
inline constexpr int IDC_PAGE_NOTE = 2256;

namespace asyncwt {
inline constexpr int kEnable = 8918;    // check
inline constexpr int kInterval = 8917;  // edit, seconds (3)
}  // namespace asyncwt

namespace gridset {
inline constexpr int kOffset = 8920;  // edit, price units (3)
inline constexpr int kVolume = 8995;  // edit, shares (9)
}  // namespace gridset

namespace sxsj {
inline constexpr int kFillsInterval = 8658;  // edit (4)
inline constexpr int kFundsInterval = 8673;  // edit (4)
inline constexpr int kPushModeText = 9087;   // host label "(成交推送模式)"
inline constexpr int kQueryDelay = 8907;     // edit (3)
inline constexpr int kFeeCaption = 9049;     // static
inline constexpr int kWarrantFee = 8777;     // edit, password style (9)
inline constexpr int kFeeNote = 9032;        // host label
inline constexpr int kSplitHoldings = 8778;  // check (host)
inline constexpr int kSplitCount = 8779;     // edit (1)
inline constexpr int kSplitNote = 8847;      // host label
inline constexpr int kFloatingPnl = 8846;    // check (host)
inline constexpr int kSelectDigits = 8910;   // check (host)
inline constexpr int kDigits = 8911;         // edit (1)
inline constexpr int kF1Buy = 9141;          // check
inline constexpr int kF2Sell = 9142;         // check
}  // namespace sxsj

namespace vipcwcl {
inline constexpr int kModeNormal = 8906;  // first radio of the group
inline constexpr int kModeFast = 1215;
inline constexpr int kModeMulti = 8789;
inline constexpr int kNoOrderTip = 9034;  // check (host)
}  // namespace vipcwcl

namespace codeset {
inline constexpr int kCount = 24;
// Per index 0..23: the key, its check box and its code edit.
inline constexpr char kKeys[kCount + 1] = "123456QWERTYASDFGHZXCVBN";
inline constexpr int kChecks[kCount] = {9001, 8392, 8393, 8394, 8395, 8396, 8397, 8398, 8399, 8400, 8401, 8402,
                                        8403, 8404, 8405, 8406, 8407, 8408, 8409, 8410, 8411, 8412, 8413, 8414};
inline constexpr int kEdits[kCount] = {8415, 8416, 8417, 8418, 8419, 8420, 8421, 8422, 8423, 8424, 8425, 8426,
                                       8427, 8428, 8429, 8430, 8431, 8432, 8433, 8434, 8435, 8436, 8945, 8438};
}  // namespace codeset

namespace fyxflsz {
inline constexpr int kStockFee = 8859;    // edit, password style (9)
inline constexpr int kNote = 9033;        // host label
inline constexpr int kMarginCaption = 9078, kMarginRatio = 9039, kMarginUnit = 9079, kMarginNote = 9040;
inline constexpr int kFeeCaption = 9080, kFuturesFee = 9041, kFuturesNote = 9042;
}  // namespace fyxflsz

namespace risktip {
inline constexpr int kText = 8437;       // read-only multi-line edit
inline constexpr int kNoMoreToday = 8132;  // check (host)
}  // namespace risktip

// Register each template with the platform once. Any thread.
void RegisterAsyncWtDialog();
void RegisterGridSetDialog();
void RegisterSxsjDialog();
void RegisterVipCwclDialog();
void RegisterCodeSetDialog();
void RegisterFyxflszDialog();
void RegisterRiskTipDialog();
