#include "accounts/account_exit.h"

#include <atomic>

#include "accounts/account_trace.h"
#include "accounts/fill_record.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "services/account_lists.h"

namespace {

std::atomic<StockListRelease> g_stockListRelease{nullptr};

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
  AccountExitSave(rec, /*dayReset=*/true);
}

void AccountExitSave(ClientInfo* rec, bool dayReset) {
  if (!rec) return;
  TraceMain("exit2");
  if (rec->pMarkLock[2]) {
    ScopedLock lock(*rec->pMarkLock[2]);
    ExchangeFswtList(rec, FALSE);
  }
  TraceMain("exit3");
  if (rec->pMarkLock[0]) {
    ScopedLock lock(*rec->pMarkLock[0]);
    ExchangeEtfwtList(rec, FALSE);
  }
  TraceMain("exit4");
  if (rec->pMarkLock[1]) {
    ScopedLock lock(*rec->pMarkLock[1]);
    ExchangeCljywtList(rec, FALSE);
  }
  TraceMain("exit5");
  // Held requests never leave now: each window is told; the places out
  // are given back with the session.
  EndAccountRequests(rec, dayReset ? RequestEnding::kDayChanged : RequestEnding::kLogout);
  TraceMain("exit6");
  if (rec->pTlMapLock) {
    ScopedLock lock(*rec->pTlMapLock);
    if (rec->pTlWtLock) {
      ScopedLock inner(*rec->pTlWtLock);
      ExchangeTlwtList(rec, FALSE);
    }
  }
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
  rec->nDrcjRecountMs = 0;
  rec->nNewQueryProbe = -1;
  if (rec->pPositionLock) {
    ScopedLock lock(*rec->pPositionLock);
    rec->szFillPosition.clear();
    rec->szPrevFillPosition.clear();
  }
  if (rec->pMarkLock[2]) {
    ScopedLock lock(*rec->pMarkLock[2]);
    rec->WtMarks[2].clear();
    for (FsWtEntry* e : rec->ReverseWtList) delete e;
    rec->ReverseWtList.clear();
  }
  if (rec->pOpenWtLock) {
    ScopedLock lock(*rec->pOpenWtLock);
    rec->OpenWtMap.clear();
  }
  if (rec->pWtIndexLock) {
    ScopedLock lock(*rec->pWtIndexLock);
    rec->WtNumberIndex.clear();
  }
  if (rec->pWtLock) {
    ScopedLock lock(*rec->pWtLock);
    rec->WtMap.clear();
    for (WtRecord* r = rec->pWtList; r;) {
      WtRecord* next = r->pNext;
      FreeWtRecord(r);
      r = next;
    }
    rec->pWtList = nullptr;
  }
  if (rec->pParkedLock) {
    ScopedLock lock(*rec->pParkedLock);
    rec->ParkedFillCounts.clear();
    rec->ParkedFillIndex.clear();
    for (EtfWtRecord* r = rec->pParkedFills; r;) {
      EtfWtRecord* next = r->pNext;
      delete r;
      r = next;
    }
    rec->pParkedFills = nullptr;
  }
  if (rec->pFillListLock) {
    ScopedLock lock(*rec->pFillListLock);
    for (EtfWtRecord* r = rec->pFillList; r;) {
      EtfWtRecord* next = r->pNext;
      delete r;
      r = next;
    }
    rec->pFillList = nullptr;
  }
  if (rec->pTlMapLock) {
    ScopedLock lock(*rec->pTlMapLock);
    rec->TlWtMap.clear();
    if (rec->pTlWtLock) {
      ScopedLock inner(*rec->pTlWtLock);
      for (TlWtRecord* t : rec->TlWtList) {
        t->legs.clear();
        delete t;
      }
      rec->TlWtList.clear();
    }
  }
  if (rec->pStockMapLock) {
    ScopedLock lock(*rec->pStockMapLock);
    rec->StockListMap.clear();
  }
  if (rec->pStockListLock) {
    ScopedLock lock(*rec->pStockListLock);
    if (StockListRelease release = g_stockListRelease.load()) release(rec);
    rec->StockList.clear();
  }
  if (rec->pMarkLock[0]) {
    ScopedLock lock(*rec->pMarkLock[0]);
    rec->WtMarks[0].clear();
  }
  if (rec->pMarkLock[1]) {
    ScopedLock lock(*rec->pMarkLock[1]);
    rec->WtMarks[1].clear();
  }
  if (rec->pSeenFillLock) {
    ScopedLock lock(*rec->pSeenFillLock);
    rec->SeenFills.clear();
  }
}
