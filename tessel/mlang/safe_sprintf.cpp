#include "tessel/mlang/safe_sprintf.h"

#include <cstring>

namespace fyx::mlang {

std::size_t CopyText(char* dst, std::ptrdiff_t size, std::string_view text) {
  if (dst == nullptr || size < 1) return 0;
  std::size_t n = text.size();
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  if (n > room) {
    n = room;
    // Back off to the start of a UTF-8 sequence so no character is split
    // (at most three continuation bytes belong to one character).
    for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++k) --n;
    std::memset(dst + n, 0, room + 1 - n);
  } else {
    dst[n] = '\0';
  }
  std::memcpy(dst, text.data(), n);
  return n;
}

}  // namespace fyx::mlang
