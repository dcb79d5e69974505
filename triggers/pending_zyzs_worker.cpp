// Placeholder until the worker is built.
#include "triggers/zyzs_worker.h"

UINT ZyzsWorkerProc(void*) { return 0; }
