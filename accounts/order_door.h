// The one door of every order and cancel request the module sends: the
// windows' clicks of every kind, the trigger engine, the service functions
// and the auto-cancel worker. Nothing else sends the order or cancel
// function (the build checks it). The door
//  - builds the request with the one builder (services/host_jobs.h);
//  - checks every stock order as it will go (services/order_check.h): a
//    code the host knows, a shareholder code the account holds for that
//    code's market, a price above 0 in the code's own decimals (a price the
//    trader typed must fit them; one worked out is put in them), whole lots
//    where asked; a cancel needs its order number;
//  - asks the host's trading lock for a window's request (the trader's own)
//    as it leaves, held ones again when they leave;
//  - takes the account's throttle place for a window's request, or holds
//    it back (module/request_record.h), and makes the request a record
//    (accounts/request_records.h) whose ending reaches its owner once.
// A refusal sends nothing and makes no record: the caller says it in its
// own words and keeps what was typed.
//
// Threads: any. No lock is held while the host is asked or the request sent.
#pragma once

#include <functional>
#include <string>

#include "module/request_record.h"
#include "platform/base/types.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/order_check.h"

class IAddinPort;
class IKrClient;
class IKrJob;
struct ClientInfo;

struct RequestOwner {
  RequestOwnerKind kind = RequestOwnerKind::kWindow;
  HWND wnd = nullptr;  // a window: the answer comes to it as WM_HOST_REPLY with the tag
  DWORD click = 0;     // its click (BeginRequestClick)
};

struct DoorRequest {
  RequestOwner owner;
  // The account the request is for: its client (unless client is given),
  // its shareholder codes, its throttle, its session. Null only for a
  // service function's order on the host's active client.
  ClientInfo* account = nullptr;
  IKrClient* client = nullptr;  // borrowed; null: the account's client (or the active one)
  bool cancel = false;
  // A request the trader asked for from a window or dialog whose answer is
  // polled (the tip list's confirm): the host's lock is asked as for a
  // window's. A window's own requests are the trader's always.
  bool traderOwn = false;
  OrderJobFields order;
  CancelOrderFields cancelFields;
  // The order check. A futures order (order.futures set) has its own.
  bool priceTyped = true;   // false: the price was worked out, and goes in the code's decimals
  bool marketPrice = false; // an order at the market's price: no price is judged
  bool wholeLots = false;   // the window rounds this quantity to lots
  DWORD tag = 0;            // a window's reply tag
  int rowKey = 0;           // the owner's row the request belongs to
  DWORD bound = 30000;      // a polled request's wait for its answer
  // A polled request: called once it has left, before its answer is
  // waited for, with the order as it went (a cancel's is empty).
  std::function<void(const OrderJobFields& sent)> onSent;
};

enum class DoorOutcome {
  kSent,           // left for the host
  kHeld,           // the throttle holds it; it leaves when a place is free
  kRefused,        // the order check refused it (why, text)
  kLocked,         // the host's trading screen is locked
  kNoOrderNumber,  // a cancel without its order number
  kNotSent,        // no client or request could be had, or the module stops
};

struct DoorResult {
  DoorOutcome outcome = DoorOutcome::kNotSent;
  RequestId id = 0;
  DWORD click = 0;  // a window's request: its click (a fresh one when the request named none)
  OrderRefusal why = OrderRefusal::kNone;
  OrderTarget target;  // the check's answer (the code's own class, decimals)
  std::string text;    // the refusal's text for the trader
  bool Went() const { return outcome == DoorOutcome::kSent || outcome == DoorOutcome::kHeld; }
};

// A window's request: sent at once or held; its ending comes to the window.
// A window that named no click (owner.click 0) gets a click of its own.
DoorResult SendThroughDoor(IAddinPort* port, const DoorRequest& request);

// A polled request (the engine, a caller, the auto-cancel worker): sent
// without a window, kept by the host for its serial, and with wait the
// answer waited for (every 10 ms, up to request.bound, while the account
// stays logged in and ready and the module runs).
struct DoorAnswer {
  DoorResult sent;
  RequestEnding ending = RequestEnding::kNone;  // kAnswered, kRefused, kLost, kLogout; kNone unawaited
  HostRef<IKrJob> job;                           // the request, answered when ending says so
  bool Answered() const { return ending == RequestEnding::kAnswered || ending == RequestEnding::kRefused; }
};
DoorAnswer SendThroughDoorAndWait(IAddinPort* port, const DoorRequest& request, bool wait);

// The text of a door refusal that is not the order check's (kLocked,
// kNoOrderNumber, kNotSent), for a caller with no words of its own.
std::string DoorRefusalText(const DoorResult& result);
