// CHelperBase: the base of the module's service objects (the objects of
// kind-1 features, which the host hands to callers as IHelper). A feature
// entry makes one from its runtime class (CRuntimeClass::CreateObject, then
// a cast to CHelperBase), fills m_helpers (port, helpers, owner,
// entry, parent) and hands the caller GetInterface(). The caller ends it
// through the IHelper's Release.
//
// Threads: made on the user-interface thread; what its interface allows
// afterwards is the concrete class's to say.
#pragma once

#include "core/host_helpers.h"
#include "platform/ui/afx_object.h"

class IHelper;

class CHelperBase : public CObject {
 public:
  ~CHelperBase() override = default;
  // The interface handed to callers; never null for a built object.
  virtual IHelper* GetInterface() = 0;

  HostHelpers m_helpers;
};
