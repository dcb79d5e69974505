// Order and fill lists for callers: FN3, FN18, FN29, FN37 (orders), FN4,
// FN19, FN28, FN38 (fills) and FN16 (the fills of one order), copied from
// the accounts' order caches into fixed rows. Each account is pinned while
// its order list is read, and the list is read under its order lock.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "api/lists_records.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"

namespace lists {

std::string RequestText(const char* field, std::size_t size) { return GetText(field, size); }

int SecondsOfDay(const WtRecord& o) { return o.wtsj[3] * 3600 + o.wtsj[4] * 60 + o.wtsj[5]; }

void ForEachFillRow(const WtRecord& o, const std::function<bool(int, double, int)>& each) {
  if (o.pCjList) {
    for (const CjInfo* cj = o.pCjList; cj; cj = cj->pNext)
      if (!each(cj->hour * 3600 + cj->minute * 60 + cj->second, cj->cjjg, cj->cjsl)) return;
    return;
  }
  const int filled = o.cjsl > 0 ? o.cjsl : 0;
  if (filled > 0 && !each(SecondsOfDay(o), o.cjjg, filled)) return;
  if (o.bFinished || o.bNoCancel) each(SecondsOfDay(o), 0, -UnfilledOf(o));
}

int UnfilledOf(const WtRecord& o) {
  const long long filled = o.cjsl > 0 ? o.cjsl : 0;
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(o.wtsl) - filled, 0, INT_MAX));
}

double AverageFillPrice(const WtRecord& o) {
  if (o.nCjCount == 0) return o.cjjg;
  if (o.cjsl <= 0) return 0;
  double sum = 0;
  for (const CjInfo* cj = o.pCjList; cj && !g_bExit; cj = cj->pNext)
    if (cj->cjsl > 0) sum += static_cast<double>(cj->cjsl) * cj->cjjg;
  return sum / o.cjsl;
}

}  // namespace lists

namespace {

using namespace lists;

template <std::size_t N>
std::string Str(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

enum class Etf { kNot, kOnly, kAll };

bool TakesOrder(Etf rule, const WtRecord& o) {
  switch (rule) {
    case Etf::kNot: return o.bMarkA == 0;
    case Etf::kOnly: return o.bMarkA != 0;
    case Etf::kAll: return true;
  }
  return true;
}

void FillOrderRow(OrderRow& r, const ClientInfo& acc, const WtRecord& o) {
  PutBranch(r.branch, acc.nBranch);
  PutText(r.zjzh, acc.szAccountId);
  PutText(r.gddm, Str(o.gddm));
  PutText(r.wtbh, Str(o.wtbh));
  r.setcode = o.setcode;
  PutText(r.zqdm, Str(o.zqdm));
  r.bsflag = o.bsflag;
  r.kpflag = o.kpflag;
  r.priceType = o.wPriceType;
  r.finished = static_cast<SHORT>(o.bFinished);
  r.seconds = SecondsOfDay(o);
  r.wtjg = static_cast<float>(o.wtjg);
  r.wtsl = o.wtsl;
}

struct ListKind {
  Etf etf;
  bool fills;
  std::size_t rowSize;  // 140, or 148 for FN37's order rows
  const char* tag;
};

// The rows of one order: its order row, or its fill rows.
void WriteOrder(ListWriter& w, const ListKind& kind, const ClientInfo& acc, const WtRecord& o) {
  if (!kind.fills) {
    if (w.Full()) return;
    auto* r = static_cast<OrderRow*>(w.Next());
    if (!r) return;
    FillOrderRow(*r, acc, o);
    r->cjjg = static_cast<float>(AverageFillPrice(o));
    r->cjsl = o.cjsl;
    if (kind.rowSize == sizeof(OrderRowEx)) {
      auto* ex = reinterpret_cast<OrderRowEx*>(r);
      ex->finished = r->finished;
      ex->cancelled = o.bFinished ? UnfilledOf(o) : 0;
    }
    return;
  }
  ForEachFillRow(o, [&](int seconds, double price, int quantity) {
    if (auto* r = static_cast<OrderRow*>(w.Next())) {  // null: only counted
      FillOrderRow(*r, acc, o);
      r->seconds = seconds;
      r->cjjg = static_cast<float>(price);
      r->cjsl = quantity;
    }
    return !w.Full();
  });
}

// Walks one pinned account's order list.
void WalkAccount(ListWriter& w, const ListKind& kind, const ListRequest& q, ClientInfo* acc) {
  const std::string code = GetText(q.zqdm);
  ScopedLock lock(*acc->pWtLock);
  const int limit = acc->nWtCount;
  int seen = 0;
  for (const WtRecord* o = acc->pWtList; o && seen < limit; o = o->pNext, ++seen) {
    if (w.Full()) break;
    if (!TakesOrder(kind.etf, *o)) continue;
    if (!code.empty() && (Str(o->zqdm) != code || o->setcode != q.setcode)) continue;
    WriteOrder(w, kind, *acc, *o);
  }
}

// The lists over several accounts (the service account list or the current
// account).
BOOL ListOver(ServiceCall& call, const ListKind& kind, ClientInfo* const* accounts, int count) {
  const auto* q = call.In<ListRequest>();
  if (q->bValid == 0) return FALSE;
  ListWriter w(call, kind.rowSize);
  for (int i = 0; i < count && !g_bExit; ++i) {
    ClientInfo* acc = accounts[i];
    if (!acc) continue;
    BodyPin pin(acc, kind.tag);
    if (!pin.Held()) continue;
    WalkAccount(w, kind, *q, acc);
    pin.Release(1);
  }
  return w.Finish();
}

// FN37, FN38: the one account named by token and account id.
BOOL ListNamed(ServiceCall& call, const ListKind& kind, bool needReady) {
  const auto* q = call.In<ListRequest>();
  if (q->bValid == 0) return FALSE;
  ListWriter w(call, kind.rowSize);
  ClientInfo* acc = g_bExit ? nullptr
                            : FindAccountByNames(GetText(q->szToken).c_str(), GetText(q->zjzh).c_str(), FALSE);
  if (!acc || (needReady && !acc->bReady)) {
    call.SetOutLen(0);
    return TRUE;
  }
  BodyPin pin(acc, kind.tag);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return TRUE;
  }
  WalkAccount(w, kind, *q, acc);
  pin.Release(1);
  return w.Finish();
}

BOOL ListCurrent(ServiceCall& call, const ListKind& kind) {
  ClientInfo* cur = CurrentAccount();
  return ListOver(call, kind, &cur, cur ? 1 : 0);
}

constexpr ListKind kOrders{Etf::kNot, false, sizeof(OrderRow), kTagOrders};
constexpr ListKind kEtfOrders{Etf::kOnly, false, sizeof(OrderRow), kTagOrders};
constexpr ListKind kNamedOrders{Etf::kNot, false, sizeof(OrderRowEx), kTagOrders};
constexpr ListKind kFills{Etf::kNot, true, sizeof(OrderRow), kTagFills};
constexpr ListKind kEtfFills{Etf::kOnly, true, sizeof(OrderRow), kTagFills};
constexpr ListKind kNamedFills{Etf::kAll, true, sizeof(OrderRow), kTagFills};

}  // namespace

