/*
 * Keeps the book of sent and waiting requests and makes sure the ending of each is counted once,
 * though answers, deadlines, logouts and closing windows can arrive in any order on different
 * threads. A record moves from held to out to done, while a separate told flag says whether its
 * owner has had the ending; the live set indexes the records where either is unfinished or a
 * throttle place is still taken. Functions change the book under RequestBookLock and collect
 * traces, job releases and window posts in an Afterwards, which acts once the lock is gone.
 * Sending follows the same split: a held request is picked under the lock and sent outside it.
 * Each change to a record is followed by Touch, then SyncOpen, so that the live set and the open
 * count stay true.
 */
#include "accounts/request_records.h"

#include "accounts/account_trace.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "host/addin_port.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

namespace f = host::field;

// An ended record is kept this long, so that its late answer is known.
constexpr DWORD kForgetMs = 15 * 60 * 1000;
// Above this count ended records go before their 15 minutes are up; live ones stay even then, so
// the book can exceed it.
constexpr std::size_t kMostRecords = 20000;

struct Post {
  HWND wnd;
  RequestEnding why;
  RequestId id;
};

// What a change leaves to do once the book's lock is let go.
struct Afterwards {
  std::vector<Post> posts;
  std::vector<IKrJob*> releases;
  std::vector<std::string> traces;
  // Callers declare their Afterwards before the ScopedLock, and locals are destroyed in reverse
  // order, so this runs after the lock is released. Swapping the two declarations would trace,
  // release and post while still holding the lock.
  ~Afterwards() {
    for (const std::string& t : traces) TraceLock(t);
    for (IKrJob* job : releases)
      if (job != nullptr) job->Release();
    for (const Post& p : posts)
      if (p.wnd != nullptr && ::IsWindow(p.wnd))
        ::PostMessage(p.wnd, WM_REQUEST_ENDED, static_cast<WPARAM>(p.why), static_cast<LPARAM>(p.id));
  }
};

// Told and done are independent. A request given up while out is told but not done, so it stays
// live until its answer or the sweep; one whose answer the worker saw is done but not told, and
// stays live until its window takes it.
bool IsLive(const RequestRecord& r) { return !r.told || r.phase != RequestPhase::kDone || r.place; }

// Must follow any change to told, phase or place. The loops over live look ids up with records.at,
// so an id may be in live only while its record exists.
void Touch(RequestBook& b, const RequestRecord& r) {
  if (IsLive(r))
    b.live.insert(r.id);
  else
    b.live.erase(r.id);
}

// Publishes the live count so that RequestSweepWanted can read it without the lock. Call it with
// the lock held, after the last Touch of a change.
void SyncOpen(const RequestBook& b) { g_nRequestsOpen.store(static_cast<int>(b.live.size())); }

bool Throttled(const ClientInfo* rec) { return rec != nullptr && rec->bControlSendReq != 0; }

// The record's own flag makes this harmless to repeat: an answer and a later sweep both call it,
// but just the first lowers the account's count. The check above zero covers an account whose
// count was reset in between.
void FreePlace(RequestBook& b, RequestRecord& r) {
  if (!r.place) return;
  r.place = false;
  auto a = b.accounts.find(r.account);
  if (a != b.accounts.end() && a->second.places > 0) --a->second.places;
}

// A held request leaves the queue; its job is released afterwards.
void Unhold(RequestBook& b, RequestRecord& r, Afterwards* after) {
  // Doing nothing for other phases lets EndLocked call this for any record, including one already
  // out.
  if (r.phase != RequestPhase::kHeld) return;
  if (auto h = b.held.find(r.id); h != b.held.end()) {
    // The held entry owns a reference to the job; it passes to the release list here, so the entry
    // must go in the same step or the job would be released twice.
    after->releases.push_back(h->second.job);
    b.held.erase(h);
  }
  if (auto a = b.accounts.find(r.account); a != b.accounts.end()) a->second.held.erase(r.id);
  r.phase = RequestPhase::kDone;
}

