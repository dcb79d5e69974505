// Account data for the warrant panel's list tests: orders put straight into
// the account's order cache (with their fills), new and parked fills, and
// holdings in the account's holdings cache, each written under the lock
// that guards it, as the workers write them.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"

namespace qz_test {

// Copies a text into a fixed field, cut to fit and terminated.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

struct OrderFields {
  const char* wtbh;
  const char* code;
  const char* name;
  int side = 0;
  int quantity = 1000;
  double price = 1.234;
  int filled = 0;
  bool finished = false;
};

inline WtRecord* CacheOrder(ClientInfo* rec, const OrderFields& s) {
  WtInfo info;
  Put(info.wtbh, s.wtbh);
  Put(info.zqdm, s.code);
  Put(info.zqmc, s.name);
  Put(info.gddm, "A10001");
  info.zhlb = 1;
  info.bsflag = static_cast<WORD>(s.side);
  info.wtsl = s.quantity;
  info.wtjg = s.price;
  WtRecord* r = AddWtToCache(rec, &info);
  if (r) {
    ScopedLock lock(*rec->pWtLock);
    r->cjsl = s.filled;
    r->bFinished = s.finished ? 1 : 0;
  }
  return r;
}

inline CjData Fill(int quantity, double price, const char* number, int hour = 10, int minute = 0, int second = 0,
                   int side = 0) {
  CjData c;
  c.cjsl = quantity;
  c.cjjg = price;
  Put(c.cjbh, number);
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  c.bsflag = side;
  Put(c.szRemark, side == 0 ? "买入" : "卖出");
  Put(c.szPosition, number);
  return c;
}

// Chains a fill to a cached order and (counts) raises its filled quantity.
inline void ChainFill(ClientInfo* rec, const char* wtbh, const CjData& c, bool counts = true) {
  ScopedLock lock(*rec->pWtLock);
  auto it = rec->WtMap.find(wtbh);
  if (it == rec->WtMap.end()) return;
  auto* node = new CjInfo();
  static_cast<CjData&>(*node) = c;
  node->pNext = it->second->pCjList;
  it->second->pCjList = node;
  if (counts && c.cjsl > 0) it->second->cjsl = AddFillQuantity(it->second->cjsl, c.cjsl, it->second->wtsl);
}

inline GfListItem Holding(const char* code, const char* name, long long quantity, long long sellable, float cost,
                          float last, int decimals = 2) {
  GfListItem g{};
  Put(g.zqdm, code);
  Put(g.zqmc, name);
  Put(g.gddm, "A10001");
  Put(g.zjzh, "10001");
  g.gfsl = quantity;
  g.kmsl = sellable;
  g.cbj = cost;
  g.zxj = last;
  g.sz = static_cast<double>(quantity) * last;
  g.yk = (static_cast<double>(last) - cost) * static_cast<double>(quantity);
  g.nDecimals = decimals;
  return g;
}

inline void SetCachedHoldings(ClientInfo* rec, std::vector<GfListItem> items) {
  ScopedLock lock(*rec->pGfLock);
  rec->GfList = std::move(items);
  rec->nGfCount = static_cast<int>(rec->GfList.size());
}

}  // namespace qz_test
