// Control ids, timers, reply tags and private values of the futures
// preset-order view CQhYmd (template 7034).
#pragma once

#include "platform/base/types.h"

namespace qh {

inline constexpr UINT kDialogId = 7034;

// The order form.
inline constexpr UINT kContract = 9089;
inline constexpr UINT kKp = 9091;
inline constexpr UINT kJybm = 9093;
inline constexpr UINT kPriceType = 9095;
inline constexpr UINT kPrice = 12024;
inline constexpr UINT kPriceSpin = 9097;
inline constexpr UINT kQty = 12025;
inline constexpr UINT kQtySpin = 9099;
inline constexpr UINT kTrigKind = 9100;
inline constexpr UINT kCompare = 9101;
inline constexpr UINT kTrigPrice = 8971;
inline constexpr UINT kTrigPriceSpin = 9103;
inline constexpr UINT kFunds = 9108;
inline constexpr UINT kBuyAvail = 9109;
inline constexpr UINT kSellAvail = 9110;
inline constexpr UINT kBuyAvailCaption = 9120;
inline constexpr UINT kSellAvailCaption = 9121;
inline constexpr UINT kPriceFloat = 9117;
inline constexpr UINT kPriceFloatSpin = 9118;
inline constexpr UINT kHitCount = 9125;
inline constexpr UINT kHitCountSpin = 9124;
inline constexpr UINT kAutoWt = 9106;
inline constexpr UINT kHedge = 9027;
inline constexpr UINT kReset = 8964;
inline constexpr UINT kBuy = 9104;
inline constexpr UINT kSell = 9119;
inline constexpr UINT kQuoteGroup = 1135;
inline constexpr UINT kQuote = 7008;

// The lists and their buttons.
inline constexpr UINT kTab = 9000;
inline constexpr UINT kYmdList = 9112;
inline constexpr UINT kGfList = 8671;
inline constexpr UINT kZdyList = 9137;
inline constexpr UINT kSelectAll = 8951;
inline constexpr UINT kClearAll = 8979;
inline constexpr UINT kDelete = 9115;
inline constexpr UINT kTipList = 8983;
inline constexpr UINT kRule = 9138;

// Timers.
inline constexpr UINT_PTR TIMER_START = 276;
inline constexpr UINT_PTR TIMER_CLEANUP = 288;
inline constexpr UINT_PTR TIMER_JYBM_WAIT = 289;  // the trading codes asked again

// Reply tags of the view's host requests.
inline constexpr DWORD REQTAG_GF = 0x32B;
inline constexpr DWORD REQTAG_QHHY = 0x32C;
inline constexpr DWORD REQTAG_JYBM = 0x32D;
inline constexpr DWORD REQTAG_ZJ = 0x32E;
inline constexpr DWORD REQTAG_KMSL = 0x33F;

// Row statuses of the preset list.
inline constexpr int kRowShown = 3;
inline constexpr int kRowFinished = 2;

// The mini quote's quote notice (any other wParam is a clicked price x 1000).
inline constexpr WPARAM kQuoteNotice = 1000;

// Host functions.
inline constexpr WORD kFnContracts = 1506;
inline constexpr WORD kFnTradingCodes = 1122;
inline constexpr WORD kFnFunds = 104;
inline constexpr WORD kFnAvail = 110;
inline constexpr WORD kFnPositions = 1114;
inline constexpr WORD kFnPositionsKind16 = 1502;

// Columns of the positions list and of the stored layout.
inline constexpr int kMaxListColumns = 50;
inline constexpr int kMaxPosColumns = 30;

}  // namespace qh
