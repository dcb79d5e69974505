// The digit substitution of the masked user id. The expected texts are
// fixed: the preset-order file keys are built from them, so a changed table
// makes every stored file unreadable.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/account_setup.h"

namespace {

std::string Masked(std::string text, int n) {
  text.resize(std::max<size_t>(text.size(), static_cast<size_t>(n)), '\0');
  MaskDigits(text.data(), n);
  return text;
}

TEST(MaskDigits, SubstitutesThroughTheFixedTable) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"0123456789", "7025316792"},
      {"1234567890123456789", "0253167927025316792"},
      // Letters and other bytes from '0' up fold into the table too.
      {"Aa:z~", "82801"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string buf = c.in;
    MaskDigits(buf.data(), static_cast<int>(buf.size()));
    EXPECT_EQ(buf, c.out);
  }
}

TEST(MaskDigits, StopsAtTheFirstByteBelowZeroDigit) {
  const struct {
    std::string in;
    int n;
    std::string out;
  } cases[] = {
      {"12/34", 5, "02/34"},
      {"12 34", 5, "02 34"},
      {std::string("12\0" "99", 5), 5, std::string("02\0" "99", 5)},  // the terminator ends the pass
      {"12\xB2\xE2" "99", 6, "02\xB2\xE2" "99"},                         // so does a byte of 0x80 or above
      {"123456", 3, "025456"},                                           // and the length
      {"123", 0, "123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Masked(c.in, c.n), c.out);
  }
}

}  // namespace
