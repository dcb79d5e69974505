#include "platform/files/move_file.h"

#include <filesystem>

#include "platform/files/path.h"
#include "tests/platform/files/temp_folder.h"

namespace {

using MoveFileFs = TempFolder;

TEST_F(MoveFileFs, ReplaceTakesThePlaceOfTheTarget) {
  WriteAll(At("new.tmp"), "new");
  WriteAll(At("a.ymd"), "old");
  // Without the flag an existing target stays.
  EXPECT_FALSE(MoveFileEx(At("new.tmp"), At("a.ymd"), 0));
  EXPECT_EQ(ReadAll(At("a.ymd")), "old");
  EXPECT_TRUE(FileExists(At("new.tmp")));

  EXPECT_TRUE(MoveFileEx(Dir() + "\\new.tmp", Dir() + "\\a.ymd", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadAll(At("a.ymd")), "new");
  EXPECT_FALSE(FileExists(At("new.tmp")));

  // No target: a plain move, with or without the flag.
  EXPECT_TRUE(MoveFileEx(At("a.ymd"), At("b.ymd"), 0));
  EXPECT_EQ(ReadAll(At("b.ymd")), "new");
  EXPECT_FALSE(MoveFileEx(At("a.ymd"), At("c.ymd"), MOVEFILE_REPLACE_EXISTING));  // no source
  std::filesystem::create_directory(At("dir"));
  EXPECT_FALSE(MoveFileEx(At("dir"), At("d"), MOVEFILE_REPLACE_EXISTING));  // folders are not files
}

TEST_F(MoveFileFs, DeleteRemovesOnlyFiles) {
  WriteAll(At("x"), "1");
  EXPECT_TRUE(DeleteFile(At("x")));
  EXPECT_FALSE(FileExists(At("x")));
  EXPECT_FALSE(DeleteFile(At("x")));
  std::filesystem::create_directory(At("dir"));
  EXPECT_FALSE(DeleteFile(At("dir")));
  EXPECT_TRUE(FolderExists(At("dir")));
}

}  // namespace
