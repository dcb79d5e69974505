#include "accounts/fill_lists.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/fill_record.h"
#include "accounts/order_cache.h"
#include "host/addin_port.h"
#include "host/helper.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/trace_log.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

enum : DWORD { kParked = 0, kApplied = 1, kClaimed = 2 };

std::atomic<ReverseOrderHook> g_reverseHook{nullptr};

bool Usable(const ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0; }

template <std::size_t N>
void Copy(char (&dst)[N], const char* src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src ? src : "");
}

EtfWtRecord* Build(const CjData* fill, const char* orderNumber, const char* name, const char* code) {
  auto* r = new EtfWtRecord();
  Copy(r->wtbh, orderNumber);
  Copy(r->zqmc, name);
  Copy(r->zqdm, code);
  if (fill) r->cj = *fill;
  r->applied = kParked;
  return r;
}

std::string CountKey(const char* wtbh) { return Format("%s_num", wtbh); }
std::string IndexKey(const char* wtbh, int i) { return Format("%s_%d", wtbh, i); }

IHelper* EtfHelper(ClientInfo* rec) { return rec->pPort ? rec->pPort->GetHelper("KrETFHelper") : nullptr; }

// What applying one fill changed, for the steps done after the order lock.
struct Outcome {
  bool change = false;
  bool closed = false;
  bool complete = false;  // the order is completely filled and not finished
  bool markC = false;
  bool markA = false;
  WORD bsflag = 0;
};

// Applies fill to order; the caller holds the order lock.
Outcome ApplyLocked(ClientInfo* rec, const EtfWtRecord& fill, WtRecord* o) {
  Outcome out;
  if (o->zqmc[0] == '\0') Copy(o->zqmc, fill.zqmc);
  const bool wasComplete = o->cjsl == o->wtsl;
  const int q = fill.cj.cjsl;
  if (q >= 0) {
    if (o->cjsl != o->wtsl) {
      o->cjsl = AddFillQuantity(o->cjsl, q, o->wtsl);
    }
    out.change = o->cjsl == o->wtsl;
  } else {
    if (IsNotKind93(rec->nKind)) rec->bCancelInFills = 1;
    if (!o->bFinished) {
      o->bFinished = 1;
      out.closed = true;
      ++rec->nFinishedWtCount;
      LowerOpenCount(rec);
      out.change = true;
    }
  }
  auto* cj = new CjInfo();
  static_cast<CjData&>(*cj) = fill.cj;
  LinkAfterHead(o->pCjList, cj);
  ++o->nCjCount;
  ++rec->nCjRecordCount;
  out.complete = o->cjsl == o->wtsl && !o->bFinished;
  // Only the fill that completes the order closes its open bookkeeping;
  // later fills of a complete order change nothing there.
  if (out.complete && !wasComplete) LowerOpenCount(rec);
  out.markC = o->bMarkC != 0;
  out.markA = o->bMarkA != 0;
  out.bsflag = o->bsflag;
  return out;
}

void AfterApply(ClientInfo* rec, WtRecord* o, const char* wtbh, const Outcome& out, IHelper* etf,
                const char* trace) {
  if (out.closed) {
    UnindexAccountOrder(rec, wtbh);
    WriteTraceLogCdzt(Format("%s 已撤", wtbh).c_str());
  }
  if (out.change) RemoveAccountIndexEntry(rec, wtbh);
  // Every fill of a complete reverse order asks, not only the completing
  // one: an order first cached as already filled gets its reverse preset
  // from its parked fill. AddFsYmd makes it once per order.
  if (out.complete && out.markC) {
    WriteTraceLog(trace);
    if (ReverseOrderHook hook = g_reverseHook.load()) hook(rec, o);
    if (etf && out.markA) {
      etf->CallService(reinterpret_cast<INT_PTR>(o->wtbh), out.bsflag, reinterpret_cast<INT_PTR>(o), 0, 0);
    }
  }
}

// Applies a claimed parked fill to its cached order; false when the order is
// missing or has another security code.
bool ApplyToOrder(ClientInfo* rec, const EtfWtRecord& fill, bool resetUnknown, IHelper* etf, const char* trace) {
  WtRecord* o = FindWtRecord(rec, fill.wtbh);
  if (!o) return false;
  Outcome out;
  {
    ScopedLock lock(*rec->pWtLock);
    if (std::strcmp(o->zqdm, fill.zqdm) != 0) return false;
    if (resetUnknown && o->nCjCount == 0 && o->cjsl != o->wtsl) o->cjsl = 0;
    out = ApplyLocked(rec, fill, o);
  }
  AfterApply(rec, o, fill.wtbh, out, etf, trace);
  return true;
}

