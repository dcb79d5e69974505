#include "platform/files/shell.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/files/path.h"

namespace {

struct ShellState {
  std::mutex mu;
  bool documentsSet = false;
  std::string documents;
  bool documentsFail = false;
  std::vector<ShellExecuteCall> calls;
};

ShellState& S() {
  static ShellState s;
  return s;
}

std::string DefaultDocuments() {
  const char* home = std::getenv("HOME");
  return home && *home ? JoinPath(home, "Documents") : std::string("Documents");
}

std::string Unquote(std::string_view s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

}  // namespace

void SetDocumentsFolder(std::string_view path) {
  std::lock_guard lk(S().mu);
  S().documents = NormalizePath(path);
  while (S().documents.size() > 1 && S().documents.back() == '/') S().documents.pop_back();
  S().documentsSet = true;
}

std::string DocumentsFolder() {
  std::lock_guard lk(S().mu);
  return S().documentsSet ? S().documents : DefaultDocuments();
}

void SetDocumentsFolderFails(bool fails) {
  std::lock_guard lk(S().mu);
  S().documentsFail = fails;
}

BOOL SHGetSpecialFolderPath(HWND, std::string& path, int csidl, BOOL create) {
  if (csidl != CSIDL_PERSONAL) return FALSE;
  {
    std::lock_guard lk(S().mu);
    if (S().documentsFail) return FALSE;
  }
  std::string folder = DocumentsFolder();
  if (!FolderExists(folder) && !(create && CreateFolders(folder))) return FALSE;
  path = folder;
  return TRUE;
}

BOOL SHGetSpecialFolderPath(HWND owner, char* path, int csidl, BOOL create) {
  std::string p;
  if (path == nullptr || !SHGetSpecialFolderPath(owner, p, csidl, create) || p.size() >= MAX_PATH) return FALSE;
  std::memcpy(path, p.c_str(), p.size() + 1);
  return TRUE;
}

HINSTANCE ShellExecute(HWND owner, ShellText operation, ShellText file, ShellText parameters, ShellText directory,
                       int show) {
  ShellExecuteCall c;
  c.owner = owner;
  c.operation = std::string(operation.view());
  c.program = std::string(file.view());
  c.path = Unquote(parameters.view());
  c.directory = std::string(directory.view());
  c.show = show;
  std::lock_guard lk(S().mu);
  S().calls.push_back(std::move(c));
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(42));
}

std::vector<ShellExecuteCall> ShellExecuteCalls() {
  std::lock_guard lk(S().mu);
  return S().calls;
}

void ClearShellExecuteCalls() {
  std::lock_guard lk(S().mu);
  S().calls.clear();
}
