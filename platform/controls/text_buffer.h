// Text in and out of the caller buffers that control messages carry
// (pszText/cchTextMax). Buffers hold UTF-8; a copy is NUL-terminated, cut to
// fit cch bytes and never splits a character.
#pragma once

#include <string>
#include <string_view>

namespace fyx::controls {

// Copies text into buf (cch bytes including the NUL); returns the bytes
// copied (without the NUL). Nothing is written when buf is null or cch < 1.
int CopyToBuffer(std::string_view text, char* buf, int cch);
// Copies text into buf of unknown size (messages such as CB_GETLBTEXT whose
// contract is that the caller sized it from the matching length message).
int CopyToUnsizedBuffer(std::string_view text, char* buf);
// A caller's text pointer as a string (null and LPSTR_TEXTCALLBACK: empty).
std::string FromBuffer(const char* text);

}  // namespace fyx::controls
