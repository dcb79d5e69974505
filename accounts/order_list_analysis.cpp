#include "accounts/order_list_analysis.h"

#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/account_trace.h"
#include "accounts/client_info.h"
#include "accounts/order_cache.h"
#include "accounts/order_marks.h"
#include "accounts/order_record.h"
#include "core/globals.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

namespace f = host::field;

namespace {

constexpr int kFieldBuffer = 198;

bool Usable(const ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0; }

template <std::size_t N>
void Copy(char (&dst)[N], const std::string& src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src);
}

std::string Field(IKrJob* job, int field) {
  char buf[kFieldBuffer] = {};
  if (!job->GetFieldValue(field, buf, sizeof buf, 0)) return std::string();
  return buf;
}

// Digits with an optional sign and at most one decimal point, surrounding
// blanks allowed (hosts may write quantities with decimals).
bool IsNumber(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  size_t end = s.find_last_not_of(' ');
  if (i == std::string::npos) return false;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i <= end; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The order date from a date text: "yyyymmdd", "yyyy-mm-dd", else today.
void ParseDate(const std::string& d, int* out) {
  if (d.size() == 8) {
    out[0] = Atoi(d.substr(0, 4));
    out[1] = Atoi(d.substr(4, 2));
    out[2] = Atoi(d.substr(6, 2));
  } else if (d.size() == 10) {
    out[0] = Atoi(d.substr(0, 4));
    out[1] = Atoi(d.substr(5, 2));
    out[2] = Atoi(d.substr(8, 2));
  } else {
    SYSTEMTIME st;
    GetLocalTime(&st);
    out[0] = st.wYear;
    out[1] = st.wMonth;
    out[2] = st.wDay;
  }
}

// The order time: "hmmss", "hhmmss", "hh:mm:ss", else midnight.
void ParseTime(const std::string& t, int* out) {
  out[0] = out[1] = out[2] = 0;
  if (t.size() == 5) {
    out[0] = Atoi(t.substr(0, 1));
    out[1] = Atoi(t.substr(1, 2));
    out[2] = Atoi(t.substr(3, 2));
  } else if (t.size() == 6) {
    out[0] = Atoi(t.substr(0, 2));
    out[1] = Atoi(t.substr(2, 2));
    out[2] = Atoi(t.substr(4, 2));
  } else if (t.size() == 8) {
    out[0] = Atoi(t.substr(0, 2));
    out[1] = Atoi(t.substr(3, 2));
    out[2] = Atoi(t.substr(6, 2));
  }
}

void DecOpen(ClientInfo* rec) {
  int v = rec->nOpenWtCount.load();
  while (v > 0 && !rec->nOpenWtCount.compare_exchange_weak(v, v - 1)) {
  }
}

// The security type of a code: from SecurityTypeCache, else from the host,
// which the cache then keeps.
int SecurityType(IKrUser* user, int setcode, const char* code) {
  const std::string key = Format("%d%s", static_cast<SHORT>(setcode), code);
  {
    ScopedLock lock(SecurityTypeCacheLock);
    auto it = SecurityTypeCache.find(key);
    if (it != SecurityTypeCache.end()) return Atoi(it->second);
  }
  if (!user) return 0;
  const int type = user->LookupStock(code);
  ScopedLock lock(SecurityTypeCacheLock);
  SecurityTypeCache[key] = Format("%d", type);
  return type;
}

// A row's state words: finished at the first of the signs that hold.
bool RowFinished(IKrJob* job, int bsflag) {
  if (bsflag == 2 || bsflag == 3 || bsflag == 4) return true;
  if (Atoi(Field(job, f::kCancelledQuantity)) > 0) return true;
  if (Contains(Field(job, f::kRemark), "撤")) return true;
  const std::string status = Field(job, f::kOrderStatus);
  if (Contains(status, "撤")) return true;
  if (!status.empty() && (status == GetResString(nullptr, 10793) || status == GetResString(nullptr, 10794))) return true;
  return Contains(Field(job, f::kCancelText), "撤");
}

// Builds the record of one row not yet cached; null for a damaged row.
WtRecord* BuildRecord(ClientInfo* rec, IKrJob* job, IKrUser* user, const std::string& wtbh) {
  const std::string code = Field(job, f::kCode);
  const std::string qty = Field(job, f::kQuantity);
  const std::string filled = Field(job, f::kFilledQuantity);
  const std::string price = Field(job, f::kPrice);
  const std::string fillPrice = Field(job, f::kFillPrice);
  if (code.empty() || !IsNumber(qty) || (!filled.empty() && !IsNumber(filled)) || (!price.empty() && !IsNumber(price)) ||
      (!fillPrice.empty() && !IsNumber(fillPrice))) {
    return nullptr;
  }
  auto* r = new WtRecord();
  r->bFromQuery = 1;
  Copy(r->zqdm, code);
  Copy(r->zqmc, Field(job, f::kName));
  Copy(r->gddm, Field(job, f::kGddm));
  Copy(r->szText142, Field(job, f::kOrderDate));
  const std::string date = Field(job, f::kOrderDate1227);
  Copy(r->szDate, date);
  ParseDate(date, &r->wtsj[0]);
  ParseTime(Field(job, f::kOrderTime), &r->wtsj[3]);
  const std::string cls = Field(job, f::kAccountClass);
  r->zhlb = cls.empty() ? GetGddmZhlb(rec, r->gddm) : Atoi(cls);
  r->setcode = static_cast<WORD>(rec->nParam500 ? r->zhlb : ZhlbToSetcode(r->zhlb));
  const std::string flag = Field(job, f::kMarketFlag);
  if (!flag.empty()) {
    r->scflag = Atoi(flag);
    const int slot = MarketSlotOfClass(r->zhlb);
    if (slot >= 0) rec->ScFlags[slot] = r->scflag;
  } else {
    r->scflag = MarketFlagOfClass(rec, r->zhlb);
  }
  Copy(r->xwdm, Field(job, f::kSeat));
  Copy(r->szText718, Field(job, f::kXtzxh));
  Copy(r->wtbh, wtbh);
  r->wtsl = Atol(qty);
  r->wtjg = Atof(price);
  r->nStockType = SecurityType(user, r->setcode, r->zqdm);
  r->bMarkA = IsWtMarkedA(rec, r->wtbh) ? 1 : 0;
  r->bMarkB = IsWtMarkedB(rec, r->wtbh) ? 1 : 0;
  r->bsflag = static_cast<WORD>(Atol(Field(job, f::kDirection)));
  r->kpflag = static_cast<WORD>(Atoi(Field(job, f::kOpenClose)));
  r->wPriceType = static_cast<WORD>(Atoi(Field(job, f::kPriceType)));
  r->bFinished = static_cast<WORD>(Atoi(Field(job, f::kFinished)));
  if (r->bFinished == 0 && RowFinished(job, static_cast<SHORT>(r->bsflag))) r->bFinished = 1;
  if (r->bFinished) {
    UnindexAccountOrder(rec, r->wtbh);
    r->bMarkC = 0;
    WriteTraceLogCdzt(Format("%s 已撤", r->wtbh).c_str());
  } else {
    ApplyWtMarkC(rec, r);
  }
  r->nCjCount = 0;
  r->cjsl = filled.empty() ? 0 : Atol(filled);
  const std::string cancellable = Field(job, f::kFinished168);
  if (!r->bFinished && !cancellable.empty() && Atoi(cancellable) == 0 && r->wtsl > r->cjsl) r->bFinished = 1;
  r->cjjg = fillPrice.empty() ? 0 : Atof(fillPrice);
  return r;
}

}  // namespace

