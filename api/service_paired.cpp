// Paired-order service functions for a paired-order (combined arbitrage)
// add-in: holdings and funds with what the paired orders froze (FN61, FN62),
// the orders, fills and frozen amounts of one paired order and its batches
// (FN63 to FN68), the frozen totals of one account (FN71, FN72), ending a
// paired order (FN73), the process-wide paired-order records (FN75, FN77,
// FN83), and one account's extended holdings and futures contracts (FN78,
// FN81).
//
// Answers that cannot tell a failure from a value (a frozen total, the
// fixed 1 of FN73, FN77 and FN83) answer FALSE when the account or the
// paired order is not there or nothing could be stored, so a caller never
// takes a missing account for "nothing frozen".
//
// Locks: an account's paired orders are read under its paired-map lock, its
// orders under the order lock, its holdings, funds and contracts under their
// own locks, each alone and released before the frozen totals ask the other
// add-in. The process-wide list is changed under PairedOrderLock, with
// PairedOrderInfoLock inside it for the index.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/paired_legs.h"
#include "accounts/stock_list.h"
#include "api/dorva_export.h"
#include "api/holdings_records.h"
#include "api/lists_records.h"
#include "api/program_records.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "module/paired_index.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/utf8_cut.h"
#include "services/account_lists.h"

namespace {

constexpr char kTagHoldings[] = "132";
constexpr char kTagFunds[] = "133";
constexpr char kTagOrders[] = "134";
constexpr char kTagFills[] = "135";
constexpr char kTagFrozenFunds[] = "136";
constexpr char kTagFrozenQty[] = "137";
constexpr char kTagPaired[] = "138";
constexpr char kTagBatches[] = "139";
constexpr char kTagFrozen[] = "140";
constexpr char kTagExHoldings[] = "12";
constexpr char kTagContract[] = "26";

constexpr int kMaxInfoRecords = 101;

bool Stopping() { return g_bExit != 0; }
bool Going(const ClientInfo* rec) { return !Stopping() && rec->bLoggedIn != 0; }
bool Final(int state) { return state == 4 || state == 6; }

int DateOf(const YmdTime& t) { return t.year * 10000 + t.month * 100 + t.day; }
int TimeOf(const YmdTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }
int TimeOf(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }

std::vector<ClientInfo*> Accounts(const ServiceCall& call) {
  std::vector<ClientInfo*> list;
  for (int i = 0; i < call.accountCount; ++i)
    if (call.accounts[i]) list.push_back(call.accounts[i]);
  return list;
}

void FillHead(PairedRowHead* h, const ClientInfo* rec) {
  PutBranch(h->branch, rec->nBranch);
  PutText(h->zjzh, rec->szAccountId);
}

// A UTF-8 text into a fixed field of a memory record, cut at a character.
template <std::size_t N>
void CopyUtf8(char (&dst)[N], const std::string& text) {
  const std::size_t n = Utf8CutLength(text, N - 1);
  std::memcpy(dst, text.data(), n);
  std::memset(dst + n, 0, N - n);
}
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// ---- FN61, FN62: holdings and funds with the frozen amounts ----

BOOL HoldingsWithFrozen(ServiceCall& call) {
  ListWriter w(call, sizeof(PairedHoldingRow));
  for (ClientInfo* rec : Accounts(call)) {
    if (Stopping() || w.Full()) break;
    BodyPin pin(rec, kTagHoldings);
    if (!pin.Held()) continue;
    std::vector<GfListItem> copy;
    {
      ScopedLock lock(*rec->pGfLock);
      const std::size_t n = std::min(static_cast<std::size_t>(std::max(rec->nGfCount.load(), 0)), rec->GfList.size());
      if (w.Counting()) {
        for (std::size_t i = 0; i < n; ++i) w.Next();
        continue;
      }
      copy.assign(rec->GfList.begin(), rec->GfList.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (const GfListItem& g : copy) {
      auto* r = static_cast<PairedHoldingRow*>(w.Next());
      if (!r) break;
      PutBranch(r->branch, rec->nBranch);
      PutText(r->zjzh, rec->szAccountId);
      PutText(r->gddm, g.gddm);
      r->market = static_cast<std::uint16_t>(g.setcode);
      PutText(r->zqdm, g.zqdm);
      r->cost = g.cbj;
      r->qty = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.gfsl));
      r->avail = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.kmsl));
      r->frozen = GetHoldingQuantityA(rec, g.zqdm, g.gddm, g.xwdm, 0, -1, 1);
    }
  }
  return w.Finish();
}

