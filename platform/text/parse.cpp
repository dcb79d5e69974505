// C-runtime number parsing, written out so that it is locale-independent and
// saturates instead of wrapping.
#include "platform/text/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips white space and a sign; returns the index of the first digit.
size_t Lead(std::string_view s, bool& negative) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  return i;
}

// Decimal magnitude, saturated at `limit`.
std::uint64_t Magnitude(std::string_view s, size_t i, std::uint64_t limit) {
  std::uint64_t v = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    unsigned d = static_cast<unsigned>(s[i] - '0');
    if (v > (limit - d) / 10) return limit;
    v = v * 10 + d;
  }
  return v;
}

template <class T>
T SignedParse(std::string_view s) {
  bool neg;
  size_t i = Lead(s, neg);
  using U = std::uint64_t;
  U max = static_cast<U>(std::numeric_limits<T>::max());
  U m = Magnitude(s, i, neg ? max + 1 : max);
  if (!neg) return static_cast<T>(m);
  if (m == max + 1) return std::numeric_limits<T>::min();
  return static_cast<T>(-static_cast<T>(m));
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

}  // namespace

std::int32_t Atoi(std::string_view s) { return SignedParse<std::int32_t>(s); }
std::int32_t Atol(std::string_view s) { return SignedParse<std::int32_t>(s); }
std::int64_t Atoi64(std::string_view s) { return SignedParse<std::int64_t>(s); }

double Atof(std::string_view s) {
  bool neg;
  size_t start = Lead(s, neg);
  size_t i = start;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < s.size() && IsDigit(s[k])) {
      while (k < s.size() && IsDigit(s[k])) ++k;
      end = k;
    }
  }
  std::string_view num = s.substr(start, end - start);
  double v = 0.0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal exponent's sign and size.
    bool tiny = false;
    size_t epos = num.find_first_of("eE");
    std::string_view mant = num.substr(0, epos);
    long e = epos == std::string_view::npos ? 0 : SignedParse<std::int32_t>(num.substr(epos + 1));
    size_t firstNz = mant.find_first_of("123456789");
    size_t dot = mant.find('.');
    if (dot == std::string_view::npos) dot = mant.size();
    long lead = firstNz == std::string_view::npos ? 0 : (firstNz < dot ? static_cast<long>(dot - firstNz) : -static_cast<long>(firstNz - dot - 1));
    tiny = lead + e < 0;
    v = tiny ? 0.0 : HUGE_VAL;
  }
  return neg ? -v : v;
}

std::uint32_t Strtoul(std::string_view s, size_t* used, int base) {
  if (used) *used = 0;
  if (base != 0 && (base < 2 || base > 36)) return 0;
  bool neg;
  size_t i = Lead(s, neg);
  bool hexPrefix = i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
                   DigitValue(s[i + 2]) < 16;
  if (base == 0) base = hexPrefix ? 16 : (i < s.size() && s[i] == '0' ? 8 : 10);
  if (base == 16 && hexPrefix) i += 2;
  std::uint64_t v = 0;
  bool over = false;
  size_t first = i;
  for (; i < s.size(); ++i) {
    int d = DigitValue(s[i]);
    if (d >= base) break;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (v > UINT32_MAX) {
      over = true;
      v = UINT32_MAX;
    }
  }
  if (i == first) return 0;
  if (used) *used = i;
  if (over) return UINT32_MAX;
  std::uint32_t r = static_cast<std::uint32_t>(v);
  return neg ? 0u - r : r;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t p = static_cast<std::int64_t>(a) * b;
  bool neg = (p < 0) != (c < 0);
  std::uint64_t up = p < 0 ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
  std::uint64_t uc = c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
  std::uint64_t q = (up + uc / 2) / uc;
  if (q > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return -1;
  return neg ? static_cast<std::int32_t>(0 - static_cast<std::int64_t>(q)) : static_cast<std::int32_t>(q);
}
