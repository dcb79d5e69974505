#include "services/open_orders.h"

#include <new>

#include "module/client_info.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"

void FreeOpenWts(WtRecord*** out) {
  if (!out) return;
  delete[] *out;
  *out = nullptr;
}

int CollectOpenWts(ClientInfo* rec, WtRecord*** out) {
  if (!out) return 0;
  FreeOpenWts(out);
  if (!rec || !rec->pOpenWtLock || !rec->pWtLock) return 0;
  // The map is copied under its own lock; the orders' states are read under
  // the order lock, which the fills write them under. Never both at once.
  WtRecord** table = nullptr;
  size_t count = 0;
  {
    CSingleLock lock(rec->pOpenWtLock, TRUE);
    if (rec->OpenWtMap.empty()) return 0;
    table = new (std::nothrow) WtRecord*[rec->OpenWtMap.size() + 1]();
    if (!table) return 0;
    for (const auto& [key, wt] : rec->OpenWtMap)
      if (wt) table[count++] = wt;
  }
  int n = 0;
  {
    CSingleLock lock(rec->pWtLock, TRUE);
    for (size_t i = 0; i < count; ++i) {
      WtRecord* wt = table[i];
      table[i] = nullptr;
      if (IsWtOpen(*wt) && wt->bNoCancel == 0) table[n++] = wt;
    }
  }
  *out = table;
  return n;
}