int AnalyseOrderList(ClientInfo* rec, IKrJob* answer) {
  if (!Usable(rec) || !answer || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) return 0;
  TraceMain("开始分析委托成交...");
  IKrUser* user = answer->GetUser();
  if (user) user = user->Acquire();
  {
    // Room for every row at once, so the map does not rehash as it fills.
    ScopedLock lock(*rec->pWtLock);
    rec->WtMap.reserve(rec->WtMap.size() + static_cast<size_t>(rows));
  }
  answer->MoveFirst();
  for (bool row = answer->MoveNext() != FALSE; row && g_bExit == 0 && rec->bLoggedIn != 0;
       row = answer->MoveNext() != FALSE, Sleep(1)) {
    const std::string account = Field(answer, f::kAccountId);
    if (!account.empty() && account != rec->szRequestAccount) continue;
    const std::string wtbh = Field(answer, f::kOrderNumber);
    if (wtbh.empty()) continue;  // nothing to key the order by
    if (WtRecord* cached = FindWtRecord(rec, wtbh.c_str())) {
      const std::string date = Field(answer, f::kOrderDate1227);
      ScopedLock lock(*rec->pWtLock);
      Copy(cached->szDate, date);
      continue;
    }
    WtRecord* r = BuildRecord(rec, answer, user, wtbh);
    if (!r) continue;
    {
      ScopedLock lock(*rec->pWtLock);
      if (!rec->WtMap.try_emplace(r->wtbh, r).second) {
        // Cached by another thread since the lookup: keep that one.
        delete r;
        continue;
      }
      LinkAfterHead(rec->pWtList, r);
      ++rec->nOpenWtCount;
      if (r->bFinished) {
        ++rec->nFinishedWtCount;
        DecOpen(rec);
      } else if (r->cjsl == r->wtsl && rec->nCol146State == 0) {
        DecOpen(rec);
      }
      ++rec->nWtCount;
    }
    TraceWt(Format("增加委托%s到缓存", r->wtbh));
    IndexCachedWt(rec, r->wtbh, r);
  }
  if (user) user->Release();
  return rows;
}
