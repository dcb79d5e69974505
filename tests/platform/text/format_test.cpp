#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string>* g_seen = nullptr;
void Collect(std::string_view, std::string_view problem) {
  if (g_seen) g_seen->emplace_back(problem);
}

// Fails the test on any problem unless the test expects them.
class FormatTest : public testing::Test {
 protected:
  void SetUp() override {
    g_seen = &problems_;
    prev_ = SetFormatProblemHook(&Collect);
  }
  void TearDown() override {
    SetFormatProblemHook(prev_);
    g_seen = nullptr;
    if (!expectProblems_) {
      EXPECT_TRUE(problems_.empty()) << problems_.front();
    }
  }
  std::vector<std::string> problems_;
  bool expectProblems_ = false;
  FormatProblemHook prev_ = nullptr;
};

TEST_F(FormatTest, FixedPointRounding) {
  struct Case {
    const char* fmt;
    double v;
    const char* expect;
  } cases[] = {
      {"%.0f", 0.5, "1"},
      {"%.0f", 1.5, "2"},
      {"%.0f", 2.5, "3"},
      {"%.0f", -2.5, "-3"},
      {"%.0f", 0.49999999999999994, "0"},
      {"%.2f", 1.125, "1.13"},
      {"%.2f", -1.125, "-1.13"},
      {"%.2f", 1.375, "1.38"},
      {"%.1f", 0.25, "0.3"},
      {"%.1f", 0.35, "0.3"},      // binary 0.349999999999999977...: 17 digits read 0.34999999999999998
      {"%.2f", 1.115, "1.12"},    // just below a tie: the 17-digit form decides (glibc gives 1.11)
      {"%.2f", 2.675, "2.67"},    // 17 digits read 2.6749999999999998
      {"%.3f", 1.0005, "1.000"},   // 17 digits read 1.0004999999999999
      {"%.2f", 1.114999, "1.11"},
      {"%.5f", 12.345675, "12.34568"},
      {"%.2f", 9.995, "9.99"},     // 17 digits read 9.9949999999999992
      {"%.2f", 0.995, "1.00"},     // 17 digits read 0.99500000000000000; carries
      {"%.2f", 99.999, "100.00"},
      {"%.3f", 0.0004, "0.000"},
      {"%.3f", 0.0005, "0.001"},
      {"%.2f", -0.001, "-0.00"},
      {"%.2f", 0.0, "0.00"},
      {"%f", 3.14159265358979, "3.141593"},
      {"%f", 1e-7, "0.000000"},
      {"%.0f", 123456789012345678.0, "123456789012345680"},  // past 17 digits: zeros
      {"%.0f", std::pow(2.0, 80), "1208925819614629200000000"},
      {"%.2f", 12.3, "12.30"},
      {"%.3f", 11115 / 1000.0, "11.115"},
      {"%.2f", 11115 / 1000.0, "11.12"},
      {"%08.2f", -3.14159, "-0003.14"},
      {"%8.3f", 2.5, "   2.500"},
      {"%-8.1f|", 2.25, "2.3     |"},
      {"%+.1f", 2.0, "+2.0"},
      {"%f", std::numeric_limits<double>::infinity(), "inf"},
      {"%f", -std::numeric_limits<double>::infinity(), "-inf"},
      {"%.2f", std::nan(""), "nan"},
      {"%.1f", 1e300, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fmt) + " " + std::to_string(c.v));
    std::string r = Format(c.fmt, c.v);
    if (c.expect) EXPECT_EQ(r, c.expect);
    else EXPECT_EQ(r.size(), 303u);  // 301 integer digits, '.', one decimal
  }
}

