#include "accounts/stalled_accounts.h"

#include <algorithm>

#include "accounts/request_layer.h"
#include "module/client_info.h"
#include "platform/kernel/clock.h"

StalledAccounts::Key StalledAccounts::KeyOf(const ClientInfo* rec) { return {rec, rec ? rec->szAccountId : ""}; }

bool StalledAccounts::Skips(const ClientInfo* rec, DWORD now) const {
  auto it = stalls_.find(KeyOf(rec));
  return it != stalls_.end() && now - it->second.since < it->second.backoff;
}

void StalledAccounts::TimedOut(const ClientInfo* rec, DWORD now) {
  Stall& s = stalls_[KeyOf(rec)];
  s.backoff = s.backoff == 0 ? kStallFirstBackoffMs : std::min(s.backoff * 2, kStallMaxBackoffMs);
  s.since = now;
}

void StalledAccounts::Answered(const ClientInfo* rec) { stalls_.erase(KeyOf(rec)); }

DWORD StalledAccounts::Backoff(const ClientInfo* rec) const {
  auto it = stalls_.find(KeyOf(rec));
  return it == stalls_.end() ? 0 : it->second.backoff;
}

bool StalledAccounts::AfterRequest(const ClientInfo* rec) {
  if (RequestTimedOut()) {
    TimedOut(rec, GetTickCount());
    return true;
  }
  Answered(rec);
  return false;
}
