// Placeholder until the worker is built.
#include "triggers/ymd_worker.h"

UINT YmdWorkerProc(void*) { return 0; }
