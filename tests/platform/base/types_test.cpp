#include <gtest/gtest.h>

#include "platform/base/types.h"

TEST(Types, WidthsFollowWindows) {
  static_assert(sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(DWORD) == 4);
  static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
  static_assert(sizeof(RECT) == 16 && sizeof(SYSTEMTIME) == 16);
}

TEST(Types, WordPackingUsesLow32Bits) {
  EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
  // A row key of -1 in the high word arrives as 0xFFFF.
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(MAKELPARAM(3, static_cast<WORD>(-1)))), 0xFFFF);
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(static_cast<WORD>(-5), 7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(1, static_cast<WORD>(-32768))), -32768);
}

TEST(Types, ColourHasRedInLowByte) {
  EXPECT_EQ(RGB(0xFF, 0, 0), 0x0000FFu);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