BOOL FundsWithFrozen(ServiceCall& call) {
  ListWriter w(call, sizeof(PairedFundsRow));
  for (ClientInfo* rec : Accounts(call)) {
    if (Stopping() || w.Full()) break;
    BodyPin pin(rec, kTagFunds);
    if (!pin.Held()) continue;
    auto* r = static_cast<PairedFundsRow*>(w.Next());
    if (!r) continue;  // counted
    FillHead(&r->head, rec);
    {
      ScopedLock lock(*rec->pFundsLock1);
      std::memcpy(r->available, rec->Zj1.available, sizeof r->available);
    }
    r->frozen = GetHoldingQuantityC(rec, 0, -1);
  }
  return w.Finish();
}

// ---- FN63, FN64: orders and fills of paired orders ----

bool Qualifies(const WtRecord& o, const PairedOrdersRequest& q, const std::string& code) {
  if (!o.btlwt) return false;
  if (q.tlbh != -1 && o.tlbh != q.tlbh) return false;
  if (q.pch != -1 && o.pch != q.pch) return false;
  if (!code.empty() && (code != Text(o.zqdm) || o.setcode != static_cast<WORD>(q.market))) return false;
  return true;
}

void FillOrderRow(PairedOrderRow* r, const ClientInfo* rec, const WtRecord& o) {
  FillHead(&r->head, rec);
  PutText(r->gddm, o.gddm);
  PutText(r->wtbh, o.wtbh);
  r->market = o.setcode;
  PutText(r->zqdm, Text(o.zqdm));
  r->bsflag = o.bsflag;
  r->kpflag = o.kpflag;
  r->priceType = o.wPriceType;
  r->time = TimeOf(o.wtsj[3], o.wtsj[4], o.wtsj[5]);
  r->price = static_cast<float>(o.wtjg);
  r->quantity = o.wtsl;
}

template <class EachOrder>
BOOL WalkPairedOrders(ServiceCall& call, const char* tag, EachOrder each) {
  const auto* q = call.In<PairedOrdersRequest>();
  if (q->required == 0) return FALSE;
  const std::string code = GetText(q->zqdm);
  ListWriter w(call, sizeof(PairedOrderRow));
  for (ClientInfo* rec : Accounts(call)) {
    if (Stopping() || w.Full()) break;
    BodyPin pin(rec, tag);
    if (!pin.Held()) continue;
    ScopedLock lock(*rec->pWtLock);
    // No further than the order count: the list may hold nodes past it.
    const int limit = rec->nWtCount;
    int seen = 0;
    for (const WtRecord* o = rec->pWtList; o && seen < limit && !w.Full(); o = o->pNext, ++seen)
      if (Qualifies(*o, *q, code)) each(w, rec, *o);
  }
  return w.Finish();
}

BOOL PairedOrders(ServiceCall& call) {
  return WalkPairedOrders(call, kTagOrders, [](ListWriter& w, const ClientInfo* rec, const WtRecord& o) {
    auto* r = static_cast<PairedOrderRow*>(w.Next());
    if (!r) return;
    FillOrderRow(r, rec, o);
    r->fillPrice = static_cast<float>(lists::AverageFillPrice(o));
    r->filled = std::max(o.cjsl, 0);
  });
}

BOOL PairedFills(ServiceCall& call) {
  return WalkPairedOrders(call, kTagFills, [](ListWriter& w, const ClientInfo* rec, const WtRecord& o) {
    lists::ForEachFillRow(o, [&](int seconds, double price, int quantity) {
      if (auto* r = static_cast<PairedOrderRow*>(w.Next())) {  // null: only counted
        FillOrderRow(r, rec, o);
        r->time = seconds;
        r->fillPrice = static_cast<float>(price);
        r->filled = quantity;
      }
      return !w.Full();
    });
  });
}

// ---- FN65 to FN68: one paired order of each account ----

