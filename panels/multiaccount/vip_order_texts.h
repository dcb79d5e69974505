// Price texts of a cached order's row: two decimals when the order's
// indicator says 2, else three.
#pragma once

#include <string>

#include "accounts/order_copies.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/format.h"

namespace vip {

inline std::string OrderPriceText(const WtCopy& o, double price) {
  // The order's own indicator decides; the price's digits do not.
  return Format(o.xsflag == 2 ? "%.2f" : "%.3f", price);
}

// The quantity-weighted mean of the fills, else the answered average, else "".
inline std::string AverageFillText(const WtCopy& o) {
  long long quantity = 0;
  double amount = 0.0;
  for (const CjData& c : o.fills) {
    if (c.cjsl <= 0) continue;
    quantity += c.cjsl;
    amount += c.cjsl * c.cjjg;
  }
  if (quantity > 0) return OrderPriceText(o, amount / static_cast<double>(quantity));
  return o.cjjg != 0.0 ? OrderPriceText(o, o.cjjg) : std::string();
}

}  // namespace vip
