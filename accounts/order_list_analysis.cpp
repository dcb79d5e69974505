/*
 * Walks the rows of an order-query answer and adds the orders the cache lacks. BuildRecord
 * validates a row and works out its state with no order lock held, since it asks the host and
 * takes other locks. AnalyseOrderList then inserts the record into WtMap and the linked list and
 * adjusts the counters in one locked step. Indexing and the reverse-order hook follow after that
 * lock, and MarkOrdersAnswered closes the pass.
 */
#include "accounts/order_list_analysis.h"

#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/answer_fields.h"
#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "accounts/order_marks.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace f = host::field;

namespace {

bool Usable(const ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0; }

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The security type of a code: from SecurityTypeCache, else from the host,
// which the cache then keeps.
int SecurityType(IKrUser* user, int setcode, const char* code) {
  // The market number is put before the code, so equal codes of two markets stay apart: market 1
  // and 600000 give "1600000".
  const std::string key = Format("%d%s", static_cast<SHORT>(setcode), code);
  {
    ScopedLock lock(SecurityTypeCacheLock);
    auto it = SecurityTypeCache.find(key);
    if (it != SecurityTypeCache.end()) return Atoi(it->second);
  }
  // The 0 returned without a user is not cached, so a later call with a user can still learn the
  // type.
  if (!user) return 0;
  // Asked with the lock left, so two threads may look up the same code at once; the later one
  // overwrites the entry.
  const int type = user->LookupStock(code);
  ScopedLock lock(SecurityTypeCacheLock);
  SecurityTypeCache[key] = Format("%d", type);
  return type;
}

// A row's state words: finished at the first of the signs that hold.
bool RowFinished(IKrJob* job, int bsflag) {
  // These directions finish the row whatever its other fields say. Below, a cancelled quantity
  // above 0 or the character 撤 (cancel) in a text field is enough.
  if (bsflag == 2 || bsflag == 3 || bsflag == 4) return true;
  if (Atoi(AnswerField(job, f::kCancelledQuantity)) > 0) return true;
  if (Contains(AnswerField(job, f::kRemark), "撤")) return true;
  const std::string status = AnswerField(job, f::kOrderStatus);
  if (Contains(status, "撤")) return true;
  if (!status.empty() && (status == GetResString(nullptr, 10793) || status == GetResString(nullptr, 10794))) return true;
  return Contains(AnswerField(job, f::kCancelText), "撤");
}

// Builds the record of one row not yet cached; null for a damaged row.
WtRecord* BuildRecord(ClientInfo* rec, IKrJob* job, IKrUser* user, const std::string& wtbh) {
  // The texts are tested before anything is allocated, so a damaged row leaves nothing to free.
  // Only code and quantity are required; the filled quantity and the prices may be empty, but not
  // malformed.
  const std::string code = AnswerField(job, f::kCode);
  const std::string qty = AnswerField(job, f::kQuantity);
  const std::string filled = AnswerField(job, f::kFilledQuantity);
  const std::string price = AnswerField(job, f::kPrice);
  const std::string fillPrice = AnswerField(job, f::kFillPrice);
  if (code.empty() || !IsAnswerNumber(qty) || (!filled.empty() && !IsAnswerNumber(filled)) || (!price.empty() && !IsAnswerNumber(price)) ||
      (!fillPrice.empty() && !IsAnswerNumber(fillPrice))) {
    return nullptr;
  }
  if (!OrderRowSharesUsable(wtbh, qty, filled)) return nullptr;
  auto* r = new WtRecord();
  r->bFromQuery = 1;
  CopyAnswerText(r->zqdm, code);
  CopyAnswerText(r->zqmc, AnswerField(job, f::kName));
  CopyAnswerText(r->gddm, AnswerField(job, f::kGddm));
  CopyAnswerText(r->szText142, AnswerField(job, f::kOrderDate));
  const std::string date = AnswerField(job, f::kOrderDate1227);
  CopyAnswerText(r->szDate, date);
  ParseAnswerDate(date, &r->wtsj[0]);
  ParseAnswerTime(AnswerField(job, f::kOrderTime), &r->wtsj[3]);  // else midnight
  const std::string cls = AnswerField(job, f::kAccountClass);
  // zhlb must be settled first: the market number, the market flag and, through setcode, the
  // security type are derived from it.
  r->zhlb = cls.empty() ? GetGddmZhlb(rec, r->gddm) : Atoi(cls);
  r->setcode = static_cast<WORD>(rec->nParam500 ? r->zhlb : ZhlbToSetcode(r->zhlb));
  const std::string flag = AnswerField(job, f::kMarketFlag);
  if (!flag.empty()) {
    r->scflag = Atoi(flag);
    const int slot = MarketSlotOfClass(r->zhlb);
    // A flag the row brings is also stored for its class on the account, if the class has a slot;
    // a negative slot would index outside ScFlags.
    if (slot >= 0) rec->ScFlags[slot] = r->scflag;
  } else {
    r->scflag = MarketFlagOfClass(rec, r->zhlb);
  }
  CopyAnswerText(r->xwdm, AnswerField(job, f::kSeat));
  CopyAnswerText(r->szText718, AnswerField(job, f::kXtzxh));
  CopyAnswerText(r->wtbh, wtbh);
  r->wtsl = Atol(qty);
  r->wtjg = Atof(price);
  r->nStockType = SecurityType(user, r->setcode, r->zqdm);
  r->bMarkA = IsWtMarkedA(rec, r->wtbh) ? 1 : 0;
  r->bMarkB = IsWtMarkedB(rec, r->wtbh) ? 1 : 0;
  r->bsflag = static_cast<WORD>(Atol(AnswerField(job, f::kDirection)));
  r->kpflag = static_cast<WORD>(Atoi(AnswerField(job, f::kOpenClose)));
  r->wPriceType = static_cast<WORD>(Atoi(AnswerField(job, f::kPriceType)));
  r->bFinished = static_cast<WORD>(Atoi(AnswerField(job, f::kFinished)));
  // The row's words are consulted only when the host's own finished field is 0.
  if (r->bFinished == 0 && RowFinished(job, static_cast<SHORT>(r->bsflag))) r->bFinished = 1;
  if (r->bFinished) {
    UnindexAccountOrder(rec, r->wtbh);
    // A finished order loses mark C, so it can start no reverse order.
    r->bMarkC = 0;
    WriteTraceLogCdzt(Format("%s 已撤", r->wtbh).c_str());
  } else {
    ApplyWtMarkC(rec, r);
  }
  r->nCjCount = 0;
  r->cjsl = filled.empty() ? 0 : Atol(filled);
  const std::string cancellable = AnswerField(job, f::kFinished168);
  // Needs wtsl and cjsl set above. With 1000 ordered, 400 filled and this field at 0, nothing more
  // can fill and the order is finished; with 1000 filled it is left to the full-fill branch of the
  // caller.
  if (!r->bFinished && !cancellable.empty() && Atoi(cancellable) == 0 && r->wtsl > r->cjsl) r->bFinished = 1;
  r->cjjg = fillPrice.empty() ? 0 : Atof(fillPrice);
  return r;
}

}  // namespace

