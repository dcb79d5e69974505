#include "tessel/clib/clib_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WildcardCase {
  const char* text;
  const char* pattern;
  bool match;
};

TEST(ClibStringTest, MatchWildcard) {
  const WildcardCase cases[] = {
      {"ITEM", "IT*", true},     {"ITEM", "I?EM", true},    {"ITEM", "item", false},
      {"ABCBD", "A*BD", true},   {"AB", "A?C", false},      {"anything", nullptr, true},
      {"", "*", true},           {"", "", true},            {"", "?", false},
      {"ITEM", "ITEM", true},    {"ITEMS", "ITEM", false},  {"ITE", "ITEM", false},
      {"ITEM", "*", true},       {"ITEM", "**M", true},     {"ITEM", "*E*", true},
      {"ITEM", "*X*", false},    {"AAAB", "*AB", true},     {"ABAB", "*AB*AB", true}, {"ABA", "*AB*AB", false},
      {"ABXAB", "A*B*AB", true}, {"ITEM", "ITEM*", true},   {"ITEM", "?*", true},
      {"", "?*", false},         {nullptr, "*", true},      {nullptr, "A", false},
      // A '?' straight after '*': the star can still give back bytes.
      {"abxbbc", "*?bc", true},  {"bc", "*?bc", false},     {"xbc", "*?bc", true},
  };
  for (const WildcardCase& c : cases) {
    SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " ~ " + (c.pattern ? c.pattern : "(null)"));
    EXPECT_EQ(clibMatchWildcard(c.text, c.pattern), c.match ? TRUE : FALSE);
  }
}

TEST(ClibStringTest, TrimSpacesTouchesOnlyBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"  a b  ", "a b"}, {"", ""}, {"   ", ""}, {"\tx ", "\tx"}, {"x", "x"}, {" \t ", "\t"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    std::string s(in);
    EXPECT_EQ(clibTrimSpaces(s.data()), s.data());
    EXPECT_STREQ(s.c_str(), out);
  }
  EXPECT_EQ(clibTrimSpaces(nullptr), nullptr);
}

TEST(ClibStringTest, MakeUpperTouchesOnlyAsciiLetters) {
  std::string s = "ab-z{}\xE4\xB8\xAD" "09Az";
  clibMakeUpper(s.data());
  EXPECT_EQ(s, "AB-Z{}\xE4\xB8\xAD" "09AZ");
}

TEST(ClibStringTest, AtolAndAtolHex) {
  const std::pair<const char*, LONG> hex[] = {
      {" 0x1f ", 31}, {"12", 12}, {"0XG", 16}, {"0xff", 255}, {"0x", 0},
      {"  -42 ", -42}, {"0xFFFFFFFF", -1}, {"x1f", 0}, {"0x7fffffff", 0x7FFFFFFF},
  };
  for (const auto& [in, out] : hex) {
    SCOPED_TRACE(in);
    EXPECT_EQ(clibAtolHex(in), out);
  }
  EXPECT_EQ(clibAtolHex(nullptr), 0);
  EXPECT_EQ(clibAtol(nullptr), 0);
  EXPECT_EQ(clibAtol(" -17abc"), -17);
  EXPECT_EQ(clibAtol("0x1f"), 0);
}

TEST(ClibStringTest, ParseAndFormatBool) {
  const std::pair<const char*, BOOL> cases[] = {
      {"YES", TRUE}, {"yes", TRUE}, {"True", TRUE}, {"1", TRUE},  {"NO", FALSE},
      {"0", FALSE},  {"", FALSE},   {" YES", FALSE}, {"2", FALSE}, {"YESS", FALSE},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(clibParseBool(in), out);
  }
  EXPECT_EQ(clibParseBool(nullptr), FALSE);

  char buffer[8];
  EXPECT_STREQ(clibFormatBool(5, buffer, sizeof buffer), "YES");
  EXPECT_STREQ(clibFormatBool(FALSE, buffer, sizeof buffer), "NO");
  EXPECT_STREQ(clibFormatBool(TRUE, buffer, 3), "YE");
}

TEST(ClibStringTest, GetField) {
  struct Case {
    const char* text;
    int n;
    int size;
    const char* field;
  } cases[] = {
      {"a,b,,d", 1, 16, "a"}, {"a,b,,d", 2, 16, "b"}, {"a,b,,d", 3, 16, ""}, {"a,b,,d", 4, 16, "d"},
      {"a,b,,d", 5, 16, ""},  {"a,b,,d", 0, 16, ""},  {"", 1, 16, ""},       {",", 2, 16, ""},
      {"abcdef,g", 1, 4, "abc"},
      // A cut never leaves half a character: 中 is three bytes.
      {"a\xE4\xB8\xAD,x", 1, 3, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
    char buffer[16] = "garbage";
    EXPECT_EQ(clibGetField(c.text, buffer, c.size, c.n, ','), buffer);
    EXPECT_STREQ(buffer, c.field);
  }
  char buffer[4] = "xyz";
  EXPECT_STREQ(clibGetField(nullptr, buffer, sizeof buffer, 1, ','), "");
  EXPECT_STREQ(clibGetField("1|2", buffer, sizeof buffer, 2, '|'), "2");
}

}  // namespace
