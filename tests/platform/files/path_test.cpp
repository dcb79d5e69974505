#include "platform/files/path.h"

#include "tests/platform/files/temp_folder.h"

namespace {

TEST(Path, NormaliseAndJoin) {
  struct Case {
    std::string folder, name, joined;
  } cases[] = {
      {"C:\\host\\user\\", "usercomm.ini", "C:/host/user/usercomm.ini"},
      {"/home/u/log/", "trace.txt", "/home/u/log/trace.txt"},
      {"/home/u/log", "trace.txt", "/home/u/log/trace.txt"},
      {"/home/u/log\\", "\\sub\\a.ymd", "/home/u/log/sub/a.ymd"},
      {"rel\\dir\\\\", "f", "rel/dir/f"},
      {"", "a\\b", "a/b"},
      {"中文\\", "文件.txt", "中文/文件.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + " + " + c.name);
    EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
  }
  EXPECT_EQ(NormalizePath("\\\\a//b\\c"), "/a/b/c");
  EXPECT_EQ(NormalizePath(""), "");
}

using PathFs = TempFolder;

TEST_F(PathFs, ExistenceAndFolders) {
  std::string deep = Dir() + "\\a\\b\\c\\";
  EXPECT_FALSE(FolderExists(deep));
  EXPECT_TRUE(CreateFolders(deep));
  EXPECT_TRUE(FolderExists(deep));
  EXPECT_TRUE(CreateFolders(deep));  // already there
  EXPECT_FALSE(FileExists(deep));

  std::string f = JoinPath(deep, "x.txt");
  EXPECT_FALSE(FileExists(f));
  WriteAll(At("a/b/c/x.txt"), "1");
  EXPECT_TRUE(FileExists(f));
  EXPECT_TRUE(FileExists(Dir() + "\\a\\b\\c\\x.txt"));
  EXPECT_FALSE(FolderExists(f));
  EXPECT_FALSE(CreateFolders(f + "/under-a-file"));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
