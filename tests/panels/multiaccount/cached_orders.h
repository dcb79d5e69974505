// Cached orders of a logged-in account, put as the account workers leave
// them: linked into the order list, entered in the order map and, while
// open, in the open-order map; fills chained from the order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "module/client_info.h"
#include "module/order_record.h"

namespace vip_test {

struct FillSpec {
  int quantity = 0;
  double price = 0;
  const char* number = nullptr;  // default: "<order>-<n>"
  int hour = 10, minute = 0;
};

struct OrderSpec {
  const char* wtbh = "";
  const char* code = "600000";
  int side = 0;
  double price = 10.00;
  int quantity = 0;
  std::vector<FillSpec> fills = {};
  bool finished = false;
  int market = 1;
  bool etf = false;
  double answeredAverage = 0;  // the answered average fill price
  int filled = -1;             // the cached filled quantity; -1: the fills' sum
};

inline WtRecord* CacheOrder(ClientInfo* rec, const OrderSpec& s) {
  auto* r = new WtRecord();
  std::snprintf(r->wtbh, sizeof r->wtbh, "%s", s.wtbh);
  std::snprintf(r->zqdm, sizeof r->zqdm, "%s", s.code);
  std::snprintf(r->zqmc, sizeof r->zqmc, "N%s", s.code);
  r->setcode = static_cast<WORD>(s.market);
  r->zhlb = s.market;
  r->bsflag = static_cast<WORD>(s.side);
  r->wtjg = s.price;
  r->wtsl = s.quantity;
  r->wtsj[3] = 9;
  r->wtsj[4] = 35;
  r->bFinished = s.finished ? 1 : 0;
  r->bMarkA = s.etf ? 1 : 0;
  r->cjjg = s.answeredAverage;
  int n = 0;
  for (const FillSpec& f : s.fills) {
    auto* c = new CjInfo();
    c->cjsl = f.quantity;
    c->cjjg = f.price;
    c->hour = f.hour;
    c->minute = f.minute;
    if (f.number != nullptr)
      std::snprintf(c->cjbh, sizeof c->cjbh, "%s", f.number);
    else
      std::snprintf(c->cjbh, sizeof c->cjbh, "%s-%d", s.wtbh, ++n);
    std::snprintf(c->szRemark, sizeof c->szRemark, "%s", "成交");
    c->pNext = r->pCjList;
    r->pCjList = c;
    if (f.quantity > 0) r->cjsl += f.quantity;
    ++r->nCjCount;
  }
  if (s.filled >= 0) r->cjsl = s.filled;
  {
    ScopedLock lock(*rec->pWtLock);
    LinkAfterHead(rec->pWtList, r);
    rec->WtMap[r->wtbh] = r;
    ++rec->nWtCount;
  }
  IndexCachedWt(rec, r->wtbh, r);
  return r;
}

// Changes a cached order as a later answer would.
inline void FillCached(ClientInfo* rec, const char* wtbh, int filled, bool finished) {
  ScopedLock lock(*rec->pWtLock);
  auto it = rec->WtMap.find(wtbh);
  if (it == rec->WtMap.end()) return;
  it->second->cjsl = filled;
  it->second->bFinished = finished ? 1 : 0;
}

// A fill-list entry naming the order, as the fill analysis appends one.
inline void NameInFillList(ClientInfo* rec, const char* wtbh, const char* code, int quantity) {
  CjData fill{};
  fill.cjsl = quantity;
  NewEtfWtRecord(rec, &fill, wtbh, code, code);
}

}  // namespace vip_test