int AnalyseOrderList(ClientInfo* rec, IKrJob* answer) {
  if (!Usable(rec) || !answer || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) {
    // An empty answer still counts as answered, unlike a failed one, which returned above without
    // the mark.
    MarkOrdersAnswered(rec);
    return 0;
  }
  TraceMain("开始分析委托成交...");
  IKrUser* user = answer->GetUser();
  // Holds a reference of its own for the whole walk, given back after the loop; a return added in
  // between must release it too.
  if (user) user = user->Acquire();
  {
    // Room for every row at once, so the map does not rehash as it fills.
    ScopedLock lock(*rec->pWtLock);
    rec->WtMap.reserve(rec->WtMap.size() + static_cast<size_t>(rows));
  }
  answer->MoveFirst();
  // A continue still runs the step expression, so skipped rows also advance and sleep 1 ms. Logout
  // or module stop ends the walk at the next row.
  for (bool row = answer->MoveNext() != FALSE; row && g_bExit == 0 && rec->bLoggedIn != 0;
       row = answer->MoveNext() != FALSE, Sleep(1)) {
    const std::string account = AnswerField(answer, f::kAccountId);
    // A row naming no account is taken as this account's; only a different name excludes it.
    if (!account.empty() && account != rec->szRequestAccount) continue;
    const std::string wtbh = AnswerField(answer, f::kOrderNumber);
    if (wtbh.empty()) continue;  // nothing to key the order by
    if (WtRecord* cached = FindWtRecord(rec, wtbh.c_str())) {
      const std::string date = AnswerField(answer, f::kOrderDate1227);
      ScopedLock lock(*rec->pWtLock);
      CopyAnswerText(cached->szDate, date);
      continue;
    }
    // r belongs to this loop until try_emplace succeeds; from then on the cache holds it.
    WtRecord* r = BuildRecord(rec, answer, user, wtbh);
    if (!r) continue;
    bool filledReverse = false;
    {
      ScopedLock lock(*rec->pWtLock);
      if (!rec->WtMap.try_emplace(r->wtbh, r).second) {
        // Cached by another thread since the lookup: keep that one.
        delete r;
        continue;
      }
      LinkAfterHead(rec->pWtList, r);
      // Every new order is first counted open, then taken off again if it is not. A row with 1000
      // of 1000 filled adds 1 and removes 1, leaving the finished count alone and raising nWtCount
      // by 1.
      ++rec->nOpenWtCount;
      if (r->bFinished) {
        ++rec->nFinishedWtCount;
        LowerOpenCount(rec);
      } else if (r->cjsl == r->wtsl) {
        // Filled in full before any fills query saw it: the fills answer
        // will find nothing left to fill, so it is not open now either.
        LowerOpenCount(rec);
        // The quantity test matters because a row with 0 ordered and 0 filled also passes the
        // equality above, and it must not trigger a reverse.
        filledReverse = r->bMarkC != 0 && r->wtsl > 0;
      }
      ++rec->nWtCount;
    }
    TraceWt(Format("增加委托%s到缓存", r->wtbh));
    IndexCachedWt(rec, r->wtbh, r);
    if (filledReverse) {
      if (ReverseOrderHook hook = GetReverseOrderHook()) hook(rec, r);
    }
  }
  if (user) user->Release();
  MarkOrdersAnswered(rec);
  return rows;
}
