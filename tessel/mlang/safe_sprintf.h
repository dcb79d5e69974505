// Bounded formatting for the whole library: a printf-style format (often a
// string-table text) with typed arguments, written into a caller's buffer.
//
// The text is formatted by the platform's checked Format, then cut so that it
// fits the buffer with its terminator: at most size - 1 bytes, never in the
// middle of a character. Texts are UTF-8 in memory; a cut that fits the UTF-8
// bytes always fits the code page 936 form too, so a buffer size quoted in 936
// bytes is honoured as well. Pure; any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/format.h"

namespace fyx::mlang {

// Copies text into dst (size bytes with the terminator), cut at a character
// boundary; returns the bytes copied. Nothing is written when dst is null or
// size is below 1.
std::size_t CopyText(char* dst, std::ptrdiff_t size, std::string_view text);

}  // namespace fyx::mlang

// Returns the number of bytes written without the terminator. A text that had
// to be cut keeps as many whole characters as fit in size - 1 bytes (exactly
// size - 1 for ASCII) and the buffer is zero up to its last byte. A null
// buffer or a size below 1 writes nothing and returns 0.
template <class... A>
int SafeSprintf(char* buffer, int size, std::string_view format, const A&... args) {
  if (buffer == nullptr || size < 1) return 0;
  return static_cast<int>(fyx::mlang::CopyText(buffer, size, Format(format, args...)));
}
