#include "accounts/order_list_analysis2.h"

#include <cstring>
#include <string>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/answer_fields.h"
#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "accounts/paired_legs.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/message_queue.h"
#include "services/account_kinds.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace f = host::field;

namespace {

bool Running(const ClientInfo* rec) { return rec->bLoggedIn != 0 && g_bExit == 0; }

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The answer fields of one order row, read before any lock is taken.
struct OrderRow {
  std::string wtbh, code, name, gddm, date1227, zhlb, market, seat, text718;
  std::string quantity, price, bsflag, kpflag, priceType, finished, filled, fillPrice, open168;
  std::string cancelled162, remark131, status147, cancel163, date142, time143;
};

OrderRow ReadRow(IKrJob* job) {
  OrderRow r;
  r.wtbh = AnswerField(job, f::kOrderNumber);
  r.code = AnswerField(job, f::kCode);
  r.name = AnswerField(job, f::kName);
  r.gddm = AnswerField(job, f::kGddm);
  r.date1227 = AnswerField(job, f::kOrderDate1227);
  r.zhlb = AnswerField(job, f::kAccountClass);
  r.market = AnswerField(job, f::kMarketFlag);
  r.seat = AnswerField(job, f::kSeat);
  r.text718 = AnswerField(job, f::kXtzxh);
  r.quantity = AnswerField(job, f::kQuantity);
  r.price = AnswerField(job, f::kPrice);
  r.bsflag = AnswerField(job, f::kDirection);
  r.kpflag = AnswerField(job, f::kOpenClose);
  r.priceType = AnswerField(job, f::kPriceType);
  r.finished = AnswerField(job, f::kFinished);
  r.filled = AnswerField(job, f::kFilledQuantity);
  r.fillPrice = AnswerField(job, f::kFillPrice);
  r.open168 = AnswerField(job, f::kFinished168);
  r.cancelled162 = AnswerField(job, f::kCancelledQuantity);
  r.remark131 = AnswerField(job, f::kRemark);
  r.status147 = AnswerField(job, f::kOrderStatus);
  r.cancel163 = AnswerField(job, f::kCancelText);
  r.date142 = AnswerField(job, f::kOrderDate);
  r.time143 = AnswerField(job, f::kOrderTime);
  return r;
}

bool Damaged(const OrderRow& r) {
  return r.wtbh.empty() || !IsOptionalNumber(r.quantity) || !IsOptionalNumber(r.price) ||
         !IsOptionalNumber(r.filled) || !IsOptionalNumber(r.fillPrice);
}

// The finished value of a row: field 167, a 0 raised by a cancelling buy/sell
// flag, any other value normalised to 1 by a cancellation hint.
WORD RowFinished(const OrderRow& r, WORD bsflag) {
  const int value = Atoi(r.finished);
  if (value == 0) return (bsflag == 2 || bsflag == 3 || bsflag == 4) ? 1 : 0;
  if (Atoi(r.cancelled162) > 0 || Contains(r.remark131, "撤") || Contains(r.status147, "撤") ||
      r.status147 == GetResString(nullptr, 10793) || r.status147 == GetResString(nullptr, 10794) ||
      Contains(r.cancel163, "撤")) {
    return 1;
  }
  return static_cast<WORD>(value);
}

// An order the host can no longer cancel while part of it is unfilled has
// ended. The row's own filled quantity decides: a cached order that the
// host filled since it was cached still shows its old one, and would be
// taken for cancelled.
void ApplyNotCancellable(const OrderRow& r, WtRecord* o) {
  const int filled = r.filled.empty() ? o->cjsl : Atol(r.filled);
  if (o->bFinished == 0 && !r.open168.empty() && Atoi(r.open168) == 0 && o->wtsl > filled) o->bFinished = 1;
}

// Field 142 into the order date, field 143 into the order time; the caller
// holds the order lock for a cached record.
void DateFromQuery(const OrderRow& r, WtRecord* o) {
  CopyAnswerText(o->szText142, r.date142);
  ParseAnswerDate(r.date142, &o->wtsj[0]);
  ParseAnswerTime(r.time143, &o->wtsj[3]);
}

// The common step of a cached open order and a new one.
void CommonStep(const OrderRow& r, WtRecord* o) {
  ApplyNotCancellable(r, o);
  o->bFromQuery = 1;
  DateFromQuery(r, o);
}

int SecurityType(IKrUser* user, int setcode, const char* code) {
  const std::string key = Format("%d%s", setcode, code);
  {
    ScopedLock lock(SecurityTypeCacheLock);
    auto it = SecurityTypeCache.find(key);
    if (it != SecurityTypeCache.end()) return Atoi(it->second);
  }
  const int type = user ? user->LookupStock(code) : 0;
  ScopedLock lock(SecurityTypeCacheLock);
  SecurityTypeCache[key] = Format("%d", type);
  return type;
}

WtRecord* BuildRecord(ClientInfo* rec, const OrderRow& r, IKrUser* user) {
  auto* o = new WtRecord();
  o->nAutoCancelDelay = 2;
  CopyAnswerText(o->wtbh, r.wtbh);
  CopyAnswerText(o->zqdm, r.code);
  CopyAnswerText(o->zqmc, r.name);
  CopyAnswerText(o->gddm, r.gddm);
  CopyAnswerText(o->szDate, r.date1227);
  o->zhlb = r.zhlb.empty() ? GetGddmZhlb(rec, o->gddm) : Atoi(r.zhlb);
  o->setcode = static_cast<WORD>(rec->nParam500 ? o->zhlb : ZhlbToSetcode(o->zhlb));
  if (!r.market.empty()) {
    o->scflag = Atoi(r.market);
    const int slot = MarketSlotOfClass(o->zhlb);
    if (slot >= 0) rec->ScFlags[slot] = o->scflag;
  } else {
    o->scflag = MarketFlagOfClass(rec, o->zhlb);
  }
  CopyAnswerText(o->xwdm, r.seat);
  CopyAnswerText(o->szText718, r.text718);
  o->wtsl = Atol(r.quantity);
  o->wtjg = Atof(r.price);
  o->nStockType = SecurityType(user, static_cast<SHORT>(o->setcode), o->zqdm);
  o->bsflag = static_cast<WORD>(Atoi(r.bsflag));
  o->kpflag = static_cast<WORD>(Atoi(r.kpflag));
  o->wPriceType = static_cast<WORD>(Atoi(r.priceType));
  o->bFinished = RowFinished(r, o->bsflag);
  o->cjsl = r.filled.empty() ? 0 : Atol(r.filled);
  o->cjjg = r.fillPrice.empty() ? 0 : Atof(r.fillPrice);
  return o;
}

struct AnswerFlags {
  bool changed = false;  // an order was added, finished or completely filled
  bool noticed = false;  // a row showed a finished order or more filled
  bool touched = false;  // a row dated or updated an order
};

// A cached order: one that is closed is dated by the first query that sees
// it and skipped afterwards; one that is open is dated and brought up to
// date from the row. An order that the not-cancellable rule ends gets the
// same bookkeeping as one the row shows finished, so it leaves the open
// state. False when the row was skipped.
bool UpdateCachedOrder(ClientInfo* rec, const OrderRow& r, WtRecord* o, AnswerFlags* flags) {
  bool closed = false;
  bool done = false;
  bool more = false;
  bool filledReverse = false;
  {
    ScopedLock lock(*rec->pWtLock);
    if (o->bFinished != 0 || o->cjsl == o->wtsl) {
      if (o->bFromQuery) return false;
      flags->touched = true;
      DateFromQuery(r, o);
      o->bFromQuery = 1;
      return false;
    }
    CopyAnswerText(o->szDate, r.date1227);
    const int wasCjsl = o->cjsl;
    const WORD wasFinished = o->bFinished;
    const bool wasDated = o->bFromQuery != 0;
    const double wasCjjg = o->cjjg;
    int wasTime[6];
    std::memcpy(wasTime, o->wtsj, sizeof wasTime);
    CommonStep(r, o);
    if (o->bFinished == 0) {
      o->bFinished = RowFinished(r, o->bsflag);
      if (!r.filled.empty()) o->cjsl = Atol(r.filled);
      if (!r.fillPrice.empty()) o->cjjg = Atof(r.fillPrice);
      ApplyNotCancellable(r, o);
    }
    // A resting order shows the same row in every order answer: only a row
    // that changes what the lists show asks them to refresh.
    if (!wasDated || o->cjsl != wasCjsl || o->bFinished != wasFinished || o->cjjg != wasCjjg ||
        std::memcmp(wasTime, o->wtsj, sizeof wasTime) != 0) {
      flags->touched = true;
    }
    if (o->bFinished != 0) {
      closed = true;
      done = true;
      flags->changed = true;
      ++rec->nFinishedWtCount;
      LowerOpenCount(rec);
    } else if (o->cjsl == o->wtsl && o->cjsl != wasCjsl) {
      done = true;
      flags->changed = true;
      LowerOpenCount(rec);
      // No fill will complete it any more: its reverse is made here.
      filledReverse = o->bMarkC != 0;
    }
    if (rec->nCol155State == 0 && (o->cjsl != wasCjsl || o->bFinished != wasFinished)) ++rec->nCjCount;
    more = o->bFinished != 0 || o->cjsl > wasCjsl;
  }
  if (closed) {
    UnindexAccountOrder(rec, r.wtbh.c_str());
    WriteTraceLogCdzt(Format("%s 已撤", r.wtbh).c_str());
  }
  if (done) RemoveAccountIndexEntry(rec, r.wtbh.c_str());
  if (more) flags->noticed = true;
  if (filledReverse) {
    if (ReverseOrderHook hook = GetReverseOrderHook()) hook(rec, o);
  }
  return true;
}

// A row of an order the cache does not know: cached, indexed and shown.
void CacheNewOrder(ClientInfo* rec, const OrderRow& r, IKrUser* user, AnswerFlags* flags) {
  if (r.code.empty() || r.quantity.empty()) return;
  WtRecord* o = BuildRecord(rec, r, user);
  const bool finishedByRow = o->bFinished != 0;
  CommonStep(r, o);
  flags->touched = true;
  {
    ScopedLock lock(*rec->pWtLock);
    if (!rec->WtMap.try_emplace(o->wtbh, o).second) {
      // Cached by another thread since the lookup: keep that one.
      delete o;
      return;
    }
    LinkAfterHead(rec->pWtList, o);
    if (IsWtOpen(*o)) ++rec->nOpenWtCount;
    if (o->bFinished) ++rec->nFinishedWtCount;
    ++rec->nWtCount;
  }
  if (finishedByRow) {
    UnindexAccountOrder(rec, o->wtbh);
    WriteTraceLogCdzt(Format("%s 已撤", o->wtbh).c_str());
  }
  TraceWt(Format("增加委托%s到缓存", o->wtbh));
  IndexCachedWt(rec, o->wtbh, o);
  if (const HWND panel = g_hVipPanelWnd.load(); panel && Running(rec)) {
    SendMessage(panel, WM_WT_CACHED, reinterpret_cast<WPARAM>(o), reinterpret_cast<LPARAM>(rec));
  }
  flags->changed = true;
  bool more = false;
  {
    ScopedLock lock(*rec->pWtLock);
    more = o->bFinished != 0 || o->cjsl > 0;
  }
  if (more) flags->noticed = true;
  ApplyOrderToHolding(rec, o);
}

void AnalyseRow(ClientInfo* rec, IKrJob* job, IKrUser* user, AnswerFlags* flags) {
  const std::string account = AnswerField(job, f::kAccountId);
  if (!account.empty() && account != rec->szRequestAccount) return;
  const OrderRow r = ReadRow(job);
  if (Damaged(r)) return;
  if (!OrderRowSharesUsable(r.wtbh, r.quantity, r.filled)) return;
  WtRecord* o = FindWtRecord(rec, r.wtbh.c_str());
  if (o == nullptr) {
    CacheNewOrder(rec, r, user, flags);
    return;
  }
  if (UpdateCachedOrder(rec, r, o, flags)) ApplyOrderToHolding(rec, o);
}

void AfterRows(ClientInfo* rec, const AnswerFlags& flags) {
  if (flags.changed) {
    if (rec->nCol146State == 1) RefreshEtfWtList(rec);
    rec->bRefreshFunds = 1;
    rec->bRefreshData = 1;
    g_bFillsWake = 1;
    g_bFundsWake = 1;
  }
  if (flags.touched) OrdersRefreshFlag = 1;
  if (flags.noticed && rec->pPort) {
    const char* name = rec->szAccountId.c_str();
    if (IHelper* vip = rec->pPort->GetHelper(host::kHelperVip)) host::VipAccountNotice28(vip, rec->nKind, name);
    if (IHelper* policy = rec->pPort->GetHelper(host::kHelperPolicy)) host::PolicyNotice(policy, rec->nKind, name);
  }
}

}  // namespace

int AnalyseOrderList2(ClientInfo* rec, IKrJob* answer) {
  if (rec == nullptr || !Running(rec) || answer == nullptr || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) {
    MarkOrdersAnswered(rec);
    return 0;
  }
  IKrUser* user = answer->GetUser();
  if (user) user = user->Acquire();
  answer->MoveFirst();
  AnswerFlags flags;
  int seen = 0;
  bool any = false;
  for (bool more = answer->MoveNext() != FALSE; more && seen < rows && Running(rec);
       more = answer->MoveNext() != FALSE, Sleep(1)) {
    any = true;
    ++seen;
    AnalyseRow(rec, answer, user, &flags);
  }
  if (any) AfterRows(rec, flags);
  if (user) user->Release();
  MarkOrdersAnswered(rec);
  return 0;
}