BOOL ServiceFn3(ServiceCall& call) { return ListOver(call, kOrders, call.accounts, call.accountCount); }
BOOL ServiceFn18(ServiceCall& call) { return ListOver(call, kEtfOrders, call.accounts, call.accountCount); }
BOOL ServiceFn29(ServiceCall& call) { return ListCurrent(call, kOrders); }
BOOL ServiceFn37(ServiceCall& call) { return ListNamed(call, kNamedOrders, true); }
BOOL ServiceFn4(ServiceCall& call) { return ListOver(call, kFills, call.accounts, call.accountCount); }
BOOL ServiceFn19(ServiceCall& call) { return ListOver(call, kEtfFills, call.accounts, call.accountCount); }
BOOL ServiceFn28(ServiceCall& call) { return ListCurrent(call, kFills); }
BOOL ServiceFn38(ServiceCall& call) { return ListNamed(call, kNamedFills, false); }

BOOL ServiceFn16(ServiceCall& call) {
  const auto* q = call.In<OrderFillsRequest>();
  ClientInfo* acc = FindAccountByTypeIdChecked(q->qsid, GetText(q->zjzh).c_str(), FALSE);
  if (!acc) return TRUE;
  BodyPin pin(acc, kTagOrderFills);
  if (!pin.Held()) return TRUE;
  WtRecord* o = FindWtRecord(acc, GetText(q->wtbh).c_str());
  if (!o) {
    pin.Release(2);
    return TRUE;
  }
  const int asked = call.Capacity();
  ScopedLock lock(*acc->pWtLock);
  const int count = static_cast<int>(o->nCjCount);
  if (asked == -1) {
    call.SetOutLen(count);
    return TRUE;
  }
  // The records asked for, not bytes; at most the fills there are.
  const int n = std::min(asked, count);
  auto* out = call.Out<OrderFillRecord>();
  const int orderSeconds = SecondsOfDay(*o);
  int i = 0;
  for (const CjInfo* cj = o->pCjList; cj && i < n && !g_bExit; cj = cj->pNext, ++i) {
    OrderFillRecord& r = out[i];
    int elapsed = cj->hour * 3600 + cj->minute * 60 + cj->second - orderSeconds;
    if (elapsed < 0) elapsed = 0;  // a fill stamped before its order: no span
    r.hours = (elapsed / 3600) % 24;
    r.minutes = (elapsed / 60) % 60;
    r.seconds = elapsed % 60;
    const int when[6] = {cj->year, cj->month, cj->day, cj->hour, cj->minute, cj->second};
    std::memcpy(r.when, when, sizeof when);
    PutText(r.cjbh, Str(cj->cjbh));
    r.cjjg = cj->cjjg;
    r.cjsl = cj->cjsl;
  }
  return TRUE;
}
