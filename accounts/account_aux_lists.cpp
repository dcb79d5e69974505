// The fill list and the order-number index of a record. They need the
// order and fill records, which the order cache and the parked-fill lists
// define; until those are built nothing fills either container.
#include "accounts/account_registry.h"
#include "accounts/client_info.h"

#if __has_include("accounts/fill_record.h") && __has_include("accounts/order_record.h")
#include "accounts/fill_record.h"
#include "accounts/order_record.h"

void FreeAccountAuxList(ClientInfo* rec) {
  if (!rec) return;
  ScopedLock lock(*rec->pFillListLock);
  EtfWtRecord* p = rec->pFillList;
  while (p) {
    EtfWtRecord* next = p->pNext;
    delete p;
    p = next;
  }
  rec->pFillList = nullptr;
}

void IndexAccountOrder(ClientInfo* rec, WtRecord* order) {
  if (!rec || !order || order->wtbh[0] == '\0' || rec->bCancelInFills) return;
  ScopedLock lock(*rec->pWtIndexLock);
  rec->WtNumberIndex.try_emplace(order->wtbh, order);
}
#else
void FreeAccountAuxList(ClientInfo* rec) {
  if (!rec) return;
  ScopedLock lock(*rec->pFillListLock);
  rec->pFillList = nullptr;  // nothing links fill records yet
}

void IndexAccountOrder(ClientInfo*, WtRecord*) {}
#endif

void UnindexAccountOrder(ClientInfo* rec, const char* orderNumber) {
  if (!rec || !orderNumber || !*orderNumber || rec->bCancelInFills) return;
  ScopedLock lock(*rec->pWtIndexLock);
  if (rec->WtNumberIndex.empty()) return;
  rec->WtNumberIndex.erase(orderNumber);
}