// Ends r for its owner as why: a held request is dropped unsent; a window
// owner hears it (post) or has asked for it (no post); the place comes
// back when freePlace.
void EndLocked(RequestBook& b, RequestRecord& r, RequestEnding why, DWORD now, bool post, bool freePlace,
               Afterwards* after) {
  Unhold(b, r, after);
  if (freePlace) FreePlace(b, r);
  // The first ending stays: a record that already has one, posted but not yet taken, is neither
  // overwritten nor posted a second time.
  if (!r.told && r.ending == RequestEnding::kNone) {
    r.ending = why;
    r.endedAt = now;
    // After a post told stays false, so the window still counts the request as out until
    // TakeRequestEnding. Without a post nobody will come for the ending, so it counts as told at
    // once.
    if (r.owner == RequestOwnerKind::kWindow && post) {
      after->posts.push_back({r.wnd, why, r.id});
    } else {
      r.told = true;
    }
  }
  Touch(b, r);
}

// Moves the deadline of the whole click, not of one request. If a click's last request is answered
// 20 s after it was asked, the others may wait until 50 s.
void Activity(RequestBook& b, const RequestRecord& r, DWORD now) {
  if (r.owner != RequestOwnerKind::kWindow) return;
  auto c = b.clicks.find({r.wnd, r.click});
  if (c != b.clicks.end()) c->second.last = now;
}

// A click no longer in the book falls back to the time this request was asked. The unsigned
// subtraction stays right when the tick count wraps past zero.
bool ClickOverdue(const RequestBook& b, const RequestRecord& r, DWORD now) {
  auto c = b.clicks.find({r.wnd, r.click});
  const DWORD last = c != b.clicks.end() ? c->second.last : r.askedAt;
  return now - last >= kRequestWaitMs;
}

RequestView ViewOf(const RequestBook& b, const RequestRecord& r) {
  RequestView v;
  v.id = r.id;
  v.click = r.click;
  v.lane = r.lane;
  v.rowKey = r.rowKey;
  v.tag = r.tag;
  v.account = r.account;
  v.ending = r.ending;
  v.sent = r.sentAt != 0;
  // Ids grow with each request, so starting past r.id looks at later requests alone. Reading live
  // rather than all records keeps this short.
  for (auto it = b.live.upper_bound(r.id); it != b.live.end(); ++it) {
    auto o = b.records.find(*it);
    if (o == b.records.end()) continue;
    const RequestRecord& n = o->second;
    if (n.wnd == r.wnd && n.rowKey == r.rowKey && n.lane == r.lane && !n.told) {
      v.rowNewer = true;
      break;
    }
  }
  return v;
}

void Forget(RequestBook& b, std::map<RequestId, RequestRecord>::iterator it) {
  // The serial may name a newer request by now (the host's serials can
  // start again): only this record's own entry goes.
  if (auto s = b.bySerial.find(it->second.serial); s != b.bySerial.end() && s->second == it->first)
    b.bySerial.erase(s);
  b.live.erase(it->first);
  b.records.erase(it);
}

// Records are walked from the lowest id, the oldest first. Within the size limit the first one
// worth keeping ends the walk. Over it the walk goes on past live records and drops ended ones:
// with 20001 records, the first live and the second just ended, the second goes, and the third
// stops the walk unless it is old too.
void Prune(RequestBook& b, DWORD now) {
  for (auto it = b.records.begin(); it != b.records.end();) {
    const RequestRecord& r = it->second;
    const bool old = !IsLive(r) && (now - r.endedAt >= kForgetMs || b.records.size() > kMostRecords);
    if (!old) {
      if (b.records.size() <= kMostRecords) break;  // the oldest still matter
      ++it;
      continue;
    }
    auto next = std::next(it);
    Forget(b, it);
    it = next;
  }
  for (auto it = b.clicks.begin(); it != b.clicks.end();) {
    if (now - it->second.last >= kForgetMs)
      it = b.clicks.erase(it);
    else
      ++it;
  }
}

