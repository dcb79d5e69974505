#include "platform/text/cp936.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

TEST(Cp936, ConvertsBothWays) {
  struct Case {
    const char* utf8;
    std::string cp936;
  } cases[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"中文", Bytes({0xD6, 0xD0, 0xCE, 0xC4})},
      {"A中b", Bytes({'A', 0xD6, 0xD0, 'b'})},
      {"€", Bytes({0x80})},
      {"·é", Bytes({0xA1, 0xA4, 0xA8, 0xA6})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ToCp936(c.utf8), c.cp936);
    EXPECT_EQ(FromCp936(c.cp936), c.utf8);
    EXPECT_EQ(Len936(c.utf8), c.cp936.size());
  }
}

TEST(Cp936, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp936;
  } cases[] = {
      {"ก", "?"},                                   // Thai: not in the code page
      {"a😀b", "a?b"},                              // beyond the BMP
      {Bytes({0x80, 'x'}), "?x"},                   // stray continuation
      {Bytes({0xE4, 0xB8}), "??"},                  // truncated at the end
      {Bytes({0xE4, 'A'}), "?A"},                   // truncated by ASCII
      {Bytes({0xC0, 0xAF}), "??"},                  // overlong '/'
      {Bytes({0xED, 0xA0, 0x80}), "???"},           // surrogate
      {Bytes({0xFF, 0xFE}), "??"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(ToCp936(c.utf8), c.cp936);
    EXPECT_EQ(Len936(c.utf8), c.cp936.size());
  }
}

TEST(Cp936, InvalidBytesDecodeToReplacement) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {Bytes({0xD6}), fffd},                          // lead byte at the end
      {Bytes({0xD6, 'A'}), "\xE8\xAB\xA5"},           // 'A' is a valid trail: D641 is one character
      {Bytes({0xD6, 0x30}), fffd + "0"},              // not a trail: re-read as ASCII
      {Bytes({0xD6, 0x7F}), fffd + "\x7F"},
      {Bytes({0xFF, 'x'}), fffd + "x"},
      {Bytes({0xAA, 0xA1}), fffd},                    // unassigned pair: one replacement
      {Bytes({0xD6, 0xD0, 0x81}), "中" + fffd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(FromCp936(c.bytes), c.utf8);
  }
}

TEST(Cp936, AnyBytesSurviveBothDirections) {
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    std::string s(rng() % 24, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    std::string u = FromCp936(s);
    std::string b = ToCp936(u);
    EXPECT_EQ(ToCp936(FromCp936(b)), b);  // one pass reaches a fixed point
    EXPECT_EQ(Len936(u), b.size());
    EXPECT_EQ(Len936(s), ToCp936(s).size());
    std::string cut = Cut936(s, n % 10);
    EXPECT_LE(Len936(cut), static_cast<size_t>(n % 10));
  }
}

TEST(Cp936, CutNeverSplitsACharacter) {
  struct Case {
    const char* text;
    size_t max;
    const char* expect;
  } cases[] = {
      {"中文字", 0, ""},     {"中文字", 1, ""},       {"中文字", 2, "中"},   {"中文字", 3, "中"},
      {"中文字", 5, "中文"}, {"中文字", 6, "中文字"}, {"a中b", 2, "a"},      {"a中b", 3, "a中"},
      {"ab", 5, "ab"},       {"a😀b", 2, "a😀"},      {"ก中", 2, "ก"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.max));
    EXPECT_EQ(Cut936(c.text, c.max), c.expect);
    EXPECT_EQ(TruncateBytes936(c.text, c.max), c.expect);
  }
}

TEST(Cp936, FixedWidthFields) {
  char f[6];
  std::memset(f, 'X', sizeof f);
  EXPECT_EQ(PutField(f, sizeof f, "中文字"), 4u);  // 5 text bytes at most; the third character does not fit
  EXPECT_EQ(std::string(f, 6), Bytes({0xD6, 0xD0, 0xCE, 0xC4, 0, 0}));
  EXPECT_EQ(GetField(f, sizeof f), "中文");

  std::memset(f, 'X', sizeof f);
  EXPECT_EQ(PutField(f, 1, "abc"), 0u);
  EXPECT_EQ(f[0], '\0');
  EXPECT_EQ(f[1], 'X');
  EXPECT_EQ(PutField(f, 0, "abc"), 0u);

  const char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: reads the whole width
  EXPECT_EQ(GetField(full, 4), "abcd");
  EXPECT_EQ(GetField(full, 2), "ab");
}

TEST(Cp936, CompareUsesByteOrderOf936Forms) {
  // 中 (U+4E2D) is D6D0 and 文 (U+6587) is CEC4: UTF-8 puts 中 first, 936 puts 文 first.
  EXPECT_LT(std::string_view("中").compare("文"), 0);
  EXPECT_GT(Compare936("中", "文"), 0);
  EXPECT_LT(Compare936("文", "中"), 0);
  EXPECT_EQ(Compare936("A中", "A中"), 0);
  EXPECT_LT(Compare936("A", "A中"), 0);
  EXPECT_GT(Compare936("中", "z"), 0);      // lead bytes are above ASCII, unsigned
  EXPECT_GT(Compare936("x中", "x文"), 0);  // shared prefix, then the 936 order
  EXPECT_LT(Compare936("abc", "abd"), 0);
}

TEST(Cp936, CaseHelpersTouchOnlyAsciiLetters) {
  EXPECT_EQ(AsciiUpper("abz中é[`{"), "ABZ中é[`{");
  EXPECT_EQ(AsciiLower("ABZ中É@["), "abz中É@[");
  EXPECT_TRUE(EqualsNoCase("Select 中", "sELECT 中"));
  EXPECT_FALSE(EqualsNoCase("é", "É"));
  EXPECT_FALSE(EqualsNoCase("[", "{"));
  EXPECT_EQ(CompareNoCase("ABC", "abd"), -1);
  EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
  EXPECT_GT(CompareNoCase("中A", "文a"), 0);
  EXPECT_EQ(CompareNoCase("中A", "中a"), 0);
  EXPECT_LT(CompareNoCase("_", "a"), 0);  // folded to lower case before comparing, as _stricmp
  EXPECT_EQ(FindNoCase("xx中 DELETE from", "delete"), 6u);
  EXPECT_EQ(FindNoCase("abcABC", "abc", 1), 3u);
  EXPECT_EQ(FindNoCase("abc", "abcd"), std::string_view::npos);
  EXPECT_EQ(FindNoCase("abc", "", 3), 3u);
  EXPECT_EQ(FindNoCase("abc", "a", 9), std::string_view::npos);
}

}  // namespace
