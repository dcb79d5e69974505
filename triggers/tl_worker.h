// The paired-order worker: carries out the requested operation of each active paired order, leg by leg.
// The login starts it (the worker-start table); it ends with the stop flag.
#pragma once

#include "platform/base/types.h"

// The argument is not used.
UINT TlWorkerProc(void* unused);
