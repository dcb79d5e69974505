// Small text helpers shared by every window and worker: cached-query names,
// trimming, delimited fields, the input-text check of the edit filters,
// security-code helpers and file probes.
//
// Pure functions of their arguments (and, for the input check, of the active
// account's LIMITPRICEDOT); any thread. Loops give up with their empty result
// once g_bExit is set, as every helper loop of the module does.
#pragma once

#include <string>

#include "platform/base/types.h"

// "zelv6stdgpcx_" followed by n: the name of a host-cached query.
std::string MakeCacheQueryName(long n);
// out (at least 200 bytes) becomes "zelv6fyxgpcx_" + accountToken + functionNo,
// or stays empty while stopping.
void MakeFyxCacheKey(const char* accountToken, long functionNo, char* out);
std::string IntToString(int value);

// Removes leading, then trailing ' ' characters in place.
void TrimBlanks(char* text);
// Removes leading and trailing white space.
void TrimString(std::string& text);

// Field fieldNo (from 1; 1 or less is the first) of text split at delimiter,
// at most outSize - 1 bytes. FALSE when the text ends before the field (an
// empty last field counts as missing); TRUE with an empty out for an empty
// field between two delimiters.
BOOL GetDelimitedField(const char* text, char* out, WORD outSize, SHORT fieldNo, char delimiter);

// TRUE when the text holds "select", "update", "delete" or "insert" in any case.
BOOL ContainsSqlKeyword(const char* text);
// Whether an edit may hold text for an input kind (1 digits, 2 letters, 3 both,
// 4 a price with at most maxDecimals decimals (-1: no limit), 5 digits, 6 mail
// characters, 7 an address with at most three points, 8 '*', 9 a signed
// number, 10 a quantity, anything else any text). The active account's
// LIMITPRICEDOT of 0 lifts the decimals limit.
BOOL ValidateInputText(const std::string& text, int inputKind, int maxDecimals);

// A 3-character code gains "600", a 4-character one "00" (code holds at least
// 7 bytes); TRUE when changed.
BOOL ExpandShortCode(char* code);
BOOL IsCompleteCode(const std::string& code);  // at least 6 characters
BOOL IsWarrantCode(const char* code);           // begins with "03" or "58"

// TRUE when the file can be opened for reading.
BOOL FileExists(const char* path);
// The private-profile string read, unchanged; the length of the value.
DWORD ReadIniString(const char* section, const char* key, const char* def, char* out, DWORD size, const char* file);
