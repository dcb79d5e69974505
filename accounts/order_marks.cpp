#include "accounts/order_marks.h"

#include <string>

#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"

namespace {

enum { kSetA = 0, kSetB = 1, kSetC = 2 };

bool Usable(const ClientInfo* rec, const char* number) {
  return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0 && number != nullptr && *number != '\0';
}

void Mark(ClientInfo* rec, int set, const char* number) {
  if (!Usable(rec, number)) return;
  ScopedLock lock(*rec->pMarkLock[set]);
  rec->WtMarks[set][number] = number;
}

BOOL IsMarked(ClientInfo* rec, int set, const char* number) {
  if (!Usable(rec, number)) return FALSE;
  ScopedLock lock(*rec->pMarkLock[set]);
  auto it = rec->WtMarks[set].find(number);
  return it != rec->WtMarks[set].end() && it->second == number;
}

}  // namespace

void MarkWtA(ClientInfo* rec, const char* orderNumber) { Mark(rec, kSetA, orderNumber); }
void MarkWtB(ClientInfo* rec, const char* orderNumber) { Mark(rec, kSetB, orderNumber); }

void MarkWtC(ClientInfo* rec, const char* orderNumber) { Mark(rec, kSetC, orderNumber); }

BOOL IsWtMarkedA(ClientInfo* rec, const char* orderNumber) { return IsMarked(rec, kSetA, orderNumber); }
BOOL IsWtMarkedB(ClientInfo* rec, const char* orderNumber) { return IsMarked(rec, kSetB, orderNumber); }

void UnmarkWtC(ClientInfo* rec, const char* orderNumber) {
  if (!Usable(rec, orderNumber)) return;
  ScopedLock lock(*rec->pMarkLock[kSetC]);
  rec->WtMarks[kSetC].erase(orderNumber);
}

void ApplyWtMarkC(ClientInfo* rec, WtRecord* order) {
  if (!order) return;
  order->bMarkC = 0;
  if (!Usable(rec, order->wtbh)) return;
  ScopedLock lock(*rec->pMarkLock[kSetC]);
  auto it = rec->WtMarks[kSetC].find(order->wtbh);
  if (it == rec->WtMarks[kSetC].end() || it->second != order->wtbh) return;
  auto& list = rec->ReverseWtList;
  for (auto e = list.begin(); e != list.end() && g_bExit == 0;) {
    if (std::string((*e)->wtbh) == order->wtbh) {
      order->bnolimitfs = (*e)->bnolimitfs;
      order->fswtnum = (*e)->fswtnum;
      break;
    }
    delete *e;
    e = list.erase(e);
  }
  order->bMarkC = 1;
}
