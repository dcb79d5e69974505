#include "platform/files/profile.h"

#include <thread>
#include <vector>

#include "platform/text/cp936.h"
#include "tests/platform/files/temp_folder.h"

namespace {

class ProfileTest : public TempFolder {
 protected:
  std::string Get(const char* sec, const char* key, const char* def = "DEF", DWORD size = 100) {
    std::string out = "junk";
    DWORD n = GetPrivateProfileString(sec, key, def, out, size, ini_);
    EXPECT_EQ(n, Len936(out));
    return out;
  }
  void SetUp() override {
    TempFolder::SetUp();
    ini_ = At("usercomm.ini");
  }
  std::string ini_;
};

TEST_F(ProfileTest, ReadsWithWindowsRules) {
  WriteAll(ini_, ToCp936("[fyx]\r\n"
                         "lastzqdm = 600000  \r\n"
                         "Quoted=\" a b \"\r\n"
                         "single='x'\r\n"
                         "half=\"x\r\n"
                         "eq=a=b\r\n"
                         "empty=\r\n"
                         "name=中文名称\r\n"
                         "num=  -42xyz\r\n"
                         "word=abc\r\n"
                         "dup=first\r\n"
                         "dup=second\r\n"
                         "  [ PROXY ]  \r\n"
                         "HasProxy=1\r\n"
                         "[FYX]\r\n"
                         "later=hidden\r\n"));
  struct Case {
    const char *sec, *key, *expect;
  } cases[] = {
      {"fyx", "lastzqdm", "600000"}, {"FYX", "LASTZQDM", "600000"}, {"fyx", "quoted", " a b "},
      {"fyx", "single", "x"},        {"fyx", "half", "\"x"},        {"fyx", "eq", "a=b"},
      {"fyx", "empty", ""},          {"fyx", "name", "中文名称"},   {"fyx", "dup", "first"},
      {"proxy", "hasproxy", "1"},    {"fyx", "missing", "DEF"},     {"nosuch", "lastzqdm", "DEF"},
      {"fyx", "later", "DEF"},  // only the first [fyx] counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sec) + "/" + c.key);
    EXPECT_EQ(Get(c.sec, c.key), c.expect);
  }
  EXPECT_EQ(Get("fyx", "lastzqdm", "", 4), "600");  // size-1 bytes
  EXPECT_EQ(Get("fyx", "name", "", 6), "中文");     // never splits a character
  EXPECT_EQ(Get("fyx", "name", "", 0), "");
  EXPECT_EQ(Get("fyx", "missing", "zelcomte.dat  "), "zelcomte.dat");

  struct IntCase {
    const char* key;
    INT def;
    UINT expect;
  } ints[] = {{"num", 7, static_cast<UINT>(-42)}, {"word", 7, 0}, {"empty", 7, 7}, {"missing", 7, 7},
              {"lastzqdm", 7, 600000}};
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GetPrivateProfileInt("fyx", c.key, c.def, ini_), c.expect);
  }
  EXPECT_EQ(GetPrivateProfileInt("fyx", "x", 2, At("none.cfg")), 2u);
  std::string out;
  EXPECT_EQ(GetPrivateProfileString("a", "b", "d", out, 10, At("none.cfg")), 1u);
  EXPECT_EQ(out, "d");
}

TEST_F(ProfileTest, WritesKeepOtherLinesAndOrder) {
  std::string original =
      "; comment\r\n"
      "[fyx]\r\n"
      "LastZqdm=1\r\n"
      "other=2\r\n"
      "\r\n"
      "[vipfyx]\r\n"
      "x=9\r\n";
  WriteAll(ini_, original);
  EXPECT_TRUE(WritePrivateProfileString("FYX", "lastzqdm", "600036", ini_));
  EXPECT_TRUE(WritePrivateProfileString("fyx", "newkey", "v", ini_));
  EXPECT_TRUE(WritePrivateProfileString("new", "k", "中文", ini_));
  EXPECT_EQ(ReadAll(ini_), "; comment\r\n"
                           "[fyx]\r\n"
                           "LastZqdm=600036\r\n"
                           "other=2\r\n"
                           "newkey=v\r\n"
                           "\r\n"
                           "[vipfyx]\r\n"
                           "x=9\r\n"
                           "[new]\r\n"
                           "k=" + ToCp936("中文") + "\r\n");
  EXPECT_EQ(Get("new", "k"), "中文");
}

