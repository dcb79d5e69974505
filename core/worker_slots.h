// The start table of the account workers: one row per worker slot of the
// add-in object (WorkerSlot, core/fyx_addin.h) and one for the order-answer
// worker, whose thread is process-wide (g_pOrderAnswerThread). A row names
// the worker's procedure and the number its pin traces carry, and holds the
// procedure, or null while that worker is not built yet: starting such a
// worker starts nothing and writes one trace line per attempt.
//
// A start goes through AfxBeginThread with normal priority, the default
// stack and no flags, so the thread object is kept: the last logout joins it
// and then deletes it. The slot workers get the address of ClientMap, which
// they walk on every pass; the order-answer worker gets null.
//
// Threads: the user-interface thread (the login and refresh events), which
// is also the only writer of the slots and of g_pOrderAnswerThread.
#pragma once

#include "core/fyx_addin.h"
#include "platform/kernel/thread.h"

struct WorkerStart {
  const char* szName;   // the procedure's name
  int nNumber;          // the worker number of the pin traces
  THREAD_PROC pfnProc;  // null while the worker is not built
  const char* szWhat = "";  // what the thread is for, as its description says
};

// The row of a slot's worker.
const WorkerStart& WorkerStartOf(WorkerSlot slot);
// Puts a worker built in a folder above core/ into its slot's row (the
// trigger workers). Called during static initialisation only, before any
// login reads the table; returns the procedure the row held.
THREAD_PROC SetSlotWorkerProc(WorkerSlot slot, THREAD_PROC proc);
// The row of the order-answer worker.
const WorkerStart& OrderAnswerWorkerStart();

// Starts row's worker with param; its thread, or null when the worker is not
// built (traced) or the platform could not start it.
Thread* StartWorker(const WorkerStart& row, void* param);
// Starts slot's worker into workers[slot] with &ClientMap when that slot is
// empty; TRUE when the slot holds a thread afterwards.
BOOL StartSlotWorker(Thread* (&workers)[kWorkerSlotCount], WorkerSlot slot);
// Starts the order-answer worker into g_pOrderAnswerThread when it is unset;
// TRUE when it is set afterwards.
BOOL StartOrderAnswerWorker();
