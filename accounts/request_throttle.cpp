#include "accounts/request_throttle.h"

#include <iterator>
#include <string>

#include "accounts/order_pending_send.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"

namespace {

constexpr DWORD kQueueSeqWrap = 100000000;
constexpr DWORD kQueueSeqSpan = kQueueSeqWrap + 1;  // keys run 0..kQueueSeqWrap

// How many keys were handed out after key, counted back from the newest
// (nReqQueueSeq - 1), so that the order holds across the wrap.
DWORD HeldAge(const ClientInfo* rec, const std::string& key) NO_THREAD_SAFETY_ANALYSIS {
  const DWORD newest = (rec->nReqQueueSeq + kQueueSeqSpan - 1) % kQueueSeqSpan;
  const DWORD k = static_cast<DWORD>(Strtoul(key) % kQueueSeqSpan);
  return (newest + kQueueSeqSpan - k) % kQueueSeqSpan;
}

}  // namespace

void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag) {
  if (rec == nullptr || !rec->bControlSendReq || rec->pReqLock == nullptr) {
    job->Send(wnd, message, tag, 0);
    return;
  }
  {
    ScopedLock lock(*rec->pReqLock);
    // Limit + 1 may be out before one is held back, as the host expects.
    if (rec->nReqInFlight > rec->nReqNumPerSecond) {
      auto* held = new PendingSend{job->GetJobId(), wnd, message, tag};
      // After a full wrap a key may still be taken: never drop a held request.
      std::string key;
      do {
        key = Format("%u", rec->nReqQueueSeq);
        if (++rec->nReqQueueSeq > kQueueSeqWrap) rec->nReqQueueSeq = 0;
      } while (rec->mapReqQueue.count(key) != 0);
      rec->mapReqQueue[key] = held;
      return;
    }
    ++rec->nReqInFlight;
  }
  job->Send(wnd, message, tag, 0);
}

PendingSend* TakeHeldRequest(ClientInfo* rec, int freed) {
  if (rec == nullptr || !rec->bControlSendReq || rec->pReqLock == nullptr) return nullptr;
  ScopedLock lock(*rec->pReqLock);
  rec->nReqInFlight -= freed;
  if (rec->mapReqQueue.empty()) return nullptr;
  auto oldest = rec->mapReqQueue.begin();
  DWORD oldestAge = HeldAge(rec, oldest->first);
  for (auto it = std::next(oldest); it != rec->mapReqQueue.end(); ++it) {
    const DWORD age = HeldAge(rec, it->first);
    if (age > oldestAge) {
      oldest = it;
      oldestAge = age;
    }
  }
  PendingSend* next = oldest->second;
  rec->mapReqQueue.erase(oldest);
  ++rec->nReqInFlight;
  return next;
}

int DropHeldRequests(ClientInfo* rec, HWND wnd, const std::function<bool(DWORD tag)>& of_click) {
  if (rec == nullptr || rec->pReqLock == nullptr) return 0;
  int dropped = 0;
  ScopedLock lock(*rec->pReqLock);
  for (auto it = rec->mapReqQueue.begin(); it != rec->mapReqQueue.end();) {
    PendingSend* held = it->second;
    if (held == nullptr || held->hWnd != wnd || !of_click(held->tag)) {
      ++it;
      continue;
    }
    if (held->pJob != nullptr) held->pJob->Release();
    delete held;
    it = rec->mapReqQueue.erase(it);
    ++dropped;
  }
  return dropped;
}
