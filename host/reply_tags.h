// Reply tags: lParam of WM_HOST_REPLY, chosen by the sender and returned
// unchanged by the host. Order and cancel tags carry a row key in the high
// word; the others are compared whole.
#pragma once

#include "platform/base/types.h"

namespace host::tag {

inline constexpr DWORD kLookup = 0x323;        // 1124
inline constexpr DWORD kOrder = 0x324;         // 202 (| key << 16); also 104 pre-filled funds
inline constexpr DWORD kSellable = 0x325;      // 1114 sellable
inline constexpr DWORD kBulkCancel = 0x326;    // 200 bulk / smart single cancel
inline constexpr DWORD kIgnored = 0x327;
inline constexpr DWORD kQuote = 0x328;         // 102
inline constexpr DWORD kRowCancel = 0x329;     // 200 single row (| key << 16)
inline constexpr DWORD kAllCancel = 0x32a;     // 200 all orders
inline constexpr DWORD kHoldingsList = 0x32b;  // 1114 / 1502 positions
inline constexpr DWORD kContracts = 0x32c;     // 1506
inline constexpr DWORD kTradingCodes = 0x32d;  // 1122
inline constexpr DWORD kFunds = 0x32e;         // 104
inline constexpr DWORD kAvailable = 0x33f;     // 110 futures quantities
inline constexpr DWORD kMaxBuy = 0x340;        // 110 max buy

constexpr DWORD WithKey(DWORD tag, WORD key) { return (tag & 0xFFFF) | (static_cast<DWORD>(key) << 16); }

}  // namespace host::tag
