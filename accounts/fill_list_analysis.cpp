#include "accounts/fill_list_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/answer_fields.h"
#include "accounts/fill_lists.h"
#include "accounts/order_cache.h"
#include "accounts/paired_legs.h"
#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace f = host::field;

namespace {

constexpr int kKindZeroQuantityCancels = 22;

bool Running(const ClientInfo* rec) { return rec->bLoggedIn != 0 && g_bExit == 0; }

void Trace(UINT id) { WriteTraceLog(GetResString(nullptr, id)); }

bool IsCancellation(const ClientInfo* rec, const CjData& cj, const std::string& amount) {
  if (std::strcmp(cj.cjbh, "-1") == 0) return true;
  if (cj.cjjg == 0.0) return true;
  if (!amount.empty() && Atof(amount) == 0.0) return true;
  if (cj.cjsl < 0) return true;
  if (cj.cjsl == 0 && rec->nKind == kKindZeroQuantityCancels) return true;
  if (cj.bsflag == 2 || cj.bsflag == 3 || cj.bsflag == 4) return true;
  return std::strstr(cj.szRemark, "撤") != nullptr;
}

// 3 when the price text has a digit three places after its point.
int PriceDecimals(const std::string& price) {
  const size_t dot = price.find('.');
  return dot != std::string::npos && price.size() > dot + 3 ? 3 : 2;
}

bool OrderQueryNeeded(ClientInfo* rec, bool* noOrderNumbers, bool* noFillNumbers) {
  *noOrderNumbers = rec->nCol146State == 0 && rec->nCjCount > rec->nLastSeen[1];
  *noFillNumbers = rec->nCol155State == 0;
  bool indexed = false;
  {
    ScopedLock lock(*rec->pWtIndexLock);
    indexed = !rec->WtNumberIndex.empty();
  }
  return *noOrderNumbers || *noFillNumbers || rec->bMissingCancellations != 0 || indexed ||
         (rec->nOpenWtCount > 0 && rec->bCancelInFills == 0);
}

// The order query that completes what the fills answer could not tell.
void QueryOrders(ClientInfo* rec) {
  bool noOrderNumbers = false;
  bool noFillNumbers = false;
  if (!OrderQueryNeeded(rec, &noOrderNumbers, &noFillNumbers)) return;
  const bool missing = rec->bMissingCancellations != 0;
  if (noOrderNumbers) Trace(10785);
  if (noFillNumbers) Trace(10786);
  if (missing) Trace(10787);
  int rows = 0;
  int slot = 0;
  GetVipCache(rec, 2, &rows, &slot, 0, TRUE);
  if (noOrderNumbers) Trace(10788);
  if (noFillNumbers) Trace(10789);
  if (missing) {
    rec->bMissingCancellations = 0;
    Trace(10790);
  }
  ScanHoldings(rec);
}

}  // namespace

FillRowStatus ReadFillRow(ClientInfo* rec, IKrJob* job, FillRow* row) {
  const std::string account = AnswerField(job, f::kAccountId);
  if (!account.empty() && account != rec->szRequestAccount) return FillRowStatus::kOtherAccount;
  const std::string code = AnswerField(job, f::kCode);
  const std::string quantity = AnswerField(job, f::kFilledQuantity);
  const std::string price = AnswerField(job, f::kFillPrice);
  const std::string amount = AnswerField(job, f::kFillAmount);
  if (code.empty() || !IsAnswerNumber(quantity) || !IsOptionalNumber(price) || !IsOptionalNumber(amount)) {
    return FillRowStatus::kDamaged;
  }
  if (!IsAnswerShares(quantity, kLowestSignedShares)) {
    const std::string wtbh = AnswerField(job, f::kOrderNumber);
    WriteTraceLog(Format("成交应答数据异常, 该行不用: 委托编号 %s, 成交数量 %s", wtbh, quantity).c_str());
    return FillRowStatus::kDamaged;
  }
  row->wtbh = AnswerField(job, f::kOrderNumber);
  CopyAnswerText(row->zqdm, code);
  row->name = AnswerField(job, f::kName);
  CjData& cj = row->cj;
  cj = CjData();
  int ymd[3] = {0, 0, 0};
  ParseAnswerDate(AnswerField(job, f::kFillDate), ymd);
  cj.year = ymd[0];
  cj.month = ymd[1];
  cj.day = ymd[2];
  int hms[3] = {0, 0, 0};
  ParseAnswerTime(AnswerField(job, f::kFillTime), hms);
  cj.hour = hms[0];
  cj.minute = hms[1];
  cj.second = hms[2];
  CopyAnswerText(cj.cjbh, AnswerField(job, f::kFillNumber));
  cj.cjjg = Atof(price);
  cj.cjje = Atof(amount);
  cj.bHasAmount = amount.empty() ? 0 : 1;
  cj.cjsl = Atol(quantity);
  if (rec->nPositionField > 0) CopyAnswerText(cj.szPosition, AnswerField(job, rec->nPositionField));
  cj.bsflag = Atoi(AnswerField(job, f::kDirection));
  CopyAnswerText(cj.szRemark, AnswerField(job, f::kRemark));
  cj.nDecimals = PriceDecimals(price);
  cj.bValid = 1;
  row->summary = cj.cjbh[0] == '\0' && rec->nFillsFunc == host::fn::kFills;
  row->cancel = IsCancellation(rec, cj, amount);
  if (row->cancel && cj.cjsl > 0) cj.cjsl = -cj.cjsl;
  return FillRowStatus::kUse;
}