// The rows of FN65 and FN66 with their value setters, for FrozenLegs.
struct FrozenFundsOut : PairedFrozenFundsRow {
  void value(double v) { djje = v; }
};
struct FrozenQuantityOut : PairedFrozenQuantityRow {
  void value(int v) { djsl = v; }
};
static_assert(sizeof(FrozenFundsOut) == sizeof(PairedFrozenFundsRow));
static_assert(sizeof(FrozenQuantityOut) == sizeof(PairedFrozenQuantityRow));

template <class Row, class Value>
BOOL FrozenLegs(ServiceCall& call, const char* tag, bool withOrderNumber, Value value) {
  const auto* q = call.In<PairedBatchRequest>();
  ListWriter w(call, sizeof(Row));
  for (ClientInfo* rec : Accounts(call)) {
    if (Stopping() || w.Full()) break;
    BodyPin pin(rec, tag);
    if (!pin.Held()) continue;
    ScopedLock lock(*rec->pTlMapLock);
    const TlWtRecord* t = FindTlWt(rec, q->tlbh);
    if (!t) continue;
    for (const TlWtLeg& leg : t->legs) {
      if (!Going(rec) || w.Full()) break;
      if (q->pch != -1 && leg.pch != q->pch) continue;
      bool frozen = false;
      auto v = value(leg, &frozen);
      if (!frozen) continue;
      auto* r = static_cast<Row*>(w.Next());
      if (!r) continue;  // counted
      FillHead(&r->leg.head, rec);
      r->leg.date = DateOf(leg.wtsj);
      r->leg.time = TimeOf(leg.wtsj);
      r->leg.tlbh = t->tlbh;
      r->leg.pch = leg.pch;
      if (withOrderNumber) PutText(r->leg.wtbh, Text(leg.wtbh));
      PutText(r->leg.zqdm, Text(leg.zqdm));
      PutText(r->leg.gddm, Text(leg.gddm));
      r->value(v);
    }
  }
  return w.Finish();
}

BOOL PairedState(ServiceCall& call) {
  const int tlbh = *call.In<std::int32_t>();
  ListWriter w(call, sizeof(PairedStateRow));
  std::set<int> seen;
  for (ClientInfo* rec : Accounts(call)) {
    if (Stopping() || w.Full()) break;
    BodyPin pin(rec, kTagPaired);
    if (!pin.Held()) continue;
    bool produced = false;
    {
      ScopedLock lock(*rec->pTlMapLock);
      const TlWtRecord* t = FindTlWt(rec, tlbh);
      if (t && seen.insert(t->tlbh).second) {
        produced = true;
        if (auto* r = static_cast<PairedStateRow*>(w.Next())) {
          r->tlbh = t->tlbh;
          r->date = DateOf(t->kssj);
          r->time = TimeOf(t->kssj);
          r->ntlstatus = t->ntlstatus;
        }
      }
    }
    if (produced && tlbh != -1) break;
  }
  return w.Finish();
}

BOOL PairedBatches(ServiceCall& call) {
  const auto* q = call.In<PairedBatchRequest>();
  if (q->tlbh == -1) {
    call.SetOutLen(0);
    return TRUE;
  }
  ListWriter w(call, sizeof(PairedBatchRow));
  std::set<int> seen;
  bool done = false;
  for (ClientInfo* rec : Accounts(call)) {
    if (done || Stopping() || w.Full()) break;
    BodyPin pin(rec, kTagBatches);
    if (!pin.Held()) continue;
    ScopedLock lock(*rec->pTlMapLock);
    const TlWtRecord* t = FindTlWt(rec, q->tlbh);
    if (!t) continue;
    for (const TlWtLeg& leg : t->legs) {
      if (!Going(rec) || w.Full()) break;
      if (q->pch != -1 && leg.pch != q->pch) continue;
      if (!seen.insert(leg.pch).second) continue;
      if (auto* r = static_cast<PairedBatchRow*>(w.Next())) {
        r->pch = leg.pch;
        r->ntlstatus = leg.ntlstatus;
        r->bqhflag = leg.bqhflag;
        r->bzhdm = leg.bzhdm;
        if (leg.bzhdm) {
          PutText(r->zhdm, Text(leg.zhdm));
          PutText(r->zhmc, Text(leg.zhmc));
        } else {
          PutText(r->zqdm, Text(leg.zqdm));
          PutText(r->zqmc, Text(leg.zqmc));
        }
        r->bsflag = leg.bsflag;
        r->kpflag = leg.kpflag;
      }
      if (q->pch != -1) {
        done = true;
        break;
      }
    }
  }
  return w.Finish();
}

