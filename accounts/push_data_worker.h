// The push-data worker and the queue that feeds it.
//
// Other components (the host's push helper, other add-ins) hand pushed data
// to the module's service object, which queues each request as a PushJob:
// push mode on or off for an account (kinds 0 and 1), "the account's data
// changed" (kinds 2 and 3), or one pushed fill or cancellation of an order
// (kind 4, with its PushOrderBlock). The worker takes the jobs out one at a
// time, first in first out, finds the logged-in accounts of today's trading
// day that a job names (kind and user id for kinds 0 and 1, kind and user
// key for kinds 2 to 4), last first, and
// applies it to each until the job is done: at an account with the
// single-account flag, or for a fill once an account has booked it or seen
// it before:
//  - kinds 0, 1: the account's push mode; kind 0 also sets PushSeenFlag;
//  - kinds 2, 3: the push refresh mark and both refresh requests (kind 3 also
//    the push hold mark), and wakes the fills and funds workers;
//  - kind 4: books the fill on the cached order (filled quantity never above
//    the order quantity, a cancellation finishes an open order), chains it
//    as a CjInfo, counts it, tells the multi-account panel and the host's
//    helpers, and hands a reverse order that this fill completed to the
//    reverse-order hook; a fill seen before is ignored, a fill of an order
//    that is not cached is parked for a single account. A kind-4 job that no
//    account took still marks the accounts of its user key for a refresh.
// The data come from outside: a job that is short, of an unknown kind or
// with a damaged field (text without its terminator, no order number, a
// negative fill quantity, a price that is not a number) is traced and
// dropped, and nothing stored is changed by it.
//
// Threads: PushDataThread is the one worker thread (g_pPushDataThread),
// started through StartPushDataWorker by the first push-mode-on request; it
// runs until g_bExit and then frees every queued job unapplied. QueuePushJob
// and StartPushDataWorker may be called from any thread.
// Locks: PushJobLock is a leaf lock held only to start the worker, to add,
// take or empty jobs. The worker pins each account while it applies a job to
// it (the refresh marks of the unclaimed kind-4 job too), takes the order
// lock alone while it changes the order and the counts, and holds no lock
// while it sends WM_LIST_REFRESH and WM_WT_ANSWERED to the panel (SendMessage,
// the latter's job and account offered meanwhile, module/push_notices.h:
// it waits until the panel has handled them) or calls the host.
// Pace: at most one job every 10 ms (platform Sleep, so tests run it on the
// virtual clock).
#pragma once

#include <atomic>
#include <string>
#include <unordered_map>

#include "host/push_records.h"
#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/kernel/sync.h"

#pragma pack(push, 1)
// One queued request, owned by the queue until the worker takes it.
struct PushJob {
  DWORD kind = 0;                    // 0-4 (host/push_records.h)
  host::PushRecord record = {};      // the caller's record, copied whole
  host::PushOrderBlock block = {};   // kind 4 only; zero otherwise
  DWORD submitted = 0;               // GetTickCount at submission; kind 4 only
};
#pragma pack(pop)
static_assert(sizeof(PushJob) == 410);

inline constexpr DWORD kPushRecordSize = sizeof(host::PushRecord);
inline constexpr DWORD kPushBlockSize = sizeof(host::PushOrderBlock);
inline constexpr DWORD kPushKindLast = host::kPushOrderEvent;
// PushJobSequence goes back to 0 once it exceeds this.
inline constexpr DWORD kPushJobSequenceWrap = 1000000;

// Jobs under "%u" of their sequence number.
extern CCriticalSection PushJobLock;
extern std::unordered_map<std::string, PushJob*> PushJobQueue GUARDED_BY(PushJobLock);
extern DWORD PushJobSequence GUARDED_BY(PushJobLock);
// Set once the worker applied a push-mode-on request; never cleared.
extern std::atomic<int> PushSeenFlag;

UINT PushDataThread(void* param);

// Starts the worker with AfxBeginThread unless g_pPushDataThread is set,
// under PushJobLock; true when the worker is (now) running. The last logout
// joins it and clears g_pPushDataThread.
bool StartPushDataWorker();

// Queues a copy of a pushed request: the 208-byte record, for kind 4 the
// 194-byte block and the submission tick. FALSE, with nothing queued, while
// the module stops, while the worker is not running, or for a request that
// is missing, short or of an unknown kind (traced), and when the key is
// still taken (every key of the sequence queued: the queue is full).
BOOL QueuePushJob(DWORD kind, const void* record, int recordSize, const void* block, int blockSize,
                  DWORD submitted);

// The number of queued jobs (takes PushJobLock).
size_t PushJobCount();
// Frees every queued job (under PushJobLock); the worker does this when it
// stops.
void EmptyPushJobQueue();
