// Spreading one typed total over the group's accounts: the shares follow
// the caps, round down to the trading unit, give the remainder to accounts
// with room, and never add up to more than the total.
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "panels/smart/zn_allocation.h"

namespace {

struct Case {
  const char* what;
  bool sell;
  std::vector<long long> caps;
  long long total, unit;
  std::vector<long long> want;
};

TEST(Allocation, SharesFollowTheCapsAndNeverExceedTheTotal) {
  const Case cases[] = {
      {"caps 3000 and 10000, 9000 asked: 2000 + 100 remainder, 6900", false, {3000, 10000}, 9000, 100,
       {2100, 6900}},
      {"a total above the caps is shared in proportion", false, {100, 300}, 800, 100, {200, 600}},
      {"the excess above the caps is not piled onto the first account", false, {150, 300}, 800, 100,
       {200, 500}},
      {"all caps 0: no shares (earlier ones kept)", false, {0, 0}, 500, 100, {}},
      {"an odd lot below 100 is sold whole in the remainder pass", true, {60, 1000}, 500, 100, {60, 400}},
      {"lots of 10", false, {55, 55}, 100, 10, {50, 50}},
      {"nothing asked", false, {100, 100}, 0, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<long long> got =
        c.sell ? zn_alloc::SpreadSell(c.caps, c.total, c.unit) : zn_alloc::SpreadBuy(c.caps, c.total, c.unit);
    EXPECT_EQ(got, c.want);
    EXPECT_LE(std::accumulate(got.begin(), got.end(), 0LL), c.total);
  }
}

TEST(Allocation, HugeCapsDoNotOverflow) {
  const std::vector<long long> caps = {4'000'000'000LL, 4'000'000'000LL};
  const std::vector<long long> got = zn_alloc::SpreadBuy(caps, 3'000'000'000LL, 100);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0] + got[1], 3'000'000'000LL);
}

}  // namespace
