// The prices an order-book price menu offers around a clicked price: the
// clicked price and the tick prices strictly between it and its two
// neighbouring book prices, at most five, spread evenly when there are more.
// The one chooser of every panel's book menu.
//
// Threads: any (pure).
#pragma once

// nAbove / nBelow: the tick prices strictly between p and the neighbour
// above / below (0 when there is no neighbour); tick: 0.01 or 0.001.
// Writes the prices into out, highest first, each rounded to the tick's
// decimals as the menu shows it and offered once, and returns their number
// (1 to 5; 0 only when p itself is not a positive price). A neighbour at
// p's price or on the wrong side of it (a stale or crossed book) gives a
// negative count: no tick on that side, p and the other side stay.
int ChooseBookMenuPrices(double p, int nAbove, int nBelow, double tick, double out[5]);

// The tick prices strictly between p and neighbour (one side), from the
// neighbour's price; 0 when the neighbour shows no positive price. Bounded,
// so that an absurd price cannot overflow the count.
int TicksBetween(double p, double neighbour, int ticksPerYuan, bool above);
