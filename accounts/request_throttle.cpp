#include "accounts/request_throttle.h"

#include <string>

#include "accounts/order_pending_send.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"

namespace {

constexpr DWORD kQueueSeqWrap = 100000000;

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
