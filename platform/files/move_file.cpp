#include "platform/files/move_file.h"

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "platform/files/path.h"

BOOL MoveFileEx(std::string_view existing, std::string_view target, DWORD flags) {
  const std::string from = NormalizePath(existing);
  const std::string to = NormalizePath(target);
  if (from.empty() || to.empty() || !FileExists(from)) return FALSE;
  if (flags & MOVEFILE_REPLACE_EXISTING) return ::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
  // link() refuses an existing target, so no other file is overwritten.
  if (::link(from.c_str(), to.c_str()) != 0) return FALSE;
  ::unlink(from.c_str());
  return TRUE;
}

BOOL DeleteFile(std::string_view path) {
  const std::string p = NormalizePath(path);
  if (p.empty() || !FileExists(p)) return FALSE;
  return ::unlink(p.c_str()) == 0 ? TRUE : FALSE;
}
