#include "services/quote_price.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/text/parse.h"

float ToPrice(double v) {
  if (!std::isfinite(v)) return 0.0f;
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

float QuotePrice(std::string_view text) { return ToPrice(Atof(text)); }