// The book's part of rec as it stands: null when it has none, or one of a
// record before it.
const AccountRequests* FindAccount(const RequestBook& b, const ClientInfo* rec) {
  auto a = b.accounts.find(rec->szToken);
  return a == b.accounts.end() || a->second.record != rec->nRecordSerial ? nullptr : &a->second;
}

}  // namespace

AccountRequests& BookAccount(const ClientInfo* rec, std::vector<IKrJob*>* releases) {
  RequestBook& b = RequestBookData;
  AccountRequests& a = b.accounts[rec->szToken];
  if (a.record == rec->nRecordSerial) return a;
  // These requests belong to the login before this one and must not leave under the new one. They
  // are marked told without a post, so no window hears of them from here.
  for (RequestId id : a.held) {
    if (auto h = b.held.find(id); h != b.held.end()) {
      releases->push_back(h->second.job);
      b.held.erase(h);
    }
    if (auto r = b.records.find(id); r != b.records.end()) {
      r->second.phase = RequestPhase::kDone;
      r->second.told = true;
      b.live.erase(id);
    }
  }
  // The session number is carried over the reset and raised, so a record stamped with an earlier
  // session can be told apart in TakeNextHeld.
  const unsigned session = a.session + 1;
  a = AccountRequests{};
  a.record = rec->nRecordSerial;
  a.session = session;
  return a;
}

DWORD BeginRequestClick(HWND wnd, int lane) {
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  DWORD id = b.nextClick++;
  // Zero is skipped when the counter wraps, so it never names a click.
  if (id == 0) id = b.nextClick++;
  b.clicks[{wnd, id}] = RequestClick{GetTickCount(), lane};
  return id;
}

namespace {

// The window's requests whose ending has not reached it and that match.
template <class Match>
int CountUntold(HWND wnd, const Match& match) {
  ScopedLock lock(RequestBookLock);
  const RequestBook& b = RequestBookData;
  int n = 0;
  for (RequestId id : b.live) {
    const RequestRecord& r = b.records.at(id);
    if (r.owner == RequestOwnerKind::kWindow && r.wnd == wnd && !r.told && match(r)) ++n;
  }
  return n;
}

}  // namespace

int ClickRequestsOut(HWND wnd, DWORD click) {
  return CountUntold(wnd, [&](const RequestRecord& r) { return r.click == click; });
}

int WindowRequestsOut(HWND wnd, int lane) {
  return CountUntold(wnd, [&](const RequestRecord& r) { return lane < 0 || r.lane == lane; });
}

int RowRequestsOut(HWND wnd, int rowKey, int lane) {
  return CountUntold(wnd, [&](const RequestRecord& r) { return r.rowKey == rowKey && r.lane == lane; });
}

bool ClickWaitOver(HWND wnd, DWORD click, DWORD now) {
  ScopedLock lock(RequestBookLock);
  const RequestBook& b = RequestBookData;
  auto c = b.clicks.find({wnd, click});
  // A click the book does not know counts as over, so a caller does not wait for something that
  // will never report.
  return c == b.clicks.end() || now - c->second.last >= kRequestWaitMs;
}

