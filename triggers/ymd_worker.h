// The preset-order worker: one pass over the logged-in accounts' armed preset orders about once a second.
// The login starts it (the worker-start table); it ends with the stop flag.
#pragma once

#include "platform/base/types.h"

// The argument is not used.
UINT YmdWorkerProc(void* unused);
