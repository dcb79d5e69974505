// The accounts a worker leaves alone for a while because the host left one
// of their requests unanswered (the request layer's kAnswerTimeoutMs ran
// out). Each wait that runs out costs the worker, and so every other
// account, the whole time-out; so a stalled account is skipped for
// kStallFirstBackoffMs after its time-out, doubling with each time-out in a
// row up to kStallMaxBackoffMs, and its next answer ends the back-off.
//
// An account is known by its record and its account id, so a later record
// at a freed record's address starts afresh.
//
// One worker thread each (no lock); the clock is the platform's tick count.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/base/types.h"

struct ClientInfo;

inline constexpr DWORD kStallFirstBackoffMs = 30000;
inline constexpr DWORD kStallMaxBackoffMs = 300000;

class StalledAccounts {
 public:
  // True while rec waits out its back-off at tick now.
  bool Skips(const ClientInfo* rec, DWORD now) const;
  // A request of rec went unanswered; its back-off starts (or doubles) at now.
  void TimedOut(const ClientInfo* rec, DWORD now);
  // rec answered: no back-off any more.
  void Answered(const ClientInfo* rec);
  // After a request of rec on this thread (the request layer's
  // RequestTimedOut): TimedOut at the current tick and true, or Answered.
  bool AfterRequest(const ClientInfo* rec);
  // The back-off rec waits out since its last time-out, 0 when none.
  DWORD Backoff(const ClientInfo* rec) const;

 private:
  using Key = std::pair<const ClientInfo*, std::string>;
  static Key KeyOf(const ClientInfo* rec);
  struct Stall {
    DWORD since = 0;
    DWORD backoff = 0;
  };
  std::map<Key, Stall> stalls_;
};
