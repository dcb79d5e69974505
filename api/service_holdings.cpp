// Holdings and funds for callers: FN5, FN27, FN269, FN271 (rows built from
// a private copy of each account's holdings table), FN11, FN41 (the raw
// holdings records), FN12, FN42 (the funds record) and FN13 (the
// take-profit/stop-loss kind of one holding).
//
// An account keeps the extended table (GfListItemEx) in use when its host
// parameter 500 is set, else the plain one; FN5, FN27, FN269 and FN271
// read the one in use. Tables are copied under their lock and the rows are
// built outside it; FN11, FN41 and FN12, FN42 copy into the caller's buffer
// under the lock.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "api/holdings_records.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"

namespace {

constexpr char kTagHoldings[] = "6";
constexpr char kTagRecords[] = "12";
constexpr char kTagFunds[] = "13";
constexpr char kTagZyzs[] = "14";

bool Stopping() { return g_bExit != 0; }

// A private copy of the holdings table an account has in use.
struct HoldingsCopy {
  bool extended = false;
  std::vector<GfListItem> plain;
  std::vector<GfListItemEx> ex;

  size_t size() const { return extended ? ex.size() : plain.size(); }
  const GfListItem& item(size_t i) const { return extended ? ex[i].base : plain[i]; }
};

// Caller holds a pin on rec.
HoldingsCopy CopyHoldings(ClientInfo* rec) {
  HoldingsCopy copy;
  copy.extended = rec->nParam500 != 0;
  if (copy.extended) {
    ScopedLock lock(*rec->pGfExLock);
    const size_t n = std::min(static_cast<size_t>(std::max(rec->nGfExCount.load(), 0)), rec->GfExList.size());
    copy.ex.assign(rec->GfExList.begin(), rec->GfExList.begin() + static_cast<std::ptrdiff_t>(n));
  } else {
    ScopedLock lock(*rec->pGfLock);
    const size_t n = std::min(static_cast<size_t>(std::max(rec->nGfCount.load(), 0)), rec->GfList.size());
    copy.plain.assign(rec->GfList.begin(), rec->GfList.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return copy;
}

// Bytes 0-78 of both row kinds: account, shareholder code, market, code.
template <class Row>
void FillRowHead(Row* r, const ClientInfo* rec, const GfListItem& g) {
  PutBranch(r->branch, rec->nBranch);
  PutText(r->zjzh, rec->szAccountId);
  PutText(r->gddm, g.gddm);
  r->market = static_cast<std::uint16_t>(g.setcode);
  PutText(r->zqdm, g.zqdm);
}

void FillRow(HoldingRow* r, const ClientInfo* rec, const HoldingsCopy& h, size_t i) {
  const GfListItem& g = h.item(i);
  FillRowHead(r, rec, g);
  r->cost = g.cbj;
  if (h.extended) {
    r->qty = h.ex[i].f723;
    r->avail = h.ex[i].f721;
  } else {
    r->qty = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.gfsl));
    r->avail = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.kmsl));
  }
}

// Writes only the fields of the row's kind; the others keep the caller's bytes.
void FillRowEx(HoldingRowEx* r, const ClientInfo* rec, const HoldingsCopy& h, size_t i) {
  const GfListItem& g = h.item(i);
  FillRowHead(r, rec, g);
  if (!h.extended) {
    r->cost = g.cbj;
    r->qty = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.gfsl));
    r->avail = static_cast<std::int32_t>(static_cast<std::uint64_t>(g.kmsl));
    return;
  }
  const GfListItemEx& x = h.ex[i];
  const std::int32_t sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(x.f721) + static_cast<std::uint32_t>(x.f723));
  r->cost = x.f528;
  r->qty = sum;
  r->avail = sum;
  r->f721 = x.f721;
  r->f527 = x.f527;
  r->f722 = x.f722;
  r->f723 = x.f723;
  r->f724 = x.f724;
  r->f725 = x.f725;
  r->f215 = x.f215;
  r->f631 = x.f631;
}

// FN5 and FN27: rows of the accounts given, in order.
BOOL WriteHoldingRows(ServiceCall& call, ClientInfo* const* accounts, int count) {
  ListWriter rows(call, sizeof(HoldingRow));
  for (int a = 0; a < count && !Stopping(); ++a) {
    ClientInfo* rec = accounts[a];
    if (!rec) continue;
    BodyPin pin(rec, kTagHoldings);
    if (!pin.Held()) continue;
    const HoldingsCopy h = CopyHoldings(rec);
    for (size_t i = 0; i < h.size() && !rows.Full(); ++i) {
      auto* r = static_cast<HoldingRow*>(rows.Next());
      if (r) FillRow(r, rec, h, i);
    }
    pin.Release(1);
  }
  return rows.Finish();
}

