#include "tessel/mlang/safe_sprintf.h"

#include <cstring>

#include "platform/text/utf8_cut.h"

namespace fyx::mlang {

std::size_t CopyText(char* dst, std::ptrdiff_t size, std::string_view text) {
  if (dst == nullptr || size < 1) return 0;
  std::size_t n = text.size();
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  if (n > room) {
    n = Utf8CutLength(text, room);
    std::memset(dst + n, 0, room + 1 - n);
  } else {
    dst[n] = '\0';
  }
  std::memcpy(dst, text.data(), n);
  return n;
}

}  // namespace fyx::mlang
