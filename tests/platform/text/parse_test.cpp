#include "platform/text/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Parse, IntegersFollowTheCRuntime) {
  struct Case {
    const char* text;
    std::int64_t i32;  // Atoi and Atol
    std::int64_t i64;
  } cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"42", 42, 42},
      {"  \t\n-17xyz", -17, -17},
      {"+8", 8, 8},
      {"- 8", 0, 0},
      {"++8", 0, 0},
      {"12.9", 12, 12},
      {"007", 7, 7},
      {"0x1A", 0, 0},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", 2147483647, 2147483648},
      {"-2147483648", -2147483648LL, -2147483648LL},
      {"-2147483649", -2147483648LL, -2147483649LL},
      {"99999999999999999999", 2147483647, INT64_MAX},
      {"-9223372036854775808", -2147483648LL, INT64_MIN},
      {"-99999999999999999999", -2147483648LL, INT64_MIN},
      {"\xE4\xB8\xAD" "5", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Atoi(c.text), c.i32);
    EXPECT_EQ(Atol(c.text), c.i32);
    EXPECT_EQ(Atoi64(c.text), c.i64);
  }
  EXPECT_EQ(Atoi(std::string_view("12345", 3)), 123);  // bounded by the view, not a NUL
}

TEST(Parse, Atof) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"x", 0},          {".", 0},          {"-.5", -0.5},     {" 12.50元", 12.5},
      {"1e3", 1000},    {"1e", 1},         {"1e+", 1},        {"2.5E-1x", 0.25}, {"1,5", 1},
      {"0x10", 0},      {"inf", 0},        {"nan", 0},        {"+3.", 3},        {"1e-400", 0},
      {"007.25", 7.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Atof(c.text), c.value);
  }
  EXPECT_EQ(Atof("1e400"), HUGE_VAL);
  EXPECT_EQ(Atof("-1e400"), -HUGE_VAL);
  EXPECT_EQ(Atof("0.1"), 0.1);
}

TEST(Parse, Strtoul) {
  struct Case {
    const char* text;
    int base;
    std::uint32_t value;
    size_t used;
  } cases[] = {
      {"123abc", 10, 123, 3},      {"  42", 10, 42, 4},        {"x", 10, 0, 0},
      {"4294967295", 10, 4294967295u, 10},                     {"4294967296", 10, 4294967295u, 10},
      {"-1", 10, 4294967295u, 2},  {"ff", 16, 255, 2},         {"0xFFg", 16, 255, 4},
      {"0x", 16, 0, 1},            {"0x1f", 0, 31, 4},         {"017", 0, 15, 3},
      {"19", 0, 19, 2},            {"z", 36, 35, 1},           {"5", 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " base " + std::to_string(c.base));
    size_t used = 99;
    EXPECT_EQ(Strtoul(c.text, &used, c.base), c.value);
    EXPECT_EQ(used, c.used);
  }
  EXPECT_EQ(Strtoul("77"), 77u);
}

TEST(Parse, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int a, b, c, r;
  } cases[] = {
      {10, 3, 4, 8},    // 7.5
      {-10, 3, 4, -8},  // -7.5
      {10, -3, -4, 8},
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {9, 96, 72, 12},
      {7, 5, 0, -1},
      {2147483647, 2, 2, 2147483647},      // the product needs 64 bits
      {2147483647, 2, 1, -1},              // result outside int32
      {-2147483647 - 1, 1, 1, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "*" + std::to_string(c.b) + "/" + std::to_string(c.c));
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r);
  }
}

}  // namespace