FillApplied ApplyFillRow(ClientInfo* rec, const FillRow& row, const FillApplyRules& rules) {
  FillApplied out;
  const char* wtbh = row.wtbh.c_str();
  if (!row.summary) NewEtfWtRecord(rec, &row.cj, wtbh, row.name.c_str(), row.zqdm);
  WtRecord* o = FindWtRecord(rec, wtbh);
  bool park = false;
  bool closed = false;
  bool done = false;
  bool changed = false;
  double bought = 0;
  double sold = 0;
  {
    ScopedLock lock(*rec->pWtLock);
    const bool otherCode = o != nullptr && std::strcmp(o->zqdm, row.zqdm) != 0;
    if (otherCode && !rules.parkOtherCode) return out;
    if (o == nullptr || otherCode) {
      if (!row.summary) {
        ++rec->nCjCount;
        park = true;
      }
    } else {
      const WORD wasFinished = o->bFinished;
      const int wasCjsl = o->cjsl;
      if (rules.copyName && o->zqmc[0] == '\0') CopyAnswerText(o->zqmc, row.name);
      // Fills are counted from zero once the first one arrives.
      if (o->nCjCount == 0 && o->cjsl != o->wtsl) o->cjsl = 0;
      if (row.cancel) {
        if (IsNotKind93(rec->nKind)) rec->bCancelInFills = 1;
        if (!o->bFinished) {
          o->bFinished = 1;
          closed = true;
          done = true;
          ++rec->nFinishedWtCount;
          LowerOpenCount(rec);
        }
      } else {
        const double value = static_cast<double>(row.cj.cjsl) * row.cj.cjjg;
        if (o->bsflag == 0) bought = value;
        if (o->bsflag == 1) sold = value;
        if (o->cjsl != o->wtsl) {
          const std::int64_t next =
              row.summary ? row.cj.cjsl : static_cast<std::int64_t>(o->cjsl) + row.cj.cjsl;
          o->cjsl = static_cast<int>(std::min<std::int64_t>(next, o->wtsl));
        }
        done = o->cjsl == o->wtsl;
      }
      if (o->pCjList == nullptr) {
        auto* cj = new CjInfo();
        static_cast<CjData&>(*cj) = row.cj;
        o->pCjList = cj;
        o->nCjCount = 1;
      } else if (row.summary) {
        static_cast<CjData&>(*o->pCjList) = row.cj;
        o->nCjCount = 1;
      } else {
        auto* cj = new CjInfo();
        static_cast<CjData&>(*cj) = row.cj;
        LinkAfterHead(o->pCjList, cj);
        ++o->nCjCount;
      }
      changed = o->bFinished != wasFinished || o->cjsl != wasCjsl;
      if (!row.summary || changed) ++rec->nCjCount;
      if (o->cjsl == o->wtsl && o->bFinished == 0 && o->cjsl != wasCjsl) {
        LowerOpenCount(rec);
        out.completed = true;
      }
      out.filled = o->cjsl == o->wtsl && o->bFinished == 0;
      out.markA = o->bMarkA != 0;
      out.markC = o->bMarkC != 0;
      out.bsflag = o->bsflag;
      out.order = o;
    }
  }
  if (park) {
    AddEtfWtRecord(rec, &row.cj, wtbh, row.name.c_str(), row.zqdm);
    return out;
  }
  if (out.order == nullptr) return out;
  if (bought != 0 || sold != 0) {
    ScopedLock lock(*rec->pFillListLock);
    rec->dBuyAmount += bought;
    rec->dSellAmount += sold;
  }
  if (closed) {
    UnindexAccountOrder(rec, wtbh);
    WriteTraceLogCdzt(Format("%s 已撤", wtbh).c_str());
  }
  if (row.summary && changed) NewEtfWtRecord(rec, &row.cj, wtbh, row.name.c_str(), row.zqdm);
  if (done) RemoveAccountIndexEntry(rec, wtbh);
  return out;
}

int AnalyseFillList(ClientInfo* rec, IKrJob* answer) {
  if (rec == nullptr || !Running(rec) || answer == nullptr || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) return 0;
  const int counted = rec->nFillRowCount;
  if (counted < 100) rec->nFillRowCount = rec->nFillsFunc == host::fn::kFillsNew ? counted + rows : rows;
  Trace(10783);
  IHelper* etf = rec->pPort ? rec->pPort->GetHelper(host::kHelperEtf) : nullptr;
  answer->MoveFirst();
  bool listCleared = false;
  int seen = 0;
  for (bool more = answer->MoveNext() != FALSE; more && seen < rows && Running(rec);
       more = answer->MoveNext() != FALSE, Sleep(1)) {
    ++seen;
    FillRow row;
    if (ReadFillRow(rec, answer, &row) != FillRowStatus::kUse) continue;
    if (!row.summary && row.cj.cjbh[0] != '\0' && LookupAccountPair(rec, row.cj.cjbh, row.wtbh.c_str())) continue;
    if (!listCleared) {
      // The fill list shows the new fills of the latest answer that has any.
      FreeAccountAuxList(rec);
      listCleared = true;
    }
    const FillApplied applied = ApplyFillRow(rec, row, FillApplyRules{});
    WtRecord* o = applied.order;
    if (o == nullptr) continue;
    if (applied.completed && applied.markC) {
      Trace(10784);
      if (ReverseOrderHook hook = GetReverseOrderHook()) hook(rec, o);
      if (applied.markA && etf) host::EtfOrderNotice(etf, o->wtbh, applied.bsflag, o);
    }
    ApplyOrderToHolding(rec, o);
  }
  if (Running(rec)) QueryOrders(rec);
  Trace(10791);
  return rows;
}
