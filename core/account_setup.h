// Account set-up at login: what the record needs before it enters the
// account registry.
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
// The query function numbers of the account and the query-set flags.
void SetClientInfoDefaults(ClientInfo* rec);
