// The user's own ini file of the panels ("usercomm.ini" in the host's user
// folder, the folder cut at 259 bytes).
#pragma once

#include <string>

#include "platform/text/format.h"

inline std::string UserCommIniPath(const char* userPath) {
  std::string folder(userPath ? userPath : "");
  if (folder.size() > 259) folder.resize(259);
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  return Format("%susercomm.ini", folder.c_str());
}
