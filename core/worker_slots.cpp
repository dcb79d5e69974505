/*
 * Looks up a worker's row, wraps its procedure in a small heap block and starts a thread on it, so
 * that the thread names itself before it does any work. Slot workers and the order-answer worker
 * share this one path and differ only in where the thread pointer is kept and which parameter is
 * passed. The trigger workers' rows start without a procedure and must be filled in before a login
 * starts them.
 */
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
    {"FillsThread", 17, FillsThread, "the fills worker"},         // kFillsSlot
    {"FundsThread", 18, FundsThread, "the funds worker"},         // kFundsSlot
    {"AutoCancelThread", 19, AutoCancelThread, "the auto-cancel worker"},    // kAutoCancelSlot
    {"ZyzsWorkerProc", 20, nullptr, "the take-profit/stop-loss worker"},      // kTpSlSlot
    {"YmdWorkerProc", 22, nullptr, "the preset-order worker"},       // kPresetSlot
    {"OrderMonitorThread", 24, OrderMonitorThread, "the open-order monitor"},  // kMonitorSlot
    {"AutoCheckThread", 21, AutoCheckThread, "the auto-check worker"},     // kAutoCheckSlot
    {"AsyncWtThread", 25, AsyncWtThread, "the remote-order sync worker"},       // kRemoteOrderSlot
    {"TlWorkerProc", 60, nullptr, "the paired-order worker"},        // kPairedOrderSlot
};

constexpr WorkerStart kOrderAnswerWorker = {"OrderAnswerHookThread", 27, OrderAnswerHookThread,
                                           "the order-answer worker"};

// A worker's thread first says what it is for (the host's tools name the
// worker that sent a request), then runs its procedure.
struct DescribedStart {
  THREAD_PROC proc;
  void* param;
  // Only the pointer travels to the thread, so the text must outlive it; the rows use string
  // literals.
  const char* what;
};

UINT DescribedEntry(void* p) {
  const DescribedStart start = *static_cast<DescribedStart*>(p);
  // The block is freed before the procedure runs, since a worker may run until logout; the copy on
  // this stack serves the rest.
  delete static_cast<DescribedStart*>(p);
  fyx::SetCurrentThreadDescription(start.what);
  return start.proc(start.param);
}

}  // namespace

const WorkerStart& WorkerStartOf(WorkerSlot slot) { return kSlotWorkers[slot]; }

// The table holds only constants, so it is ready before any registration object's constructor
// runs, whatever the order of the source files.
THREAD_PROC SetSlotWorkerProc(WorkerSlot slot, THREAD_PROC proc) {
  const THREAD_PROC previous = kSlotWorkers[slot].pfnProc;
  kSlotWorkers[slot].pfnProc = proc;
  return previous;
}

const WorkerStart& OrderAnswerWorkerStart() { return kOrderAnswerWorker; }

Thread* StartWorker(const WorkerStart& row, void* param) {
  // With the preset-order row still empty, the trace reads "worker YmdWorkerProc (22) is not built
  // yet".
  if (!row.pfnProc) {
    const std::string line = Format("worker %s (%d) is not built yet", row.szName, row.nNumber);
    OutputDebugString(line);
    WriteTraceLog(line.c_str());
    return nullptr;
  }
  auto* start = new DescribedStart{row.pfnProc, param, row.szWhat};
  Thread* t = AfxBeginThread(&DescribedEntry, start, THREAD_PRIORITY_NORMAL, 0, 0);
  // DescribedEntry frees the block only if the thread runs; after a failed start it still belongs
  // to this function.
  if (!t) delete start;
  return t;
}

BOOL StartSlotWorker(Thread* (&workers)[kWorkerSlotCount], WorkerSlot slot) {
  // A failed start leaves the slot null, so the next call tries again; a filled slot is never
  // overwritten.
  if (!workers[slot]) workers[slot] = StartWorker(WorkerStartOf(slot), &ClientMap);
  return workers[slot] != nullptr;
}

BOOL StartOrderAnswerWorker() {
  if (!g_pOrderAnswerThread) g_pOrderAnswerThread = StartWorker(OrderAnswerWorkerStart(), nullptr);
  return g_pOrderAnswerThread != nullptr;
}
