#include "services/lists/compare_cell_text.h"

#include <cstdlib>
#include <cstring>

#include "services/text_helpers.h"

namespace {

template <class T>
int Order3(T a, T b) {
  return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

int CellSortSign(int order) {
  if (order == 1 || order == 3) return 1;
  if (order == 2 || order == 4) return -1;
  return 0;
}

void CellSortKeys::Reserve(std::size_t n) {
  switch (kind_) {
    case 1:
    case 4:
    case 5:
      numbers_.reserve(n);
      break;
    case 2:
      texts_.reserve(n);
      break;
    case 3:
      reals_.reserve(n);
      break;
    default:
      break;
  }
}

void CellSortKeys::Add(std::string trimmed) {
  ++size_;
  switch (kind_) {
    case 1:
    case 4:
    case 5:
      // Leading blanks, optional sign, digits up to the first other
      // character; 0 when none; saturated at the 64-bit limits.
      numbers_.push_back(std::strtoll(trimmed.c_str(), nullptr, 10));
      break;
    case 2:
      texts_.push_back(std::move(trimmed));
      break;
    case 3:
      reals_.push_back(std::strtof(trimmed.c_str(), nullptr));
      break;
    default:
      break;
  }
}

int CellSortKeys::Ascending(std::size_t a, std::size_t b) const {
  switch (kind_) {
    case 1:
    case 5:
      return Order3(numbers_[a], numbers_[b]);
    case 2: {
      const std::string& x = texts_[a];
      const std::string& y = texts_[b];
      const std::size_t n = x.size() < y.size() ? x.size() : y.size();
      const int c = std::memcmp(x.data(), y.data(), n);
      return c != 0 ? (c > 0 ? 1 : -1) : Order3(x.size(), y.size());
    }
    case 3:
      return Order3(reals_[a], reals_[b]);  // NaN: neither greater nor smaller
    case 4:
      // Read as unsigned: the negatives come after all others, in their own order.
      return Order3(static_cast<std::uint64_t>(numbers_[a]), static_cast<std::uint64_t>(numbers_[b]));
    default:
      return 0;
  }
}

int CompareCellText(std::string& a, std::string& b, int order, int type) {
  TrimString(a);
  TrimString(b);
  const int sign = CellSortSign(order);
  if (sign == 0) return 0;
  CellSortKeys keys(type);
  keys.Add(a);
  keys.Add(b);
  return sign * keys.Ascending(0, 1);
}
