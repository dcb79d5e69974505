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

}  // namespace
