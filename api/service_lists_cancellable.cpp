// Cancellable orders for callers: FN7 and FN20 (the accounts that pass the
// caller's account filter), FN10 and FN21 (the same, or one named account,
// with further conditions on each order), FN44 (one account by token and
// account id). FN7 and FN10 take ordinary orders, FN20 and FN21 ETF orders.
//
// The open orders are collected under the account's open-order lock
// (CollectOpenWts); the rows are built from the pinned account's records
// under its order lock, which the fills write under.
#include <cstring>
#include <vector>

#include "accounts/account_registry.h"
#include "api/dorva_export.h"
#include "api/lists_records.h"
#include "api/service_accounts.h"
#include "api/service_bodies.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"
#include "services/open_orders.h"
#include "services/text_helpers.h"

namespace {

using namespace lists;

template <std::size_t N>
std::string Str(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

struct Conditions {
  bool etfOnly = false;
  // FN10 and FN21 only.
  bool checked = false;
  int zhlb = -1;
  int warrants = 0;
  int bsflag = -1;
  std::string codePart;
};

bool Passes(const Conditions& c, const std::string& code, int setcode, const WtRecord& o) {
  if (c.etfOnly != (o.bMarkA != 0)) return false;
  if (!code.empty() && (Str(o.zqdm) != code || o.setcode != setcode)) return false;
  if (!c.checked) return true;
  if (c.zhlb != -1 && o.zhlb != c.zhlb) return false;
  const bool warrant = IsWarrantCode(o.zqdm) != FALSE;
  if (c.warrants == 1 && warrant) return false;
  if (c.warrants == 2 && !warrant) return false;
  if (c.bsflag != -1 && o.bsflag != c.bsflag) return false;
  if (!c.codePart.empty() && Str(o.zqdm).find(c.codePart) == std::string::npos) return false;
  return true;
}

void FillRow(CancellableRow& r, const ClientInfo& acc, const WtRecord& o) {
  PutBranch(r.branch, acc.nBranch);
  PutText(r.zjzh, acc.szAccountId);
  PutText(r.gddm, Str(o.gddm));
  PutText(r.wtbh, Str(o.wtbh));
  PutText(r.zqdm, Str(o.zqdm));
  PutText(r.zqmc, Str(o.zqmc));
  r.qsid = acc.nKind;
  r.zhlb = o.zhlb;
  r.bsflag = o.bsflag;
  r.priceType = o.wPriceType;
  r.seconds = SecondsOfDay(o);
  r.wtjg = o.wtjg;
  r.wtsl = o.wtsl;
  r.cjsl = o.cjsl;
  r.cjjg = AverageFillPrice(o);
}

// The rows of one account; the account is pinned here.
void WalkAccount(ListWriter& w, const Conditions& c, const std::string& code, int setcode, ClientInfo* acc,
                 const char* tag) {
  BodyPin pin(acc, tag);
  if (!pin.Held()) return;
  WtRecord** open = nullptr;
  const int n = CollectOpenWts(acc, &open);
  {
    ScopedLock lock(*acc->pWtLock);
    for (int i = 0; i < n && !w.Full(); ++i) {
      const WtRecord& o = *open[i];
      if (!Passes(c, code, setcode, o)) continue;
      if (auto* r = static_cast<CancellableRow*>(w.Next())) FillRow(*r, *acc, o);
    }
  }
  FreeOpenWts(&open);
  pin.Release(1);
}

BOOL OverFilteredAccounts(ServiceCall& call, const std::string& filter, const Conditions& c, const std::string& code,
                          int setcode, const char* tag) {
  ListWriter w(call, sizeof(CancellableRow));
  const std::vector<ServiceAccountFilter> records =
      FetchGroupFilter(call.self ? call.self->m_helpers.pPort : nullptr, filter);
  for (int i = 0; i < call.accountCount && !g_bExit && !w.Full(); ++i) {
    ClientInfo* acc = call.accounts[i];
    if (!acc) continue;
    if (!MatchAccountFilter(filter, records.data(), static_cast<int>(records.size()), acc->nKind, acc->szAccountId))
      continue;
    WalkAccount(w, c, code, setcode, acc, tag);
  }
  return w.Finish();
}

BOOL Cancellable(ServiceCall& call, bool etfOnly) {
  const auto* q = call.In<CancellableRequest>();
  Conditions c;
  c.etfOnly = etfOnly;
  return OverFilteredAccounts(call, GetText(q->filter), c, GetText(q->zqdm), q->setcode, kTagCancellable);
}

BOOL CancellableWhere(ServiceCall& call, bool etfOnly) {
  const auto* q = call.In<CancellableQuery>();
  Conditions c;
  c.etfOnly = etfOnly;
  c.checked = true;
  c.zhlb = q->zhlb;
  c.warrants = q->warrants;
  c.bsflag = q->bsflag;
  c.codePart = GetText(q->codePart);
  if (q->bOneAccount == 0) return OverFilteredAccounts(call, GetText(q->filter), c, "", 0, kTagCancellableQuery);
  ListWriter w(call, sizeof(CancellableRow));
  ClientInfo* acc = g_bExit ? nullptr : FindAccountByTypeIdChecked(q->qsid, GetText(q->zjzh).c_str(), FALSE);
  if (acc) WalkAccount(w, c, "", 0, acc, kTagCancellableQuery);
  return w.Finish();
}

}  // namespace

BOOL ServiceFn7(ServiceCall& call) { return Cancellable(call, false); }
BOOL ServiceFn20(ServiceCall& call) { return Cancellable(call, true); }
BOOL ServiceFn10(ServiceCall& call) { return CancellableWhere(call, false); }
BOOL ServiceFn21(ServiceCall& call) { return CancellableWhere(call, true); }

BOOL ServiceFn44(ServiceCall& call) {
  const auto* q = call.In<NamedAccountRequest>();
  ListWriter w(call, sizeof(OpenOrderRow));
  ClientInfo* acc = g_bExit ? nullptr
                            : FindAccountByNames(GetText(q->szToken).c_str(), GetText(q->zjzh).c_str(), FALSE);
  if (!acc || !acc->bReady) {
    call.SetOutLen(0);
    return TRUE;
  }
  BodyPin pin(acc, kTagNamedOpenOrders);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return TRUE;
  }
  WtRecord** open = nullptr;
  const int n = CollectOpenWts(acc, &open);
  {
    ScopedLock lock(*acc->pWtLock);
    for (int i = 0; i < n && !w.Full(); ++i) {
      const WtRecord& o = *open[i];
      if (o.bMarkA != 0) continue;
      auto* r = static_cast<OpenOrderRow*>(w.Next());
      if (!r) continue;  // only counted
      PutText(r->wtbh, Str(o.wtbh));
      PutText(r->zqdm, Str(o.zqdm));
      r->bsflag = o.bsflag;
      r->priceType = o.wPriceType;
      r->seconds = SecondsOfDay(o);
      r->wtjg = o.wtjg;
      r->wtsl = o.wtsl;
      r->cjsl = o.cjsl;
      r->cjjg = AverageFillPrice(o);
      r->setcode = o.setcode;
    }
  }
  FreeOpenWts(&open);
  pin.Release(1);
  return w.Finish();
}