// Matches the job to its record by serial, then checks the window; an answer that is not this
// window's gives an empty view with id 0. The phase, place and click deadline are updated even
// when the ending was told before, because a late answer still shows that the host is done with
// the request.
RequestView TakeRequestAnswer(HWND wnd, IKrJob* answered) {
  if (answered == nullptr) return {};
  const DWORD serial = answered->GetSerial();
  const bool refused = answered->GetReturnCode() != 0;
  const DWORD now = GetTickCount();
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  auto s = b.bySerial.find(serial);
  if (s == b.bySerial.end()) return {};
  auto it = b.records.find(s->second);
  if (it == b.records.end() || it->second.owner != RequestOwnerKind::kWindow || it->second.wnd != wnd) return {};
  RequestRecord& r = it->second;
  if (r.phase == RequestPhase::kOut) r.phase = RequestPhase::kDone;
  FreePlace(b, r);
  Activity(b, r, now);
  bool counts = false;
  // An ending that was posted but not taken, such as kLost, is replaced here. The message still in
  // the queue then finds told set, and TakeRequestEnding returns counts false for it, so the click
  // is not counted down twice.
  if (!r.told) {
    // The answer came before the window took another ending: it wins.
    r.told = true;
    r.ending = refused ? RequestEnding::kRefused : RequestEnding::kAnswered;
    r.endedAt = now;
    counts = true;
  }
  Touch(b, r);
  SyncOpen(b);
  RequestView v = ViewOf(b, r);
  v.counts = counts;
  v.sent = true;
  // A late answer shows the caller what the host said, while the record keeps the ending its owner
  // was told first.
  if (!counts) v.ending = refused ? RequestEnding::kRefused : RequestEnding::kAnswered;
  return v;
}

RequestView TakeRequestEnding(HWND wnd, RequestId id) {
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  auto it = b.records.find(id);
  if (it == b.records.end() || it->second.wnd != wnd) return {};
  RequestRecord& r = it->second;
  bool counts = false;
  // An answer may have been taken between the post and this call; the view then carries that
  // ending with counts false.
  if (!r.told) {
    r.told = true;
    counts = true;
    Touch(b, r);
    SyncOpen(b);
  }
  RequestView v = ViewOf(b, r);
  v.counts = counts;
  return v;
}

GivenUp GiveUpRequestClick(HWND wnd, DWORD click, RequestEnding why) {
  GivenUp given;
  const DWORD now = GetTickCount();
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  // Worked on as a copy, since Touch erases from live and would invalidate an iterator into it.
  const std::vector<RequestId> ids(b.live.begin(), b.live.end());
  for (RequestId id : ids) {
    RequestRecord& r = b.records.at(id);
    if (r.wnd != wnd || r.click != click || r.told) continue;
    // Never sent (held, or dropped unsent and not yet taken) or out.
    (r.sentAt == 0 ? given.held : given.out) += 1;
    if (r.ending != RequestEnding::kNone) {  // ended, not yet taken: taken now
      r.told = true;
      Unhold(b, r, &after);
      Touch(b, r);
      continue;
    }
    // The place is not freed: a request already out still occupies the host until it answers or
    // kPlaceBackMs passes. The record therefore stays live although it is told.
    EndLocked(b, r, why, now, /*post=*/false, /*freePlace=*/false, &after);
  }
  SyncOpen(b);
  return given;
}

void ForgetWindowRequests(HWND wnd) {
  const DWORD now = GetTickCount();
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  const std::vector<RequestId> ids(b.live.begin(), b.live.end());
  for (RequestId id : ids) {
    RequestRecord& r = b.records.at(id);
    if (r.owner != RequestOwnerKind::kWindow || r.wnd != wnd) continue;
    // The window will not come for an ending already posted to it, so it is marked told here.
    // EndLocked then leaves the ending as it was and ends just the requests that had none.
    if (r.ending != RequestEnding::kNone) r.told = true;
    EndLocked(b, r, RequestEnding::kWindowClosed, now, /*post=*/false, /*freePlace=*/false, &after);
  }
  for (auto it = b.clicks.begin(); it != b.clicks.end();) {
    if (it->first.first == wnd)
      it = b.clicks.erase(it);
    else
      ++it;
  }
  SyncOpen(b);
}

