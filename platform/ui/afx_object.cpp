// Runtime classes and their registry.
#include "platform/ui/afx_object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
std::mutex g_mu;
// Made by the first registration and freed by the last deregistration, so
// that a module unloaded with its classes leaves nothing behind, whatever
// the order of static destruction. Guarded by g_mu.
std::vector<const CRuntimeClass*>* g_registry = nullptr;
std::vector<const CRuntimeClass*>& Registry() {
  if (!g_registry) g_registry = new std::vector<const CRuntimeClass*>();
  return *g_registry;
}
}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr,
                                             nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_registry) return nullptr;
  for (auto it = Registry().rbegin(); it != Registry().rend(); ++it) {
    if (std::strcmp((*it)->m_lpszClassName, name) == 0) return *it;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* name) {
  const CRuntimeClass* rc = FromName(name);
  return rc ? rc->CreateObject() : nullptr;
}

namespace fyx::afx {

RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* rc) : rc_(rc) {
  std::lock_guard<std::mutex> g(g_mu);
  Registry().push_back(rc);
}

RuntimeClassRegistration::~RuntimeClassRegistration() {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_registry) return;
  auto& r = *g_registry;
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (*it == rc_) {
      r.erase(it);
      break;
    }
  }
  if (r.empty()) {
    delete g_registry;
    g_registry = nullptr;
  }
}

}  // namespace fyx::afx
