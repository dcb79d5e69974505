// Where UTF-8 text may be cut: the one rule for every buffer, field and
// array that takes a UTF-8 prefix.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the longest prefix of `text` of at most `max` bytes that
// does not split a character: the whole text when it fits, else `max`
// less the continuation bytes (at most three) of the character it would cut.
inline std::size_t Utf8CutLength(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text.size();
  std::size_t n = max;
  for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++k) --n;
  return n;
}

// The length in bytes of the longest prefix of `text` of at most `chars`
// characters (a character is a lead byte and its continuation bytes).
inline std::size_t Utf8CharsLength(std::string_view text, std::size_t chars) {
  std::size_t n = 0;
  for (std::size_t seen = 0; n < text.size(); ++n) {
    if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80 && seen++ == chars) break;
  }
  return n;
}