// Unlinks and frees a parked record with its order number's counter and
// index entries; the caller holds the parked-fill lock.
void FreeParkedLocked(ClientInfo* rec, EtfWtRecord* r) REQUIRES(rec->pParkedLock) {
  const std::string key = CountKey(r->wtbh);
  auto c = rec->ParkedFillCounts.find(key);
  if (c != rec->ParkedFillCounts.end()) {
    for (int i = 1; i <= c->second; ++i) rec->ParkedFillIndex.erase(IndexKey(r->wtbh, i));
    rec->ParkedFillCounts.erase(c);
  }
  for (EtfWtRecord** p = &rec->pParkedFills; *p; p = &(*p)->pNext) {
    if (*p == r) {
      *p = r->pNext;
      break;
    }
  }
  delete r;
}

}  // namespace

void SetReverseOrderHook(ReverseOrderHook hook) { g_reverseHook.store(hook); }
ReverseOrderHook GetReverseOrderHook() { return g_reverseHook.load(); }

void AddEtfWtRecord(ClientInfo* rec, const CjData* fill, const char* orderNumber, const char* name,
                    const char* code) {
  if (!Usable(rec)) return;
  EtfWtRecord* r = Build(fill, orderNumber, name, code);
  ScopedLock lock(*rec->pParkedLock);
  LinkAfterHead(rec->pParkedFills, r);
  int& count = rec->ParkedFillCounts[CountKey(r->wtbh)];
  ++count;
  rec->ParkedFillIndex[IndexKey(r->wtbh, count)] = r;
}

void NewEtfWtRecord(ClientInfo* rec, const CjData* fill, const char* orderNumber, const char* name,
                    const char* code) {
  if (!Usable(rec)) return;
  EtfWtRecord* r = Build(fill, orderNumber, name, code);
  ScopedLock lock(*rec->pFillListLock);
  LinkAfterHead(rec->pFillList, r);
}

void UpdateEtfWtState(ClientInfo* rec, const char* orderNumber) {
  if (!Usable(rec) || !orderNumber || !*orderNumber) return;
  IHelper* etf = EtfHelper(rec);
  int count = 0;
  {
    ScopedLock lock(*rec->pParkedLock);
    auto c = rec->ParkedFillCounts.find(CountKey(orderNumber));
    if (c == rec->ParkedFillCounts.end()) return;
    count = c->second;
  }
  for (int i = 1; i <= count && g_bExit == 0; ++i) {
    EtfWtRecord* r = nullptr;
    EtfWtRecord fill;
    {
      ScopedLock lock(*rec->pParkedLock);
      auto it = rec->ParkedFillIndex.find(IndexKey(orderNumber, i));
      if (it == rec->ParkedFillIndex.end()) continue;
      r = it->second;
      if (std::strcmp(r->wtbh, orderNumber) != 0 || r->applied != kParked) continue;
      r->applied = kClaimed;
      fill = *r;
    }
    // Applied even when its order is missing or has another code: such a
    // fill never fits, and the next refresh frees it.
    ApplyToOrder(rec, fill, true, etf, "增加反手预埋单2...");
    ScopedLock lock(*rec->pParkedLock);
    r->applied = kApplied;
  }
}

void RefreshEtfWtList(ClientInfo* rec) {
  if (!Usable(rec)) return;
  IHelper* etf = EtfHelper(rec);
  // Applied records go at once; the parked ones are claimed in list order,
  // so no other thread applies or frees them while this one works.
  std::vector<EtfWtRecord*> claimed;
  {
    ScopedLock lock(*rec->pParkedLock);
    for (EtfWtRecord* r = rec->pParkedFills; r;) {
      EtfWtRecord* next = r->pNext;
      if (r->applied == kApplied) {
        FreeParkedLocked(rec, r);
      } else if (r->applied == kParked) {
        r->applied = kClaimed;
        claimed.push_back(r);
      }
      r = next;
    }
  }
  size_t done = 0;
  for (; done < claimed.size() && g_bExit == 0 && rec->bLoggedIn != 0; ++done) {
    EtfWtRecord* r = claimed[done];
    EtfWtRecord fill;
    {
      ScopedLock lock(*rec->pParkedLock);
      fill = *r;
    }
    const bool applied = ApplyToOrder(rec, fill, false, etf, "增加反手预埋单3...");
    {
      ScopedLock lock(*rec->pParkedLock);
      if (applied) {
        FreeParkedLocked(rec, r);
      } else {
        r->applied = kParked;
      }
    }
    Sleep(1);
  }
  ScopedLock lock(*rec->pParkedLock);
  for (; done < claimed.size(); ++done) claimed[done]->applied = kParked;
}

std::vector<EtfWtRecord> CopyParkedFills(ClientInfo* rec) {
  std::vector<EtfWtRecord> out;
  if (!Usable(rec) || rec->pParkedLock == nullptr) return out;
  ScopedLock lock(*rec->pParkedLock);
  for (const EtfWtRecord* r = rec->pParkedFills; r != nullptr; r = r->pNext) {
    if (g_bExit != 0 || rec->bReady.load() == 0) break;
    if (r->applied == kApplied || r->cj.cjsl <= 0) continue;
    out.push_back(*r);
    out.back().pNext = nullptr;
  }
  return out;
}
