// The one rule for cutting UTF-8 text to a byte count.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8_cut.h"

namespace {

TEST(Utf8Cut, NeverSplitsACharacter) {
  // 证 and 券 are three bytes each; "a证券" is 7 bytes; an emoji is four.
  const std::string text = "a\xE8\xAF\x81\xE5\x88\xB8";
  const std::string emoji = "\xF0\x9F\x98\x80z";
  struct Case {
    const std::string* text;
    std::size_t max;
    std::size_t expected;
  };
  const Case cases[] = {
      {&text, 100, 7}, {&text, 7, 7}, {&text, 6, 4}, {&text, 4, 4}, {&text, 3, 1},
      {&text, 1, 1},   {&text, 0, 0}, {&emoji, 4, 4}, {&emoji, 3, 0}, {&emoji, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.max));
    EXPECT_EQ(Utf8CutLength(*c.text, c.max), c.expected);
  }
}

TEST(Utf8Cut, BacksOverAtMostThreeContinuationBytes) {
  // Malformed: a run of continuation bytes loses no more than a character could.
  const std::string stray = "ab\x80\x80\x80\x80\x80";
  EXPECT_EQ(Utf8CutLength(stray, 6), 3u);
}

// A column title of at most 24 characters: counted in characters, whole.
TEST(Utf8Cut, CountsCharactersNotBytes) {
  const std::string text = "a\xE8\xAF\x81\xE5\x88\xB8";  // a证券
  struct Case {
    std::size_t chars;
    std::size_t expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 7}, {24, 7}};
  for (const Case& c : cases) EXPECT_EQ(Utf8CharsLength(text, c.chars), c.expected) << c.chars;
  std::string title;
  for (int i = 0; i < 26; ++i) title += "\xE8\xAF\x81";
  EXPECT_EQ(Utf8CharsLength(title, 24), 72u) << "24 characters of three bytes each";
}

}  // namespace
