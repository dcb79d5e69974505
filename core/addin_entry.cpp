// The module's one export. The host calls it after loading the module and
// receives the add-in object, which lives until the module unloads.
#include "core/app.h"
#include "host/addin.h"
#include "platform/base/types.h"
#include "platform/files/library.h"

extern "C" FYX_EXPORT IAddin* Addin_GetObject();

extern "C" IAddin* Addin_GetObject() { return &TheApp().m_addin; }

namespace {

// Registered while the module loads, so that the host's FreeLibrary ends it.
const bool kDetachRegistered = (RegisterModuleDetach(&ExitModule), true);

}  // namespace