TEST_F(FormatTest, Integers) {
  EXPECT_EQ(Format("%d|%i|%u", -5, 7, 8u), "-5|7|8");
  EXPECT_EQ(Format("%ld %lu", static_cast<std::int32_t>(-1), static_cast<std::int32_t>(-1)), "-1 4294967295");
  EXPECT_EQ(Format("%u", -1), "4294967295");
  EXPECT_EQ(Format("%d", 4294967295u), "-1");
  EXPECT_EQ(Format("%d", INT32_MIN), "-2147483648");
  EXPECT_EQ(Format("%I64d", INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Format("%I64d|%lld", static_cast<std::int64_t>(12345678901234), -3), "12345678901234|-3");
  EXPECT_EQ(Format("%I64u", UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(Format("%08x", 0xBEEFu), "0000beef");
  EXPECT_EQ(Format("%x %X %#x", 255, 255, 255), "ff FF 0xff");
  EXPECT_EQ(Format("%x", -1), "ffffffff");
  EXPECT_EQ(Format("%02d:%03d:%04d", 5, 7, 12345), "05:007:12345");
  EXPECT_EQ(Format("%03d", -5), "-05");
  EXPECT_EQ(Format("%5d|%-5d|%+d|% d", 42, 42, 42, 42), "   42|42   |+42| 42");
  EXPECT_EQ(Format("%.3d", 7), "007");
  EXPECT_EQ(Format("%d", static_cast<size_t>(12)), "12");  // a 64-bit value that fits
  EXPECT_EQ(Format("%d", true), "1");
  EXPECT_EQ(Format("%d", 'A'), "65");
  enum Colour { kRed = 3 };
  EXPECT_EQ(Format("%d", kRed), "3");
}

TEST_F(FormatTest, StringsAndLiterals) {
  std::string s = "中文";
  EXPECT_EQ(Format("[%s][%s][%s]", "a", s, std::string_view("bc")), "[a][中文][bc]");
  EXPECT_EQ(Format("%6s|%-6s|", s, "ab"), "  中文|ab    |");  // widths count 936 bytes
  EXPECT_EQ(Format("%.3s", s), "中");                        // never splits a character
  const char* none = nullptr;
  EXPECT_EQ(Format("%s", none), "(null)");
  EXPECT_EQ(Format("100%% done"), "100% done");
  EXPECT_EQ(Format(""), "");
  char buf[8] = "buf";
  EXPECT_EQ(Format("%s", buf), "buf");
}

// Pointers are refused at compile time; texts are not pointers here.
static_assert(!std::is_constructible_v<FormatArg, int*>);
static_assert(!std::is_constructible_v<FormatArg, const void*>);
static_assert(!std::is_constructible_v<FormatArg, std::nullptr_t>);
static_assert(std::is_constructible_v<FormatArg, const char*>);
static_assert(std::is_constructible_v<FormatArg, char*>);

TEST_F(FormatTest, TwoStageFormats) {
  std::string f = Format("%%.%df", 2);
  EXPECT_EQ(f, "%.2f");
  EXPECT_EQ(Format(f, 1.125), "1.13");
  std::string g = Format("%%s%%.%df%%s%%.%df", 3, 0);
  EXPECT_EQ(g, "%s%.3f%s%.0f");
  EXPECT_EQ(Format(g, "价格", 10.5, " 数量", 100.0), "价格10.500 数量100");
  EXPECT_EQ(Format(Format("%%s\r\n委托价格: %%.%df元", 3), "买入", 9.8765), "买入\r\n委托价格: 9.877元");
}

TEST_F(FormatTest, ProblemsRenderMarkersAndAreReported) {
  expectProblems_ = true;
  struct Case {
    std::string got;
    const char* expect;
  } cases[] = {
      {Format("%d", "text"), "<bad %d>"},
      {Format("%s", 5), "<bad %s>"},
      {Format("%.2f", 5), "<bad %.2f>"},
      {Format("%d", 2.5), "<bad %d>"},
      {Format("%d", static_cast<std::int64_t>(1) << 40), "<bad %d>"},
      {Format("%u", -static_cast<std::int64_t>(1) << 40), "<bad %u>"},
      {Format("a%db%sc", 1), "a1b<missing %s>c"},
      {Format("%c%p%e%g%n", 1), "<bad %c><bad %p><bad %e><bad %g><bad %n>"},
      {Format("%*d", 3, 4), "<bad %*>d"},
      {Format("%I64s", "x"), "<bad %I64s>"},
      {Format("tail %"), "tail <bad %>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expect);
  // Every case reported (the '%*d' case also reports its two surplus arguments;
  // the first case counts once).
  EXPECT_GE(problems_.size(), std::size(cases) + 4);
  size_t before = problems_.size();
  std::uint64_t count = FormatProblemCount();
  EXPECT_EQ(Format("%d", 1, 2), "1");  // surplus: reported, nothing rendered
  EXPECT_EQ(problems_.size(), before + 1);
  EXPECT_EQ(FormatProblemCount(), count + 1);
}

TEST_F(FormatTest, Time) {
  SYSTEMTIME t;
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 7;
  t.wHour = 9;
  t.wMinute = 5;
  t.wSecond = 0;
  EXPECT_EQ(FormatTime("%Y%m%d", t), "20260307");
  EXPECT_EQ(FormatTime("打印日期:%Y-%m-%d %H:%M:%S %y 100%%", t), "打印日期:2026-03-07 09:05:00 26 100%");
  expectProblems_ = true;
  EXPECT_EQ(FormatTime("%Y %Q", t), "2026 <bad %Q>");
  EXPECT_EQ(problems_.size(), 1u);
}

}  // namespace
