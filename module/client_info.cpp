#include "module/client_info.h"

#include "module/globals.h"
#include "platform/text/cp936.h"

void SetText(std::string& member, const char* text, size_t maxBytes) {
  member = Cut936(text ? text : "", maxBytes);
}

int MarketSlotOfClass(int accountClass) {
  switch (accountClass) {
    case 0: return kMarketSZAG;
    case 2: return kMarketSZBG;
    case 1: return kMarketSHAG;
    case 3: return kMarketSHBG;
    case 12: return kMarketSBAG;
    case 13: return kMarketSBBG;
    case 14: return kMarketSBGB;
    default: return -1;
  }
}

namespace {

// Every lock object of a record, in the record's order.
template <class F>
void ForEachLock(ClientInfo* r, F f) {
  CCriticalSection** locks[] = {
      &r->pWtLock,      &r->pParkedLock,  &r->pFillListLock, &r->pGfLock,      &r->pGfExLock,
      &r->pFundsLock1,  &r->pFundsLock2,  &r->pYmdLock,      &r->pZyzsLock,    &r->pCwclLock,
      &r->pResetLock,   &r->pOpenWtLock,  &r->pSeenFillLock, &r->pPinLock,     &r->YmdFileLock,
      &r->pMarkLock[0], &r->pMarkLock[1], &r->pMarkLock[2],  &r->StockFeeLock,
      &r->pGfLockLock,  &r->pTlWtLock,    &r->pTlMapLock,    &r->pStockListLock, &r->pStockMapLock,
      &r->pWtIndexLock, &r->pPositionLock};
  for (CCriticalSection** l : locks) f(*l);
}

}  // namespace

ClientInfo* NewClientInfo() {
  auto* r = new ClientInfo();
  ForEachLock(r, [](CCriticalSection*& l) { l = new CCriticalSection(); });
  return r;
}

void DeleteClientInfo(ClientInfo* rec) {
  if (!rec) return;
  ForEachLock(rec, [](CCriticalSection*& l) {
    delete l;
    l = nullptr;
  });
  delete rec;
}

void UseOldQuerySet(ClientInfo* rec) {
  rec->nFundsFunc = 104;
  rec->nHoldingsFunc = 1114;
  rec->nOrdersFunc = 1102;
  rec->nFillsFunc = 1108;
  if (rec->CjRefreshSpan < 20) rec->CjRefreshSpan = 20;
  if (rec->ZjRefreshSpan < 20) rec->ZjRefreshSpan = 20;
  LowerWorkerPeriods(rec);
}

namespace {

// Lowers a process-wide period to span, or sets it while it is unset (-1).
void LowerPeriod(std::atomic<int>& period, int span) {
  int cur = period.load();
  while ((cur == -1 || cur > span) && !period.compare_exchange_weak(cur, span)) {
  }
}

}  // namespace

void LowerWorkerPeriods(const ClientInfo* rec) {
  LowerPeriod(g_nFillsPeriod, rec->CjRefreshSpan);
  LowerPeriod(g_nFundsPeriod, rec->ZjRefreshSpan);
}
