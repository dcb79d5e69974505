// The records of the requests the order door sent (module/request_record.h),
// read and ended here. One record per request, with a fresh id; its ending
// reaches its owner once, whichever comes first:
//  - its answer (a window takes it with TakeRequestAnswer on WM_HOST_REPLY;
//    the engine, a caller and the auto-cancel worker from the door's wait);
//  - its click's deadline: kRequestWaitMs from the click's last request
//    asked or answered (out: kLost; held: kExpired, never sent);
//  - its account's logout (kLogout), the trading day's change (kDayChanged),
//    its window closing (kWindowClosed), the host's lock when a held request
//    was to leave (kLocked), its owner giving the click up (kGivenUp).
// A window hears every ending but an answer as WM_REQUEST_ENDED (lParam the
// record's id) and takes it with TakeRequestEnding. A late answer of an
// ended request is told as not counting (RequestView::counts false): it may
// update its row, and frees nothing else.
//
// A window's "a request is out" is a read of its records (ClickRequestsOut,
// WindowRequestsOut): a record is out until its ending reached the window.
//
// The throttle's places (module state, never a host field): a request that
// took one gives it back once, by its answer, its account's logout or the
// day's change, or kPlaceBackMs after it left without an answer.
//
// Threads: any. RequestBookLock is a leaf: nothing is sent, posted or asked
// of the host under it.
#pragma once

#include <string>
#include <vector>

#include "module/request_record.h"
#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

class IKrJob;
struct ClientInfo;

// Posted to a window once for each of its requests that ended other than by
// its answer: wParam the RequestEnding, lParam the record's id.
inline constexpr UINT WM_REQUEST_ENDED = WM_USER + 21051;

// How long a click's requests wait, from its last request asked or answered.
inline constexpr DWORD kRequestWaitMs = 30000;
// A place taken by a request that got no answer comes back this long after
// it left: a second after its click's deadline, so that the requests the
// click still held are dropped first.
inline constexpr DWORD kPlaceBackMs = kRequestWaitMs + 1000;

// A window's lanes: its orders and its cancels are waited for apart.
inline constexpr int kOrderLane = 0;
inline constexpr int kCancelLane = 1;

// A new click of wnd in lane: its id (never 0, never reused by the window).
DWORD BeginRequestClick(HWND wnd, int lane = kOrderLane);
// Requests of the click whose ending has not reached the window.
int ClickRequestsOut(HWND wnd, DWORD click);
// Requests of wnd in lane (-1: any lane) whose ending has not reached it.
int WindowRequestsOut(HWND wnd, int lane = -1);
// Requests of wnd for rowKey in lane whose ending has not reached it.
int RowRequestsOut(HWND wnd, int rowKey, int lane);
// The click's bounded wait is over at now (kRequestWaitMs from its last
// request asked or answered): what it still waits for may be given up.
bool ClickWaitOver(HWND wnd, DWORD click, DWORD now);

// What a window learns of one of its requests.
struct RequestView {
  RequestId id = 0;  // 0: no request of this window's (not the door's, or long forgotten)
  DWORD click = 0;
  int lane = 0;
  int rowKey = 0;
  DWORD tag = 0;
  std::string account;  // token
  RequestEnding ending = RequestEnding::kNone;
  bool counts = false;    // this is the request's ending for its click, told now
  bool sent = false;      // it left for the host
  bool rowNewer = false;  // a later request of the same row and lane is still out
};

// WM_HOST_REPLY: the answered job's record. Its ending is kAnswered or
// kRefused (by the return code) unless another reached the window first.
RequestView TakeRequestAnswer(HWND wnd, IKrJob* answered);
// WM_REQUEST_ENDED: the record of id; counts only the first time.
RequestView TakeRequestEnding(HWND wnd, RequestId id);

struct GivenUp {
  int out = 0;   // sent, no answer: outcome unknown
  int held = 0;  // never sent, and never will be
};
// The window gives its click up: held requests are dropped, those out are
// ended as why; nothing is posted (the window asked).
GivenUp GiveUpRequestClick(HWND wnd, DWORD click, RequestEnding why = RequestEnding::kGivenUp);
// The window closes: its requests end as kWindowClosed, nothing posted.
void ForgetWindowRequests(HWND wnd);

// The answer of the request of serial was seen (the order-answer worker):
// its place, when it holds one, comes back. TRUE when a record was found.
bool RequestAnswerSeen(DWORD serial);

// Ends what is due: clicks past their deadline, records of an earlier day
// or of a window that is gone; gives back the places of requests out
// kPlaceBackMs without an answer; forgets records long ended.
void SweepRequestRecords(DWORD now);
// While any record is held or out, or a place is taken.
bool RequestSweepWanted();

// Sends the account's held requests while its throttle has places, each
// checked as it leaves: its window there, its click within its deadline,
// its day today, and for a trader's own request the host's trading lock.
void SendHeldRequests(ClientInfo* rec);

// The account's session ends (why kLogout) or the day changed (kDayChanged:
// only the records of an earlier day end): held requests are dropped and
// told, those out told, every place given back. Returns how many ended.
int EndAccountRequests(ClientInfo* rec, RequestEnding why);

// Held requests of the account (all, or of one window).
int HeldRequestCount(const ClientInfo* rec, HWND wnd = nullptr);
// Places the account's throttle has taken.
int ThrottlePlacesTaken(const ClientInfo* rec);

// Every record goes (the module unloads; a test starts afresh).
void ClearRequestBook();
// The login period ends: every record whose ending reached its owner goes;
// one whose ending a window has still to take stays until it does.
void ForgetEndedRequests();

// For the door: the book's part of rec, under RequestBookLock. A record the
// book has not seen under its token (a new login's) starts afresh: what the
// one before it left held is dropped, its job references into releases.
AccountRequests& BookAccount(const ClientInfo* rec, std::vector<IKrJob*>* releases) REQUIRES(RequestBookLock);
