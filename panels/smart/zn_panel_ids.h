// Ids of the smart-trading panel: its dialog, controls, timers, reply tags
// and private messages.
#pragma once

#include "platform/base/types.h"
#include "module/ymd_notices.h"
#include "platform/ui/messages.h"

namespace zn {

inline constexpr UINT kDialogId = 527;

// Lists, tab, group combo and the top-row buttons.
inline constexpr UINT kWtList = 8670, kWtListCaption = 8631;
inline constexpr UINT kListTab = 8648;
inline constexpr UINT kCjList = 8158, kCjHzList = 8649, kYmdList = 8858;
inline constexpr UINT kGfList = 8671;
inline constexpr UINT kGroupCombo = 8780;
inline constexpr UINT kSettingsButton = 8647, kGroupSetupButton = 8781, kAutoTradeButton = 8782;
inline constexpr UINT kClock = 8653, kBusy = 8652, kFundsB = 8733, kFundsA = 8651;
inline constexpr UINT kRefreshButton = 8650;
inline constexpr UINT kHotkeyLine = 1042, kCover = 1817;

// The order book.
inline constexpr UINT kBookGroup = 1135;
inline constexpr UINT kAskCaption[5] = {1509, 1508, 1217, 1219, 1220};  // sell 5 .. sell 1
inline constexpr UINT kBidCaption[5] = {1222, 1224, 1225, 1510, 1511};  // buy 1 .. buy 5
// Level 1 first.
inline constexpr UINT kBidPrice[5] = {1368, 1369, 1370, 1633, 1634};
inline constexpr UINT kBidVolume[5] = {1377, 1378, 1379, 1637, 1387};
inline constexpr UINT kAskPrice[5] = {1367, 1366, 1365, 1364, 1371};
inline constexpr UINT kAskVolume[5] = {1372, 1373, 1374, 1376, 1629};

// Sizing frames and radios.
inline constexpr UINT kBuySizingGroup = 8657, kSellSizingGroup = 8656;
inline constexpr UINT kBuyAllIn = 8654, kBuyFixedQty = 1591, kBuyFixedAmount = 1215;
inline constexpr UINT kBuyTotalAssetRatio = 8788, kBuyAvailFundsRatio = 8792;
inline constexpr UINT kSellAllOut = 8655, kSellFixedQty = 1616, kSellInParts = 1449, kSellSellableRatio = 8789;
inline constexpr UINT kSellProgress = 8659;

// Entry fields.
inline constexpr UINT kBuyGroup = 8624, kSellGroup = 8625;
inline constexpr UINT kBuyCode = 8609, kSellCode = 8614;
inline constexpr UINT kBuyName = 8608, kSellName = 8615;
inline constexpr UINT kBuyPrice = 8665, kBuyPriceSpin = 8610;
inline constexpr UINT kSellPrice = 8667, kSellPriceSpin = 8616;
inline constexpr UINT kMaxBuy = 12036, kMaxSell = 8672;
inline constexpr UINT kMaxBuyUnit = 8626, kMaxSellUnit = 8628;
inline constexpr UINT kBuyQty = 8666, kBuyQtySpin = 8611, kBuyQtyUnit = 8627;
inline constexpr UINT kSellQty = 8668, kSellQtySpin = 8617, kSellQtyUnit = 8629;
inline constexpr UINT kBuyLockButton = 8612, kSellLockButton = 8618;
inline constexpr UINT kBuyAllButton = 8613, kSellAllButton = 8619;
inline constexpr UINT kChaseBuy = 8860, kDipBuy = 8807, kTimedBuy = 8832;
inline constexpr UINT kTakeProfit = 8806, kStopLoss = 8808, kTimedSell = 8843;
inline constexpr UINT kLinkCheck = 8669, kLinkLabel = 8632;

// The lock overlay.
inline constexpr UINT kLockGroup = 1179, kLockText = 1074, kLockPassword = 1076;
inline constexpr UINT kSoftKeyboard = 1839, kUnlockButton = 1018, kUnlockExitButton = 1021;

// Menu commands of the book's price menu (index 0..4 offered).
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

// The panel's slot of an account's orders-in-flight counts (nPanelOrders).
inline constexpr int kOrdersSlot = 2;

// Private messages (WM_LIST_REFRESH, WM_CJ_REFRESH, WM_HOST_REPLY,
// WM_PUSH_QUOTE, WM_SETTINGS_RELOAD, WM_ACCOUNT_STATE and
// WM_ZHGROUP_CHANGED come from the folders below).
inline constexpr UINT WM_QUOTE_REQUERY = WM_USER + 20994;
inline constexpr UINT WM_TRADE_LOCKED = WM_USER + 20995;
inline constexpr UINT WM_CLEAROUT_SELL = WM_USER + 20996;
inline constexpr UINT WM_WT_NOTIFY = WM_USER + 21001;
inline constexpr UINT WM_OPEN_ZYZS = WM_USER + 21008;
// The trigger engine's preset notices (module/ymd_notices.h).
using ::WM_YMD_DONE;
using ::WM_YMD_ADDED;
inline constexpr UINT WM_LIST_REFRESHCMD = WM_USER + 21011;
inline constexpr UINT WM_LIST_REFRESH_RUN = WM_USER + 21017;

}  // namespace zn
