#include "tessel/mlang/mlang.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/library.h"
#include "tessel/mlang/module_strings.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

// A second resource module with texts of its own.
char g_otherModuleTag;
HMODULE OtherModule() { return reinterpret_cast<HMODULE>(&g_otherModuleTag); }
const char* OtherStrings(UINT id) {
  switch (id) {
    case 10001: return "other 10001";
    case 1: return "abcdefghijklmnopqrst";  // 20 characters
    case 2: return "信息提示";              // 8 bytes in 936, 12 in UTF-8
    case 3: return "提示信息";
    case 4: return "abcdef";
    default: return nullptr;
  }
}

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override { fyx::mlang::RegisterModuleStrings(OtherModule(), &OtherStrings); }
  void TearDown() override {
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    fyx::mlang::UnregisterModuleStrings(OtherModule());
  }
  CMLangTable table_;
};

TEST_F(StringTableTest, NoCurrentTableGivesEmptyText) {
  EXPECT_STREQ(GetResString(nullptr, 10001), "");
  SetStringTableModule(nullptr, OtherModule());  // nothing to switch
  EXPECT_STREQ(GetResString(nullptr, 10001), "");
}

TEST_F(StringTableTest, CurrentTableReadsTheModulesOwnTexts) {
  EXPECT_STREQ(table_.GetName(), "noname");
  SetCurrentStringTable(&table_, nullptr, "", 10240);
  EXPECT_EQ(GetCurrentStringTable(), &table_);
  EXPECT_STREQ(table_.GetName(), "noname");
  const char* first = GetResString(nullptr, 10001);
  EXPECT_STREQ(first, "信息提示");
  EXPECT_EQ(GetResString(nullptr, 10001), first);  // cached: the same text
  EXPECT_EQ(GetResString(&table_, 10001 + 0x10000), first);  // low 16 bits
  EXPECT_STREQ(GetResString(nullptr, 10013), "");  // not in the table
  EXPECT_STREQ(GetResString(nullptr, 10900), "");  // empty on purpose
}

TEST_F(StringTableTest, SwitchingModulesReloads) {
  SetCurrentStringTable(&table_, nullptr, "noname", 10240);
  EXPECT_STREQ(GetResString(nullptr, 10001), "信息提示");
  SetStringTableModule(nullptr, OtherModule());
  EXPECT_EQ(table_.GetCurrentModule(), OtherModule());
  EXPECT_STREQ(GetResString(nullptr, 10001), "other 10001");
  EXPECT_STREQ(GetResString(nullptr, 10002), "");
  SetStringTableModule(&table_, nullptr);  // back to the own module
  EXPECT_EQ(table_.GetCurrentModule(), nullptr);
  EXPECT_STREQ(GetResString(nullptr, 10001), "信息提示");
}

// The buffer is counted in bytes of the 936 form; once it is used up every new
// id reads as the empty text until the module is switched.
TEST_F(StringTableTest, BufferIsSharedAndCountedIn936Bytes) {
  table_.Init(OtherModule(), "t", 16);
  EXPECT_STREQ(table_.GetString(1), "abcdefghijklmno");  // cut to 15 and a terminator
  EXPECT_STREQ(table_.GetString(4), "");
  EXPECT_STREQ(table_.GetString(1), "abcdefghijklmno");  // cached texts stay

  table_.SetModule(OtherModule());
  EXPECT_STREQ(table_.GetString(2), "信息提示");  // 9 bytes taken
  EXPECT_STREQ(table_.GetString(3), "提示信");    // 7 left: 3 characters and a terminator
  EXPECT_STREQ(table_.GetString(4), "");

  table_.SetModule(nullptr);
  table_.Init(OtherModule(), "t", 4);
  EXPECT_STREQ(table_.GetString(99), "");    // missing: cached, takes one byte
  EXPECT_STREQ(table_.GetString(4), "ab");   // 3 left
  EXPECT_STREQ(table_.GetString(10001), "");  // 0 left
}

TEST_F(StringTableTest, ResourceLibraryBecomesTheModuleUntilReleased) {
  RegisterModule("lang/res936.dll", InProcessModule{});
  SetCurrentStringTable(&table_, nullptr, "noname", 10240);
  table_.LoadResourceDll("lang/res936.dll");
  const HMODULE lib = table_.GetCurrentModule();
  EXPECT_NE(lib, nullptr);
  EXPECT_STREQ(table_.GetResourceDllPath(), "lang/res936.dll");

  fyx::mlang::RegisterModuleStrings(lib, &OtherStrings);
  EXPECT_STREQ(GetResString(nullptr, 10001), "other 10001");
  table_.SetModule(nullptr);  // another module: the library is let go
  EXPECT_STREQ(table_.GetResourceDllPath(), "");
  EXPECT_EQ(GetModuleData(lib), nullptr);
  EXPECT_STREQ(GetResString(nullptr, 10001), "信息提示");
  fyx::mlang::UnregisterModuleStrings(lib);

  table_.LoadResourceDll("lang/missing.dll");  // fails: the own module
  EXPECT_EQ(table_.GetCurrentModule(), nullptr);
  EXPECT_STREQ(GetResString(nullptr, 10001), "信息提示");
  UnregisterModule("lang/res936.dll");
}

TEST_F(StringTableTest, ConcurrentReadersShareOneCopy) {
  SetCurrentStringTable(&table_, nullptr, "noname", 10240);
  std::vector<std::vector<const char*>> seen(4);
  std::vector<std::thread> threads;
  for (auto& s : seen) {
    threads.emplace_back([&s] {
      for (UINT id = 10001; id < 10101; ++id) s.push_back(GetResString(nullptr, id));
    });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[0]);
  EXPECT_STREQ(seen[0][0], "信息提示");
}

TEST(SafeSprintf, CutsToTheBuffer) {
  const struct {
    int size;
    const char* format;
    const char* arg;
    const char* expect;
    int result;
  } cases[] = {
      {8, "%s world!", "hello", "hello w", 7},     // 12 characters into 8 bytes
      {13, "%s world!", "hello", "hello world!", 12},
      {12, "%s world!", "hello", "hello world", 11},
      {1, "%s", "x", "", 0},
      {8, "%s", "信息提示", "信息", 6},  // never half a character
      {7, "%s", "信息提示", "信息", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + c.arg);
    char buffer[32];
    std::memset(buffer, 'Z', sizeof(buffer));
    EXPECT_EQ(SafeSprintf(buffer, c.size, c.format, c.arg), c.result);
    EXPECT_STREQ(buffer, c.expect);
    for (int i = c.result; i < c.size; ++i) EXPECT_EQ(buffer[i], '\0') << i;
    EXPECT_EQ(buffer[c.size], 'Z');  // nothing past the buffer
  }
  char untouched[4] = "abc";
  EXPECT_EQ(SafeSprintf(untouched, 0, "%d", 5), 0);
  EXPECT_EQ(SafeSprintf(untouched, -3, "%d", 5), 0);
  EXPECT_STREQ(untouched, "abc");
  EXPECT_EQ(SafeSprintf(nullptr, 10, "%d", 5), 0);
}

}  // namespace
