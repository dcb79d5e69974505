// The state of an up-down (spin) control without its window: the range, the
// position and the base, and the arithmetic of one arrow step.
//
// The default range is lower 100, upper 0 (Win32): the up arrow moves toward
// the upper limit, so with the default range it proposes iDelta -1 and the
// down arrow +1. A step beyond the range stops at the limit, or wraps round
// to the other limit with UDS_WRAP. The buddy text of UDS_SETBUDDYINT is the
// position in decimal with ',' every three digits unless no_thousands, or in
// hexadecimal ("0x" and four or more digits) for base 16.
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fyx::controls {

class UpDownModel {
 public:
  int Lower() const { return lower_; }
  int Upper() const { return upper_; }
  void SetRange(int lower, int upper);
  int Pos() const { return pos_; }
  // Clamped to the range; returns the previous position.
  int SetPos(int pos);
  int Base() const { return base_; }
  int SetBase(int base);  // 10 or 16; returns the previous base, 0 if refused

  // The iDelta an arrow press proposes.
  int DeltaFor(bool up) const;
  // The position pos + delta comes to (stopping at a limit, or wrapping).
  int Target(int delta, bool wrap) const;

  std::string BuddyText(bool no_thousands) const;
  // Reads a buddy text back (separators allowed); nullopt if it is no number.
  std::optional<int> ParseBuddyText(std::string_view text) const;

 private:
  int lower_ = 100;
  int upper_ = 0;
  int pos_ = 0;
  int base_ = 10;
};

std::string FormatWithThousands(long long value);

}  // namespace fyx::controls