// ---- FN71, FN72: frozen totals of one account ----

ClientInfo* AccountOf(std::int32_t qsid, const char (&account)[100]) {
  const std::string id = GetText(account);
  return FindAccountByTypeIdChecked(qsid, id.c_str(), FALSE);
}

BOOL FrozenFunds(ServiceCall& call) {
  const auto* q = call.In<FrozenFundsRequest>();
  ClientInfo* rec = AccountOf(q->qsid, q->account);
  if (!rec) return FALSE;
  BodyPin pin(rec, kTagFrozen);
  if (!pin.Held()) return FALSE;
  PutAnswer(call, GetHoldingQuantityC(rec, q->leaveOut, q->tlbh));
  return TRUE;
}

BOOL FrozenQuantity(ServiceCall& call) {
  const auto* q = call.In<FrozenQuantityRequest>();
  ClientInfo* rec = AccountOf(q->qsid, q->account);
  if (!rec) return FALSE;
  BodyPin pin(rec, kTagFrozen);
  if (!pin.Held()) return FALSE;
  const std::string code = GetText(q->zqdm), gddm = GetText(q->gddm), seat = GetText(q->seat);
  PutAnswer(call, static_cast<std::int32_t>(
                      GetHoldingQuantityA(rec, code.c_str(), gddm.c_str(), seat.c_str(), q->leaveOut, q->tlbh, 1)));
  return TRUE;
}

// ---- FN73, FN75, FN77, FN83: the process-wide paired orders ----

IAddinPort* PortOf(const ServiceCall& call) { return call.self ? call.self->m_helpers.pPort : nullptr; }

// Whether an end request changes a record in its present state.
bool Endable(int op, int state, int mode) { return op != 3 && !Final(state) && !(mode == 2 && op == 2); }

BOOL EndPaired(ServiceCall& call) {
  const auto* q = call.In<EndPairedRequest>();
  const int mode = q->mode;
  bool found = false;
  bool changed = false;
  {
    ScopedLock list(PairedOrderLock);
    TlInfo* info = nullptr;
    {
      ScopedLock index(PairedOrderInfoLock);
      info = FindTlInfo(q->tlbh);
    }
    if (info && !Stopping()) {
      found = true;
      if (Endable(info->ntloperator, info->tl_status, mode)) {
        changed = true;
        info->ntloperator = mode;
        info->tl_status = static_cast<signed char>(mode == 2 ? 3 : 5);
        info->nUnstored = fyx::CrtTime32(fyx::CrtTime());
        if (g_bPairedOrdersLoaded) ExchangeVipzhtlList(PortOf(call), FALSE);
      }
    }
  }
  // The accounts' records follow only a change of the paired order itself.
  if (changed) {
    for (ClientInfo* rec : Accounts(call)) {
      if (Stopping()) break;
      BodyPin pin(rec, kTagFrozen);
      if (!pin.Held()) continue;
      ScopedLock lock(*rec->pTlMapLock);
      if (TlWtRecord* t = FindTlWt(rec, q->tlbh); t && Endable(t->noperator, t->ntlstatus, mode)) t->noperator = mode;
    }
  }
  PutAnswer(call, static_cast<std::int32_t>(found ? 1 : 0));
  return found ? TRUE : FALSE;
}

void ToWire(PairedInfoRecord* w, const TlInfo& t) {
  w->tlbh = t.tlbh;
  w->tl_status = t.tl_status;
  w->init_diff = t.init_diff;
  w->now_diff = t.now_diff;
  w->now_yk = t.now_yk;
  w->bqhflag1 = t.bqhflag1;
  w->setcode1 = t.setcode1;
  PutText(w->dm1, Text(t.dm1));
  PutText(w->mc1, Text(t.mc1));
  w->bsflag1 = t.bsflag1;
  w->kpflag1 = t.kpflag1;
  w->wtsl1 = t.wtsl1;
  w->wtjg1 = t.wtjg1;
  PutText(w->Zjzh1, Text(t.Zjzh1));
  w->bqhflag2 = t.bqhflag2;
  w->setcode2 = t.setcode2;
  PutText(w->dm2, Text(t.dm2));
  PutText(w->mc2, Text(t.mc2));
  w->bsflag2 = t.bsflag2;
  w->kpflag2 = t.kpflag2;
  w->wtsl2 = t.wtsl2;
  w->wtjg2 = t.wtjg2;
  PutText(w->Zjzh2, Text(t.Zjzh2));
}

