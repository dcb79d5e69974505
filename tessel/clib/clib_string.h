// The library's small string utilities. All take terminated byte strings
// (UTF-8 in memory); case rules touch only the ASCII letters. Pure functions
// of their arguments: any thread, nothing blocks.
#pragma once

#include "platform/base/types.h"

// Case-sensitive match: '?' is exactly one byte, '*' any run of bytes,
// including none. A null pattern and the pattern "*" match everything; a null
// text counts as empty.
BOOL clibMatchWildcard(const char* text, const char* pattern);

// Removes leading and trailing blanks in place (tabs and other white space
// stay); returns text.
char* clibTrimSpaces(char* text);

// a-z become A-Z in place, every other byte stays; returns text.
char* clibMakeUpper(char* text);

// 0 for a null text, else atol (32-bit).
LONG clibAtol(const char* text);

// 0 for a null text. The text is trimmed and upper-cased (in a copy); after
// "0X" every character counts as a hexadecimal digit (A-Z as code - 55, any
// other as code - 48, none rejected); without the prefix, atol.
LONG clibAtolHex(const char* text);

// TRUE for "YES", "TRUE" or "1" in any case; FALSE otherwise and for null.
BOOL clibParseBool(const char* text);

// "YES" for non-zero, "NO" for 0, cut to size - 1 bytes; returns buffer.
char* clibFormatBool(BOOL value, char* buffer, int size);

// Field n (from 1) of text, fields split by delimiter, into buffer (at most
// size - 1 bytes, never half a character, and a terminator); empty when the
// text has fewer fields. Returns buffer.
char* clibGetField(const char* text, char* buffer, int size, int n, char delimiter);
