// Placeholder until the worker is built.
#include "triggers/tl_worker.h"

UINT TlWorkerProc(void*) { return 0; }
