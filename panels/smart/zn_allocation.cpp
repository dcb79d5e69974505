#include "panels/smart/zn_allocation.h"

#include <algorithm>

namespace zn_alloc {

namespace {

long long RoundDown(long long q, long long unit) { return unit > 0 ? q / unit * unit : q; }

// cap * total / sum without overflow.
long long Share(long long cap, long long total, long long sum) {
  return static_cast<long long>(static_cast<__int128>(cap) * total / sum);
}

std::vector<long long> Spread(const std::vector<long long>& caps, long long total, long long unit, bool sell) {
  long long sum = 0;
  for (long long c : caps) sum += std::max(c, 0LL);
  if (sum <= 0 || total <= 0) return sum <= 0 ? std::vector<long long>{} : std::vector<long long>(caps.size(), 0);
  std::vector<long long> out(caps.size(), 0);
  long long given = 0;
  for (size_t i = 0; i < caps.size(); ++i) {
    out[i] = RoundDown(Share(std::max(caps[i], 0LL), total, sum), unit);
    given += out[i];
  }
  long long rest = total - given;
  for (size_t i = 0; i < caps.size() && rest > 0; ++i) {
    const long long room = std::min(std::max(caps[i] - out[i], 0LL), rest);
    if (room <= 0) continue;
    const long long add = (sell && room < 100 && room == caps[i]) ? room : RoundDown(room, unit);
    out[i] += add;
    rest -= add;
  }
  return out;
}

}  // namespace

std::vector<long long> SpreadBuy(const std::vector<long long>& caps, long long total, long long unit) {
  return Spread(caps, total, unit, false);
}

std::vector<long long> SpreadSell(const std::vector<long long>& caps, long long total, long long unit) {
  return Spread(caps, total, unit, true);
}

}  // namespace zn_alloc
