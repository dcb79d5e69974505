#include "platform/controls/text_buffer.h"

#include <cstring>

#include "platform/controls/commctrl.h"

namespace fyx::controls {

int CopyToBuffer(std::string_view text, char* buf, int cch) {
  if (!buf || cch < 1) return 0;
  size_t n = text.size();
  if (n > static_cast<size_t>(cch - 1)) {
    n = static_cast<size_t>(cch - 1);
    // Step back over continuation bytes so that no character is split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

int CopyToUnsizedBuffer(std::string_view text, char* buf) {
  if (!buf) return 0;
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  return static_cast<int>(text.size());
}

std::string FromBuffer(const char* text) {
  if (!text || text == LPSTR_TEXTCALLBACK) return {};
  return std::string(text);
}

}  // namespace fyx::controls
