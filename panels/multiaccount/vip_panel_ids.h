// Ids of the multi-account panel: its dialog, controls, timers, menu
// commands and private messages. Everything is in namespace vip so that the
// warrant panel's names of the same numbers never meet these.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"

namespace vip {

inline constexpr UINT kDialogId = 7013;
inline constexpr UINT kIconId = 128;
inline constexpr UINT kSplitCursorId = 8866;

// Order entry.
inline constexpr UINT kBuyCode = 8609, kSellCode = 8614;
inline constexpr UINT kBuyName = 8608, kSellName = 8615;
inline constexpr UINT kBuyPrice = 8665, kSellPrice = 8667;
inline constexpr UINT kBuyQty = 8666, kSellQty = 8668;
inline constexpr UINT kBuyPriceSpin = 8610, kBuyQtySpin = 8611;
inline constexpr UINT kSellPriceSpin = 8616, kSellQtySpin = 8617;
inline constexpr UINT kMaxBuy = 12036, kMaxSell = 8672;
inline constexpr UINT kBuyLockButton = 8612, kSellLockButton = 8618;
inline constexpr UINT kBuyAllButton = 8613, kSellAllButton = 8619;
inline constexpr UINT kBuyPriceCaption = 8620, kBuyQtyCaption = 8621;
inline constexpr UINT kSellPriceCaption = 8622, kSellQtyCaption = 8623;
inline constexpr UINT kBuyReverseCheck = 8940, kSellReverseCheck = 8939;
inline constexpr UINT kHotkeyHelp = 1042;

// The order book: frame, level captions, the twenty labels in the members'
// order (buy prices 5..1, sell prices 5..1, sell volumes 5..1, buy volumes
// 5..1).
inline constexpr UINT kBookFrame = 1135;
inline constexpr UINT kBookLabels[20] = {1634, 1633, 1370, 1369, 1368, 1371, 1364, 1365, 1366, 1367,
                                         1629, 1376, 1374, 1373, 1372, 1387, 1637, 1379, 1378, 1377};
inline constexpr UINT kAskCaption[5] = {1509, 1508, 1217, 1219, 1220};  // sell 5 .. sell 1
inline constexpr UINT kBidCaption[5] = {1222, 1224, 1225, 1510, 1511};  // buy 1 .. buy 5

// Lists and tabs.
inline constexpr UINT kListTab = 8648;
inline constexpr UINT kCancelList = 8670, kZhGfList = 8671, kCjmxList = 8158, kCjhzList = 8649;
inline constexpr UINT kZhList = 8862, kZhZjList = 8863, kAllWtList = 8864, kHistoryCjList = 8923;
inline constexpr UINT kPushCjList = 8925, kEtfWtList = 8938, kYmdList = 8858, kMmtjList = 9077;
inline constexpr UINT kZhGroupCombo = 8780;
inline constexpr UINT kLinkQuoteCheck = 9051;
inline constexpr UINT kFilterAllCdCheck = 8941, kMergeHistoryCheck = 9083, kHistoryDays = 8942;
inline constexpr UINT kHistoryDaysText = 9084, kYmdDetailCheck = 8977;

// Buttons (host controls).
inline constexpr UINT kTimedSell = 8843, kTimedBuy = 8832, kStopLoss = 8808, kDipBuy = 8807;
inline constexpr UINT kTakeProfit = 8806, kChaseBuy = 8860, kAutoSet = 8782, kRefreshButton = 8650;
inline constexpr UINT kReverseSell = 8909, kReverseBuy = 8908, kPushDetail = 8924, kTimeSliced = 8963;
inline constexpr UINT kYmdDelete = 8976, kYmdSelectNone = 8975, kYmdSelectAll = 8974, kTriggerTip = 8983;
inline constexpr UINT kZhUnlock = 8991, kZhSelectAll = 8988, kZhLock = 8990, kZhClear = 8989;
inline constexpr UINT kJgParam = 9031;

// Menu commands.
inline constexpr UINT kHqPriceBuyFirst = 34880, kHqPriceBuyLast = 34979;
inline constexpr UINT kHqPriceSellFirst = 35880, kHqPriceSellLast = 35979;

// Timers.
inline constexpr UINT_PTR TIMER_FUNDS = 272;
inline constexpr UINT_PTR TIMER_HOUSEKEEP = 273;
inline constexpr UINT_PTR TIMER_REQUERY = 274;
inline constexpr UINT_PTR TIMER_REQUERY_RETRY = 275;
inline constexpr UINT_PTR TIMER_START = 276;
inline constexpr UINT_PTR TIMER_FOCUS_BUY = 277;
inline constexpr UINT_PTR TIMER_FOCUS_SELL = 278;
inline constexpr UINT_PTR TIMER_SELLABLE = 279;
inline constexpr UINT_PTR TIMER_CLEANUP_HIST = 281;
inline constexpr UINT_PTR TIMER_CLEANUP = 288;
inline constexpr UINT_PTR TIMER_LINKQUOTE = 290;
inline constexpr UINT_PTR TIMER_ZHGF = 291;

// Private messages (WM_HOST_REPLY, WM_PUSH_QUOTE, WM_ZHGROUP_CHANGED,
// WM_LIST_REFRESH, WM_CJ_REFRESH, WM_SETTINGS_RELOAD and WM_ACCOUNT_STATE
// come from below).
inline constexpr UINT WM_HQ_PRICE_CLICK = WM_USER + 20993;
inline constexpr UINT WM_QUOTE_REQUERY = WM_USER + 20994;
inline constexpr UINT WM_LIST_REFRESHCMD = WM_USER + 21011;
inline constexpr UINT WM_LIST_CLICK = WM_USER + 21013;
inline constexpr UINT WM_LIST_REFRESH_RUN = WM_USER + 21017;
inline constexpr UINT WM_HQ_PRICE_DBLCLK = WM_USER + 21033;
inline constexpr UINT WM_HQ_PRICE_MENU = WM_USER + 21040;
inline constexpr UINT WM_CANCEL_KEY = WM_USER + 21014;
// Reply-tag row keys run 0..29998.
inline constexpr int kRowKeyLimit = 29999;

}  // namespace vip
