// The module's one export. The host calls it after loading the module and
// receives the add-in object, which lives from load to unload.
#include "host/addin.h"
#include "platform/base/types.h"

extern "C" FYX_EXPORT IAddin* Addin_GetObject();

extern "C" IAddin* Addin_GetObject() {
  // The add-in object arrives with the core; until then the host gets none.
  return nullptr;
}
