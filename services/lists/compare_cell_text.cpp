#include "services/lists/compare_cell_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void Trim(std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsBlank(s[begin])) ++begin;
  if (begin != 0 || end != s.size()) s = s.substr(begin, end - begin);
}

// Decimal-to-integer rule: leading blanks, optional sign, digits up to the
// first other character; 0 when none. Saturates instead of overflowing.
std::int64_t LeadingInteger(const std::string& s) {
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  return static_cast<std::int64_t>(v);
}

template <class T>
int Order3(T a, T b) {
  return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

int CompareCellText(std::string& a, std::string& b, int order, int type) {
  Trim(a);
  Trim(b);
  int ascending = 0;
  switch (type) {
    case 1:
      ascending = Order3(static_cast<std::int32_t>(LeadingInteger(a)), static_cast<std::int32_t>(LeadingInteger(b)));
      break;
    case 2: {
      const std::size_t n = a.size() < b.size() ? a.size() : b.size();
      const int c = std::memcmp(a.data(), b.data(), n);
      ascending = c != 0 ? (c > 0 ? 1 : -1) : Order3(a.size(), b.size());
      break;
    }
    case 3: {
      const float x = std::strtof(a.c_str(), nullptr);
      const float y = std::strtof(b.c_str(), nullptr);
      ascending = Order3(x, y);  // NaN: neither greater nor smaller
      break;
    }
    case 4:
      ascending = Order3(static_cast<std::uint32_t>(LeadingInteger(a)), static_cast<std::uint32_t>(LeadingInteger(b)));
      break;
    case 5:
      ascending = Order3(LeadingInteger(a), LeadingInteger(b));
      break;
    default:
      return 0;
  }
  if (order == 1 || order == 3) return ascending;
  if (order == 2 || order == 4) return -ascending;
  return 0;
}
