// The prices an order-book price menu offers around a clicked price: the
// clicked price and the tick prices strictly between it and its two
// neighbouring book prices, at most five, spread evenly when there are more.
//
// Threads: any (pure).
#pragma once

// nAbove / nBelow: the tick prices strictly between p and the neighbour
// above / below (0 when there is no neighbour); tick: 0.01 or 0.001.
// Writes the prices into out, highest first, and returns their number
// (0 to 5).
int ChooseBookMenuPrices(double p, int nAbove, int nBelow, double tick, double out[5]);

// The tick prices strictly between p and neighbour (one side), from the
// neighbour's price; 0 when the neighbour shows no positive price.
int TicksBetween(double p, double neighbour, int ticksPerYuan, bool above);
