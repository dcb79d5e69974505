// The state of one order for callers: FN9 and FN100 (statistics, 20 bytes)
// and FN49 (status with fill and cancel times, 68 bytes). The answer is
// built over a copy of the caller's record, so the fields that do not
// belong to the outcome keep what the caller put there, and it is copied
// back only when the caller's buffer holds all of it.
#include <algorithm>
#include <cstring>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "api/lists_records.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

using namespace lists;

// The caller's buffer as the answer's starting point.
template <class Answer>
class FixedAnswer {
 public:
  explicit FixedAnswer(ServiceCall& call) : call_(call) {
    fits_ = call.out != nullptr && call.Capacity() >= static_cast<int>(sizeof(Answer));
    if (fits_) std::memcpy(&value_, call.out, sizeof(Answer));
    call.SetOutLen(static_cast<int>(sizeof(Answer)));
  }
  ~FixedAnswer() {
    if (fits_) std::memcpy(call_.out, &value_, sizeof(Answer));
  }
  FixedAnswer(const FixedAnswer&) = delete;
  FixedAnswer& operator=(const FixedAnswer&) = delete;
  Answer& operator*() { return value_; }
  Answer* operator->() { return &value_; }

 private:
  ServiceCall& call_;
  Answer value_{};
  bool fits_ = false;
};

void CopyTime(std::int32_t (&to)[6], const CjInfo& cj) {
  const std::int32_t t[6] = {cj.year, cj.month, cj.day, cj.hour, cj.minute, cj.second};
  std::memcpy(to, t, sizeof t);
}

bool Earlier(const CjInfo& a, const CjInfo& b) {
  const int x[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
  const int y[6] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
  return std::lexicographical_compare(x, x + 6, y, y + 6);
}

// FN9 (cancelled quantity when finished or cancel-submitted) and FN100
// (only when finished).
BOOL Stats(ServiceCall& call, bool cancelledOnlyWhenFinished) {
  const auto* q = call.In<OrderStatsRequest>();
  FixedAnswer<OrderStats> a(call);
  a->cjsl = 0;
  a->cancelled = 0;
  ClientInfo* acc = FindAccountByTypeIdChecked(q->qsid, GetText(q->zjzh).c_str(), FALSE);
  if (!acc) return TRUE;
  BodyPin pin(acc, kTagStats);
  if (!pin.Held()) return TRUE;
  WtRecord* o = FindWtRecord(acc, GetText(q->wtbh).c_str());
  if (!o) {
    pin.Release(2);
    return TRUE;
  }
  {
    ScopedLock lock(*acc->pWtLock);
    const bool done = o->bFinished != 0 || o->bNoCancel != 0;
    a->bDone = done ? 1 : 0;
    a->cjjg = AverageFillPrice(*o);
    a->cjsl = o->cjsl;
    const bool counts = cancelledOnlyWhenFinished ? o->bFinished != 0 : done;
    if (counts) a->cancelled = UnfilledOf(*o);
  }
  pin.Release(1);
  return TRUE;
}

}  // namespace

BOOL ServiceFn9(ServiceCall& call) { return Stats(call, false); }
BOOL ServiceFn100(ServiceCall& call) { return Stats(call, true); }

BOOL ServiceFn49(ServiceCall& call) {
  const auto* q = call.In<OrderStatusRequest>();
  FixedAnswer<OrderStatus> a(call);
  a->stats.cjsl = 0;
  a->stats.cancelled = 0;
  ClientInfo* acc = FindAccountByNames(GetText(q->szToken).c_str(), GetText(q->zjzh).c_str(), FALSE);
  if (!acc || !acc->bReady) return TRUE;
  BodyPin pin(acc, kTagStats);
  if (!pin.Held()) return TRUE;
  const std::string wtbh = GetText(q->wtbh);
  WtRecord* o = FindWtRecord(acc, wtbh.c_str());
  if (!o) {
    pin.Release(2);
    return TRUE;
  }
  std::string line;
  {
    ScopedLock lock(*acc->pWtLock);
    a->stats.bDone = (o->bFinished != 0 || o->bNoCancel != 0) ? 1 : 0;
    a->stats.cjsl = o->cjsl;
    if (o->bFinished) a->stats.cancelled = UnfilledOf(*o);
    line = Format("委托状态 %s: wtsl-%d,cjzl-%d,cdflag-%d,cdzl-%d", wtbh.c_str(), o->wtsl, o->cjsl,
                  static_cast<int>(o->bFinished), a->stats.cancelled);
    if (o->nCjCount != 0 && o->cjsl > 0) {
      // The list keeps its first fill at the head and puts each later one
      // right after it, so the first and the last fill are told by their
      // times, not by their places.
      const CjInfo* chosen = nullptr;
      for (const CjInfo* cj = o->pCjList; cj && !g_bExit; cj = cj->pNext) {
        if (cj->cjsl <= 0) continue;
        if (!chosen || (q->bFirstFill ? Earlier(*cj, *chosen) : !Earlier(*cj, *chosen))) chosen = cj;
      }
      if (chosen) CopyTime(a->fillTime, *chosen);
    }
    if (o->bFinished) {
      for (const CjInfo* cj = o->pCjList; cj; cj = cj->pNext) {
        if (cj->cjsl > 0) continue;
        CopyTime(a->cancelTime, *cj);
        break;
      }
    }
    a->stats.cjjg = AverageFillPrice(*o);
  }
  WriteTraceLogWtzt(line.c_str());
  pin.Release(1);
  return TRUE;
}
