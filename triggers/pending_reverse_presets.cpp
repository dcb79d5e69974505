// Placeholder until the reverse orders are built.
#include "triggers/reverse_presets.h"

void AddFsYmd(ClientInfo*, WtRecord*) {}
double PriceMinusOffset(double price, int, double) { return price; }
double PricePlusOffset(double price, int, double) { return price; }
