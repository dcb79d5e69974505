#include "services/text_helpers.h"

#include <cstring>

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/files/file.h"
#include "platform/files/profile.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

bool Stopping() { return g_bExit.load() != 0; }
bool IsDigit(signed char c) { return c >= '0' && c <= '9'; }
bool IsLetter(signed char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string MakeCacheQueryName(long n) { return Format("%s%ld", "zelv6stdgpcx_", static_cast<LONG>(n)); }

void MakeFyxCacheKey(const char* accountToken, long functionNo, char* out) {
  if (out == nullptr) return;
  out[0] = '\0';
  if (Stopping()) return;
  fyx::mlang::CopyText(out, 200,
                       Format("%s%s%ld", "zelv6fyxgpcx_", accountToken != nullptr ? accountToken : "",
                              static_cast<LONG>(functionNo)));
}

std::string IntToString(int value) { return Format("%d", value); }

void TrimBlanks(char* text) {
  if (text == nullptr || text[0] == '\0') return;
  std::size_t lead = 0;
  while (text[lead] == ' ' && !Stopping()) ++lead;
  if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
  for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' ' && !Stopping(); --n) text[n - 1] = '\0';
}

void TrimString(std::string& text) {
  const char* ws = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(ws);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // In place, and nothing moved when there is nothing to trim.
  const std::size_t end = text.find_last_not_of(ws) + 1;
  if (end < text.size()) text.erase(end);
  if (first > 0) text.erase(0, first);
}

BOOL GetDelimitedField(const char* text, char* out, WORD outSize, SHORT fieldNo, char delimiter) {
  if (out != nullptr && outSize > 0) out[0] = '\0';
  if (text == nullptr) return FALSE;
  const char* p = text;
  for (int skip = fieldNo <= 1 ? 0 : fieldNo - 1; skip > 0; --skip) {
    if (Stopping()) return TRUE;
    const char* next = std::strchr(p, delimiter);
    if (next == nullptr) return FALSE;
    p = next + 1;
  }
  if (*p == '\0') return FALSE;
  if (*p == delimiter) return TRUE;
  std::size_t n = 0;
  while (p[n] != '\0' && p[n] != delimiter && !Stopping()) ++n;
  if (out != nullptr && outSize > 0) fyx::mlang::CopyText(out, outSize, std::string_view(p, n));
  return TRUE;
}

BOOL ContainsSqlKeyword(const char* text) {
  if (text == nullptr) return FALSE;
  for (const char* word : {"select", "update", "delete", "insert"}) {
    if (FindNoCase(text, word) != std::string_view::npos) return TRUE;
  }
  return FALSE;
}

BOOL ValidateInputText(const std::string& text, int inputKind, int maxDecimals) {
  if (g_CurClientSettings.LIMITPRICEDOT == 0) maxDecimals = -1;
  if (ContainsSqlKeyword(text.c_str())) return FALSE;
  if (inputKind == 0 || text.empty()) return TRUE;
  int points = 0;
  int minus = 0;
  int decimals = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const signed char c = static_cast<signed char>(text[i]);
    switch (inputKind) {
      case 1:
      case 5:
        if (!IsDigit(c)) return FALSE;
        break;
      case 2:
        if (!IsLetter(c)) return FALSE;
        break;
      case 3:
        if (!IsDigit(c) && !IsLetter(c)) return FALSE;
        break;
      case 4:
        if (c == '.') {
          if (++points > 1 || maxDecimals == 0) return FALSE;
        } else if (!IsDigit(c)) {
          return FALSE;
        } else if (points == 1 && maxDecimals > 0 && ++decimals > maxDecimals) {
          return FALSE;
        }
        break;
      case 6:
        if (!IsDigit(c) && !IsLetter(c) && c != '@' && c != '.') return FALSE;
        break;
      case 7:
        if (c == '.') {
          if (++points > 3) return FALSE;
        } else if (!IsDigit(c)) {
          return FALSE;
        }
        break;
      case 8:
        if (c != '*') return FALSE;
        break;
      case 9:
        if (c == '.') {
          if (++points > 1) return FALSE;
        } else if (c == '-') {
          if (++minus > 1) return FALSE;
        } else if (!IsDigit(c)) {
          return FALSE;
        }
        break;
      case 10:
        if (i == 1 && c == '.') return text.size() == 2 ? TRUE : FALSE;
        if (!IsDigit(c)) return FALSE;
        break;
      default:
        return TRUE;
    }
  }
  return TRUE;
}

BOOL ExpandShortCode(char* code) {
  if (code == nullptr) return FALSE;
  const std::size_t n = std::strlen(code);
  const char* prefix = n == 3 ? "600" : n == 4 ? "00" : nullptr;
  if (prefix == nullptr) return FALSE;
  const std::string expanded = std::string(prefix) + code;
  std::memcpy(code, expanded.c_str(), expanded.size() + 1);
  return TRUE;
}

BOOL IsCompleteCode(const std::string& code) { return code.size() >= 6 ? TRUE : FALSE; }

BOOL IsWarrantCode(const char* code) {
  return code != nullptr && (std::strncmp(code, "03", 2) == 0 || std::strncmp(code, "58", 2) == 0) ? TRUE : FALSE;
}

BOOL FileExists(const char* path) {
  if (path == nullptr) return FALSE;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  file.Close();
  return TRUE;
}

DWORD ReadIniString(const char* section, const char* key, const char* def, char* out, DWORD size, const char* file) {
  std::string value;
  const DWORD n = GetPrivateProfileString(section ? section : "", key ? key : "", def ? def : "", value, size,
                                          file ? file : "");
  if (out != nullptr && size > 0) fyx::mlang::CopyText(out, size, value);
  return n;
}
