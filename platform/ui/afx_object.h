// The class library's object roots: CObject with runtime classes (name,
// factory, base for IsKindOf, lookup by name for dynamic creation).
//
// DECLARE_DYNAMIC/IMPLEMENT_DYNAMIC give a class its CRuntimeClass;
// DECLARE_DYNCREATE/IMPLEMENT_DYNCREATE add a factory (the class needs a
// default constructor). IMPLEMENT_* also registers the class by name for
// CRuntimeClass::FromName, and unregisters it when the image that holds it
// unloads. Registration happens at static initialisation; lookups may come
// from any thread.
#pragma once

#include "platform/base/types.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  int m_nObjectSize = 0;
  CObject* (*m_pfnCreateObject)() = nullptr;
  const CRuntimeClass* m_pBaseClass = nullptr;

  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  // Exact class name (case-sensitive), null when unknown.
  static const CRuntimeClass* FromName(const char* name);
  static CObject* CreateObject(const char* name);
};

namespace fyx::afx {
// Registers a runtime class for its lifetime (IMPLEMENT_* makes one).
class RuntimeClassRegistration {
 public:
  explicit RuntimeClassRegistration(const CRuntimeClass* rc);
  ~RuntimeClassRegistration();
  RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
  RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

 private:
  const CRuntimeClass* rc_;
};
}  // namespace fyx::afx

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }
  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                            \
 public:                                                       \
  static const CRuntimeClass class##class_name;                \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define FYX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, factory)                             \
  const CRuntimeClass class_name::class##class_name = {#class_name,                            \
                                                       static_cast<int>(sizeof(class_name)),   \
                                                       factory, RUNTIME_CLASS(base_name)};     \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
  static const ::fyx::afx::RuntimeClassRegistration fyx_rc_registration_##class_name(            \
      RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
  FYX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                  \
  CObject* class_name::CreateObject() { return new class_name; }    \
  FYX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)

#define DYNAMIC_DOWNCAST(class_name, ptr)                                         \
  ((ptr) != nullptr && (ptr)->IsKindOf(RUNTIME_CLASS(class_name))                \
       ? static_cast<class_name*>(ptr)                                            \
       : nullptr)
