// A window's buy of 600000 for an account, as the order door takes it: the
// account's own Shanghai shareholder code, at 10.00.
#pragma once

#include "accounts/order_door.h"
#include "module/client_info.h"

namespace accounts_test {

inline DoorRequest WindowBuy(ClientInfo* account, HWND window, int qty) {
  DoorRequest r;
  r.owner = {RequestOwnerKind::kWindow, window, 0};
  r.account = account;
  r.order.accountClass = 1;
  for (int i = 0; i < account->GddmRowCount; ++i)
    if (account->Gddms[i].nzhlb == 1) r.order.gddm = account->Gddms[i].gddm;
  r.order.code = "600000";
  r.order.name = "浦发银行";
  r.order.price = 10.00;
  r.order.quantity = qty;
  return r;
}

}  // namespace accounts_test
