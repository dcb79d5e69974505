#include "accounts/request_throttle.h"

#include <atomic>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "accounts/order_pending_send.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/request_guard.h"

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

// A place given up comes back a second after the window's guard gave up
// its click, so that the guard takes the click's held pieces out first.
constexpr DWORD kGiveBackMs = kRequestGuardWaitMs + 1000;

DWORD NewTicket() {
  DWORD t = g_nThrottleTicket.fetch_add(1);
  if (t == 0) t = g_nThrottleTicket.fetch_add(1);
  return t;
}

// Counted and held requests keep the worker's sweep on for a bounded wait
// and a little more, so that a place given up comes back without an answer.
void WantSweep(DWORD now) { g_nThrottleSweepUntil.store(now + kGiveBackMs + 2000); }

void GiveBackLocked(ClientInfo* rec, int n) NO_THREAD_SAFETY_ANALYSIS {
  rec->nReqInFlight = rec->nReqInFlight > n ? rec->nReqInFlight - n : 0;
}

DWORD CountLocked(ClientInfo* rec, DWORD now) NO_THREAD_SAFETY_ANALYSIS {
  const DWORD ticket = NewTicket();
  WantSweep(now);
  rec->mapReqCounted[ticket] = now;
  ++rec->nReqInFlight;
  return ticket;
}

int ReleaseOverdueLocked(ClientInfo* rec, DWORD now) NO_THREAD_SAFETY_ANALYSIS {
  int n = 0;
  for (auto it = rec->mapReqCounted.begin(); it != rec->mapReqCounted.end();) {
    if (now - it->second >= kGiveBackMs) {
      it = rec->mapReqCounted.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  GiveBackLocked(rec, n);
  return n;
}

// Every held request dropped (the windows to tell into told), every place
// given back.
void EndSessionLocked(ClientInfo* rec, std::vector<std::pair<HWND, DWORD>>* told) NO_THREAD_SAFETY_ANALYSIS {
  for (auto& [key, held] : rec->mapReqQueue) {
    if (held == nullptr) continue;
    told->emplace_back(held->hWnd, held->tag);
    if (held->pJob != nullptr) held->pJob->Release();
    delete held;
  }
  rec->mapReqQueue.clear();
  rec->mapReqCounted.clear();
  rec->nReqInFlight = 0;
}

// Told with no lock held; a window that is gone hears nothing.
void TellDropped(const std::vector<std::pair<HWND, DWORD>>& told) {
  for (const auto& [wnd, tag] : told)
    if (wnd != nullptr && ::IsWindow(wnd)) ::PostMessage(wnd, WM_HELD_REQUEST_REFUSED, kHeldDropped, static_cast<LPARAM>(tag));
}

// The day's first request ends what the days before left in the throttle,
// so that the day's reset, when it comes, finds nothing of the new day.
void BeginDayLocked(ClientInfo* rec, std::vector<std::pair<HWND, DWORD>>* told) NO_THREAD_SAFETY_ANALYSIS {
  const int today = fyx::LocalDateNumber();
  if (rec->nReqDay == today) return;
  if (rec->nReqDay != 0) EndSessionLocked(rec, told);
  rec->nReqDay = today;
}

bool Throttled(const ClientInfo* rec) { return rec != nullptr && rec->bControlSendReq && rec->pReqLock != nullptr; }

}  // namespace

void StampThrottleTicket(IKrJob* job, DWORD ticket) {
  if (job != nullptr && ticket != 0) job->SetFieldText(host::field::kThrottleTicket, Format("%u", ticket).c_str(), 0);
}

void SendThrottled(ClientInfo* rec, IKrJob* job, HWND wnd, UINT message, DWORD tag) {
  if (rec == nullptr || !rec->bControlSendReq || rec->pReqLock == nullptr) {
    job->Send(wnd, message, tag, 0);
    return;
  }
  DWORD ticket = 0;
  std::vector<std::pair<HWND, DWORD>> told;
  {
    ScopedLock lock(*rec->pReqLock);
    BeginDayLocked(rec, &told);
    ReleaseOverdueLocked(rec, GetTickCount());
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
      WantSweep(GetTickCount());
    } else {
      ticket = CountLocked(rec, GetTickCount());
    }
  }
  TellDropped(told);
  if (ticket == 0) return;
  StampThrottleTicket(job, ticket);
  job->Send(wnd, message, tag, 0);
}

PendingSend* TakeHeldRequest(ClientInfo* rec, int freed) {
  if (!Throttled(rec)) return nullptr;
  ScopedLock lock(*rec->pReqLock);
  if (freed > 0) GiveBackLocked(rec, freed);
  ReleaseOverdueLocked(rec, GetTickCount());
  if (rec->mapReqQueue.empty() || rec->nReqInFlight > rec->nReqNumPerSecond) return nullptr;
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
  if (next != nullptr) next->ticket = CountLocked(rec, GetTickCount());
  return next;
}

int ReleaseAnswered(ClientInfo* rec, IKrJob* job) {
  if (rec == nullptr || rec->pReqLock == nullptr || job == nullptr) return 0;
  char text[32] = {};
  job->GetRequestText(host::field::kThrottleTicket, text, sizeof text, "");
  const DWORD ticket = static_cast<DWORD>(Strtoul(text));
  if (ticket == 0) return 0;
  ScopedLock lock(*rec->pReqLock);
  if (rec->mapReqCounted.erase(ticket) == 0) return 0;
  GiveBackLocked(rec, 1);
  return 1;
}

int ReleaseOverdue(ClientInfo* rec, DWORD now) {
  if (rec == nullptr || rec->pReqLock == nullptr) return 0;
  ScopedLock lock(*rec->pReqLock);
  return ReleaseOverdueLocked(rec, now);
}

void GiveBackTaken(ClientInfo* rec, const PendingSend* taken) {
  if (rec == nullptr || rec->pReqLock == nullptr || taken == nullptr || taken->ticket == 0) return;
  ScopedLock lock(*rec->pReqLock);
  if (rec->mapReqCounted.erase(taken->ticket) != 0) GiveBackLocked(rec, 1);
}

int DropAllHeldRequests(ClientInfo* rec, bool dayReset) {
  if (rec == nullptr || rec->pReqLock == nullptr) return 0;
  std::vector<std::pair<HWND, DWORD>> told;
  {
    ScopedLock lock(*rec->pReqLock);
    const int today = fyx::LocalDateNumber();
    if (dayReset && rec->nReqDay == today) return 0;
    EndSessionLocked(rec, &told);
    if (dayReset) rec->nReqDay = today;
  }
  TellDropped(told);
  return static_cast<int>(told.size());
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

bool ThrottleSweepWanted(DWORD now) {
  return static_cast<int>(g_nThrottleSweepUntil.load() - now) > 0;
}
