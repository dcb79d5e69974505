// Records written as text for the service command: built little-endian and
// packed, texts in code page 936 cut to their field, read back the same.
#include "tools/fyx-sim/record_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using fyxsim::BuildRecord;
using fyxsim::DescribeRecords;

TEST(RecordText, BuildsPackedLittleEndianFieldsAndReadsThemBack) {
  std::string bytes, why;
  ASSERT_TRUE(BuildRecord("i32:-2 i16:258 s6:浦发 z2 f64:10.5 i8:7", &bytes, &why)) << why;
  ASSERT_EQ(bytes.size(), 4u + 2 + 6 + 2 + 8 + 1);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFE\xFF\xFF\xFF\x02\x01", 6));
  EXPECT_EQ(bytes.substr(6, 6), std::string("\xC6\xD6\xB7\xA2\0\0", 6));  // 浦发 in 936, NUL-filled
  std::string text;
  ASSERT_TRUE(DescribeRecords("i32 i16 s6 z2 f64 i8", (bytes + bytes).data(), static_cast<int>(bytes.size() * 2), 5,
                              &text, &why));
  EXPECT_EQ(text, "-2 | 258 | 浦发 | 10.5000 | 7\n-2 | 258 | 浦发 | 10.5000 | 7\n");
}

TEST(RecordText, CutsTextsToTheirFieldAndCountsWhatIsLeftUnshown) {
  std::string bytes, why, text;
  ASSERT_TRUE(BuildRecord("s4:浦发银行", &bytes, &why));
  EXPECT_EQ(bytes, std::string("\xC6\xD6\0\0", 4));  // one character and the NUL: never half a character
  const std::string three = "aaaabbbbcccc";
  ASSERT_TRUE(DescribeRecords("s4", three.data(), 12, 1, &text, &why));
  EXPECT_EQ(text, "aaaa\n(2 more)\n");
}

TEST(RecordText, RefusesMalformedSpecs) {
  for (const char* layout : {"", "i12:1", "s0:x", "q4", "f16:1"}) {
    SCOPED_TRACE(layout);
    std::string bytes, why;
    EXPECT_FALSE(BuildRecord(layout, &bytes, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
