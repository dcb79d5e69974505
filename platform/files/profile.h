// Ini profiles with the Windows semantics the module relies on.
//
// Files are code page 936 on disk; names and values are UTF-8 here.
// - Section and key names compare without regard to ASCII case; the first
//   matching section and the first matching key in it count.
// - Reads: a missing file, section or key gives the default (its trailing
//   blanks removed). A value is the text after the first '=', trimmed of
//   blanks, with one pair of surrounding quotes (" or ') removed. The result
//   is cut to size-1 bytes of its 936 form, never splitting a character, and
//   the function returns that byte count.
// - Ints: a missing key or an empty value gives the default; otherwise
//   leading blanks, an optional sign, decimal digits; no digits gives 0.
// - Writes create the file, section or key as needed. An existing value is
//   replaced in place and other lines keep their order and bytes; a new key
//   goes after the last key line of its section, a new section at the end of
//   the file. The file is rewritten through a temporary file and a rename, so
//   a failed write leaves the old file whole.
// - Damaged files: a line that is neither "[section]" nor "key=value" is
//   kept but ignored; a '[' line without ']' starts a section named by the
//   rest of the line; bytes that are not valid 936 read as U+FFFD.
// All access is serialised by one lock; every call reads the file afresh.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::string& out, DWORD size, std::string_view file);
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, INT def, std::string_view file);
BOOL WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file);

// The user profile ("windows" section: "device" names the default printer)
// is an ini file of this platform; no file means every read gives the default.
void SetUserProfileFile(std::string_view path);
DWORD GetProfileString(std::string_view section, std::string_view key, std::string_view def, std::string& out,
                       DWORD size);
BOOL WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
