#include "services/open_orders.h"

#include <new>

#include "accounts/client_info.h"
#include "accounts/order_record.h"
#include "platform/kernel/sync.h"

void FreeOpenWts(WtRecord*** out) {
  if (!out) return;
  delete[] *out;
  *out = nullptr;
}

int CollectOpenWts(ClientInfo* rec, WtRecord*** out) {
  if (!out) return 0;
  FreeOpenWts(out);
  if (!rec || !rec->pOpenWtLock) return 0;
  CSingleLock lock(rec->pOpenWtLock, TRUE);
  if (rec->OpenWtMap.empty()) return 0;
  WtRecord** table = new (std::nothrow) WtRecord*[rec->OpenWtMap.size() + 1]();
  if (!table) return 0;
  int n = 0;
  for (const auto& [key, wt] : rec->OpenWtMap) {
    if (!wt) continue;
    if (wt->wtsl != wt->cjsl && wt->bFinished == 0 && wt->bNoCancel == 0) table[n++] = wt;
  }
  *out = table;
  return n;
}
