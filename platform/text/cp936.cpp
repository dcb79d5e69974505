// Code page 936 through glibc iconv, folded once into lookup tables so that
// the hot paths (lengths, cuts, conversions) never call iconv and never lock.
#include "platform/text/cp936.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Converts one unit through cd; returns the output bytes, or 0 when iconv
// refuses it.
size_t ConvertOne(iconv_t cd, const char* in, size_t inLen, char* out, size_t outCap) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* ip = const_cast<char*>(in);
  char* op = out;
  size_t il = inLen, ol = outCap;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return 0;
  return outCap - ol;
}

struct Tables {
  // BMP code point -> 936 form: 0 unmappable, < 0x100 one byte, else lead<<8|trail.
  std::array<std::uint16_t, 0x10000> enc{};
  // [lead-0x81][trail-0x40] -> BMP code point, 0 for an unassigned pair.
  std::array<std::array<std::uint16_t, 0xFF - 0x40>, 0xFF - 0x81> dec{};
  char32_t single80 = kReplacement;

  Tables() {
    iconv_t e = iconv_open("CP936", "UTF-32LE");
    iconv_t d = iconv_open("UTF-32LE", "CP936");
    if (e != reinterpret_cast<iconv_t>(-1)) {
      for (std::uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0, 0};
        unsigned char out[8];
        size_t n = ConvertOne(e, reinterpret_cast<char*>(in), 4, reinterpret_cast<char*>(out), sizeof out);
        if (n == 1 && out[0] >= 0x80) enc[cp] = out[0];
        else if (n == 2 && out[0] >= 0x81) enc[cp] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
      }
      iconv_close(e);
    }
    if (d != reinterpret_cast<iconv_t>(-1)) {
      unsigned char out[16];
      char b80 = static_cast<char>(0x80);
      if (ConvertOne(d, &b80, 1, reinterpret_cast<char*>(out), sizeof out) == 4) single80 = Cp(out);
      for (unsigned lead = 0x81; lead < 0xFF; ++lead) {
        for (unsigned trail = 0x40; trail < 0xFF; ++trail) {
          if (trail == 0x7F) continue;
          char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
          if (ConvertOne(d, in, 2, reinterpret_cast<char*>(out), sizeof out) != 4) continue;
          char32_t cp = Cp(out);
          if (cp < 0x10000) dec[lead - 0x81][trail - 0x40] = static_cast<std::uint16_t>(cp);
        }
      }
      iconv_close(d);
    }
  }
  static char32_t Cp(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<char32_t>(p[3]) << 24; }
};

const Tables& T() {
  static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
  return *t;
}

// One UTF-8 character at s[i]: its code point and length. Malformed input
// (stray continuation, truncated or overlong form, surrogate, > U+10FFFF)
// gives length 1 and ok = false.
struct Utf8Char {
  char32_t cp;
  size_t len;
  bool ok;
};

Utf8Char DecodeUtf8(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return {c, 1, true};
  size_t need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) { need = 1; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) {
    need = 2; cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3; cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  if (i + need >= s.size()) return {kReplacement, 1, false};
  for (size_t k = 1; k <= need; ++k) {
    unsigned char t = b(i + k);
    if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return {kReplacement, 1, false};
    cp = cp << 6 | (t & 0x3F);
  }
  return {cp, need + 1, true};
}

// 936 form of one decoded character: 0 when it becomes '?'.
std::uint16_t Enc(const Utf8Char& ch) {
  if (!ch.ok || ch.cp >= 0x10000) return 0;
  return T().enc[ch.cp];
}

size_t Width(const Utf8Char& ch) {
  if (ch.cp < 0x80 && ch.ok) return 1;
  return Enc(ch) >= 0x100 ? 2 : 1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// 936 form with single-byte letters folded to lower case.
std::string Folded936(std::string_view utf8) {
  std::string b = ToCp936(utf8);
  for (size_t i = 0; i < b.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < b.size()) ++i;  // skip the trail byte
    else b[i] = FoldAscii(b[i]);
  }
  return b;
}

int CompareBytes(std::string_view a, std::string_view b) {
  int r = a.compare(b);  // char_traits<char>::compare is unsigned (memcmp)
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Start of the character holding byte i (backs over continuation bytes).
size_t CharStart(std::string_view s, size_t i) {
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

std::string ToCp936(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    Utf8Char ch = DecodeUtf8(utf8, i);
    std::uint16_t e = Enc(ch);
    if (e == 0) out += '?';
    else if (e < 0x100) out += static_cast<char>(e);
    else {
      out += static_cast<char>(e >> 8);
      out += static_cast<char>(e & 0xFF);
    }
    i += ch.len;
  }
  return out;
}

std::string FromCp936(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  const Tables& t = T();
  std::string out;
  out.reserve(bytes.size() * 3 / 2 + 4);
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (c == 0x80) {
      AppendUtf8(out, t.single80);
      ++i;
    } else if (c == 0xFF) {
      AppendUtf8(out, kReplacement);
      ++i;
    } else {
      unsigned char tr = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
      if (tr >= 0x40 && tr <= 0xFE && tr != 0x7F) {
        std::uint16_t cp = t.dec[c - 0x81][tr - 0x40];
        AppendUtf8(out, cp ? cp : kReplacement);
        i += 2;
      } else {
        AppendUtf8(out, kReplacement);
        ++i;
      }
    }
  }
  return out;
}

size_t Len936(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++n;
      ++i;
      continue;
    }
    Utf8Char ch = DecodeUtf8(utf8, i);
    n += Width(ch);
    i += ch.len;
  }
  return n;
}

std::string Cut936(std::string_view utf8, size_t maxBytes) {
  if (utf8.size() <= maxBytes) {
    // Every UTF-8 character is at least as long as its 936 form.
    return std::string(utf8);
  }
  size_t n = 0, i = 0;
  while (i < utf8.size()) {
    size_t w, len;
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      w = len = 1;
    } else {
      Utf8Char ch = DecodeUtf8(utf8, i);
      w = Width(ch);
      len = ch.len;
    }
    if (n + w > maxBytes) break;
    n += w;
    i += len;
  }
  return std::string(utf8.substr(0, i));
}

size_t PutField(char* dst, size_t size, std::string_view utf8) {
  if (dst == nullptr || size == 0) return 0;
  std::string b = ToCp936(Cut936(utf8, size - 1));
  std::memcpy(dst, b.data(), b.size());
  std::memset(dst + b.size(), 0, size - b.size());
  return b.size();
}

std::string GetField(const char* src, size_t size) {
  if (src == nullptr) return {};
  const void* nul = std::memchr(src, 0, size);
  size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - src) : size;
  return FromCp936(std::string_view(src, n));
}

int Compare936(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  size_t i = static_cast<size_t>(std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin());
  if (i == a.size() || i == b.size()) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  if (static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[i]) < 0x80)
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  i = std::min(CharStart(a, i), CharStart(b, i));
  return CompareBytes(ToCp936(a.substr(i)), ToCp936(b.substr(i)));
}

std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string AsciiLower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = FoldAscii(c);
  return r;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      unsigned char x = static_cast<unsigned char>(FoldAscii(a[i]));
      unsigned char y = static_cast<unsigned char>(FoldAscii(b[i]));
      if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
  return CompareBytes(Folded936(a), Folded936(b));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from) {
  if (from > hay.size() || needle.size() > hay.size() - from) return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
    if ((static_cast<unsigned char>(hay[i]) & 0xC0) == 0x80) continue;  // never inside a character
    if (EqualsNoCase(hay.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}
