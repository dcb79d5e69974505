// Text at the code page 936 boundary.
//
// Text in memory is UTF-8. Where bytes are stored or exchanged (fixed-width
// record fields, files other programs read) the module converts to and from
// code page 936 here, and every limit, cut and byte order is counted on the
// 936 form. All functions are pure, thread-safe and total: any input, valid or
// not, gives a defined result; nothing throws.
//
// Conversion rules (decided once, tested):
// - UTF-8 -> 936: a character the code page lacks becomes '?' (one byte); so
//   does each byte of malformed UTF-8 (stray continuation, truncated or
//   overlong sequence, surrogate).
// - 936 -> UTF-8: a lead byte (0x81..0xFE) with a byte from the trail range
//   (0x40..0x7E, 0x80..0xFE) is one character; an unassigned pair becomes one
//   U+FFFD. A lead byte without a valid trail (or at the end) becomes U+FFFD
//   and the next byte is read afresh. 0x80 is the euro sign; 0xFF is U+FFFD.
//   NUL bytes are kept.
// The code page is read from glibc iconv once, on first use (a few
// milliseconds), into shared read-only tables; no call locks after that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string ToCp936(std::string_view utf8);
std::string FromCp936(std::string_view bytes);

// Byte length of the 936 form.
size_t Len936(std::string_view utf8);

// The longest prefix of utf8 whose 936 form has at most maxBytes bytes; never
// splits a character (a malformed byte counts as one character of width 1).
std::string Cut936(std::string_view utf8, size_t maxBytes);
inline std::string TruncateBytes936(std::string_view utf8, size_t maxBytes) { return Cut936(utf8, maxBytes); }

// Fixed-width 936 field of `size` bytes: the text cut to size-1 bytes, then
// NUL, the rest zeroed. Returns the number of text bytes stored. size 0 writes
// nothing.
size_t PutField(char* dst, size_t size, std::string_view utf8);
// Reads a field up to its first NUL or `size` bytes, as UTF-8.
std::string GetField(const char* src, size_t size);

// Unsigned byte order of the 936 forms: <0, 0 or >0.
int Compare936(std::string_view a, std::string_view b);

// ASCII case: only a-z and A-Z change or fold; every other byte is compared
// as is. Ordering is that of the 936 forms with single-byte letters folded to
// lower case (trail bytes of double-byte characters are never folded), as the
// class library's multi-byte compare does.
std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Byte offset in hay of the first match of needle at or after `from`, or npos.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0);
