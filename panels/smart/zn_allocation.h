// How the smart-trading panel spreads one typed total over the accounts of
// its group: each account's share of the total is its cap's share of the
// sum of the caps, rounded down to the trading unit; what rounding left over
// goes, in the group's order, to the accounts that still have room.
//
// Never more than asked: the shares add up to at most the total. A total
// above the sum of the caps is shared in proportion (each share then lies
// above its cap); the remainder pass gives nothing to an account at or above
// its cap, so the excess is not piled onto the first account.
//
// Plain functions; any thread.
#pragma once

#include <vector>

namespace zn_alloc {

// Buy side: shares of total for caps, in unit lots (10 or 100). Empty when
// the caps add up to 0 (the caller keeps the earlier shares then).
std::vector<long long> SpreadBuy(const std::vector<long long>& caps, long long total, long long unit);

// Sell side: as the buy side, except that in the remainder pass an account
// whose whole cap is below 100 shares (an odd lot) gets it unrounded.
std::vector<long long> SpreadSell(const std::vector<long long>& caps, long long total, long long unit);

}  // namespace zn_alloc
