// The one reader of a price in a host or another add-in's quote answer: a
// text that is no number is 0, and nothing outside a float's range (or not
// finite) is stored, so a book label never shows "inf".
#pragma once

#include <string_view>

float ToPrice(double v);
float QuotePrice(std::string_view text);