TEST_F(ProfileTest, WriteCreatesFileAndRejectsLineBreaks) {
  EXPECT_TRUE(WritePrivateProfileString("fyx", "lastzqdm", "1", Dir() + "\\fresh.ini"));
  EXPECT_EQ(ReadAll(At("fresh.ini")), "[fyx]\r\nlastzqdm=1\r\n");
  EXPECT_FALSE(WritePrivateProfileString("fyx", "k", "a\r\n[evil]\r\nx=1", At("fresh.ini")));
  EXPECT_FALSE(WritePrivateProfileString("f]yx", "k", "v", At("fresh.ini")));
  EXPECT_FALSE(WritePrivateProfileString("fyx", "k=x", "v", At("fresh.ini")));
  EXPECT_FALSE(WritePrivateProfileString("fyx", "k", "v", At("no/such/folder/x.ini")));
  EXPECT_EQ(ReadAll(At("fresh.ini")), "[fyx]\r\nlastzqdm=1\r\n");
}

TEST_F(ProfileTest, DamagedFileReadsDefaultsAndWriteLosesNothing) {
  std::string junk("\x00\xFF\xFE\x81garbage\x01\x02", 13);
  std::string damaged = junk + "\n"
                        "[fyx\n"           // no ']'
                        "lastzqdm=5\n"
                        "no equals sign here\n"
                        "=novalue\n"
                        "[other]\n"
                        "keep=\xD6\xD0\xFF\n";  // invalid trailing byte kept as is
  WriteAll(ini_, damaged);
  EXPECT_EQ(Get("fyx", "lastzqdm"), "5");
  EXPECT_EQ(Get("fyx", "no equals sign here"), "DEF");
  EXPECT_EQ(Get("other", "keep"), "中\xEF\xBF\xBD");
  EXPECT_EQ(GetPrivateProfileInt("garbage", "x", 3, ini_), 3u);

  EXPECT_TRUE(WritePrivateProfileString("other", "added", "1", ini_));
  std::string after = ReadAll(ini_);
  EXPECT_EQ(after, damaged + "added=1\n");  // junk kept byte for byte, line ends as found
  EXPECT_EQ(Get("fyx", "lastzqdm"), "5");
}

TEST_F(ProfileTest, UnreadableFileIsNotReplaced) {
  WriteAll(ini_, "[a]\r\nk=1\r\n");
  std::filesystem::permissions(ini_, std::filesystem::perms::none);
  if (std::ifstream(ini_).is_open()) GTEST_SKIP() << "running with rights that read any file";
  EXPECT_FALSE(WritePrivateProfileString("b", "k", "2", ini_));
  std::filesystem::permissions(ini_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadAll(ini_), "[a]\r\nk=1\r\n");
}

TEST_F(ProfileTest, ConcurrentWritersLoseNoKey) {
  std::vector<std::thread> ts;
  for (int t = 0; t < 4; ++t) {
    ts.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i)
        WritePrivateProfileString("s" + std::to_string(t), "k" + std::to_string(i), std::to_string(t * 100 + i), ini_);
    });
  }
  for (auto& t : ts) t.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(GetPrivateProfileInt("S" + std::to_string(t), "K" + std::to_string(i), -1, ini_),
                static_cast<UINT>(t * 100 + i));
}

TEST_F(ProfileTest, UserProfileGivesTheDefaultPrinter) {
  std::string out;
  SetUserProfileFile("");
  EXPECT_EQ(GetProfileString("windows", "device", "", out, 100), 0u);
  EXPECT_FALSE(WriteProfileString("windows", "device", "x"));
  SetUserProfileFile(At("user.ini"));
  EXPECT_TRUE(WriteProfileString("windows", "device", "PDF Printer,winspool,Ne00:"));
  EXPECT_EQ(GetProfileString("Windows", "Device", "", out, 100), 26u);
  EXPECT_EQ(out, "PDF Printer,winspool,Ne00:");
  SetUserProfileFile("");
}

}  // namespace
