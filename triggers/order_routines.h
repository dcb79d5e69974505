// The order routines running for each account, and the logout's wait for
// them: a logout stores the account's preset and rule lists only once the
// routines that were placing its orders have marked their records, and no
// routine starts placing for the account after that.
//
// A routine holds an OrderRoutineTicket while it works; a ticket is refused
// while the account's logout settles it. Any thread; one process-wide leaf
// lock, never held while waiting.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;

class OrderRoutineTicket {
 public:
  explicit OrderRoutineTicket(const ClientInfo* rec);
  ~OrderRoutineTicket();
  OrderRoutineTicket(const OrderRoutineTicket&) = delete;
  OrderRoutineTicket& operator=(const OrderRoutineTicket&) = delete;
  // False while the account's logout refuses new routines.
  bool Admitted() const { return admitted_; }

 private:
  const ClientInfo* rec_;
  bool admitted_ = false;
};

// Refuses new routines for rec and waits until those running have ended,
// serving the messages other threads send to this thread meanwhile; false
// when boundMs passed first (they go on).
bool SettleOrderRoutines(const ClientInfo* rec, DWORD boundMs);
// Admits routines for rec again, once logout has taken the record out (the
// routine's own checks refuse a logged-out account); a record address that
// a later login reuses starts afresh.
void ForgetOrderRoutines(const ClientInfo* rec);
// The routines running for rec now.
int RunningOrderRoutines(const ClientInfo* rec);
