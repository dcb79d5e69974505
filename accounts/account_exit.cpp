#include "accounts/account_exit.h"

#include <atomic>

#include "accounts/account_trace.h"
#include "accounts/client_info.h"
#include "accounts/fill_record.h"
#include "accounts/order_pending_send.h"
#include "accounts/order_record.h"
#include "host/addin_port.h"
#include "host/kr_job.h"
#include "services/account_lists.h"
#include "services/list_records.h"

namespace {

std::atomic<StockListRelease> g_stockListRelease{nullptr};

// Runs work under lock, or skips it when the record lacks the lock object.
template <class F>
void Under(CCriticalSection* lock, F work) {
  if (!lock) return;
  ScopedLock l(*lock);
  work();
}

}  // namespace

void SetStockListRelease(StockListRelease release) { g_stockListRelease.store(release); }

void AccountExit1(ClientInfo* rec) {
  if (!rec) return;
  TraceMain("exit1");
  for (IKrUser* connection : rec->pHostComm) {
    // Connections borrowed from an account with the same user key are not
    // this account's to close.
    if (connection && rec->bSharedUser == 0 && rec->pPort) rec->pPort->ClientCall167(connection);
  }
  AccountExitSave(rec);
}

void AccountExitSave(ClientInfo* rec) {
  if (!rec) return;
  TraceMain("exit2");
  Under(rec->pMarkLock[2], [&] { ExchangeFswtList(rec, FALSE); });
  TraceMain("exit3");
  Under(rec->pMarkLock[0], [&] { ExchangeEtfwtList(rec, FALSE); });
  TraceMain("exit4");
  Under(rec->pMarkLock[1], [&] { ExchangeCljywtList(rec, FALSE); });
  TraceMain("exit5");
  Under(rec->pReqLock, [&] {
    for (auto& [key, entry] : rec->mapReqQueue) {
      if (!entry) continue;
      if (entry->pJob) entry->pJob->Release();
      delete entry;
    }
    rec->mapReqQueue.clear();
  });
  TraceMain("exit6");
  Under(rec->pTlMapLock, [&] { Under(rec->pTlWtLock, [&] { ExchangeTlwtList(rec, FALSE); }); });
  TraceMain("exit7");
}

void ResetAccountQueryState(ClientInfo* rec) {
  if (!rec) return;
  rec->nOpenWtCount = 0;
  rec->nWtCount = 0;
  rec->nCjCount = 0;
  rec->nFinishedWtCount = 0;
  rec->nCjRecordCount = 0;
  for (auto& seen : rec->nLastSeen) seen = 0;
  // Yesterday's fills say nothing of today's answers: the auto-check counts
  // and probes afresh.
  rec->nDrcjNum = 0;
  rec->nNewQueryProbe = -1;
  Under(rec->pPositionLock, [&] {
    rec->szFillPosition.clear();
    rec->szPrevFillPosition.clear();
  });
  Under(rec->pMarkLock[2], [&] {
    rec->WtMarks[2].clear();
    for (FsWtEntry* e : rec->ReverseWtList) delete e;
    rec->ReverseWtList.clear();
  });
  Under(rec->pOpenWtLock, [&] { rec->OpenWtMap.clear(); });
  Under(rec->pWtIndexLock, [&] { rec->WtNumberIndex.clear(); });
  Under(rec->pWtLock, [&] {
    rec->WtMap.clear();
    for (WtRecord* r = rec->pWtList; r;) {
      WtRecord* next = r->pNext;
      FreeWtRecord(r);
      r = next;
    }
    rec->pWtList = nullptr;
  });
  Under(rec->pParkedLock, [&] {
    rec->ParkedFillCounts.clear();
    rec->ParkedFillIndex.clear();
    for (EtfWtRecord* r = rec->pParkedFills; r;) {
      EtfWtRecord* next = r->pNext;
      delete r;
      r = next;
    }
    rec->pParkedFills = nullptr;
  });
  Under(rec->pFillListLock, [&] {
    for (EtfWtRecord* r = rec->pFillList; r;) {
      EtfWtRecord* next = r->pNext;
      delete r;
      r = next;
    }
    rec->pFillList = nullptr;
  });
  Under(rec->pTlMapLock, [&] {
    rec->TlWtMap.clear();
    Under(rec->pTlWtLock, [&] {
      for (TlWtRecord* t : rec->TlWtList) {
        t->legs.clear();
        delete t;
      }
      rec->TlWtList.clear();
    });
  });
  Under(rec->pStockMapLock, [&] { rec->StockListMap.clear(); });
  Under(rec->pStockListLock, [&] {
    if (StockListRelease release = g_stockListRelease.load()) release(rec);
    rec->StockList.clear();
  });
  Under(rec->pMarkLock[0], [&] { rec->WtMarks[0].clear(); });
  Under(rec->pMarkLock[1], [&] { rec->WtMarks[1].clear(); });
  Under(rec->pSeenFillLock, [&] { rec->SeenFills.clear(); });
}
