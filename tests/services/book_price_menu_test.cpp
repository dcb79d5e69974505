// The prices of the order book's price menu around a clicked price.
#include "services/book_price_menu.h"

#include <cstdio>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Prices(double p, double above, double below, int ticks) {
  const int nA = TicksBetween(p, above, ticks, true);
  const int nB = TicksBetween(p, below, ticks, false);
  double out[5] = {};
  const int n = ChooseBookMenuPrices(p, nA, nB, 1.0 / ticks, out);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ticks == 100 ? "%.2f" : "%.3f", out[i]);
    texts.push_back(buf);
  }
  return texts;
}

TEST(BookPriceMenu, OffersThePriceAndTheTicksBetweenItsNeighboursSpreadToFive) {
  struct Case {
    double p, above, below;
    int ticks;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {10.00, 10.03, 9.99, 100, {"10.02", "10.01", "10.00"}},
      {10.00, 10.01, 9.99, 100, {"10.00"}},  // a tight book
      {10.00, 10.10, 9.99, 100, {"10.09", "10.08", "10.06", "10.03", "10.00"}},
      {10.00, 10.10, 9.90, 100, {"10.09", "10.04", "10.00", "9.96", "9.91"}},  // midpoints as computed
      {10.00, 0.0, 9.90, 100, {"10.00", "9.97", "9.94", "9.92", "9.91"}},     // no neighbour above
      {1.000, 1.003, 0.999, 1000, {"1.002", "1.001", "1.000"}},
      // A neighbour at the clicked price: the clicked price stays, at the
      // top and bottom levels too (no neighbour beyond).
      {10.00, 10.00, 9.97, 100, {"10.00", "9.99", "9.98"}},
      {10.00, 10.00, 9.99, 100, {"10.00"}},
      {10.00, 10.00, 0.0, 100, {"10.00"}},
      {10.00, 0.0, 10.00, 100, {"10.00"}},
      {10.00, 10.03, 10.00, 100, {"10.02", "10.01", "10.00"}},
      {10.00, 9.98, 9.97, 100, {"10.00", "9.99", "9.98"}},  // a crossed neighbour above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    SCOPED_TRACE(c.above);
    EXPECT_EQ(Prices(c.p, c.above, c.below, c.ticks), c.want);
  }
}

TEST(BookPriceMenu, NeighboursOnTheWrongSideLeaveTheClickedPrice) {
  double out[5] = {};
  ASSERT_EQ(ChooseBookMenuPrices(10.0, -1, -1, 0.01, out), 1);
  EXPECT_DOUBLE_EQ(out[0], 10.0);
  ASSERT_EQ(ChooseBookMenuPrices(10.0, -3, 12, 0.01, out), 5);
  EXPECT_DOUBLE_EQ(out[0], 10.0);
  EXPECT_EQ(TicksBetween(10.0, 0.0, 100, true), 0) << "no price shown: no gap";
}

}  // namespace