// Marks the request done and returns its place but leaves told alone, because the window still has
// to take the answer itself. Until then the window's counts include the request.
bool RequestAnswerSeen(DWORD serial) {
  const DWORD now = GetTickCount();
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  auto s = b.bySerial.find(serial);
  if (s == b.bySerial.end()) return false;
  auto it = b.records.find(s->second);
  if (it == b.records.end()) return false;
  RequestRecord& r = it->second;
  if (r.phase == RequestPhase::kOut) {
    r.phase = RequestPhase::kDone;
    Activity(b, r, now);
  }
  FreePlace(b, r);
  Touch(b, r);
  SyncOpen(b);
  return true;
}

void SweepRequestRecords(DWORD now) {
  const int today = fyx::LocalDateNumber();
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  const std::vector<RequestId> ids(b.live.begin(), b.live.end());
  for (RequestId id : ids) {
    RequestRecord& r = b.records.at(id);
    const bool pending = !r.told && r.ending == RequestEnding::kNone;
    if (r.owner == RequestOwnerKind::kWindow && pending) {
      if (!::IsWindow(r.wnd)) {
        if (r.phase == RequestPhase::kHeld) after.traces.push_back(Format("exit lock FALSE...27_nowindow %u", r.tag));
        EndLocked(b, r, RequestEnding::kWindowClosed, now, false, false, &after);
      } else if (r.day != today) {
        // A new day returns the place at once, unlike the deadline below, which leaves it to the
        // kPlaceBackMs step.
        EndLocked(b, r, RequestEnding::kDayChanged, now, true, true, &after);
      } else if (r.phase != RequestPhase::kDone && ClickOverdue(b, r, now)) {
        EndLocked(b, r, r.phase == RequestPhase::kHeld ? RequestEnding::kExpired : RequestEnding::kLost, now, true,
                  false, &after);
      }
    } else if (r.owner == RequestOwnerKind::kWindow && !r.told && !::IsWindow(r.wnd)) {
      r.told = true;  // an ending posted to a window that went
    }
    if (r.phase == RequestPhase::kOut && r.sentAt != 0) {
      // A window's request gives its place back after 31 s. For other owners the longer of their
      // own deadline and 31 s counts: a deadline of 45000 waits 45 s, one of 10000 still 31 s.
      const DWORD span = r.owner == RequestOwnerKind::kWindow ? kPlaceBackMs : std::max(r.deadline, kPlaceBackMs);
      if (now - r.sentAt >= span || r.day != today) {
        // No answer: the place comes back; a late answer frees nothing.
        FreePlace(b, r);
        r.phase = RequestPhase::kDone;
        // Owners without a window get no message, so the loss is just recorded. A window's request
        // had its ending from the deadline branch above.
        if (r.owner != RequestOwnerKind::kWindow && !r.told) {
          r.told = true;
          r.ending = RequestEnding::kLost;
          r.endedAt = now;
        }
      }
    }
    if (r.day != today) FreePlace(b, r);
    Touch(b, r);
  }
  Prune(b, now);
  SyncOpen(b);
}

bool RequestSweepWanted() { return g_nRequestsOpen.load() > 0; }

