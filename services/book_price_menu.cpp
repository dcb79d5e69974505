#include "services/book_price_menu.h"

#include <initializer_list>

int TicksBetween(double p, double neighbour, int ticksPerYuan, bool above) {
  if (!(neighbour > 0)) return 0;
  const double gap = above ? neighbour - p : p - neighbour;
  return static_cast<int>(ticksPerYuan * gap + 0.5) - 1;
}

int ChooseBookMenuPrices(double p, int nAbove, int nBelow, double tick, double out[5]) {
  int n = 0;
  auto put = [&](double v) {
    if (n < 5) out[n++] = v;
  };
  if (nAbove + nBelow <= 4) {
    for (int k = nAbove; k >= -nBelow; --k) put(p + k * tick);
    return n;
  }
  const double pa = p + nAbove * tick, pb = p - nBelow * tick;
  const bool wideAbove = pa - p > 1.1 * tick, wideBelow = p - pb > 1.1 * tick;
  if (nBelow == 0) {
    const double d = (pa - p) / 3;
    for (double v : {pa, pa - tick, p + 2 * d, p + d, p}) put(v);
  } else if (nAbove == 0) {
    const double d = (p - pb) / 3;
    for (double v : {p, p - d, p - 2 * d, pb + tick, pb}) put(v);
  } else if (wideAbove && wideBelow) {
    for (double v : {pa, (p + pa) / 2, p, (p + pb) / 2, pb}) put(v);
  } else if (wideAbove) {
    const double d = (pa - p) / 3;
    for (double v : {pa, pa - d, pa - 2 * d, p, pb}) put(v);
  } else {
    const double d = (p - pb) / 3;
    for (double v : {pa, p, p - d, p - 2 * d, pb}) put(v);
  }
  return n;
}
