// The take-profit/stop-loss worker: one pass over the logged-in accounts' rules about once a second.
// The login starts it (the worker-start table); it ends with the stop flag.
#pragma once

#include "platform/base/types.h"

// The argument is not used.
UINT ZyzsWorkerProc(void* unused);