namespace {

// The account's oldest held request, taken to leave now (it holds a place),
// or 0; those that may not leave are ended on the way.
RequestId TakeNextHeld(ClientInfo* rec, DWORD now, Afterwards* after, IKrJob** job, UINT* message)
    REQUIRES(RequestBookLock) {
  const int today = fyx::LocalDateNumber();
  RequestBook& b = RequestBookData;
  auto a = b.accounts.find(rec->szToken);
  if (a == b.accounts.end() || a->second.record != rec->nRecordSerial) return 0;
  // Each path that goes round again must first take the id out of held, directly or through
  // Unhold, or the loop would meet the same id forever.
  while (!a->second.held.empty()) {
    const RequestId id = *a->second.held.begin();
    auto it = b.records.find(id);
    if (it == b.records.end()) {
      a->second.held.erase(id);
      continue;
    }
    RequestRecord& r = it->second;
    // What may never leave is dropped whether or not a place is free.
    if (r.owner == RequestOwnerKind::kWindow && r.wnd != nullptr && !::IsWindow(r.wnd)) {
      after->traces.push_back(Format("exit lock FALSE...27_nowindow %u", r.tag));
      EndLocked(b, r, RequestEnding::kWindowClosed, now, false, false, after);
      continue;
    }
    // The session check catches requests held before a logout and login on the same day, which the
    // date alone would let through.
    if (r.day != today || r.session != a->second.session) {
      EndLocked(b, r, RequestEnding::kDayChanged, now, true, false, after);
      continue;
    }
    if (r.told || r.ending != RequestEnding::kNone) {  // given up meanwhile
      Unhold(b, r, after);
      Touch(b, r);
      continue;
    }
    if (r.owner == RequestOwnerKind::kWindow && ClickOverdue(b, r, now)) {
      EndLocked(b, r, RequestEnding::kExpired, now, true, false, after);
      continue;
    }
    // Checked after the drops above, so a full throttle cannot keep expired requests in the queue.
    if (Throttled(rec) && a->second.places > rec->nReqNumPerSecond) return 0;
    auto h = b.held.find(id);
    *job = h != b.held.end() ? h->second.job : nullptr;
    *message = h != b.held.end() ? h->second.message : 0;
    // From here the caller owns the job reference that the held entry had, and must release it on
    // every path.
    if (h != b.held.end()) b.held.erase(h);
    a->second.held.erase(id);
    r.phase = RequestPhase::kOut;
    // Zero in sentAt means never sent, so a tick count of exactly 0 is stored as 1.
    r.sentAt = now != 0 ? now : 1;
    // The place is recorded on the request and in the account's count together; FreePlace relies
    // on the two agreeing.
    if (Throttled(rec)) {
      r.place = true;
      ++a->second.places;
    }
    Activity(b, r, now);
    Touch(b, r);
    return id;
  }
  return 0;
}

}  // namespace

// Sends one request per turn until TakeNextHeld finds none that may leave. Each turn takes the
// lock to pick, lets it go, then sends, so other threads can change the book in between; each turn
// therefore starts again from the account's oldest held request.
void SendHeldRequests(ClientInfo* rec) {
  if (rec == nullptr) return;
  for (;;) {
    IKrJob* job = nullptr;
    UINT message = 0;
    RequestRecord sending;
    {
      Afterwards after;
      ScopedLock lock(RequestBookLock);
      const RequestId id = TakeNextHeld(rec, GetTickCount(), &after, &job, &message);
      SyncOpen(RequestBookData);
      if (id == 0) return;
      // Copied because the record may be changed or forgotten by another thread once the lock is
      // released.
      sending = RequestBookData.records.at(id);
    }
    // The host's lock is asked as each of the trader's requests leaves.
    const bool locked = sending.owner == RequestOwnerKind::kWindow && rec->pPort != nullptr && rec->pPort->IsTradeLocked();
    if (locked || job == nullptr) {
      Afterwards after;
      ScopedLock lock(RequestBookLock);
      RequestBook& b = RequestBookData;
      if (auto it = b.records.find(sending.id); it != b.records.end()) {
        RequestRecord& r = it->second;
        // TakeNextHeld already marked the request as sent. Clearing sentAt makes the window's view
        // say that it never left, and setting the phase to done keeps the sweep from waiting for
        // an answer.
        r.sentAt = 0;
        r.phase = RequestPhase::kDone;
        EndLocked(b, r, RequestEnding::kLocked, GetTickCount(), true, true, &after);
        after.traces.push_back(Format("exit lock FALSE...27_locked %u", r.tag));
      }
      SyncOpen(b);
      if (job != nullptr) after.releases.push_back(job);
      continue;
    }
    job->SetFieldInt(f::kKeepAnswer, sending.wnd != nullptr ? 0 : 1);
    const DWORD serial = job->GetSerial();
    job->SetFieldInt(f::kSerial, static_cast<int>(serial));
    job->Send(sending.wnd, message, sending.tag, serial);
    job->Release();
  }
}

