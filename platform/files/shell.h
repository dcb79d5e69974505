// Shell services the module uses: the documents folder and opening a file
// with a program.
//
// The documents folder is a setting of this platform (default $HOME/Documents,
// or ./Documents without HOME); a test can make the lookup fail.
//
// ShellExecute never runs anything here: it records the call with the
// program and the path kept apart (one pair of quotes around the path
// removed), so a file name can never become a command, and returns a value
// above 32 (success). Tests read the record. All functions are thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

inline constexpr int CSIDL_PERSONAL = 0x0005;

// The path without a trailing separator. Only CSIDL_PERSONAL is known; create
// makes the folder when missing. FALSE on failure (injected or real).
BOOL SHGetSpecialFolderPath(HWND owner, std::string& path, int csidl, BOOL create);
// Into a MAX_PATH buffer; FALSE when the path does not fit.
BOOL SHGetSpecialFolderPath(HWND owner, char* path, int csidl, BOOL create);

void SetDocumentsFolder(std::string_view path);
std::string DocumentsFolder();
void SetDocumentsFolderFails(bool fails);

// Text argument that also takes nullptr, as the Win32 call does.
class ShellText {
 public:
  ShellText(const char* s) : s_(s ? s : "") {}
  ShellText(const std::string& s) : s_(s) {}
  ShellText(std::string_view s) : s_(s) {}
  std::string_view view() const { return s_; }

 private:
  std::string_view s_;
};

struct ShellExecuteCall {
  HWND owner = nullptr;
  std::string operation;  // "open"
  std::string program;    // "notepad", "Excel"
  std::string path;       // the file, without surrounding quotes
  std::string directory;
  int show = 0;
};

HINSTANCE ShellExecute(HWND owner, ShellText operation, ShellText file, ShellText parameters, ShellText directory,
                       int show);
inline HINSTANCE ShellExecuteA(HWND owner, ShellText operation, ShellText file, ShellText parameters,
                               ShellText directory, int show) {
  return ShellExecute(owner, operation, file, parameters, directory, show);
}

std::vector<ShellExecuteCall> ShellExecuteCalls();
void ClearShellExecuteCalls();