// The account named by (qsid, zjzh) of FN11, FN12, FN13.
ClientInfo* AccountByKind(const ServiceCall& call) {
  const auto* in = call.In<AccountByKindRequest>();
  if (!in) return nullptr;
  return FindAccountByTypeIdChecked(in->qsid, GetText(in->zjzh).c_str(), FALSE);
}

// The account named by (token, zjzh) of FN41, FN42.
ClientInfo* AccountByToken(const ServiceCall& call) {
  const auto* in = call.In<AccountByTokenRequest>();
  if (!in) return nullptr;
  return FindAccountByNames(GetText(in->token).c_str(), GetText(in->zjzh).c_str(), FALSE);
}

BOOL CopyFunds(ServiceCall& call, ClientInfo* rec) {
  if (call.Capacity() < static_cast<int>(sizeof(FundsRecord)) || !call.out) {
    call.SetOutLen(sizeof(FundsRecord));  // a size query
    return TRUE;
  }
  call.SetOutLen(sizeof(FundsRecord));
  if (!rec) return TRUE;
  BodyPin pin(rec, kTagFunds);
  if (!pin.Held()) return TRUE;
  FundsRecord f{};
  {
    ScopedLock lock(*rec->pFundsLock1);
    const ZjSummary& z = rec->Zj1;
    std::memcpy(f.available, z.available, sizeof f.available);
    std::memcpy(f.balance, z.balance, sizeof f.balance);
    std::memcpy(f.total, z.total, sizeof f.total);
    std::memcpy(f.holdings204, z.holdings204, sizeof f.holdings204);
    std::memcpy(f.sum280, z.sum280, sizeof f.sum280);
    std::memcpy(f.value205, z.value205, sizeof f.value205);
    f.currencyMask = rec->Zj1.currencyMask;
    std::memcpy(f.holdingsValue, z.holdingsValue, sizeof f.holdingsValue);
    const double* e = rec->ExtraFunds;  // 714, 300, 204, 308, 709, 525, 717
    const double amounts[6] = {e[0], e[1], e[2], e[3] + e[4], e[5], e[6]};
    std::memcpy(f.amounts, amounts, sizeof amounts);
  }
  {
    ScopedLock lock(*rec->pFundsLock2);
    std::memcpy(f.total310, rec->Zj2.total310, sizeof f.total310);
  }
  std::memcpy(call.out, &f, sizeof f);
  pin.Release(1);
  return TRUE;
}

}  // namespace

void ToHoldingRecord(HoldingRecord* r, const GfListItem& g) {
  std::memset(r, 0, sizeof *r);
  PutText(r->zqdm, g.zqdm);
  PutText(r->zqmc, g.zqmc);
  r->setcode = g.setcode;
  r->zhlb = g.zhlb;
  PutText(r->gddm, g.gddm);
  r->gfsl = g.gfsl;
  r->kmsl = g.kmsl;
  r->cbj = g.cbj;
  r->zxj = g.zxj;
  r->sz = g.sz;
  r->yk = g.yk;
  r->ykbl = g.ykbl;
  r->f215 = g.f215;
  r->f631 = g.f631;
  r->nDecimals = g.nDecimals;
  PutText(r->zjzh, g.zjzh);
  PutText(r->xwdm, g.xwdm);
}

void ToHoldingRecord(HoldingRecordEx* r, const GfListItemEx& x) {
  ToHoldingRecord(&r->base, x.base);
  r->f721 = x.f721;
  r->f723 = x.f723;
  r->f528 = x.f528;
  r->f527 = x.f527;
  r->f722 = x.f722;
  r->f724 = x.f724;
  r->f725 = x.f725;
  r->f215 = x.f215;
  r->f631 = x.f631;
}


BOOL ServiceFn5(ServiceCall& call) { return WriteHoldingRows(call, call.accounts, call.accountCount); }

BOOL ServiceFn27(ServiceCall& call) {
  ClientInfo* cur = Stopping() ? nullptr : CurrentAccount();
  return WriteHoldingRows(call, &cur, cur ? 1 : 0);
}

