// EtfWtRecord: one fill as an account lists it, either parked until its
// order is cached or kept in the account's fill list for display. Both
// lists link a new record directly after the head.
#pragma once

#include "module/order_record.h"
#include "platform/base/types.h"

struct EtfWtRecord {
  char zqdm[10] = {};
  char wtbh[30] = {};
  char zqmc[20] = {};
  CjData cj;
  // 0 parked, 1 applied to its order, 2 being applied by one thread; read
  // and written under the parked-fill lock.
  DWORD applied = 0;
  EtfWtRecord* pNext = nullptr;
};