void FromWire(TlInfo* t, const PairedInfoRecord& w) {
  t->tlbh = w.tlbh;
  t->tl_status = w.tl_status;
  t->init_diff = w.init_diff;
  t->now_diff = w.now_diff;
  t->now_yk = w.now_yk;
  t->bqhflag1 = w.bqhflag1;
  t->setcode1 = w.setcode1;
  CopyUtf8(t->dm1, GetText(w.dm1));
  CopyUtf8(t->mc1, GetText(w.mc1));
  t->bsflag1 = w.bsflag1;
  t->kpflag1 = w.kpflag1;
  t->wtsl1 = w.wtsl1;
  t->wtjg1 = w.wtjg1;
  CopyUtf8(t->Zjzh1, GetText(w.Zjzh1));
  t->bqhflag2 = w.bqhflag2;
  t->setcode2 = w.setcode2;
  CopyUtf8(t->dm2, GetText(w.dm2));
  CopyUtf8(t->mc2, GetText(w.mc2));
  t->bsflag2 = w.bsflag2;
  t->kpflag2 = w.kpflag2;
  t->wtsl2 = w.wtsl2;
  t->wtjg2 = w.wtjg2;
  CopyUtf8(t->Zjzh2, GetText(w.Zjzh2));
}

BOOL PairedInfo(ServiceCall& call) {
  const int tlbh = call.In<PairedInfoQuery>()->tlbh;
  const int stated = call.Capacity();
  const int capacity = std::max(stated, 0) / static_cast<int>(sizeof(PairedInfoRecord));
  call.SetOutLen(0);
  auto* out = call.Out<PairedInfoRecord>();
  if (tlbh != -1) {
    ScopedLock list(PairedOrderLock);
    ScopedLock index(PairedOrderInfoLock);
    if (const TlInfo* t = FindTlInfo(tlbh)) {
      // A stated buffer too small for the record gets nothing written.
      if (stated > 0 && capacity < 1) return FALSE;
      PairedInfoRecord w{};
      ToWire(&w, *t);
      std::memcpy(out, &w, sizeof w);
      call.SetOutLen(sizeof w);
    }
    return TRUE;
  }
  std::vector<TlInfo> copy;
  {
    ScopedLock list(PairedOrderLock);
    copy.assign(PairedOrderList.begin(), PairedOrderList.end());
  }
  int n = 0;
  for (const TlInfo& t : copy) {
    if (n >= kMaxInfoRecords || n >= capacity) break;
    PairedInfoRecord w{};
    ToWire(&w, t);
    std::memcpy(out + n, &w, sizeof w);
    ++n;
  }
  call.SetOutLen(n * static_cast<int>(sizeof(PairedInfoRecord)));
  return TRUE;
}

BOOL StorePaired(ServiceCall& call, int ntloperator, const PairedInfoRecord& wire, const int* qsids) {
  // A number below 1 is never found again, and a list that this login
  // period did not load must not be written over the stored one.
  if (wire.tlbh < 1 || !g_bPairedOrdersLoaded || Stopping()) {
    PutAnswer(call, std::int32_t{0});
    return FALSE;
  }
  TlInfo t;
  FromWire(&t, wire);
  t.ntloperator = ntloperator;
  if (qsids) {
    t.qsid1 = qsids[0];
    t.qsid2 = qsids[1];
  }
  t.nUnstored = fyx::CrtTime32(fyx::CrtTime());
  SYSTEMTIME now;
  GetLocalTime(&now);
  t.tlsj = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  {
    ScopedLock list(PairedOrderLock);
    TlInfo& stored = PairedOrderList.emplace_back(t);
    SetTlInfo(stored.tlbh, &stored);
    ExchangeVipzhtlList(PortOf(call), FALSE);
  }
  PutAnswer(call, std::int32_t{1});
  return TRUE;
}

// ---- FN78, FN81: one account's extended holdings and contracts ----

