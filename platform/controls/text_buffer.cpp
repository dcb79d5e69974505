#include "platform/controls/text_buffer.h"

#include <cstring>

#include "platform/controls/commctrl.h"
#include "platform/text/utf8_cut.h"

namespace fyx::controls {

int CopyToBuffer(std::string_view text, char* buf, int cch) {
  if (!buf || cch < 1) return 0;
  const size_t n = Utf8CutLength(text, static_cast<size_t>(cch - 1));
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
