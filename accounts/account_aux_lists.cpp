// The fill list and the order-number index of a record.
#include "accounts/account_registry.h"
#include "accounts/fill_record.h"
#include "module/client_info.h"
#include "module/order_record.h"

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

void UnindexAccountOrder(ClientInfo* rec, const char* orderNumber) {
  if (!rec || !orderNumber || !*orderNumber || rec->bCancelInFills) return;
  ScopedLock lock(*rec->pWtIndexLock);
  if (rec->WtNumberIndex.empty()) return;
  rec->WtNumberIndex.erase(orderNumber);
}
