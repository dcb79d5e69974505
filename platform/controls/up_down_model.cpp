#include "platform/controls/up_down_model.h"

#include <algorithm>
#include <cstdio>

namespace fyx::controls {

void UpDownModel::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  pos_ = std::clamp(pos_, std::min(lower_, upper_), std::max(lower_, upper_));
}

int UpDownModel::SetPos(int pos) {
  int previous = pos_;
  pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
  return previous;
}

int UpDownModel::SetBase(int base) {
  if (base != 10 && base != 16) return 0;
  int previous = base_;
  base_ = base;
  return previous;
}

int UpDownModel::DeltaFor(bool up) const {
  bool increasing = upper_ >= lower_;
  return up == increasing ? 1 : -1;
}

int UpDownModel::Target(int delta, bool wrap) const {
  const long long lo = std::min(lower_, upper_), hi = std::max(lower_, upper_);
  long long next = static_cast<long long>(pos_) + delta;
  if (next > hi) return static_cast<int>(wrap ? lo : hi);
  if (next < lo) return static_cast<int>(wrap ? hi : lo);
  return static_cast<int>(next);
}

std::string FormatWithThousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string UpDownModel::BuddyText(bool no_thousands) const {
  if (base_ == 16) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(pos_));
    return buf;
  }
  return no_thousands ? std::to_string(pos_) : FormatWithThousands(pos_);
}

std::optional<int> UpDownModel::ParseBuddyText(std::string_view text) const {
  std::string s;
  for (char c : text)
    if (c != ',' && c != ' ') s += c;
  if (s.empty()) return std::nullopt;
  int radix = base_;
  size_t i = 0;
  bool negative = false;
  if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
  if (radix == 16 && s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
  if (i >= s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    int d;
    char c = s[i];
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * radix + d;
    if (v > 0x7FFFFFFFLL) return std::nullopt;
  }
  return static_cast<int>(negative ? -v : v);
}

}  // namespace fyx::controls
