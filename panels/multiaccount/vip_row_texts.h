// Texts and colours shared by the panel's order and fill rows.
#pragma once

#include <cmath>
#include <string>

#include "host/request_fields.h"
#include "platform/base/types.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/text_helpers.h"

namespace vip {

inline constexpr COLORREF kRowRed = 0x0000FF, kRowBlue = 0xFF0000, kRowNavy = 0x800000, kRowBlack = 0;
inline constexpr COLORREF kRowBack = RGB(250, 250, 250);

// The text colour of a row by its buy/sell kind.
inline COLORREF KindColour(int kind) {
  switch (kind) {
    case 0: case 6: return kRowRed;
    case 1: case 7: return kRowBlue;
    case 3: case 4: case 5: return kRowNavy;
    default: return kRowBlack;
  }
}

// The host's text of a buy/sell kind (field 130); its number otherwise.
inline std::string SideText(int side) {
  return GetFieldValueText(host::field::kDirection, IntToString(side).c_str());
}

inline std::string CountText(long long n) { return n > 0 ? Format("%ld", n) : std::string(); }

// An order's price decimals: 3 when its price has a third decimal digit.
inline int OrderDecimals(double price) { return std::llround(std::fabs(price) * 1000.0) % 10 != 0 ? 3 : 2; }

}  // namespace vip