BOOL ServiceFn269(ServiceCall& call) {
  // No size query: a capacity of 0 or below writes nothing.
  const int capacity = call.Capacity() > 0 && call.out ? call.Capacity() / static_cast<int>(sizeof(HoldingRowEx)) : 0;
  auto* out = call.Out<HoldingRowEx>();
  int rows = 0;
  for (int a = 0; a < call.accountCount && !Stopping(); ++a) {
    ClientInfo* rec = call.accounts[a];
    if (!rec) continue;
    BodyPin pin(rec, kTagHoldings);
    if (!pin.Held()) continue;
    const HoldingsCopy h = CopyHoldings(rec);
    for (size_t i = 0; i < h.size() && rows < capacity; ++i) FillRowEx(&out[rows++], rec, h, i);
    pin.Release(1);
  }
  call.SetOutLen(rows * static_cast<int>(sizeof(HoldingRowEx)));
  return TRUE;
}

BOOL ServiceFn271(ServiceCall& call) {
  const auto* in = call.In<HoldingsByTokenRequest>();
  ClientInfo* rec = in ? FindAccountByNames(GetText(in->token).c_str(), GetText(in->zjzh).c_str(), FALSE) : nullptr;
  int pin = TRUE;
  if (!rec || !PinAccount(rec, &pin)) {
    call.SetOutLen(0);
    return TRUE;
  }
  const HoldingsCopy h = CopyHoldings(rec);
  int rows = 0;
  if (!call.out || call.Capacity() <= 0) {
    rows = static_cast<int>(h.size());  // a size query
  } else {
    const int capacity = call.Capacity() / static_cast<int>(sizeof(HoldingRowEx));
    auto* out = call.Out<HoldingRowEx>();
    for (size_t i = 0; i < h.size() && rows < capacity; ++i) FillRowEx(&out[rows++], rec, h, i);
  }
  PinAccount(rec, &pin);
  call.SetOutLen(rows * static_cast<int>(sizeof(HoldingRowEx)));
  return TRUE;
}

// *outLen counts records, on entry and on return.
BOOL ServiceFn11(ServiceCall& call) {
  ClientInfo* rec = AccountByKind(call);
  if (!rec) return TRUE;
  BodyPin pin(rec, kTagRecords);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return FALSE;
  }
  ScopedLock lock(*rec->pGfLock);
  const int count = std::min(std::max(rec->nGfCount.load(), 0), static_cast<int>(rec->GfList.size()));
  if (call.Capacity() < count || (count > 0 && !call.out)) {
    call.SetOutLen(count);
    lock.Unlock();
    pin.Release(1);
    return FALSE;
  }
  auto* out = call.Out<HoldingRecord>();
  for (int i = 0; i < count; ++i) ToHoldingRecord(&out[i], rec->GfList[static_cast<size_t>(i)]);
  call.SetOutLen(count);
  lock.Unlock();
  pin.Release(2);
  return TRUE;
}

BOOL ServiceFn41(ServiceCall& call) {
  ClientInfo* rec = AccountByToken(call);
  if (!rec || !rec->bReady) return TRUE;
  BodyPin pin(rec, kTagRecords);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return FALSE;
  }
  ScopedLock lock(*rec->pGfExLock);
  const int count = std::min(std::max(rec->nGfExCount.load(), 0), static_cast<int>(rec->GfExList.size()));
  const int bytes = count * static_cast<int>(sizeof(HoldingRecordEx));
  if (call.Capacity() < bytes || (count > 0 && !call.out)) {
    call.SetOutLen(bytes);
    lock.Unlock();
    pin.Release(1);
    return FALSE;
  }
  auto* out = call.Out<HoldingRecordEx>();
  for (int i = 0; i < count; ++i) ToHoldingRecord(&out[i], rec->GfExList[static_cast<size_t>(i)]);
  call.SetOutLen(bytes);
  lock.Unlock();
  pin.Release(2);
  return TRUE;
}

BOOL ServiceFn12(ServiceCall& call) {
  // The size query is answered before the account is looked up.
  if (call.Capacity() < static_cast<int>(sizeof(FundsRecord)) || !call.out) return CopyFunds(call, nullptr);
  return CopyFunds(call, AccountByKind(call));
}

BOOL ServiceFn42(ServiceCall& call) {
  if (call.Capacity() < static_cast<int>(sizeof(FundsRecord)) || !call.out) return CopyFunds(call, nullptr);
  return CopyFunds(call, AccountByToken(call));
}

BOOL ServiceFn13(ServiceCall& call) {
  call.SetOutLen(0);
  ClientInfo* rec = AccountByKind(call);
  if (!rec) return TRUE;
  BodyPin pin(rec, kTagZyzs);
  if (!pin.Held()) return TRUE;
  call.SetOutLen(GetZyzsType(rec, GetText(call.In<AccountByKindRequest>()->zqdm).c_str()));
  pin.Release(1);
  return TRUE;
}
