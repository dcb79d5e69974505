#include "platform/files/shell.h"

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/files/debug_output.h"
#include "platform/files/path.h"
#include "tests/platform/files/temp_folder.h"

namespace {

using ShellTest = TempFolder;

TEST_F(ShellTest, DocumentsFolderIsASettingWithInjectableFailure) {
  SetDocumentsFolder(Dir() + "\\My Documents\\");
  std::string p;
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, p, CSIDL_PERSONAL, FALSE));  // missing, not created
  EXPECT_TRUE(SHGetSpecialFolderPath(nullptr, p, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(p, Dir() + "/My Documents");
  EXPECT_TRUE(FolderExists(p));
  char buf[MAX_PATH];
  EXPECT_TRUE(SHGetSpecialFolderPath(nullptr, buf, CSIDL_PERSONAL, FALSE));
  EXPECT_EQ(std::string(buf), p);
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, p, 0x1A, TRUE));  // only the documents folder

  SetDocumentsFolderFails(true);
  p = "unchanged";
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, p, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(p, "unchanged");
  SetDocumentsFolderFails(false);
}

TEST(Shell, ExecuteIsRecordedWithProgramAndPathApart) {
  ClearShellExecuteCalls();
  std::string path = "C:\\docs\\list & del x.txt";
  HINSTANCE r = ShellExecute(nullptr, "open", "notepad", "\"" + path + "\"", nullptr, 1);
  EXPECT_GT(reinterpret_cast<std::uintptr_t>(r), 32u);
  ShellExecuteA(nullptr, "open", "Excel", std::string_view("plain.xls"), "", 1);
  ShellExecute(NULL, NULL, "notepad", "x", NULL, 1);  // NULL texts read as empty
  auto calls = ShellExecuteCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].operation, "");
  EXPECT_EQ(calls[0].operation, "open");
  EXPECT_EQ(calls[0].program, "notepad");
  EXPECT_EQ(calls[0].path, path);
  EXPECT_EQ(calls[0].show, 1);
  EXPECT_EQ(calls[1].program, "Excel");
  EXPECT_EQ(calls[1].path, "plain.xls");
  ClearShellExecuteCalls();
  EXPECT_TRUE(ShellExecuteCalls().empty());
}

TEST(DebugOutput, SilentUntilCaptured) {
  OutputDebugString("nobody listens");
  std::vector<std::string> seen;
  SetDebugOutputSink([&](std::string_view t) { seen.emplace_back(t); });
  OutputDebugString("one");
  OutputDebugStringA("两");
  SetDebugOutputSink(nullptr);
  OutputDebugString("after");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "两"}));
}

}  // namespace
