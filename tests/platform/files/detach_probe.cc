// A module for the library tests: registers an unload notice while it loads.
#include "platform/base/types.h"
#include "platform/files/debug_output.h"
#include "platform/files/library.h"

namespace {

void Detached() { OutputDebugString("probe detached"); }
const bool kRegistered = (RegisterModuleDetach(&Detached), true);

}  // namespace

extern "C" FYX_EXPORT int ProbeAnswer() { return kRegistered ? 42 : 0; }
