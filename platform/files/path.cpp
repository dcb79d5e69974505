#include "platform/files/path.h"

#include <sys/stat.h>

#include <cerrno>

std::string NormalizePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return NormalizePath(name);
  std::string joined(folder);
  joined += '/';
  joined += name;
  return NormalizePath(joined);
}

namespace {
bool StatIs(std::string_view path, mode_t type) {
  struct stat st;
  std::string p = NormalizePath(path);
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}
}  // namespace

bool FileExists(std::string_view path) { return StatIs(path, S_IFREG); }
bool FolderExists(std::string_view path) { return StatIs(path, S_IFDIR); }

bool CreateFolders(std::string_view path) {
  std::string p = NormalizePath(path);
  if (p.empty()) return false;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i < p.size() && p[i] != '/') continue;
    std::string part = p.substr(0, i);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return FolderExists(p);
}
