// Ids of the warrant panel: its dialog, controls, timers and messages.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"

namespace qz {

inline constexpr UINT kDialogId = 525;
inline constexpr UINT kIconId = 128;

// Entry fields.
inline constexpr UINT kBuyCode = 8609, kSellCode = 8614;
inline constexpr UINT kBuyName = 8608, kSellName = 8615;
inline constexpr UINT kBuyPrice = 8665, kBuyPriceSpin = 8610;
inline constexpr UINT kSellPrice = 8667, kSellPriceSpin = 8616;
inline constexpr UINT kMaxBuy = 12036, kMaxSell = 8672;
inline constexpr UINT kBuyQty = 8666, kBuyQtySpin = 8611;
inline constexpr UINT kSellQty = 8668, kSellQtySpin = 8617;
inline constexpr UINT kBuyLockButton = 8612, kSellLockButton = 8618;
inline constexpr UINT kBuyAllButton = 8613, kSellAllButton = 8619;
inline constexpr UINT kBuyAllIn = 8654, kBuyFixedQty = 1591, kBuyFixedAmount = 1215;
inline constexpr UINT kSellAllOut = 8655, kSellFixedQty = 1616, kSellInParts = 1449;
inline constexpr UINT kBuyOffsetCheck = 8894, kSellOffsetCheck = 8895;
inline constexpr UINT kBuyOffsetTicks = 8896, kBuyOffsetPct = 8902;
inline constexpr UINT kSellOffsetTicks = 8898, kSellOffsetPct = 8903;
inline constexpr UINT kBuyOffsetUnit = 8897, kSellOffsetUnit = 8899;
inline constexpr UINT kBuyOffsetCaption = 8900, kSellOffsetCaption = 8901;
inline constexpr UINT kBuyPriceCaption = 8620, kBuyQtyCaption = 8621;
inline constexpr UINT kSellPriceCaption = 8622, kSellQtyCaption = 8623;
inline constexpr UINT kLinkCheck = 8669, kLinkLabel = 8632;

// The order book: prices and volumes of sell 5 .. sell 1 and buy 1 .. buy 5.
inline constexpr UINT kAskPrice[5] = {1371, 1364, 1365, 1366, 1367};  // sell 5 .. sell 1
inline constexpr UINT kBidPrice[5] = {1368, 1369, 1370, 1633, 1634};  // buy 1 .. buy 5
inline constexpr UINT kAskVolume[5] = {1629, 1376, 1374, 1373, 1372};
inline constexpr UINT kBidVolume[5] = {1377, 1378, 1379, 1637, 1387};
inline constexpr UINT kAsk1Price = 1367, kBid1Price = 1368;
// The level captions: sell 5 .. sell 1, buy 1 .. buy 5.
inline constexpr UINT kAskCaption[5] = {1509, 1508, 1217, 1219, 1220};
inline constexpr UINT kBidCaption[5] = {1222, 1224, 1225, 1510, 1511};
inline constexpr UINT kBookGroup = 1135;
// The book labels in the members' declaration order (CQzHQksDlg::m_lblBook).
inline constexpr UINT kBookLabels[20] = {1634, 1633, 1370, 1369, 1368, 1371, 1364, 1365, 1366, 1367,
                                         1629, 1376, 1374, 1373, 1372, 1387, 1637, 1379, 1378, 1377};

// Lists and buttons.
inline constexpr UINT kWtList = 8670, kWtListCaption = 8631;
inline constexpr UINT kCjList = 8158, kCjHzList = 8649, kListTab = 8648;
inline constexpr UINT kGfList = 8671;
inline constexpr UINT kSettingsButton = 8647, kRefreshButton = 8650;
inline constexpr UINT kFundsLine = 8651, kStatus = 8652, kClock = 8653, kBalanceLine = 8733;
inline constexpr UINT kSellProgress = 8659;
inline constexpr UINT kHotkeyHelp = 1042;
// The lock overlay.
inline constexpr UINT kLockGroup = 1179, kLockText = 1074, kLockPassword = 1076;
inline constexpr UINT kUnlockButton = 1018, kUnlockExitButton = 1021, kSoftKeyboard = 1839;
inline constexpr UINT kCover = 1817;

// Menu commands: price locks and the order book's price menu.
inline constexpr UINT kBuyUnlock = 32858, kSellUnlock = 32864;
inline constexpr UINT kHqPriceBuyFirst = 32880, kHqPriceBuyLast = 32979;
inline constexpr UINT kHqPriceSellFirst = 33880, kHqPriceSellLast = 33979;

// Timers.
inline constexpr UINT_PTR TIMER_FUNDS = 272;
inline constexpr UINT_PTR TIMER_HOUSEKEEP = 273;
inline constexpr UINT_PTR TIMER_REQUERY = 274;
inline constexpr UINT_PTR TIMER_REQUERY_RETRY = 275;
inline constexpr UINT_PTR TIMER_START = 276;
inline constexpr UINT_PTR TIMER_FOCUS_BUY = 277;
inline constexpr UINT_PTR TIMER_FOCUS_SELL = 278;
inline constexpr UINT_PTR TIMER_HOTKEY_BUY = 293;
inline constexpr UINT_PTR TIMER_HOTKEY_SELL = 294;
inline constexpr UINT_PTR TIMER_SELLABLE = 279;  // one-shot re-query of the sellable quantity

}  // namespace qz

// The panel's own messages (WM_LIST_REFRESH, WM_CJ_REFRESH, WM_HOST_REPLY,
// WM_PUSH_QUOTE, WM_SETTINGS_RELOAD and WM_ACCOUNT_STATE come from below).
inline constexpr UINT WM_HQ_PRICE_CLICK = WM_USER + 20993;
inline constexpr UINT WM_QUOTE_REQUERY = WM_USER + 20994;
inline constexpr UINT WM_TRADE_LOCKED = WM_USER + 20995;
inline constexpr UINT WM_CLEAROUT_SELL = WM_USER + 20996;
inline constexpr UINT WM_LIST_REFRESHCMD = WM_USER + 21011;
inline constexpr UINT WM_LIST_REFRESH_RUN = WM_USER + 21017;
inline constexpr UINT WM_HQ_PRICE_DBLCLK = WM_USER + 21033;
inline constexpr UINT WM_HOTKEY_ORDER = WM_USER + 21045;
