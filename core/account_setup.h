// Account set-up at login: everything a new record needs before it enters
// the account registry.
//
// CFyxAddin::SetUpAccount (declared in core/fyx_addin.h) fills a record made
// by NewClientInfo, whose pPort, szToken and bLoggedIn the login has set, in
// this order: identity and account ids from the host client and user, the
// zelcsjy.ini flags, the login information (ReadLoginInfo), the account
// configuration and user settings, the fee rates, the quote-tip clock, the
// shared-user flag, the shareholder codes, the stored lists, the refresh
// intervals (ApplyRefreshIntervals) and the query defaults
// (SetClientInfoDefaults). Without a host client or user the identity stays
// empty; everything else still runs.
//
// Threads: the user-interface thread, before the record is visible to any
// other thread (its members are written without locks; the stored lists are
// loaded under their own locks). The process-wide periods are atomics.
#pragma once

struct ClientInfo;

// The digit table of MaskDigits. Entry k replaces a character whose index
// ((c - '0') * 3) / 2, taken mod 10, is k. Keys built from masked user ids
// (the preset-order files) depend on these exact values: never change them.
inline constexpr char kMaskDigitsTable[11] = "7092583146";

// Rewrites the first n bytes of buf in place through kMaskDigitsTable,
// reading from a copy of the original bytes; stops at the first byte below
// '0' (so also at the terminator and at any byte of 0x80 or above), leaving
// the rest as it was. Any thread; touches only buf.
void MaskDigits(char* buf, int n);

// The account's refresh intervals: a refreshing account (logged in, and
// paired orders on a 500 account, or the special refresh, or neither 281 nor
// 500) keeps them cut to 9999; any other gets 9999. Then lowers
// g_nFillsPeriod and g_nFundsPeriod to them (or sets them while -1) and
// gives g_nShowAnswerTime the account's SHOWCJHS while it is unset.
void ApplyRefreshIntervals(ClientInfo* rec);

// The query function numbers of the account and the query-set flags: the new
// set (250, 252 or 1114 for kind 26, 254, 256, 169, cancellations in fills)
// for a kind of the newer query with neither parameter 281 nor 500, else the
// old set (no cancellations in fills), which also raises the intervals to at
// least 20 and lowers the periods to them.
void SetClientInfoDefaults(ClientInfo* rec);
