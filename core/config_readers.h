// The configuration readers of CFyxAddin (core/fyx_addin.h):
//  - LoadAccountConfig fills a new record's AccountConfig block, IsJZ, HasTl,
//    its two refresh intervals and its stock fee map from "connect.cfg" and
//    ROOT/Configs of the account's login information, and mirrors the block
//    into the record's working members that the account workers read
//    (market flags, query switches, throttle, background hours).
//  - LoadGddms fills the record's shareholder rows from
//    ROOT/Gddms/Values/Value and derives each market's default and credit
//    shareholder code.
//  - LoadUserSettings loads the settings groups of SysSettings that the
//    panels and workers read.
//
// Threads: the user-interface thread, inside host events. The record is not
// yet in the registry, so its members are written without locks; the fee map
// is filled under StockFeeLock, which its readers take too. Nothing is shown
// or traced.
#pragma once

#include "module/client_info.h"
#include "platform/base/types.h"

// "信用": a shareholder row of a combined (kind-32) account whose field-1217
// text holds it is a credit row.
inline constexpr UINT kStrCreditMark = 10057;

// Rows of ROOT/Gddms/Values beyond this are not stored.
inline constexpr int kMaxGddmValues = kMaxGddmRows;
// Texts of DefaultGddm and CreditGddm are cut to this many bytes.
inline constexpr int kGddmSlotChars = 14;
// A fee entry's code is cut to this many bytes to key StockFeeMap.
inline constexpr int kStockFeeKeyChars = 63;
// A fee entry text is read up to this many bytes.
inline constexpr int kStockFeeEntryChars = 259;

