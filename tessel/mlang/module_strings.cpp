#include "tessel/mlang/module_strings.h"

#include <map>

#include "platform/kernel/sync.h"
#include "resources/string_table.h"

namespace fyx::mlang {
namespace {

struct Registry {
  CCriticalSection lock;
  std::map<HMODULE, StringLookup> tables GUARDED_BY(lock);
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterModuleStrings(HMODULE module, StringLookup lookup) {
  Registry& r = GetRegistry();
  ScopedLock g(r.lock);
  if (lookup == nullptr) {
    r.tables.erase(module);
  } else {
    r.tables[module] = lookup;
  }
}

void UnregisterModuleStrings(HMODULE module) { RegisterModuleStrings(module, nullptr); }

const char* LoadModuleString(HMODULE module, UINT id) {
  StringLookup lookup = nullptr;
  {
    Registry& r = GetRegistry();
    ScopedLock g(r.lock);
    auto it = r.tables.find(module);
    if (it != r.tables.end()) lookup = it->second;
  }
  return lookup != nullptr ? lookup(id) : fyx::resources::FindModuleString(id);
}

}  // namespace fyx::mlang
