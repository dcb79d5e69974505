// The pre-filled order view's control ids (template 7023), timers, reply
// tags and the private messages it handles.
#pragma once

#include "host/host_codes.h"
#include "host/reply_tags.h"
#include "platform/base/types.h"

namespace ytd {

inline constexpr UINT kDialogId = 7023;

// Entry fields.
inline constexpr UINT kDirection = 8949;
inline constexpr UINT kGddm = 8984;
inline constexpr UINT kCode = 12023;
inline constexpr UINT kName = 12030;
inline constexpr UINT kPrice = 8665;
inline constexpr UINT kPriceSpin = 8610;
inline constexpr UINT kPriceUnit = 8637;
inline constexpr UINT kPriceTitle = 8620;
inline constexpr UINT kMaxTitle = 8985;
inline constexpr UINT kMaxValue = 12036;
inline constexpr UINT kMaxUnit = 8961;
inline constexpr UINT kQty = 8666;
inline constexpr UINT kQtySpin = 8611;
inline constexpr UINT kQtyTitle = 8621;
inline constexpr UINT kQtyUnit = 8627;
inline constexpr UINT kScan = 8972;
inline constexpr UINT kScanSpin = 8966;
inline constexpr UINT kTrigType = 8955;
inline constexpr UINT kTrigTitle = 8956;
inline constexpr UINT kCompare = 8957;
inline constexpr UINT kTrigPrice = 8971;
inline constexpr UINT kTrigPriceSpin = 8965;
inline constexpr UINT kTrigPriceUnit = 8969;
inline constexpr UINT kTrigTime = 8653;
inline constexpr UINT kAutoOrder = 8962;
inline constexpr UINT kPlace = 8960;
inline constexpr UINT kReset = 8964;
inline constexpr UINT kQuoteBox = 1135;
inline constexpr UINT kQuote = 7009;
// Lists and their buttons.
inline constexpr UINT kTab = 9000;
inline constexpr UINT kSelectAll = 8951;
inline constexpr UINT kClearAll = 8952;
inline constexpr UINT kDelete = 8953;
inline constexpr UINT kTipList = 8982;
inline constexpr UINT kYtdList = 8950;
inline constexpr UINT kGfList = 8671;

// Timers.
inline constexpr UINT_PTR TIMER_START = 276;
inline constexpr UINT_PTR TIMER_FOCUS_BUY = 277;
inline constexpr UINT_PTR TIMER_CLEANUP = 288;
inline constexpr UINT_PTR TIMER_POSQUERY = 289;

// Reply tags of the view's host queries.
inline constexpr DWORD kTagLookup = host::tag::kLookup;       // 1124
inline constexpr DWORD kTagFunds = 0x324;                     // 104
inline constexpr DWORD kTagSellable = host::tag::kSellable;   // 1114 sellable quantity
inline constexpr DWORD REQTAG_GF = host::tag::kHoldingsList;  // 1114 holdings list
inline constexpr DWORD kTagMaxBuy = host::tag::kMaxBuy;       // 110

// Row status of the pre-filled list.
inline constexpr int kRowActive = 3;
inline constexpr int kRowFinished = 2;

inline constexpr int kMaxColumns = 50;
inline constexpr int kGfFieldRoom = 30;

}  // namespace ytd