BOOL ExtendedHoldings(ServiceCall& call) {
  const auto* q = call.In<PairedAccountRequest>();
  ClientInfo* rec = AccountOf(q->qsid, q->account);
  if (!rec) return TRUE;
  BodyPin pin(rec, kTagExHoldings);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return FALSE;
  }
  ScopedLock lock(*rec->pGfExLock);
  const int count =
      static_cast<int>(std::min(static_cast<std::size_t>(std::max(rec->nGfExCount.load(), 0)), rec->GfExList.size()));
  if (call.Capacity() < count) {
    call.SetOutLen(count);
    lock.Unlock();
    pin.Release(1);
    return FALSE;
  }
  call.SetOutLen(count);
  auto* out = call.Out<HoldingRecordEx>();
  for (int i = 0; i < count; ++i) {
    HoldingRecordEx r{};
    ToHoldingRecord(&r, rec->GfExList[static_cast<std::size_t>(i)]);
    std::memcpy(out + i, &r, sizeof r);
  }
  lock.Unlock();
  pin.Release(2);
  return TRUE;
}

BOOL Contract(ServiceCall& call) {
  const auto* q = call.In<ContractRequest>();
  ClientInfo* rec = AccountOf(q->qsid, q->account);
  if (!rec) return TRUE;
  BodyPin pin(rec, kTagContract);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return FALSE;
  }
  // The map keys are lower case, as the contracts' codes are filed.
  const std::string key = StockListKey(GetText(q->contract).c_str());
  const int capacity = call.Capacity();
  ScopedLock lock(*rec->pStockMapLock);
  const StockListRecord* c = FindStockListRecord(rec, key.c_str());
  if (!c) {
    call.SetOutLen(0);
    return TRUE;
  }
  if (!call.out || (capacity > 0 && capacity < static_cast<int>(sizeof(ContractRecord)))) {
    // A size query, or a buffer too small for the record.
    call.SetOutLen(sizeof(ContractRecord));
    return call.out ? FALSE : TRUE;
  }
  ContractRecord r{};
  PutText(r.code, Text(c->code));
  r.market = c->value100;
  r.value544 = c->value544;
  r.value542 = c->value542;
  std::memcpy(call.out, &r, sizeof r);
  call.SetOutLen(sizeof r);
  return TRUE;
}

}  // namespace

BOOL ServiceFn61(ServiceCall& call) { return HoldingsWithFrozen(call); }
BOOL ServiceFn62(ServiceCall& call) { return FundsWithFrozen(call); }
BOOL ServiceFn63(ServiceCall& call) { return PairedOrders(call); }
BOOL ServiceFn64(ServiceCall& call) { return PairedFills(call); }
BOOL ServiceFn65(ServiceCall& call) {
  return FrozenLegs<FrozenFundsOut>(call, kTagFrozenFunds, true, [](const TlWtLeg& leg, bool* frozen) {
    *frozen = leg.djje > 0.001 || leg.djje < -0.001;
    return leg.djje;
  });
}
BOOL ServiceFn66(ServiceCall& call) {
  return FrozenLegs<FrozenQuantityOut>(call, kTagFrozenQty, false, [](const TlWtLeg& leg, bool* frozen) {
    *frozen = leg.djsl != 0;
    return leg.djsl;
  });
}
BOOL ServiceFn67(ServiceCall& call) { return PairedState(call); }
BOOL ServiceFn68(ServiceCall& call) { return PairedBatches(call); }
BOOL ServiceFn71(ServiceCall& call) { return FrozenFunds(call); }
BOOL ServiceFn72(ServiceCall& call) { return FrozenQuantity(call); }
BOOL ServiceFn73(ServiceCall& call) { return EndPaired(call); }
BOOL ServiceFn75(ServiceCall& call) { return PairedInfo(call); }
BOOL ServiceFn77(ServiceCall& call) {
  const auto* q = call.In<StorePairedRequest>();
  return StorePaired(call, q->ntloperator, q->info, nullptr);
}
BOOL ServiceFn78(ServiceCall& call) { return ExtendedHoldings(call); }
BOOL ServiceFn81(ServiceCall& call) { return Contract(call); }
BOOL ServiceFn83(ServiceCall& call) {
  const auto* q = call.In<StorePairedRequestEx>();
  const int qsids[2] = {q->qsid1, q->qsid2};
  return StorePaired(call, q->ntloperator, q->info, qsids);
}
