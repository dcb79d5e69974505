#include "accounts/request_throttle.h"

#include <vector>

#include "accounts/request_records.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/request_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"

void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag) {
  if (job == nullptr) return;
  if (rec == nullptr || rec->bControlSendReq == 0) {
    job->Send(wnd, message, tag, 0);
    return;
  }
  const DWORD now = GetTickCount();
  bool held = false;
  std::vector<IKrJob*> releases;
  {
    ScopedLock lock(RequestBookLock);
    RequestBook& b = RequestBookData;
    AccountRequests& a = BookAccount(rec, &releases);
    RequestRecord r;
    r.id = b.nextId++;
    r.owner = RequestOwnerKind::kWindow;
    r.wnd = wnd;
    r.click = 0;  // the window's own guard waits for it
    r.tag = tag;
    r.account = rec->szToken;
    r.session = a.session;
    r.day = fyx::LocalDateNumber();
    r.serial = job->GetSerial();
    r.askedAt = now;
    r.told = true;
    if (a.places > rec->nReqNumPerSecond || !a.held.empty()) {
      r.phase = RequestPhase::kHeld;
      b.held[r.id] = HeldRequest{job->GetJobId(), message};
      a.held.insert(r.id);
      held = true;
    } else {
      r.phase = RequestPhase::kOut;
      r.sentAt = now != 0 ? now : 1;
      r.place = true;
      ++a.places;
    }
    b.bySerial[r.serial] = r.id;
    b.live.insert(r.id);
    b.records.emplace(r.id, r);
    g_nRequestsOpen.store(static_cast<int>(b.live.size()));
  }
  for (IKrJob* stale : releases) stale->Release();
  if (!held) job->Send(wnd, message, tag, 0);
}

int DropHeldRequests(ClientInfo* rec, HWND wnd, const std::function<bool(DWORD tag)>& of_click) {
  if (rec == nullptr) return 0;
  std::vector<IKrJob*> releases;
  int dropped = 0;
  {
    ScopedLock lock(RequestBookLock);
    RequestBook& b = RequestBookData;
    auto a = b.accounts.find(rec->szToken);
    if (a == b.accounts.end() || a->second.record != rec->nRecordSerial) return 0;
    for (auto it = a->second.held.begin(); it != a->second.held.end();) {
      auto r = b.records.find(*it);
      if (r == b.records.end() || r->second.wnd != wnd || !of_click(r->second.tag)) {
        ++it;
        continue;
      }
      if (auto h = b.held.find(*it); h != b.held.end()) {
        releases.push_back(h->second.job);
        b.held.erase(h);
      }
      r->second.phase = RequestPhase::kDone;
      r->second.told = true;
      b.live.erase(r->first);
      it = a->second.held.erase(it);
      ++dropped;
    }
    g_nRequestsOpen.store(static_cast<int>(b.live.size()));
  }
  for (IKrJob* job : releases) job->Release();
  return dropped;
}
