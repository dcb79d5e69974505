#include "core/worker_slots.h"

#include <string>

#include "accounts/auto_cancel_worker.h"
#include "accounts/auto_check_worker.h"
#include "accounts/fills_worker.h"
#include "accounts/funds_worker.h"
#include "accounts/open_order_monitor.h"
#include "accounts/order_answer_worker.h"
#include "accounts/remote_order_worker.h"
#include "module/globals.h"
#include "platform/files/debug_output.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "services/trace_log.h"

namespace {

// Indexed by WorkerSlot. Each worker's procedure goes into its row as the
// worker is built; the trigger workers register theirs (SetSlotWorkerProc).
WorkerStart kSlotWorkers[kWorkerSlotCount] = {
    {"FillsThread", 17, FillsThread},         // kFillsSlot
    {"FundsThread", 18, FundsThread},         // kFundsSlot
    {"AutoCancelThread", 19, AutoCancelThread},    // kAutoCancelSlot
    {"ZyzsWorkerProc", 20, nullptr},      // kTpSlSlot
    {"YmdWorkerProc", 22, nullptr},       // kPresetSlot
    {"OrderMonitorThread", 24, OrderMonitorThread},  // kMonitorSlot
    {"AutoCheckThread", 21, AutoCheckThread},     // kAutoCheckSlot
    {"AsyncWtThread", 25, AsyncWtThread},       // kRemoteOrderSlot
    {"TlWorkerProc", 60, nullptr},        // kPairedOrderSlot
};

constexpr WorkerStart kOrderAnswerWorker = {"OrderAnswerHookThread", 27, OrderAnswerHookThread};

}  // namespace

const WorkerStart& WorkerStartOf(WorkerSlot slot) { return kSlotWorkers[slot]; }

THREAD_PROC SetSlotWorkerProc(WorkerSlot slot, THREAD_PROC proc) {
  const THREAD_PROC previous = kSlotWorkers[slot].pfnProc;
  kSlotWorkers[slot].pfnProc = proc;
  return previous;
}

const WorkerStart& OrderAnswerWorkerStart() { return kOrderAnswerWorker; }

Thread* StartWorker(const WorkerStart& row, void* param) {
  if (!row.pfnProc) {
    const std::string line = Format("worker %s (%d) is not built yet", row.szName, row.nNumber);
    OutputDebugString(line);
    WriteTraceLog(line.c_str());
    return nullptr;
  }
  return AfxBeginThread(row.pfnProc, param, THREAD_PRIORITY_NORMAL, 0, 0);
}

BOOL StartSlotWorker(Thread* (&workers)[kWorkerSlotCount], WorkerSlot slot) {
  if (!workers[slot]) workers[slot] = StartWorker(WorkerStartOf(slot), &ClientMap);
  return workers[slot] != nullptr;
}

BOOL StartOrderAnswerWorker() {
  if (!g_pOrderAnswerThread) g_pOrderAnswerThread = StartWorker(OrderAnswerWorkerStart(), nullptr);
  return g_pOrderAnswerThread != nullptr;
}
