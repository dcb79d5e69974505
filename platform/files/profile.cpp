// Ini files are kept as raw 936 lines so that a rewrite leaves every line it
// does not change byte for byte; only names and values are decoded.
#include "platform/files/profile.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/files/path.h"
#include "platform/text/cp936.h"
#include "platform/text/parse.h"

namespace {

std::mutex& Mu() {
  static std::mutex m;
  return m;
}

std::string& UserProfile() {
  static std::string p;
  return p;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Ini {
  std::vector<std::string> lines;  // raw 936 bytes, without line ends
  std::string eol = "\r\n";
  bool exists = false;
};

bool Load(const std::string& path, Ini& ini) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  ini.exists = true;
  size_t nl = all.find('\n');
  if (nl != std::string::npos && (nl == 0 || all[nl - 1] != '\r')) ini.eol = "\n";
  size_t start = 0;
  while (start < all.size()) {
    size_t e = all.find('\n', start);
    if (e == std::string::npos) e = all.size();
    std::string line = all.substr(start, e - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(std::move(line));
    start = e + 1;
  }
  return true;
}

bool SectionName(std::string_view raw, std::string& name) {
  std::string_view t = Trim(raw);
  if (t.empty() || t.front() != '[') return false;
  t.remove_prefix(1);
  size_t close = t.find(']');
  if (close != std::string_view::npos) t = t.substr(0, close);
  name = FromCp936(Trim(t));
  return true;
}

bool KeyValue(std::string_view raw, std::string& key, std::string_view& value) {
  size_t eq = raw.find('=');
  if (eq == std::string_view::npos) return false;
  key = FromCp936(Trim(raw.substr(0, eq)));
  value = raw.substr(eq + 1);
  return true;
}

struct Where {
  long header = -1;    // the section's header line
  long lastKey = -1;   // its last key line (or the header)
  long key = -1;       // the key's line
};

Where Find(const Ini& ini, std::string_view section, std::string_view key) {
  Where w;
  std::string name;
  bool inside = false;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    const std::string& line = ini.lines[i];
    if (SectionName(line, name)) {
      if (inside) break;
      if (EqualsNoCase(name, section)) {
        inside = true;
        w.header = w.lastKey = static_cast<long>(i);
      }
      continue;
    }
    if (!inside) continue;
    std::string k;
    std::string_view v;
    if (!KeyValue(line, k, v)) continue;
    w.lastKey = static_cast<long>(i);
    if (w.key < 0 && EqualsNoCase(k, key)) w.key = static_cast<long>(i);
  }
  return w;
}

std::string Unquote(std::string_view v) {
  v = Trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// The value's text (UTF-8), or false when the file, section or key is missing.
bool ReadValue(std::string_view section, std::string_view key, std::string_view file, std::string& value) {
  std::string path = NormalizePath(file);
  if (path.empty()) return false;
  std::lock_guard lk(Mu());
  Ini ini;
  if (!Load(path, ini)) return false;
  Where w = Find(ini, section, key);
  if (w.key < 0) return false;
  std::string k;
  std::string_view v;
  KeyValue(ini.lines[static_cast<size_t>(w.key)], k, v);
  value = FromCp936(Unquote(v));
  return true;
}

bool Store(const std::string& path, const Ini& ini) {
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& line : ini.lines) {
      out << line << ini.eol;
    }
    out.flush();
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool HasAny(std::string_view s, std::string_view bad) { return s.find_first_of(bad) != std::string_view::npos; }

DWORD CopyOut(std::string_view text, std::string& out, DWORD size) {
  if (size == 0) {
    out.clear();
    return 0;
  }
  out = Cut936(text, size - 1);
  return static_cast<DWORD>(Len936(out));
}

}  // namespace

DWORD GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::string& out, DWORD size, std::string_view file) {
  std::string value;
  if (!ReadValue(section, key, file, value)) {
    while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
    return CopyOut(def, out, size);
  }
  return CopyOut(value, out, size);
}

UINT GetPrivateProfileInt(std::string_view section, std::string_view key, INT def, std::string_view file) {
  std::string value;
  if (!ReadValue(section, key, file, value) || value.empty()) return static_cast<UINT>(def);
  return static_cast<UINT>(Atoi(value));
}

BOOL WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file) {
  // A line break or NUL would let a value add lines of its own; a ']' or '='
  // in a name would change what the line means on the next read.
  const std::string_view breaks("\r\n\0", 3);
  if (section.empty() || key.empty() || HasAny(section, breaks) || HasAny(key, breaks) || HasAny(value, breaks) ||
      HasAny(section, "]") || HasAny(key, "=") || Trim(key) != key || Trim(section) != section)
    return FALSE;
  std::string path = NormalizePath(file);
  if (path.empty()) return FALSE;
  std::lock_guard lk(Mu());
  Ini ini;
  // A file that is there but cannot be read must not be replaced by one that
  // holds only the new key.
  if (!Load(path, ini) && FileExists(path)) return FALSE;
  Where w = Find(ini, section, key);
  std::string v936 = ToCp936(value);
  if (w.key >= 0) {
    std::string& line = ini.lines[static_cast<size_t>(w.key)];
    line = line.substr(0, line.find('=') + 1) + v936;
  } else if (w.header >= 0) {
    ini.lines.insert(ini.lines.begin() + w.lastKey + 1, ToCp936(key) + "=" + v936);
  } else {
    ini.lines.push_back("[" + ToCp936(section) + "]");
    ini.lines.push_back(ToCp936(key) + "=" + v936);
  }
  return Store(path, ini) ? TRUE : FALSE;
}

void SetUserProfileFile(std::string_view path) {
  std::lock_guard lk(Mu());
  UserProfile() = NormalizePath(path);
}

namespace {
std::string UserProfilePath() {
  std::lock_guard lk(Mu());
  return UserProfile();
}
}  // namespace

DWORD GetProfileString(std::string_view section, std::string_view key, std::string_view def, std::string& out,
                       DWORD size) {
  return GetPrivateProfileString(section, key, def, out, size, UserProfilePath());
}

BOOL WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  std::string p = UserProfilePath();
  return p.empty() ? FALSE : WritePrivateProfileString(section, key, value, p);
}
