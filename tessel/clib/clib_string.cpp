#include "tessel/clib/clib_string.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/cp936.h"
#include "platform/text/parse.h"
#include "tessel/mlang/safe_sprintf.h"

BOOL clibMatchWildcard(const char* text, const char* pattern) {
  if (pattern == nullptr || std::strcmp(pattern, "*") == 0) return TRUE;
  const char* t = text ? text : "";
  const char* p = pattern;
  // Where the last '*' was seen: the pattern after it, and the text it has
  // swallowed up to. A mismatch lets that star take one more byte.
  const char* starPattern = nullptr;
  const char* starText = nullptr;
  while (*t != '\0') {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == '\0') return TRUE;
      starPattern = p;
      starText = t;
    } else if (*p != '\0' && (*p == '?' || *p == *t)) {
      ++p;
      ++t;
    } else if (starPattern != nullptr) {
      p = starPattern;
      t = ++starText;
    } else {
      return FALSE;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0' ? TRUE : FALSE;
}

char* clibTrimSpaces(char* text) {
  if (text == nullptr) return nullptr;
  size_t start = 0;
  while (text[start] == ' ') ++start;
  size_t end = std::strlen(text);
  while (end > start && text[end - 1] == ' ') --end;
  std::memmove(text, text + start, end - start);
  text[end - start] = '\0';
  return text;
}

char* clibMakeUpper(char* text) {
  if (text == nullptr) return nullptr;
  for (char* c = text; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return text;
}

LONG clibAtol(const char* text) { return text ? Atol(text) : 0; }

LONG clibAtolHex(const char* text) {
  if (text == nullptr) return 0;
  std::string copy(text);
  clibMakeUpper(clibTrimSpaces(copy.data()));
  const char* s = copy.c_str();
  if (s[0] != '0' || s[1] != 'X') return Atol(s);
  // Unsigned arithmetic: long texts wrap as 32-bit values do.
  DWORD value = 0;
  for (const char* c = s + 2; *c != '\0'; ++c) {
    const DWORD code = static_cast<unsigned char>(*c);
    const DWORD digit = (code >= 'A' && code <= 'Z') ? code - 55 : code - 48;
    value = value * 16 + digit;
  }
  return static_cast<LONG>(value);
}

BOOL clibParseBool(const char* text) {
  if (text == nullptr) return FALSE;
  return (EqualsNoCase(text, "YES") || EqualsNoCase(text, "TRUE") || std::strcmp(text, "1") == 0) ? TRUE
                                                                                                  : FALSE;
}

char* clibFormatBool(BOOL value, char* buffer, int size) {
  SafeSprintf(buffer, size, "%s", value ? "YES" : "NO");
  return buffer;
}

char* clibGetField(const char* text, char* buffer, int size, int n, char delimiter) {
  if (buffer == nullptr || size < 1) return buffer;
  std::string_view field = "";
  if (text != nullptr && n >= 1) {
    std::string_view rest(text);
    for (int i = 1;; ++i) {
      const size_t cut = rest.find(delimiter);
      if (i == n) {
        field = rest.substr(0, cut);
        break;
      }
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
  }
  fyx::mlang::CopyText(buffer, size, field);
  return buffer;
}
