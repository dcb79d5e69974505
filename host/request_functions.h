// Host request function numbers (IKrJob::SetFunction). The new query set is
// used by accounts whose kind is in kNewQueryKinds while client params 281
// and 500 are 0; the old set otherwise, or after a "not supported" answer.
#pragma once

#include "platform/base/types.h"

namespace host::fn {

inline constexpr WORD kQuote = 102;           // single quote
inline constexpr WORD kFunds = 104;           // old set
inline constexpr WORD kMaxQuantity = 110;     // host max-buy / futures available quantities
inline constexpr WORD kCancel = 200;
inline constexpr WORD kOrder = 202;
inline constexpr WORD kFundsNew = 250;
inline constexpr WORD kHoldingsNew = 252;
inline constexpr WORD kOrdersNew = 254;
inline constexpr WORD kFillsNew = 256;        // pages by the position field 169
inline constexpr WORD kOrderMarkets = 1100;   // order list for market flags
inline constexpr WORD kOrders = 1102;         // old set
inline constexpr WORD kFills = 1108;          // old set
inline constexpr WORD kHoldings = 1114;       // old set; also kind 26's holdings
inline constexpr WORD kShareholderCodes = 1122;
inline constexpr WORD kSecurityLookup = 1124;
inline constexpr WORD kFuturesPositions = 1502;
inline constexpr WORD kStockList = 1506;      // stock list / futures contracts
inline constexpr WORD kOrderMarketsExt = 1510;  // 1100 for param-500 accounts

// List column sets of the module keyed by function number; never sent.
inline constexpr WORD kListSet1110 = 1110;
inline constexpr WORD kListSet1112 = 1112;
inline constexpr WORD kListSet1113 = 1113;
inline constexpr WORD kListSet1115 = 1115;
inline constexpr WORD kListSet1120 = 1120;
inline constexpr WORD kListSet1136 = 1136;

}  // namespace host::fn

namespace host {
inline constexpr int kNewQueryKinds[] = {1,  16, 22, 25, 26, 32, 36, 37, 38,
                                         39, 42, 45, 46, 47, 53, 54, 55, 72};
}  // namespace host
