#include "platform/files/library.h"

#include <dlfcn.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/files/path.h"

namespace {

struct Loaded {
  std::string path;
  int refs = 0;
  bool inProcess = false;
  InProcessModule module;
  void* dl = nullptr;
};

struct Libraries {
  std::mutex mu;
  std::map<std::string, InProcessModule, std::less<>> registry;
  std::map<std::uintptr_t, Loaded> loaded;
  std::map<std::string, std::uintptr_t, std::less<>> byPath;
  std::uintptr_t nextId = 0x10000;
};

Libraries& L() {
  static Libraries l;
  return l;
}

std::uintptr_t Id(HMODULE h) { return reinterpret_cast<std::uintptr_t>(h); }

struct DetachNotices {
  std::mutex mu;
  std::vector<void (*)()> notices;
};

DetachNotices& D() {
  static DetachNotices d;
  return d;
}

// The dlopen handle of the image that holds code address fn, or null.
void* ImageOf(void (*fn)()) {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(fn), &info) == 0 || info.dli_fname == nullptr) return nullptr;
  void* h = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (h != nullptr) ::dlclose(h);  // only the identity is wanted
  return h;
}

// Removes and returns, in registration order, the notices of image dl.
std::vector<void (*)()> TakeDetachNotices(void* dl) {
  std::lock_guard lk(D().mu);
  std::vector<void (*)()> mine;
  auto& all = D().notices;
  for (auto it = all.begin(); it != all.end();) {
    if (ImageOf(*it) == dl) {
      mine.push_back(*it);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  return mine;
}

}  // namespace

void RegisterModule(std::string_view path, InProcessModule module) {
  std::lock_guard lk(L().mu);
  L().registry.insert_or_assign(NormalizePath(path), std::move(module));
}

void UnregisterModule(std::string_view path) {
  std::lock_guard lk(L().mu);
  auto it = L().registry.find(NormalizePath(path));
  if (it != L().registry.end()) L().registry.erase(it);
}

HMODULE LoadLibrary(std::string_view path) {
  std::string p = NormalizePath(path);
  if (p.empty()) return nullptr;
  std::lock_guard lk(L().mu);
  Libraries& l = L();
  if (auto it = l.byPath.find(p); it != l.byPath.end()) {
    ++l.loaded[it->second].refs;
    return reinterpret_cast<HMODULE>(it->second);
  }
  Loaded m;
  m.path = p;
  m.refs = 1;
  if (auto r = l.registry.find(p); r != l.registry.end()) {
    m.inProcess = true;
    m.module = r->second;
  } else {
    m.dl = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m.dl == nullptr) return nullptr;
  }
  std::uintptr_t id = l.nextId;
  l.nextId += 0x10;
  l.byPath.emplace(p, id);
  l.loaded.emplace(id, std::move(m));
  return reinterpret_cast<HMODULE>(id);
}

FARPROC GetProcAddress(HMODULE module, std::string_view name) {
  std::lock_guard lk(L().mu);
  auto it = L().loaded.find(Id(module));
  if (it == L().loaded.end()) return nullptr;
  const Loaded& m = it->second;
  if (m.inProcess) {
    auto e = m.module.exports.find(name);
    return e == m.module.exports.end() ? nullptr : e->second;
  }
  return reinterpret_cast<FARPROC>(::dlsym(m.dl, std::string(name).c_str()));
}

void RegisterModuleDetach(void (*detach)()) {
  std::lock_guard lk(D().mu);
  D().notices.push_back(detach);
}

BOOL FreeLibrary(HMODULE module) {
  void* dl = nullptr;
  {
    std::lock_guard lk(L().mu);
    auto it = L().loaded.find(Id(module));
    if (it == L().loaded.end()) return FALSE;
    if (--it->second.refs > 0) return TRUE;
    dl = it->second.dl;
    L().byPath.erase(it->second.path);
    L().loaded.erase(it);
  }
  if (dl) {
    // The module's notices run while its image is still mapped and may call
    // back into the platform (free its own resource libraries, join threads).
    for (void (*detach)() : TakeDetachNotices(dl)) detach();
    ::dlclose(dl);
  }
  return TRUE;
}

void* GetModuleData(HMODULE module) {
  std::lock_guard lk(L().mu);
  auto it = L().loaded.find(Id(module));
  return it == L().loaded.end() || !it->second.inProcess ? nullptr : it->second.module.data;
}
