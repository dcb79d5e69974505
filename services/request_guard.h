// The answers a window's request guard waits for. An order panel takes its
// guard for one click and frees it with the click's last answer; this keeps
// which requests of the click are still out, and for which account, so
// that the guard never waits for ever:
//  - the requests of an account that logs out are given up (AbandonGone);
//  - when nothing has been sent and nothing answered for the bounded wait,
//    every request still out is given up (Overdue);
// a request given up counts for its click as of unknown outcome, and its
// late answer changes the row it belongs to but no count of a later click.
//
// Threads: the window's user-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/types.h"

// How long a click's requests wait for an answer, as the quick-order dialog.
inline constexpr DWORD kRequestGuardWaitMs = 30000;

class RequestGuardWatch {
 public:
  // A request of the click went for the account (its token) under key,
  // at tick now.
  void Sent(DWORD key, const std::string& account, DWORD now);
  // An answer came for key: TRUE when it counts for the click waited for,
  // FALSE when its request was given up or never sent through here.
  bool Answered(DWORD key, DWORD now);
  // Requests still out.
  int Outstanding() const { return static_cast<int>(out_.size()); }
  // The request of key is still waited for.
  bool IsOut(DWORD key) const { return out_.count(key) != 0; }
  // A request that never left (taken out of the throttle's queue unsent):
  // waited for no more, as neither an answer nor a give-up; TRUE when it
  // was out. The bounded wait runs on from the last send or answer.
  bool Drop(DWORD key) { return out_.erase(key) != 0; }
  // TRUE when requests are out and neither a send nor an answer came for
  // the bounded wait.
  bool Overdue(DWORD now, DWORD bound = kRequestGuardWaitMs) const;
  // Gives up every request still out (or only those of the accounts for
  // which present is false); returns how many.
  int AbandonAll();
  int AbandonGone(const std::function<bool(const std::string&)>& present);
  // Forgets everything, the given-up requests too (the window closes).
  void Clear();

 private:
  std::unordered_map<DWORD, std::string> out_;  // key -> account token
  std::unordered_set<DWORD> abandoned_;
  DWORD last_ = 0;  // tick of the last send or answer
};
