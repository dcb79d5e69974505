// What the warrant panel's quantity sizing shares between the maximum
// quantities beside the entries and the quick orders: whole lots, the most
// one batch carries, and the account's funds as the panel reads them.
//
// Counts are 64-bit: a small price over large funds gives more shares than
// 32 bits hold, and a wrapped count would be a wrong order.
#pragma once

#include <cmath>
#include <limits>

#include "module/client_info.h"
#include "platform/kernel/sync.h"

namespace qz_sizing {

inline constexpr long long kLot = 100;
// The most one batch carries: the quantity edits hold nine digits and the
// order request takes a 32-bit quantity.
inline constexpr long long kMaxBatchQuantity = 999999900;

// Whole shares of amount / price, the fraction dropped; 0 when either is not
// positive, never beyond what a 64-bit count holds.
//
// Worked in thousandths of a yuan (the last decimal of any price the panel
// orders at), so that exact cases come out exact: 700.00 at 0.070 buys
// 10,000, where the quotient in doubles is 9999.999... A price with more
// decimals than that is divided as it is.
inline long long SharesFor(double amount, double price) {
  if (!(amount > 0.0) || !(price > 0.0)) return 0;
  constexpr double kUnitsPerYuan = 1000.0;
  const double priceUnits = std::round(price * kUnitsPerYuan);
  const double q = priceUnits >= 1.0 && std::fabs(priceUnits - price * kUnitsPerYuan) < 1e-6
                       // The amount's own rounding error (far below a unit) is forgiven.
                       ? std::floor((std::floor(amount * kUnitsPerYuan + 1e-6)) / priceUnits)
                       : std::floor(amount / price);
  if (!std::isfinite(q) || q >= 9.0e18) return std::numeric_limits<long long>::max();
  return static_cast<long long>(q);
}

// The funds of currency 0 from the account's funds summary, read under its
// lock: the available funds (what a buy may spend; host field 300, the
// balance less what open orders hold) and the balance (field 301). Both 0
// without an account.
struct Funds {
  double available = 0.0;
  double balance = 0.0;
};

inline Funds ReadFunds(ClientInfo* rec) {
  Funds out;
  if (rec == nullptr || rec->pFundsLock2 == nullptr) return out;
  ScopedLock lock(*rec->pFundsLock2);
  out.available = rec->Zj2.available[0];
  out.balance = rec->Zj2.balance[0];
  return out;
}

}  // namespace qz_sizing
