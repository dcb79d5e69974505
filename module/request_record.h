// The record of each order and cancel request the module sends (the order
// door, accounts/order_door.h, makes them; accounts/request_records.h reads
// and ends them). A record lives from the moment its request is asked for
// to a while after it ended, so that a late answer still finds it.
//
// Threads: any; everything here is guarded by RequestBookLock (a leaf
// lock: nothing is called and no other lock is taken under it).
#pragma once

#include <cstdint>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/kernel/sync.h"

class IKrJob;

// Fresh for every request of the process, never reused (a row's key is not
// a request's id).
using RequestId = std::uint64_t;

enum class RequestOwnerKind : int {
  kWindow,      // a window's click: its answer comes to the window
  kEngine,      // the trigger engine (presets, rules, reverses, paired legs)
  kCaller,      // a service function, for another add-in or the host
  kAutoCancel,  // the auto-cancel worker
};

// How a request ended for its owner. kNone while it is held or out.
enum class RequestEnding : int {
  kNone = 0,
  kAnswered,      // answered, accepted
  kRefused,       // answered with an error
  kLost,          // no answer by its deadline: its outcome is unknown
  kLogout,        // its account logged out
  kDayChanged,    // the trading day changed
  kWindowClosed,  // its window closed
  kLocked,        // the host's trading lock as the held request was to leave: never sent
  kExpired,       // held past its deadline: never sent
  kGivenUp,       // its owner gave its click up
};

enum class RequestPhase : int {
  kHeld,  // in its account's throttle queue, not sent
  kOut,   // sent, no answer seen
  kDone,  // answered, or dropped unsent
};

struct RequestRecord {
  RequestId id = 0;
  RequestOwnerKind owner = RequestOwnerKind::kWindow;
  HWND wnd = nullptr;  // a window owner
  DWORD click = 0;     // the window's click
  int lane = 0;        // the window's lane of the click (orders, cancels)
  int rowKey = 0;      // the owner's row the request belongs to
  DWORD tag = 0;       // the reply tag
  bool cancel = false;
  std::string account;   // the account's token
  unsigned session = 0;  // of the account when asked
  int day = 0;           // yyyymmdd when asked
  DWORD serial = 0;      // the host's serial of the request
  DWORD askedAt = 0;     // tick when asked at the door
  DWORD sentAt = 0;      // tick when it left (0: never)
  DWORD deadline = 0;    // an owner without a click: tick by which it is lost
  RequestPhase phase = RequestPhase::kHeld;
  bool place = false;    // holds a place of its account's throttle
  bool told = false;     // its ending reached its owner
  RequestEnding ending = RequestEnding::kNone;
  DWORD endedAt = 0;
};

// A window's click: its requests wait together; the deadline runs from the
// click's last request asked or answered.
struct RequestClick {
  DWORD last = 0;
  int lane = 0;
};

// A request the throttle holds back: its own reference to the job.
struct HeldRequest {
  IKrJob* job = nullptr;
  UINT message = 0;
};

// One account's part of the book: its session (raised by each logout),
// the throttle's places taken, the requests held in asking order and the
// trading day its throttle's requests are of.
struct AccountRequests {
  std::uint64_t record = 0;  // the account record's serial these are of
  unsigned session = 1;
  int places = 0;
  std::set<RequestId> held;
  int day = 0;
};

struct RequestBook {
  RequestId nextId = 1;
  DWORD nextClick = 1;
  std::map<RequestId, RequestRecord> records;
  std::unordered_map<DWORD, RequestId> bySerial;
  std::map<std::pair<HWND, DWORD>, RequestClick> clicks;
  std::unordered_map<RequestId, HeldRequest> held;
  std::unordered_map<std::string, AccountRequests> accounts;  // by token
  // Held or out, not yet told, or holding a place: what the sweep looks at.
  std::set<RequestId> live;
};

extern CCriticalSection RequestBookLock;
extern RequestBook RequestBookData GUARDED_BY(RequestBookLock);
// Records held or out (not yet done or told): the sweep runs while any is.
extern std::atomic<int> g_nRequestsOpen;
