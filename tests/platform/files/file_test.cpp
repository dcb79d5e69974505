#include "platform/files/file.h"

#include <thread>
#include <vector>

#include "tests/platform/files/temp_folder.h"

namespace {

using FileTest = TempFolder;

TEST_F(FileTest, ReadOpensExistingFilesOnly) {
  CFile f;
  EXPECT_FALSE(f.Open(At("none.ymd"), CFile::modeRead | CFile::shareDenyNone));
  EXPECT_FALSE(f.Open(Dir(), CFile::modeRead));  // a folder is not a file
  WriteAll(At("rec.ymd"), std::string(144, 'r') + "tail");
  ASSERT_TRUE(f.Open(Dir() + "\\rec.ymd", CFile::modeRead | CFile::shareDenyNone));
  EXPECT_EQ(f.GetLength(), 148u);
  char buf[72];
  EXPECT_EQ(f.Read(buf, 72), 72u);
  EXPECT_EQ(f.Seek(144, CFile::begin), 144u);
  EXPECT_EQ(f.Read(buf, 72), 4u);
  EXPECT_EQ(std::string(buf, 4), "tail");
  EXPECT_EQ(f.Read(buf, 72), 0u);
  EXPECT_FALSE(f.Write("x", 1));  // opened for reading
  EXPECT_EQ(f.Seek(-1, CFile::begin), static_cast<ULONGLONG>(-1));
}

TEST_F(FileTest, CreateTruncatesAndNoTruncateKeeps) {
  WriteAll(At("a.bin"), "old contents");
  CFile f;
  ASSERT_TRUE(f.Open(At("a.bin"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone));
  EXPECT_EQ(f.GetLength(), 0u);
  EXPECT_TRUE(f.Write("new", 3));
  f.Close();
  EXPECT_EQ(ReadAll(At("a.bin")), "new");

  ASSERT_TRUE(f.Open(At("a.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  EXPECT_TRUE(f.Write("N", 1));  // positioned at the start
  f.SeekToEnd();
  EXPECT_TRUE(f.Write("+", 1));
  f.Close();
  EXPECT_EQ(ReadAll(At("a.bin")), "New+");

  ASSERT_TRUE(f.Open(At("fresh.log"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  EXPECT_TRUE(f.Write("x", 1));
  f.Close();
  EXPECT_EQ(ReadAll(At("fresh.log")), "x");
}

TEST_F(FileTest, TextModeWritesCrLf) {
  CFile f;
  ASSERT_TRUE(f.Open(At("export.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  EXPECT_TRUE(f.Write(std::string_view("a\tb\nc\n")));
  f.Close();
  EXPECT_EQ(ReadAll(At("export.txt")), "a\tb\r\nc\r\n");
}

TEST_F(FileTest, AppendsFromManyWritersLandWhole) {
  // Each line is opened, sought to the end, written once and closed, as the
  // trace writers do; no line may interleave with another or overwrite it.
  const int kThreads = 4, kLines = 50;
  std::vector<std::thread> ts;
  for (int t = 0; t < kThreads; ++t) {
    ts.emplace_back([&, t] {
      std::string line(100, static_cast<char>('a' + t));
      line += '\n';
      for (int i = 0; i < kLines; ++i) {
        CFile f;
        if (!f.Open(At("trace.log"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                                         CFile::shareDenyNone))
          continue;
        f.SeekToEnd();
        f.Write(line);
      }
    });
  }
  for (auto& t : ts) t.join();
  std::string all = ReadAll(At("trace.log"));
  ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kLines * 101));
  for (size_t i = 0; i < all.size(); i += 101) {
    EXPECT_EQ(all.substr(i, 100), std::string(100, all[i]));
    EXPECT_EQ(all[i + 100], '\n');
  }
}

}  // namespace
