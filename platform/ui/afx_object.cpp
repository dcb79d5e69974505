// Runtime classes and their registry.
#include "platform/ui/afx_object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
std::mutex g_mu;
std::vector<const CRuntimeClass*>& Registry() {  // guarded by g_mu
  static auto* r = new std::vector<const CRuntimeClass*>();
  return *r;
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
  auto& r = Registry();
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (*it == rc_) {
      r.erase(it);
      break;
    }
  }
}

}  // namespace fyx::afx
