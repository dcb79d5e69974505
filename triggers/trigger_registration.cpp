// Hands the trigger engine's workers and its reverse-order step to the
// folders below, which cannot include this one: the login's worker-start
// table (core/worker_slots.h) and the fills analysis (accounts/fill_lists.h).
// A program that links the module as a static library must reference
// kTriggerEngineRegistered for this object to be linked in.
#include "triggers/trigger_registration.h"

#include "accounts/fill_lists.h"
#include "core/worker_slots.h"
#include "triggers/reverse_presets.h"
#include "triggers/tl_worker.h"
#include "triggers/ymd_worker.h"
#include "triggers/zyzs_worker.h"

namespace {

bool RegisterTriggerEngine() {
  SetSlotWorkerProc(kTpSlSlot, &ZyzsWorkerProc);
  SetSlotWorkerProc(kPresetSlot, &YmdWorkerProc);
  SetSlotWorkerProc(kPairedOrderSlot, &TlWorkerProc);
  SetReverseOrderHook(&AddFsYmd);
  return true;
}

}  // namespace

const bool kTriggerEngineRegistered = RegisterTriggerEngine();