int EndAccountRequests(ClientInfo* rec, RequestEnding why) {
  if (rec == nullptr) return 0;
  const int today = fyx::LocalDateNumber();
  const DWORD now = GetTickCount();
  int ended = 0;
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  const std::vector<RequestId> ids(b.live.begin(), b.live.end());
  for (RequestId id : ids) {
    RequestRecord& r = b.records.at(id);
    if (r.account != rec->szToken) continue;
    if (why == RequestEnding::kDayChanged && r.day == today) continue;
    // Counted before EndLocked sets the ending; a request that ended earlier and just waits to be
    // taken is not counted again.
    if (!r.told && r.ending == RequestEnding::kNone) ++ended;
    EndLocked(b, r, why, now, true, true, &after);
    if (r.phase == RequestPhase::kOut) {
      // Its answer, should it come, belongs to a session that is over.
      r.phase = RequestPhase::kDone;
      Touch(b, r);
    }
  }
  // Called after the loop so that held requests are ended and posted to their windows first;
  // BookAccount alone would drop those of an earlier login silently.
  AccountRequests& a = BookAccount(rec, &after.releases);
  if (why == RequestEnding::kLogout) {
    // A request held under the old session can no longer pass the session check in TakeNextHeld.
    ++a.session;
    a.places = 0;
    a.day = 0;
  } else {
    a.day = today;
  }
  SyncOpen(b);
  return ended;
}

int HeldRequestCount(const ClientInfo* rec, HWND wnd) {
  if (rec == nullptr) return 0;
  ScopedLock lock(RequestBookLock);
  const RequestBook& b = RequestBookData;
  // A book entry left by an earlier login under the same token reads as nothing held.
  const AccountRequests* a = FindAccount(b, rec);
  if (a == nullptr) return 0;
  if (wnd == nullptr) return static_cast<int>(a->held.size());
  int n = 0;
  for (RequestId id : a->held)
    if (auto it = b.records.find(id); it != b.records.end() && it->second.wnd == wnd) ++n;
  return n;
}

int ThrottlePlacesTaken(const ClientInfo* rec) {
  if (rec == nullptr) return 0;
  ScopedLock lock(RequestBookLock);
  const AccountRequests* a = FindAccount(RequestBookData, rec);
  return a == nullptr ? 0 : a->places;
}

void ClearRequestBook() {
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  // The job references must be collected before the book is replaced, since the new book no longer
  // knows them.
  for (auto& [id, held] : b.held) after.releases.push_back(held.job);
  // Ids and clicks go on from where they were: never one twice.
  const RequestId nextId = b.nextId;
  const DWORD nextClick = b.nextClick;
  b = RequestBook{};
  b.nextId = nextId;
  b.nextClick = nextClick;
  SyncOpen(b);
}

void ForgetEndedRequests() {
  Afterwards after;
  ScopedLock lock(RequestBookLock);
  RequestBook& b = RequestBookData;
  for (auto& [id, held] : b.held) after.releases.push_back(held.job);
  b.held.clear();
  for (auto& [token, a] : b.accounts) {
    // The account counts and the place flags on the records below are cleared in the same locked
    // step; a flag left set would later take a place from a request of the next period.
    a.held.clear();
    a.places = 0;
  }
  for (auto it = b.records.begin(); it != b.records.end();) {
    RequestRecord& r = it->second;
    r.place = false;
    if (r.phase == RequestPhase::kHeld) r.phase = RequestPhase::kDone;
    if (!r.told) {
      r.phase = RequestPhase::kDone;
      Touch(b, r);
      ++it;
      continue;
    }
    auto next = std::next(it);
    // The next iterator is taken first because Forget erases this element.
    Forget(b, it);
    it = next;
  }
  // With its click gone, a record that stays is measured from the time it was asked, and
  // ClickWaitOver reports the click as over.
  b.clicks.clear();
  SyncOpen(b);
}
