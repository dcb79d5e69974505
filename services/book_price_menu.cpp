#include "services/book_price_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSlots = 5;
// Gap counts come from label texts; a silly price must not overflow them.
constexpr double kGapBound = 1e9;

// The entries' prices from the top, at most five, as computed.
std::vector<double> Spread(double p, int nUp, int nDown, double t) {
  std::vector<double> out;
  if (nUp + nDown <= 4) {
    // A neighbour at p's own price or past it has no tick on its side; p
    // itself is always offered.
    nUp = std::clamp(nUp, 0, kSlots - 1);
    nDown = std::clamp(nDown, 0, kSlots);
    for (int j = nUp; j >= 0; --j) out.push_back(p + j * t);
    for (int j = 1; j <= nDown; ++j) out.push_back(p - j * t);
    return out;
  }
  constexpr double kThird = 0.3333333333333333;
  const double hi = p + nUp * t;    // one tick below the higher neighbour
  const double lo = p - nDown * t;  // one tick above the lower neighbour
  if (nDown <= 0) {
    const double d = (hi - p) * kThird;
    return {hi, hi - t, p + 2 * d, p + d, p};
  }
  if (nUp <= 0) {
    const double d = (p - lo) * kThird;
    return {p, p - d, p - 2 * d, lo + t, lo};
  }
  const double du = hi - p, dd = p - lo;
  if (du <= 1.1 * t) return {hi, p, p - dd * kThird, p - 2 * dd * kThird, lo};
  if (dd <= 1.1 * t) return {hi, hi - du * kThird, hi - 2 * du * kThird, p, lo};
  return {hi, (hi + p) * 0.5, p, (p + lo) * 0.5, lo};
}

// The price as the menu shows it: what is shown is what is ordered.
double Shown(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return std::strtod(text, nullptr);
}

}  // namespace

int TicksBetween(double p, double neighbour, int ticksPerYuan, bool above) {
  if (!(neighbour > 0)) return 0;
  const double gap = above ? neighbour - p : p - neighbour;
  return static_cast<int>(std::clamp(ticksPerYuan * gap + 0.5, -kGapBound, kGapBound)) - 1;
}

int ChooseBookMenuPrices(double p, int nAbove, int nBelow, double tick, double out[5]) {
  const int decimals = tick < 0.005 ? 3 : 2;
  int n = 0;
  for (double v : Spread(p, nAbove, nBelow, tick)) {
    const double shown = Shown(v, decimals);
    if (n == kSlots) break;
    if (!(shown > 0) || (n > 0 && shown == out[n - 1])) continue;
    out[n++] = shown;
  }
  return n;
}
